// The EBCDIC table: code page 037 as the system converter gives it, except where SEG-Y textual
// headers need otherwise.
#include "framework/utils/Ebcdicutils.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <map>
#include <string>

namespace {

// Converts one code page 037 byte to ISO-8859-1 through the system iconv, opening a fresh
// converter per call; a failed open or conversion is recorded as a test failure.
unsigned char Cp037ToLatin1(unsigned char ebcdic)
{
    iconv_t cd = iconv_open("ISO-8859-1", "IBM037");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in = static_cast<char>(ebcdic);
    char out = 0;
    char* inPtr = &in;
    char* outPtr = &out;
    std::size_t inLeft = 1;
    std::size_t outLeft = 1;
    EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << int(ebcdic);
    iconv_close(cd);
    return static_cast<unsigned char>(out);
}

TEST(Ebcdicutils, TableIsCodePage037ExceptTheHeaderConventions)
{
    // Bytes the table must map differently from iconv, with the value it must hold; the loop
    // checks both sides, so a key whose iconv result matched would fail.
    std::map<int, int> changed = {{0x15, 0x0A}, {0x22, 0x1C}, {0x33, 0x0D}, {0x39, 0x09}, {0x3A, 0x0C},
                                  {0x5F, 0x5E}, {0xAD, 0x5B}, {0xB0, 0xAC}, {0xBA, 0xDD}, {0xBB, 0xA8},
                                  {0xBD, 0x5D}};
    // Bytes the table keeps unchanged where iconv does not; none repeats a key above, so the map
    // has 11 + 27 = 38 entries.
    for (int identity : {0x04, 0x06, 0x08, 0x09, 0x0A, 0x14, 0x17, 0x1A, 0x1B, 0x20, 0x21, 0x23, 0x24, 0x28,
                         0x29, 0x2A, 0x2B, 0x2C, 0x30, 0x31, 0x34, 0x35, 0x36, 0x38, 0x3B, 0x3E, 0xFF})
        changed[identity] = identity;
    ASSERT_EQ(changed.size(), 38u);

    for (int b = 0; b < 256; ++b) {
        const auto found = changed.find(b);
        if (found != changed.end()) {
            EXPECT_EQ(EbcdicToAsciiTable[b], found->second) << "byte " << b;
            EXPECT_NE(Cp037ToLatin1(static_cast<unsigned char>(b)), found->second) << "byte " << b;
        } else {
            EXPECT_EQ(EbcdicToAsciiTable[b], Cp037ToLatin1(static_cast<unsigned char>(b))) << "byte " << b;
        }
    }
}

TEST(Ebcdicutils, ConvertsWithoutWritingATerminator)
{
    const unsigned char hello[] = {0xC8, 0x85, 0x93, 0x93, 0x96, 0x5F, 0xAD, 0xBD, 0x40, 0xF0, 0x4B, 0x00};
    // One byte longer than the 12 converted, so the last "#" shows nothing is written past the
    // count; 0x5F, 0xAD and 0xBD give the changed "^", "[" and "]".
    std::string out(13, '#');
    EbcdicToAscii(hello, out.data(), 12);
    EXPECT_EQ(out, std::string("Hello^[] 0.\0#", 13));
}

} // namespace
