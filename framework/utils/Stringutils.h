// Text helpers: locale-free number parsing, splitting, a bounded tokenizer for narrow texts,
// trailing numbers, counted nouns and the conversions between UTF-8 and Latin-1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text as a decimal number with '.' as the decimal separator, whatever the user's locale;
// default when it is not one (also for "inf", "nan" and trailing characters).
double StrToFloatDot(std::string_view text, double defaultValue);

// The text as a decimal integer ("$" or "0x" before hexadecimal digits); default otherwise.
std::int32_t StrToIntDefault(std::string_view text, std::int32_t defaultValue);

// The text without leading and trailing blanks and control characters.
std::string Trim(std::string_view text);
// The same part of the text, without a copy.
std::string_view TrimView(std::string_view text);

// Always one field more than there are separators; empty fields stay "".
std::vector<std::string> SplitString(std::string_view text, char separator, bool trim);

// head = the text before the first separator, tail = the text after it; without a separator
// head is the whole text and tail "".
void SplitAtFirst(std::string_view text, std::string& head, std::string& tail, char separator, bool trim);

// Copies the next `count` tokens of text (runs of characters that are not in delimiters) into
// out[0..count-1], each buffer holding bufferSize bytes: a longer token is cut to bufferSize - 1
// characters. Every buffer written is NUL-terminated. False when the text ends before the
// count-th token (the tokens found so far stay in their buffers).
bool TokenizeC(const char* text, char** out, std::int32_t bufferSize, std::int32_t count, const char* delimiters);

// The digits at the end of the text as an integer; -1 when the text does not end in a digit or
// the number does not fit 32 bits.
std::int32_t TrailingNumber(std::string_view text);

// "1 file", "3 files", "0 replacements"; an empty plural means singular + "s", an empty singular
// the number alone.
std::string CountText(std::int32_t n, const std::string& singular, const std::string& plural = "");

// Conversions between the program's UTF-8 texts and 8-bit Latin-1 texts; a character that Latin-1
// cannot hold, or a byte that is not valid UTF-8, becomes '?'.
std::string Latin1ToUtf8(std::string_view latin1);
std::string Utf8ToLatin1(std::string_view utf8);
bool IsValidUtf8(std::string_view text);
