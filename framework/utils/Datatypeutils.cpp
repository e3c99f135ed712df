#include "framework/utils/Datatypeutils.h"

#include <bit>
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

namespace {

constexpr bool kLittleEndianMachine = std::endian::native == std::endian::little;

std::uint32_t Word(const unsigned char* b, bool bigEndian)
{
    std::uint32_t word;
    std::memcpy(&word, b, sizeof word);
    return bigEndian == kLittleEndianMachine ? __builtin_bswap32(word) : word;
}

std::uint16_t HalfWord(const unsigned char* b, bool bigEndian)
{
    std::uint16_t half;
    std::memcpy(&half, b, sizeof half);
    return bigEndian == kLittleEndianMachine ? __builtin_bswap16(half) : half;
}

} // namespace

// The word is read little-endian and its fields are cut out with shifts, which keeps the loop free
// of a whole-word byte swap, which plain SSE2 vector code cannot do. The weight of one unit of
// the fraction, 16^(e - 64) / 2^24 = 2^(4e - 280), is the double with biased exponent 4e + 743
// (normal for every e from 0 to 127) and mantissa 0: the power of two of the decoder's table, so
// the products are the same to the bit.
void DecodeIbmFloats(const unsigned char* bytes, double* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // bytes b0 b1 b2 b3 in file order are the word's bits 0-7, 8-15, 16-23 and 24-31
        const std::uint32_t word = Word(bytes + 4 * i, false);
        const auto fraction = static_cast<std::int32_t>(((word & 0xFF00) << 8) | ((word >> 8) & 0xFF00) | (word >> 24));
        const auto negative = static_cast<std::int32_t>((word >> 7) & 1);
        const std::int32_t signedFraction = (fraction ^ -negative) + negative;
        const std::uint64_t exponent = (word & 0x7F) * 4 + 743;
        out[i] = signedFraction * std::bit_cast<double>(exponent << 52);
    }
}

void DecodeIeeeFloats(const unsigned char* bytes, double* out, std::size_t count)
{
    constexpr std::uint32_t kExponentBits = 0x7F800000;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t word = Word(bytes + 4 * i, true);
        const std::uint32_t finite = (word & kExponentBits) == kExponentBits ? 0 : word;
        out[i] = std::bit_cast<float>(finite);
    }
}

void DecodeInt32s(const unsigned char* bytes, double* out, std::size_t count, bool swap)
{
    // One loop per byte order, so that neither tests the order per value.
    if (swap) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int32_t>(Word(bytes + 4 * i, true));
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int32_t>(Word(bytes + 4 * i, false));
    }
}

void DecodeInt16s(const unsigned char* bytes, double* out, std::size_t count, bool swap)
{
    if (swap) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int16_t>(HalfWord(bytes + 2 * i, true));
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int16_t>(HalfWord(bytes + 2 * i, false));
    }
}

void ReadIbmFloats(Utils::BinaryFile& file, double* values, int start, int end)
{
    if (end <= start)
        return;
    const auto count = static_cast<std::size_t>(end - start);
    DecodeIbmFloats(file.ReadInPlace(4 * count), values + start, count);
}
