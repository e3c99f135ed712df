// The texts of the Bin Header page: each binary-header value's byte range within the binary header
// and its value, coded values spelled out. Texts are UTF-8 (some hold "°").
#pragma once

#include <span>
#include <string>
#include <vector>

class SEGYReader;

inline constexpr int BIN_HEADER_ROWS = 30;

struct bin_header_row_struct {
    std::string bytes; // "001-004"
    std::string value;
};

// The table's text for a code within lowest..highest (the table's first entry is lowest's), else
// the code in decimal.
std::string BinHeaderCodeText(int code, std::span<const char* const> table, int lowest, int highest);

// Appends the row of a value of size bytes that starts at nextByte, and moves nextByte past it.
void AddBinHeaderRow(std::vector<bin_header_row_struct>& rows, int& nextByte, int size, std::string value);

// The page's 30 rows, in order, from the binary-header values the reader holds.
std::vector<bin_header_row_struct> BinHeaderRows(const SEGYReader& reader);
