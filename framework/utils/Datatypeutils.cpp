#include "framework/utils/Datatypeutils.h"

#include <cmath>
#include <cstring>

double DecodeIeeeFloat(const unsigned char* b)
{
    const auto bits = static_cast<std::uint32_t>(Int32FromBigEndian(b));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? static_cast<double>(value) : 0.0;
}

std::int16_t ReadInt16(Utils::BinaryFile& file, bool swap)
{
    return DecodeInt16(file.ReadArray<2>().data(), swap);
}

std::int32_t ReadInt32(Utils::BinaryFile& file, bool swap)
{
    return DecodeInt32(file.ReadArray<4>().data(), swap);
}

double ReadIbmFloat(Utils::BinaryFile& file)
{
    return DecodeIbmFloat(file.ReadArray<4>().data());
}

double ReadIeeeFloat(Utils::BinaryFile& file)
{
    return DecodeIeeeFloat(file.ReadArray<4>().data());
}

void ReadIbmFloats(Utils::BinaryFile& file, double* values, int start, int end)
{
    ReadValueRun<4>(file, values, start, end, [](const unsigned char* b) { return DecodeIbmFloat(b); });
}
