/*
 * Locale-free text helpers that lean on each other. The number readers hand their work to
 * Utils::ParseFloat and ParseInteger. Trim and the splitters share one blank test that treats
 * every byte up to the space as blank. Utf8ToLatin1 and IsValidUtf8 step through their text
 * sequence by sequence with one strict UTF-8 decoder.
 */
#include "framework/utils/Stringutils.h"

#include "framework/utils/Numbertext.h"

#include <charconv>
#include <cstring>

namespace {

bool IsBlank(char c)
{
    // The unsigned cast keeps bytes from 0x80 up, such as those of UTF-8 sequences, from counting
    // as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string Field(std::string_view text, bool trim)
{
    return trim ? Trim(text) : std::string(text);
}

// Length of the UTF-8 sequence that starts at text[i] and its code point; 0 when it is not valid.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint)
{
    // The caller must pass i < text.size(). The lead byte's high bits give the length, and each
    // continuation byte must match 10xxxxxx and adds six bits to the code point.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and surrogates are refused: C0 80 builds 0, which is
    // below the minimum of 0x80, so it gives 0.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

double StrToFloatDot(std::string_view text, double defaultValue)
{
    double value = 0.0;
    return Utils::ParseFloat(text, value) ? value : defaultValue;
}

std::int32_t StrToIntDefault(std::string_view text, std::int32_t defaultValue)
{
    std::int32_t value = 0;
    return Utils::ParseInteger(text, value) ? value : defaultValue;
}

std::string_view TrimView(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Trim(std::string_view text)
{
    return std::string(TrimView(text));
}

std::vector<std::string> SplitString(std::string_view text, char separator, bool trim)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        // Each separator closes a field, so "a,,b" gives "a", "", "b", and "" gives one empty
        // field.
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(Field(text.substr(start), trim));
            return fields;
        }
        fields.push_back(Field(text.substr(start, end - start), trim));
        start = end + 1;
    }
}

void SplitAtFirst(std::string_view text, std::string& head, std::string& tail, char separator, bool trim)
{
    const std::size_t at = text.find(separator);
    // substr with npos takes the rest, so without a separator head is the whole text.
    head = Field(text.substr(0, at), trim);
    tail = at == std::string_view::npos ? std::string() : Field(text.substr(at + 1), trim);
}

bool TokenizeC(const char* text, char** out, std::int32_t bufferSize, std::int32_t count, const char* delimiters)
{
    const auto isDelimiter = [&](char c) { return std::strchr(delimiters, c) != nullptr; };
    const char* p = text;
    for (std::int32_t i = 0; i < count; ++i) {
        // *p is tested before isDelimiter because strchr finds the terminating NUL of delimiters
        // and would treat '\0' as a delimiter.
        while (*p && isDelimiter(*p))
            ++p;
        if (!*p)
            return false;
        std::int32_t length = 0;
        // Characters of a token past bufferSize - 1 are skipped rather than copied, so the next
        // token still starts after the whole long one.
        for (; *p && !isDelimiter(*p); ++p)
            if (length < bufferSize - 1)
                out[i][length++] = *p;
        // A bufferSize of 0 or less writes nothing into the buffers.
        if (bufferSize > 0)
            out[i][length] = '\0';
    }
    return true;
}

std::int32_t TrailingNumber(std::string_view text)
{
    std::size_t start = text.size();
    while (start > 0 && IsDigit(text[start - 1]))
        --start;
    std::int32_t value = -1;
    if (start == text.size())
        return -1;
    // from_chars reports overflow, so "x99999999999" gives -1 instead of a wrapped value.
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : -1;
}

std::string CountText(std::int32_t n, const std::string& singular, const std::string& plural)
{
    const std::string number = std::to_string(n);
    if (singular.empty())
        return number;
    return number + " " + (n == 1 ? singular : plural.empty() ? singular + "s" : plural);
}

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            // Each byte from 0x80 up becomes two bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80
            // | 0x29).
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string Utf8ToLatin1(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(utf8, i, codePoint);
        out += length && codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
        // An invalid sequence costs one byte and one '?', so decoding resumes at the next byte. A
        // valid code point above 0xFF gives a single '?' for its whole sequence.
        i += length ? length : 1;
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(text, i, codePoint);
        if (!length)
            return false;
        i += length;
    }
    return true;
}
