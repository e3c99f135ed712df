// The SEG-Y writer: the byte image that the example gather and every engine test build on.
#include "tests/support/CommaLocale.h"
#include "tests/support/SegyFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using TestSupport::SegyFixture;

// Copies the four bytes starting at pos so that a 4-byte header field can be compared as one
// value; pos + 3 must lie inside b, because operator[] does not check bounds.
std::array<unsigned char, 4> At(const std::vector<unsigned char>& b, std::size_t pos)
{
    return {b[pos], b[pos + 1], b[pos + 2], b[pos + 3]};
}

TEST(Segywriter, IbmEncodingOfKnownValues)
{
    using A = std::array<unsigned char, 4>;
    // Each case compares the exact four bytes the fixture's encoders produce, so zero must come
    // out as four zero bytes.
    EXPECT_EQ(TestSupport::EncodeIbmFloat(1.0), (A{0x41, 0x10, 0x00, 0x00}));
    EXPECT_EQ(TestSupport::EncodeIbmFloat(-118.625), (A{0xC2, 0x76, 0xA0, 0x00}));
    EXPECT_EQ(TestSupport::EncodeIbmFloat(0.0), (A{0, 0, 0, 0}));
    EXPECT_EQ(TestSupport::EncodeIeeeFloat(1.0f), (A{0x3F, 0x80, 0x00, 0x00}));
}

TEST(Segywriter, LaysOutHeadersAndTraces)
{
    SegyFixture f;
    f.textLines = {"C 1 CLIENT"};
    f.extendedHeaders = {{"EXTENDED"}};
    f.format = 3;
    f.traces.resize(2);
    f.traces[0].samples = {1, -2, 3};
    f.traces[0].int32Fields[189] = 7;
    f.traces[1].samples = {4, 5, 6};

    const std::vector<unsigned char> b = f.Bytes();
    // 3600 bytes of textual and binary header, 3200 for the one extended header, then for each
    // trace a 240-byte header and three 2-byte samples as format 3 is written here: 6800 + 2 × 246
    // = 7292.
    ASSERT_EQ(b.size(), 3600u + 3200u + 2 * (240u + 3 * 2));
    EXPECT_EQ(b[0], 0xC3); // 'C' in EBCDIC
    EXPECT_EQ(b[80], 0x40); // blank padding
    EXPECT_EQ(b[3600], 0xC5); // 'E' of the extended header
    EXPECT_EQ(b[3216], 0x07); // interval 2000 = 0x07D0, big-endian
    EXPECT_EQ(b[3221], 3);    // samples per trace from the first trace
    EXPECT_EQ(b[3225], 3);    // format
    EXPECT_EQ(b[3505], 1);    // one extended header
    // The first trace starts right after the 3600 main header bytes and the 3200 extended header
    // bytes.
    const std::size_t trace0 = 6800;
    // Keys of int32Fields are 1-based byte positions, so field 189 takes offsets 188 to 191 of the
    // trace header, written big-endian.
    EXPECT_EQ(At(b, trace0 + 188), (std::array<unsigned char, 4>{0, 0, 0, 7}));
    // This is the low byte of the trace header's sample count, which is written from the trace's
    // three samples.
    EXPECT_EQ(b[trace0 + 115], 3);
    EXPECT_EQ(b[trace0 + 240 + 2], 0xFF); // -2 as 16-bit big-endian
    EXPECT_EQ(b[trace0 + 240 + 3], 0xFE);
}

TEST(Segywriter, LittleEndianAsciiAndTruncated)
{
    SegyFixture f;
    f.encoding = TestSupport::TextEncoding::Ascii;
    f.textLines = {"C 1"};
    f.format = 2;
    f.littleEndianIntegers = true;
    f.traces.resize(1);
    f.traces[0].samples = {256};
    // Cuts the file two bytes into the first trace's first sample: 3600 + 240 + 2 = 3842 bytes.
    f.truncateAt = 3600 + 240 + 2;

    const std::vector<unsigned char> b = f.Bytes();
    ASSERT_EQ(b.size(), 3842u);
    EXPECT_EQ(b[0], 'C');
    // Little-endian integers put the format's low byte at 3224, one byte before the big-endian
    // position 3225 in the test above.
    EXPECT_EQ(b[3224], 2); // format, low byte first
    EXPECT_EQ(b[3841], 1); // 256 little-endian: 00 01 ...
}

TEST(Segywriter, WritesTheFile)
{
    TestSupport::TempDir dir;
    SegyFixture f;
    f.traces.resize(1);
    f.traces[0].samples = {1.0};
    f.Write(dir.File("a.sgy"));
    // No format is set, and the one sample takes 4 bytes after the 240-byte trace header.
    EXPECT_EQ(TestSupport::ReadFileBytes(dir.File("a.sgy")).size(), 3600u + 244u);
}

// Other tests rely on this helper really switching the decimal separator; without that, a check
// that output ignores the locale would pass trivially.
TEST(TestSupport, CommaLocaleChangesStreams)
{
    TestSupport::CommaLocale comma;
    std::ostringstream text;
    text << 1.5;
    EXPECT_EQ(text.str(), "1,5");
}

} // namespace
