// Readers and decoders of the value types in SEG-Y files: 16- and 32-bit integers in either byte
// order, and 4-byte IBM and IEEE floating-point values, which are always big-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/utils/Binaryfile.h"
#include "framework/utils/Endianutils.h"

inline std::int16_t Int16FromLittleEndian(const unsigned char* b)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

inline std::int32_t Int32FromLittleEndian(const unsigned char* b)
{
    return static_cast<std::int32_t>(std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) |
                                     (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24));
}

// swap: the bytes are big-endian; otherwise little-endian (the machine's order).
inline std::int16_t DecodeInt16(const unsigned char* b, bool swap)
{
    return swap ? Int16FromBigEndian(b) : Int16FromLittleEndian(b);
}

inline std::int32_t DecodeInt32(const unsigned char* b, bool swap)
{
    return swap ? Int32FromBigEndian(b) : Int32FromLittleEndian(b);
}

namespace DatatypeDetail {

// 16^(e - 64) / 2^24 for every 7-bit IBM exponent e: the weight of one unit of the 24-bit fraction.
constexpr std::array<double, 128> IbmScaleTable()
{
    std::array<double, 128> scale{};
    double weight = 1.0 / 16777216.0; // e = 64
    for (int e = 64; e < 128; ++e, weight *= 16.0)
        scale[e] = weight;
    weight = 1.0 / 16777216.0 / 16.0;
    for (int e = 63; e >= 0; --e, weight /= 16.0)
        scale[e] = weight;
    return scale;
}

inline constexpr std::array<double, 128> kIbmScale = IbmScaleTable();

} // namespace DatatypeDetail

// IBM System/360 single precision, big-endian: sign bit, 7-bit excess-64 exponent of 16 and a
// 24-bit fraction. A zero fraction gives +0; unnormalised fractions decode by the same formula.
inline double DecodeIbmFloat(const unsigned char* b)
{
    const auto fraction = static_cast<std::int32_t>((b[1] << 16) | (b[2] << 8) | b[3]);
    const std::int32_t signedFraction = (b[0] & 0x80) ? -fraction : fraction;
    return signedFraction * DatatypeDetail::kIbmScale[b[0] & 0x7F];
}

// IEEE 754 single precision, big-endian. Infinities and NaNs give 0.
double DecodeIeeeFloat(const unsigned char* b);

// Integer readers: the bytes at the file's position, which advances; bytes beyond the end of the
// file read as 0.
std::int16_t ReadInt16(Utils::BinaryFile& file, bool swap);
std::int32_t ReadInt32(Utils::BinaryFile& file, bool swap);

double ReadIbmFloat(Utils::BinaryFile& file);
double ReadIeeeFloat(Utils::BinaryFile& file);

// Block decoders: count values of 4 (or 2) bytes each, in file order, into out, with exactly the
// results of the single-value decoders above. Straight loops without branches, which the compiler
// turns into vector code.
void DecodeIbmFloats(const unsigned char* bytes, double* out, std::size_t count);
void DecodeIeeeFloats(const unsigned char* bytes, double* out, std::size_t count);
void DecodeInt32s(const unsigned char* bytes, double* out, std::size_t count, bool swap);
void DecodeInt16s(const unsigned char* bytes, double* out, std::size_t count, bool swap);

// IBM floats values[start .. end - 1] from one read; nothing happens when end <= start.
void ReadIbmFloats(Utils::BinaryFile& file, double* values, int start, int end);
