// Names of the SEG-Y data sample format codes (binary header bytes 3225-3226).
#pragma once

#include <string>

// The format's name; "" for codes 6 and 7; any other unknown code in decimal.
std::string SampleFormatName(int code);
