// Data and bookkeeping shared by the SEG-Y benchmarks: the generated benchmark files and the
// side-by-side timings from which the ratios against the peer are computed.
#pragma once

#include "segy/Segyreader.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Bench {

// A SEG-Y file of IBM-float traces (200,000 x 1,500 samples, about 1.2 GB; 5,000 traces for a
// small run), generated on first use, read once so that it is warm in the page cache, and removed
// when the program ends. Every trace header carries source and group coordinates and in-line and
// cross-line numbers (bytes 189 and 193).
struct ScanFile {
    std::string path;
    int traces = 0;
    int samples = 0;
};
const ScanFile& BenchmarkScanFile();

// A sparse SEG-Y file of traceCount traces of samples IBM samples in which only the first and the
// last trace hold data; removed when the program ends.
std::string SparseSegyFile(std::int64_t traceCount, int samples);

// A SEG-Y file of traceCount traces of one sample, for work on the header caches: in-line (byte
// 189) and cross-line (byte 193) numbers are scattered over 1..1000 and 0..999, except the last
// trace's in-line number, KEYED_LAST_INLINE, which no other trace holds. Removed when the program
// ends.
inline constexpr std::int32_t KEYED_LAST_INLINE = 1001;
std::string KeyedHeaderFile(int traceCount);

// A SEG-Y file of traceCount traces of samples IBM samples, every byte written; removed when the
// program ends.
std::string FullSegyFile(int traceCount, int samples);

// The header values of trace t of a shot-gather file: field record 1000 + t / 240, channel
// t % 240 + 1, source X 512000 + 25 (t / 240), group X 500000 + 12t and the coordinate scalar -100.
std::array<std::int32_t, 5> ShotGatherHeaderValues(int t);

// A SEG-Y file of traceCount traces of samples IBM samples at 2 ms with those header values (bytes
// 9, 13, 73, 81 and 71); with breaks, each trace is quiet up to a first break at sample
// 40 + t % 60 and strong after it, else all zero. Removed when the program ends.
std::string ShotGatherFile(const std::string& stem, int traceCount, int samples, bool breaks);

// A new empty file in the temporary folder, removed when the program ends.
std::string TemporaryBenchFile(const std::string& stem);

// A reader with the definition table of a new project whose two sort keys are the in-line and
// cross-line numbers: a header read takes the four coordinates and these two used fields.
struct ScanReader {
    std::unique_ptr<trace_header_def_table> table = std::make_unique<trace_header_def_table>();
    trazel_parm_struct params;
    std::unique_ptr<SEGYReader> reader;

    ScanReader();
    // A new reader on the file with its file headers read.
    void Open(const std::string& path);
};

// The least a header scan must do: the file read front to back with pread in 1 MiB blocks, summing
// the big-endian 32-bit value at fieldOffset of every trace. Returns the sum.
std::int64_t PreadFloorScan(const std::string& path, std::int64_t dataStart, std::int64_t traceLength,
                            int fieldOffset);

// Seconds per iteration of a named benchmark, as last measured.
void RecordSeconds(const std::string& name, double seconds);
// Reports "ratio <ratioName>: X.XX" (peer's time / our time) when both have been measured.
void ReportRatioOf(const std::string& ratioName, const std::string& peer, const std::string& ours);

// Resident memory of the process in megabytes: now, and the peak since ResetPeakResident.
double ResidentMegabytes();
double PeakResidentMegabytes();
void ResetPeakResident();
// Reports "rss_mb <name>: N", N rounded up to whole megabytes (0 at least).
void ReportResident(const std::string& name, double megabytes);
// Drops the file's pages from the page cache, so that a long pass over a large sparse file does
// not fill the machine's memory with them.
void DropCachedPages(const std::string& path);
// Bytes this process has read through system calls so far.
std::int64_t BytesReadByProcess();

} // namespace Bench
