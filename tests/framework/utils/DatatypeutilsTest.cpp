// Value readers of SEG-Y files: the decoders as tables, the readers on a real file.
#include "framework/utils/Datatypeutils.h"
#include "framework/utils/Definitions.h"
#include "framework/utils/Endianutils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// One decoder case: the raw bytes in file order and the double they must give.
struct FloatCase {
    Bytes bytes;
    double expected;
};

// IBM hexadecimal floats: a sign bit, an exponent of 16 biased by 64 in the other seven bits of
// the first byte, and a 24-bit fraction below 1, so 0x41 0x10 0x00 0x00 is 16^1 x 0x100000 / 2^24
// = 16 x 1/16 = 1.0. An unnormalised fraction is used as it stands, and a zero fraction gives 0
// whatever the exponent.
TEST(Datatypeutils, DecodesIbmFloats)
{
    // At the extremes, exponent 63 with an all-ones fraction is (1 - 2^-24) x 16^63, and exponent
    // -64 with fraction 1/16 is 16^-65.
    const std::vector<FloatCase> cases = {
        {{0x41, 0x10, 0x00, 0x00}, 1.0},
        {{0xC2, 0x76, 0xA0, 0x00}, -118.625},
        {{0x00, 0x00, 0x00, 0x00}, 0.0},
        {{0x80, 0x00, 0x00, 0x00}, 0.0},
        {{0x41, 0x01, 0x00, 0x00}, 0.0625}, // unnormalised
        {{0x7F, 0x00, 0x00, 0x00}, 0.0},    // zero fraction, any exponent
        {{0x7F, 0xFF, 0xFF, 0xFF}, (1.0 - std::ldexp(1.0, -24)) * std::pow(16.0, 63)},
        {{0x00, 0x10, 0x00, 0x00}, std::pow(16.0, -65)},
        {{0x42, 0x64, 0x00, 0x00}, 100.0},
        {{0xC1, 0x18, 0x00, 0x00}, -1.5},
    };
    for (const FloatCase& c : cases) {
        const double v = DecodeIbmFloat(c.bytes.data());
        EXPECT_DOUBLE_EQ(v, c.expected) << int(c.bytes[0]) << " " << int(c.bytes[1]);
        // The sign-only word 0x80 0x00 0x00 0x00 must decode to +0, which EXPECT_DOUBLE_EQ cannot
        // tell from -0.
        EXPECT_FALSE(std::signbit(v) && v == 0.0) << "zero is +0";
    }
}

