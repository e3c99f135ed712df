/*
 * Builds a SEG-Y file image in memory from a segy_image_struct and writes it to disk. Bytes
 * appends, in order, the 3200-byte textual header, the 400-byte binary header, each extended
 * textual header, and then for each trace a 240-byte header followed by its samples. Every block
 * is zero-filled when appended and then written at fixed offsets, with the caller's field maps
 * written after the defaults. Integers follow littleEndianIntegers, while IBM and IEEE float
 * samples are always big-endian. Write sends the finished image through the text file writer.
 */
#include "segy/Segywriter.h"

#include "framework/utils/Textfilewriter.h"

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kTextSize = 3200;
constexpr int kBinarySize = 400;
constexpr int kTraceHeaderSize = 240;

// A growing byte buffer. Append reserves zeroed space and returns its offset, and the Put calls
// then write at offsets inside that space; integer and 8-bit puts go through at(), which throws on
// an offset past the end.
class ByteImage {
public:
    explicit ByteImage(bool littleEndian) : little_(littleEndian) {}

    std::size_t Append(std::size_t count)
    {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + count, 0);
        return at;
    }
    void Put16(std::size_t at, std::int16_t v) { PutInteger(at, static_cast<std::uint16_t>(v), 2); }
    void Put32(std::size_t at, std::int32_t v) { PutInteger(at, static_cast<std::uint32_t>(v), 4); }
    void Put8(std::size_t at, std::int8_t v) { bytes_.at(at) = static_cast<unsigned char>(v); }
    void PutBytes(std::size_t at, const unsigned char* src, std::size_t n)
    {
        std::copy(src, src + n, bytes_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::vector<unsigned char>& Data() { return bytes_; }

private:
    void PutInteger(std::size_t at, std::uint32_t v, int size)
    {
        for (int i = 0; i < size; ++i) {
            // Example: Put16 of 0x0102 writes the bytes 01 02 when big-endian and 02 01 when
            // little-endian.
            const int shift = little_ ? 8 * i : 8 * (size - 1 - i);
            bytes_.at(at + i) = static_cast<unsigned char>((v >> shift) & 0xFF);
        }
    }

    bool little_;
    std::vector<unsigned char> bytes_;
};

std::string PaddedText(const std::vector<std::string>& lines, SegyTextEncoding encoding)
{
    // Starts as 3200 blanks, so short or absent lines stay blank. Line i fills bytes i*80 to
    // i*80+79; lines after the 40th and characters past the 80th are dropped.
    std::string text(kTextSize, ' ');
    for (std::size_t i = 0; i < lines.size() && i < 40; ++i)
        text.replace(i * 80, std::min<std::size_t>(lines[i].size(), 80), lines[i], 0, 80);
    return encoding == SegyTextEncoding::Ebcdic ? LatinToEbcdic(text) : text;
}

template <typename T>
T Saturated(double v)
{
    const double r = std::round(v);
    // The negated test also sends a NaN to the minimum. Example: Saturated<std::int16_t>(40000.4)
    // gives 32767.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min())))
        return std::numeric_limits<T>::min();
    if (r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

// Any code other than 3 or 8, including unknown ones, takes 4 bytes, which PutSample leaves as
// zeros.
int BytesPerSample(int format)
{
    switch (format) {
    case 3: return 2;
    case 8: return 1;
    default: return 4;
    }
}

void PutSample(ByteImage& image, std::size_t at, int format, double value)
{
    switch (format) {
    case 1: {
        const auto b = EncodeIbmFloat(value);
        image.PutBytes(at, b.data(), 4);
        break;
    }
    case 2: image.Put32(at, Saturated<std::int32_t>(value)); break;
    case 3: image.Put16(at, Saturated<std::int16_t>(value)); break;
    case 5: {
        const auto b = EncodeIeeeFloat(static_cast<float>(value));
        image.PutBytes(at, b.data(), 4);
        break;
    }
    case 8: image.Put8(at, Saturated<std::int8_t>(value)); break;
    default: break;
    }
}

} // namespace

std::array<unsigned char, 4> EncodeIbmFloat(double value)
{
    std::array<unsigned char, 4> out{0, 0, 0, 0};
    if (value == 0.0 || !std::isfinite(value))
        return out;
    // m is scaled by powers of 16 into [1/16, 1) while the excess-64 exponent is adjusted within 0
    // to 127. Example: 1.0 gives m = 1/16, exponent 65 and fraction 0x100000, so the bytes are 41
    // 10 00 00.
    const unsigned char sign = value < 0 ? 0x80 : 0x00;
    double m = std::fabs(value);
    int exponent = 64;
    while (m >= 1.0 && exponent < 127) {
        m /= 16.0;
        ++exponent;
    }
    while (m < 1.0 / 16.0 && exponent > 0) {
        m *= 16.0;
        --exponent;
    }
    auto fraction = static_cast<std::uint32_t>(std::llround(m * 16777216.0));
    if (fraction > 0xFFFFFF) { // rounding carried into a new hexadecimal digit
        fraction >>= 4;
        ++exponent;
    }
    out[0] = static_cast<unsigned char>(sign | (exponent & 0x7F));
    out[1] = static_cast<unsigned char>((fraction >> 16) & 0xFF);
    out[2] = static_cast<unsigned char>((fraction >> 8) & 0xFF);
    out[3] = static_cast<unsigned char>(fraction & 0xFF);
    return out;
}

std::array<unsigned char, 4> EncodeIeeeFloat(float value)
{
    // memcpy takes the float's bit pattern, and the shifts emit it most significant byte first
    // whatever the host's byte order.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return {static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
            static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
}

std::string LatinToEbcdic(const std::string& text)
{
    // Every output byte starts as 0x40, the EBCDIC blank. A failed open therefore returns all
    // blanks, and a character that fails to convert stays blank.
    std::string out(text.size(), '\x40');
    iconv_t cd = iconv_open("IBM037", "ISO-8859-1");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    // Converting one byte at a time keeps each output byte at its input's position, since both
    // encodings use one byte per character.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char* in = const_cast<char*>(text.data() + i);
        char* dst = out.data() + i;
        std::size_t inLeft = 1;
        std::size_t outLeft = 1;
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1))
            out[i] = '\x40';
    }
    iconv_close(cd);
    return out;
}

