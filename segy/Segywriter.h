// Writes SEG-Y revision 1 files from a description: synthetic gathers and test files.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class SegyTextEncoding { Ebcdic, Ascii };

struct segy_image_trace_struct {
    // Trace-header values by 1-based byte position within the 240-byte trace header. Bytes 115-116
    // (samples) and 117-118 (interval) are filled from the trace and the file unless given here.
    std::map<int, std::int32_t> int32Fields;
    std::map<int, std::int16_t> int16Fields;
    // Samples, encoded in the file's sample format (integers are rounded and saturated).
    std::vector<double> samples;
};

struct segy_image_struct {
    // Up to 40 lines of up to 80 characters; each is padded with blanks to 80.
    std::vector<std::string> textLines;
    SegyTextEncoding encoding = SegyTextEncoding::Ebcdic;
    // Each extended textual header as lines, padded like textLines. Their count goes to bytes
    // 3505-3506 unless binaryInt16 sets those bytes.
    std::vector<std::vector<std::string>> extendedHeaders;

    std::int16_t format = 1;             // bytes 3225-3226: 1, 2, 3, 5 or 8 (any other writes 4-byte zeros)
    std::int16_t sampleInterval = 2000;  // bytes 3217-3218, microseconds
    std::int16_t samplesPerTrace = -1;   // bytes 3221-3222; -1 takes the first trace's count

    // Further binary-header values by 1-based file position (3201..3600); they win over the above.
    std::map<int, std::int32_t> binaryInt32;
    std::map<int, std::int16_t> binaryInt16;

    std::vector<segy_image_trace_struct> traces;

    bool littleEndianIntegers = false; // integer headers and integer samples little-endian
    std::int64_t truncateAt = -1;      // keep only this many bytes; -1 keeps all

    std::vector<unsigned char> Bytes() const;
    // Writes the file through the checked open (a new or regular file only); false, with the
    // file-error text in error, when it cannot be written whole.
    bool Write(const std::string& path, std::string& error) const;
    bool Write(const std::string& path) const;
};

std::array<unsigned char, 4> EncodeIbmFloat(double value);
std::array<unsigned char, 4> EncodeIeeeFloat(float value);
// Converts Latin-1 text to EBCDIC code page 037 with the system's converter; characters that
// code page lacks become blanks.
std::string LatinToEbcdic(const std::string& text);

