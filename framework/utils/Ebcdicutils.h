// Conversion of EBCDIC text (SEG-Y textual headers) to 8-bit Latin-1 text.
#pragma once

// Indexed by an EBCDIC byte: the Latin-1 byte to show. Code page 037, except that its C1 control
// positions show as themselves and a few positions keep the conventions of SEG-Y textual headers
// (line feed, carriage return, tab, form feed, '^', '[' and ']').
extern const unsigned char EbcdicToAsciiTable[256];

// dst[i] := EbcdicToAsciiTable[src[i]] for i in 0 .. n - 1; writes no terminator.
void EbcdicToAscii(const unsigned char* src, char* dst, int n);