std::vector<unsigned char> segy_image_struct::Bytes() const
{
    ByteImage image(littleEndianIntegers);

    const std::string text = PaddedText(textLines, encoding);
    image.PutBytes(image.Append(kTextSize), reinterpret_cast<const unsigned char*>(text.data()), kTextSize);

    const std::size_t bin = image.Append(kBinarySize);
    // A negative samplesPerTrace takes the first trace's sample count, or 0 when there are no
    // traces, narrowed to 16 bits.
    const std::int16_t ns = samplesPerTrace >= 0
                                ? samplesPerTrace
                                : static_cast<std::int16_t>(traces.empty() ? 0 : traces.front().samples.size());
    // Offsets are file positions minus 3201, so bin + 16 holds bytes 3217-3218.
    image.Put16(bin + 3217 - 3201, sampleInterval);
    image.Put16(bin + 3221 - 3201, ns);
    image.Put16(bin + 3225 - 3201, format);
    // 0x0100 is revision 1.0 in the high-byte.low-byte form that the reader divides by 256.
    image.Put16(bin + 3501 - 3201, 0x0100);
    image.Put16(bin + 3505 - 3201, static_cast<std::int16_t>(extendedHeaders.size()));
    // These maps are written after the defaults, so an entry at the same position replaces a
    // default. Because 16-bit entries come last, they win over an overlapping 32-bit entry.
    for (const auto& [pos, v] : binaryInt32)
        image.Put32(bin + pos - 3201, v);
    for (const auto& [pos, v] : binaryInt16)
        image.Put16(bin + pos - 3201, v);

    for (const auto& lines : extendedHeaders) {
        const std::string ext = PaddedText(lines, encoding);
        image.PutBytes(image.Append(kTextSize), reinterpret_cast<const unsigned char*>(ext.data()), kTextSize);
    }

    const int bytesPerSample = BytesPerSample(format);
    for (const segy_image_trace_struct& trace : traces) {
        const std::size_t th = image.Append(kTraceHeaderSize);
        // Offsets 114 and 116 are 1-based bytes 115 and 117. The maps below subtract 1 from their
        // positions and may overwrite both.
        image.Put16(th + 114, static_cast<std::int16_t>(trace.samples.size()));
        image.Put16(th + 116, sampleInterval);
        for (const auto& [pos, v] : trace.int32Fields)
            image.Put32(th + pos - 1, v);
        for (const auto& [pos, v] : trace.int16Fields)
            image.Put16(th + pos - 1, v);
        // Example: format 1 with 500 samples appends 2000 bytes.
        const std::size_t data = image.Append(trace.samples.size() * bytesPerSample);
        for (std::size_t j = 0; j < trace.samples.size(); ++j)
            PutSample(image, data + j * bytesPerSample, format, trace.samples[j]);
    }

    std::vector<unsigned char>& bytes = image.Data();
    // Only a non-negative truncateAt below the image size cuts the image; any other value keeps
    // every byte.
    if (truncateAt >= 0 && static_cast<std::size_t>(truncateAt) < bytes.size())
        bytes.resize(static_cast<std::size_t>(truncateAt));
    return bytes;
}

bool segy_image_struct::Write(const std::string& path, std::string& error) const
{
    const std::vector<unsigned char> bytes = Bytes();
    Utils::TextFileWriter file;
    // Both a failed open and a failed write surface through file.Error(), and the result is true
    // only when that text is empty.
    if (file.Open(path, false)) {
        file.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        file.Close();
    }
    error = file.Error();
    return error.empty();
}

// Gives the same result but discards the error text.
bool segy_image_struct::Write(const std::string& path) const
{
    std::string error;
    return Write(path, error);
}

