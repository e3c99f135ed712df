// Small synthetic SEG-Y files for tests, stated in a few lines, written by the program's own writer.
#pragma once

#include "segy/Segywriter.h"

namespace TestSupport {

using SegyFixture = segy_image_struct;
using FixtureTrace = segy_image_trace_struct;
using TextEncoding = SegyTextEncoding;
using ::EncodeIbmFloat;
using ::EncodeIeeeFloat;
using ::LatinToEbcdic;

} // namespace TestSupport