TEST(Datatypeutils, DecodesIeeeFloatsWithNonFiniteValuesAsZero)
{
    // Big-endian IEEE single precision widened to double: fraction bit 22 alone is the denormal
    // 0.5 x 2^-126 = 2^-127, the lowest bit alone 2^-149; infinities and NaNs must come out as 0.
    const std::vector<FloatCase> cases = {
        {{0x3F, 0x80, 0x00, 0x00}, 1.0},
        {{0xC0, 0x49, 0x0F, 0xDB}, static_cast<double>(-3.14159265f)},
        {{0x7F, 0x80, 0x00, 0x00}, 0.0}, // +infinity
        {{0xFF, 0x80, 0x00, 0x00}, 0.0}, // -infinity
        {{0x7F, 0xC0, 0x00, 0x00}, 0.0}, // quiet NaN
        {{0xFF, 0x80, 0x00, 0x01}, 0.0}, // signalling NaN
        {{0x00, 0x00, 0x00, 0x01}, std::ldexp(1.0, -149)},
        {{0x00, 0x40, 0x00, 0x00}, std::ldexp(1.0, -127)}, // denormal: F x 2^-126
        {{0x42, 0xC8, 0x00, 0x00}, 100.0},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(DecodeIeeeFloat(c.bytes.data()), c.expected) << int(c.bytes[0]) << " " << int(c.bytes[3]);
}

TEST(Datatypeutils, DecodesIntegersInBothByteOrders)
{
    struct IntCase {
        Bytes bytes;
        bool swap;
        std::int32_t expected;
    };
    // With true the first byte is the most significant: 00 00 01 00 is 256, while false reads it
    // as 0x00010000 = 65536; the 16-bit pair 0x01 0x02 likewise gives 258 or 513.
    const std::vector<IntCase> int32Cases = {
        {{0x00, 0x00, 0x01, 0x00}, true, 256},
        {{0x00, 0x00, 0x01, 0x00}, false, 65536},
        {{0xFF, 0xFF, 0xFF, 0xFE}, true, -2},
        {{0xFE, 0xFF, 0xFF, 0xFF}, false, -2},
        {{0x80, 0x00, 0x00, 0x00}, true, std::numeric_limits<std::int32_t>::min()},
        {{0x7F, 0xFF, 0xFF, 0xFF}, true, std::numeric_limits<std::int32_t>::max()},
    };
    for (const IntCase& c : int32Cases)
        EXPECT_EQ(DecodeInt32(c.bytes.data(), c.swap), c.expected);

    const std::vector<IntCase> int16Cases = {
        {{0xFF, 0xFE}, true, -2},
        {{0xFE, 0xFF}, false, -2},
        {{0x01, 0x02}, true, 258},
        {{0x01, 0x02}, false, 513},
        {{0x80, 0x00}, true, -32768},
    };
    for (const IntCase& c : int16Cases)
        EXPECT_EQ(DecodeInt16(c.bytes.data(), c.swap), c.expected);
}

// Every 16-bit high half of the 32-bit word space, crossed with a few low halves, decoded in runs of
// every length up to 37 from an odd address, against the single-value decoders bit for bit.
TEST(Datatypeutils, BlockDecodersGiveTheSingleValueResultsToTheBit)
{
    const std::vector<unsigned> lows = {0x0000, 0x0001, 0x00FF, 0x8000, 0xFFFF, 0x1234};
    // A spare leading byte makes bytes, and so every value, start at an odd address; each 4-byte
    // word is one high half from 0 to 65535 followed by one of the six low halves.
    Bytes storage(1 + 4 * 65536 * lows.size());
    unsigned char* bytes = storage.data() + 1;
    for (unsigned high = 0; high < 65536; ++high) {
        for (std::size_t l = 0; l < lows.size(); ++l) {
            unsigned char* b = bytes + 4 * (high * lows.size() + l);
            b[0] = static_cast<unsigned char>(high >> 8);
            b[1] = static_cast<unsigned char>(high);
            b[2] = static_cast<unsigned char>(lows[l] >> 8);
            b[3] = static_cast<unsigned char>(lows[l]);
        }
    }
    // Integer division drops the spare byte: (1 + 4 x 65536 x 6) / 4 = 393216 words, which the
    // 2-byte decoders read as 786432 values.
    const std::size_t words = storage.size() / 4;
    using Single = std::function<double(const unsigned char*)>;
    using Block = std::function<void(const unsigned char*, double*, std::size_t)>;
    struct Decoder {
        const char* name;
        std::size_t size;
        Single single;
        Block block;
    };
    const std::vector<Decoder> decoders = {
        {"IBM", 4, DecodeIbmFloat, DecodeIbmFloats},
        {"IEEE", 4, DecodeIeeeFloat, DecodeIeeeFloats},
        {"INT4 swapped", 4, [](const unsigned char* b) { return DecodeInt32(b, true); },
         [](const unsigned char* b, double* out, std::size_t n) { DecodeInt32s(b, out, n, true); }},
        {"INT4", 4, [](const unsigned char* b) { return DecodeInt32(b, false); },
         [](const unsigned char* b, double* out, std::size_t n) { DecodeInt32s(b, out, n, false); }},
        {"INT2 swapped", 2, [](const unsigned char* b) { return DecodeInt16(b, true); },
         [](const unsigned char* b, double* out, std::size_t n) { DecodeInt16s(b, out, n, true); }},
        {"INT2", 2, [](const unsigned char* b) { return DecodeInt16(b, false); },
         [](const unsigned char* b, double* out, std::size_t n) { DecodeInt16s(b, out, n, false); }},
    };
    for (const Decoder& d : decoders) {
        const std::size_t count = words * 4 / d.size;
        std::vector<double> out(count);
        // Run lengths cycle 1 to 37 and back to 1 (37 % 37 + 1), the last cut to what remains, so
        // each block call starts where the previous ended.
        for (std::size_t i = 0, run = 1; i < count; i += run, run = run % 37 + 1)
            d.block(bytes + i * d.size, out.data() + i, std::min(run, count - i));
        for (std::size_t i = 0; i < count; ++i) {
            const double expected = d.single(bytes + i * d.size);
            // Bits are compared so that -0 never matches +0 and a NaN matches only an identical
            // NaN; ASSERT stops at the first mismatch.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(out[i]), std::bit_cast<std::uint64_t>(expected))
                << d.name << " value " << i;
        }
    }
}

TEST(Datatypeutils, ReadersAdvanceThroughTheFileAndReadZerosAtItsEnd)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("values.bin");
    // A 20-byte file: integers at 0 and 2, IBM floats at 6 and 10, an IEEE float at 14 and two
    // stray bytes at 18.
    const auto ibm = std::string("\x41\x10\x00\x00\xC2\x76\xA0\x00", 8);
    TestSupport::WriteFileBytes(path, std::string("\xFF\xFE\x00\x00\x01\x00", 6) + ibm +
                                          std::string("\x3F\x80\x00\x00", 4) + std::string("\x41\x10", 2));
    Utils::BinaryFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(ReadInt16Swapped(file), -2);
    EXPECT_EQ(ReadInt32(file, true), 256);
    // Seeking back re-reads bytes 2 to 5 in the other byte order.
    file.Seek(2);
    EXPECT_EQ(ReadInt32(file, false), 65536);
    EXPECT_EQ(ReadIbmFloat(file), 1.0);
    file.Seek(6);
    std::vector<double> values(4, 99.0);
    // The last two arguments are a half-open index range, so values[1] and values[2] get the
    // floats at 6 and 10, both ends keep 99, and the position moves to 14.
    ReadIbmFloats(file, values.data(), 1, 3);
    EXPECT_EQ(values, (std::vector<double>{99.0, 1.0, -118.625, 99.0}));
    ReadIbmFloats(file, values.data(), 2, 2); // empty run reads nothing
    EXPECT_EQ(file.Position(), 14);
    EXPECT_EQ(ReadIeeeFloat(file), 1.0);
    // Two bytes remain: the value is completed with zeros, and beyond the end everything is 0.
    EXPECT_EQ(ReadInt32Swapped(file), 0x41100000);
    EXPECT_EQ(ReadIbmFloat(file), 0.0);
    EXPECT_EQ(ReadInt16(file, false), 0);
}

TEST(Datatypeutils, NamesSampleFormats)
{
    // Codes 1 to 5 and 8 have names, 6 and 7 give an empty string, and any other code, zero and
    // negatives included, comes back as its decimal text.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "4-byte IBM floating point"},
        {2, "4-byte two's complement integer"},
        {3, "2-byte two's complement integer"},
        {4, "4-byte fixed point with gain"},
        {5, "4-byte IEEE floating point"},
        {6, ""},
        {7, ""},
        {8, "1-byte two's complement integer"},
        {9, "9"},
        {0, "0"},
        {-3, "-3"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(SampleFormatName(code), name) << code;
}

} // namespace
