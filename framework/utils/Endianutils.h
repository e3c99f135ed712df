// Integer values stored big-endian (most significant byte first), as SEG-Y files hold them.
#pragma once

#include <cstdint>

#include "framework/utils/Binaryfile.h"

inline std::int16_t Int16FromBigEndian(const unsigned char* b)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((b[0] << 8) | b[1]));
}

inline std::int32_t Int32FromBigEndian(const unsigned char* b)
{
    return static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                     (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]});
}

// Read at the file's position, which advances; bytes beyond the end of the file read as 0.
std::int16_t ReadInt16Swapped(Utils::BinaryFile& file);
std::int32_t ReadInt32Swapped(Utils::BinaryFile& file);
