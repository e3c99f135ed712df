#include "framework/utils/Definitions.h"

std::string SampleFormatName(int code)
{
    switch (code) {
    case 1: return "4-byte IBM floating point";
    case 2: return "4-byte two's complement integer";
    case 3: return "2-byte two's complement integer";
    case 4: return "4-byte fixed point with gain";
    case 5: return "4-byte IEEE floating point";
    case 6:
    case 7: return "";
    case 8: return "1-byte two's complement integer";
    default: return std::to_string(code);
    }
}
