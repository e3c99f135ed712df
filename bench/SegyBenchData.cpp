/*
 * Generates the SEG-Y files the benchmarks read and keeps the measurements they report for the
 * whole process. Each file gets a unique name from mkstemp and is deleted when a static list is
 * destroyed at normal exit. TraceBytes builds each trace from big-endian header fields and
 * IBM-float samples made by IbmBytes. WriteTraces streams those traces behind 3,600 bytes of file
 * headers, then syncs the file and reads it back so it starts warm in the page cache.
 * SparseSegyFile writes only the first and last trace, leaving a hole between. Timings are
 * recorded by name for later ratios, while resident size, peak and bytes read come from files
 * under /proc/self.
 */
#include "bench/SegyBenchData.h"

#include "bench/BenchReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Bench {
namespace {

// Removes the files it names when the program ends.
struct TemporaryFiles {
    std::vector<std::string> paths;
    // Runs when the static in Temporaries is destroyed at normal exit; std::remove's result is
    // ignored.
    ~TemporaryFiles()
    {
        for (const std::string& path : paths)
            std::remove(path.c_str());
    }
};

TemporaryFiles& Temporaries()
{
    static TemporaryFiles files;
    return files;
}

std::string TemporaryPath(const std::string& stem)
{
    // An unset or empty TMPDIR falls back to /tmp.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
    // mkstemp replaces the six X's in place and creates the file empty, so later writers open it
    // by name without O_CREAT.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw std::runtime_error("cannot create a benchmark file");
    ::close(fd);
    // Registered only after creation succeeded.
    Temporaries().paths.push_back(pattern);
    return pattern;
}

// Writes the low size bytes of value, most significant first: 2,000 with size 2 gives 0x07, 0xD0.
void PutBigEndian(unsigned char* at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
}

// Encodes a 4-byte IBM hexadecimal float made of a sign bit, a base-16 exponent biased by 64 and a
// 24-bit fraction in [1/16, 1); zero stays all zero bytes.
std::array<unsigned char, 4> IbmBytes(double value)
{
    std::array<unsigned char, 4> out{0, 0, 0, 0};
    if (value == 0.0)
        return out;
    const unsigned char sign = value < 0 ? 0x80 : 0;
    double m = std::fabs(value);
    int exponent = 64;
    // Normalizes by powers of 16, adjusting the exponent each time: for 1.0, one division gives
    // 0.0625 and exponent 65.
    while (m >= 1.0) {
        m /= 16.0;
        ++exponent;
    }
    while (m < 1.0 / 16.0) {
        m *= 16.0;
        --exponent;
    }
    // Truncates to 24 bits: 0.0625 x 2^24 = 0x100000, so 1.0 encodes as 0x41 0x10 0x00 0x00.
    const auto fraction = static_cast<std::uint32_t>(m * 16777216.0);
    out[0] = static_cast<unsigned char>(sign | exponent);
    PutBigEndian(out.data() + 1, fraction, 3);
    return out;
}

std::vector<unsigned char> FileHeaders(int samples)
{
    // 3,200 bytes of text header, then the 400-byte binary header, zeroed before its fields are
    // set; offsets are zero-based, so 3216 is the standard's byte 3217.
    std::vector<unsigned char> headers(3600, 0x40); // EBCDIC blanks
    std::fill(headers.begin() + 3200, headers.end(), 0);
    PutBigEndian(&headers[3216], 2000, 2);    // interval
    PutBigEndian(&headers[3220], samples, 2); // samples per trace
    PutBigEndian(&headers[3224], 1, 2);       // IBM floats
    PutBigEndian(&headers[3500], 0x0100, 2);  // revision 1
    return headers;
}

std::vector<unsigned char> TraceBytes(int trace, int samples)
{
    // 240 header bytes plus 4 per sample: 1,500 samples make 6,240 bytes.
    std::vector<unsigned char> bytes(240 + 4 * static_cast<std::size_t>(samples), 0);
    PutBigEndian(&bytes[0], static_cast<std::uint32_t>(trace + 1), 4);
    PutBigEndian(&bytes[72], static_cast<std::uint32_t>(1000 + trace), 4);  // source X
    PutBigEndian(&bytes[76], 2000, 4);                                       // source Y
    PutBigEndian(&bytes[80], static_cast<std::uint32_t>(1100 + trace), 4);  // group X
    PutBigEndian(&bytes[84], 2050, 4);                                       // group Y
    PutBigEndian(&bytes[114], static_cast<std::uint32_t>(samples), 2);
    PutBigEndian(&bytes[116], 2000, 2);
    PutBigEndian(&bytes[188], static_cast<std::uint32_t>(1 + trace / 500), 4); // in-line
    PutBigEndian(&bytes[192], static_cast<std::uint32_t>(trace % 500), 4);     // cross-line
    for (int j = 0; j < samples; ++j) {
        // A decaying sinusoid of amplitude up to 1,000 whose phase shifts with the trace number,
        // so traces differ.
        const auto b = IbmBytes(1000.0 * std::sin(0.01 * j + trace) * std::exp(-0.002 * j));
        std::copy(b.begin(), b.end(), bytes.begin() + 240 + 4 * j);
    }
    return bytes;
}

// Writes the file headers and then traceCount traces, each from make(trace), in large pieces, as
// a program writing a large file would; then flushes the file to disk, so that no write-back
// competes with the measurements, and reads it once, so that it is warm in the page cache.
template <typename MakeTrace>
std::string WriteTraces(const std::string& stem, int traceCount, int samples, MakeTrace make)
{
    const std::string path = TemporaryPath(stem);
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    std::vector<unsigned char> piece = FileHeaders(samples);
    // False when open failed, which skips the loop and leads to the throw below after nothing is
    // written.
    bool written = fd >= 0;
    for (int t = 0; t < traceCount && written; ++t) {
        // The bytes are copied into piece before make is called again, so make may return a buffer
        // it rewrites on every call.
        const std::vector<unsigned char>& bytes = make(t);
        piece.insert(piece.end(), bytes.begin(), bytes.end());
        // The file headers open the first piece; a write happens once 8 MiB have gathered and
        // after the last trace, and a short or failed write stops the loop.
        if (piece.size() >= (8u << 20) || t + 1 == traceCount) {
            written = ::write(fd, piece.data(), piece.size()) == static_cast<ssize_t>(piece.size());
            piece.clear();
        }
    }
    // fsync runs only if every write succeeded; the throw comes after the descriptor is closed.
    written = written && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!written)
        throw std::runtime_error("cannot write the benchmark file");
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(1 << 20);
    // Reads only to pull the file into the page cache; a final partial read fails but has gcount
    // above zero, so the loop ends on the read after it.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    }
    return path;
}

ScanFile MakeScanFile()
{
    ScanFile file;
    // 200,000 x 6,240 + 3,600 bytes, about 1.25 GB.
    file.traces = SmallRun() ? 5000 : 200000;
    file.samples = 1500;
    // A few distinct traces repeated with their own header numbers keep generation quick.
    std::vector<std::vector<unsigned char>> patterns;
    for (int p = 0; p < 16; ++p)
        patterns.push_back(TraceBytes(p, file.samples));
    const auto make = [&](int t) -> const std::vector<unsigned char>& {
        std::vector<unsigned char>& bytes = patterns[static_cast<std::size_t>(t % 16)];
        // Only these per-trace numbers are rewritten in the shared pattern before it is copied
        // out; samples repeat every 16 traces.
        PutBigEndian(&bytes[0], static_cast<std::uint32_t>(t + 1), 4);
        PutBigEndian(&bytes[72], static_cast<std::uint32_t>(1000 + t), 4);
        PutBigEndian(&bytes[80], static_cast<std::uint32_t>(1100 + t), 4);
        PutBigEndian(&bytes[188], static_cast<std::uint32_t>(1 + t / 500), 4);
        PutBigEndian(&bytes[192], static_cast<std::uint32_t>(t % 500), 4);
        return bytes;
    };
    file.path = WriteTraces("trazel-bench-scan", file.traces, file.samples, make);
    return file;
}

std::map<std::string, double>& Seconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

// Scans word by word for key plus a colon and reads the number after it, in kB; returns 0 if the
// file is unreadable or the key missing.
double StatusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key + ":") {
            double kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

} // namespace

const ScanFile& BenchmarkScanFile()
{
    static const ScanFile file = MakeScanFile();
    return file;
}

std::string SparseSegyFile(std::int64_t traceCount, int samples)
{
    const std::string path = TemporaryPath("trazel-bench-sparse");
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    const std::vector<unsigned char> headers = FileHeaders(samples);
    // 64-bit so the last trace's offset cannot overflow: 10,000,000 one-sample traces put it at
    // 3,600 + 9,999,999 x 244.
    const std::int64_t traceLength = 240 + 4 * std::int64_t{samples};
    const std::vector<unsigned char> first = TraceBytes(0, samples);
    const std::vector<unsigned char> last = TraceBytes(static_cast<int>(traceCount - 1), samples);
    // Writing at the last trace's offset extends the file to 3,600 + traceCount x traceLength
    // bytes, and the untouched middle reads back as zeros. With traceCount 1, both trace writes
    // land at 3,600, and the first failed condition skips the rest.
    const bool written =
        fd >= 0 && ::pwrite(fd, headers.data(), headers.size(), 0) == static_cast<ssize_t>(headers.size()) &&
        ::pwrite(fd, first.data(), first.size(), 3600) == static_cast<ssize_t>(first.size()) &&
        ::pwrite(fd, last.data(), last.size(), 3600 + (traceCount - 1) * traceLength) ==
            static_cast<ssize_t>(last.size());
    if (fd >= 0)
        ::close(fd);
    if (!written)
        throw std::runtime_error("cannot write the sparse benchmark file");
    return path;
}

std::string KeyedHeaderFile(int traceCount)
{
    std::vector<unsigned char> bytes = TraceBytes(0, 1);
    return WriteTraces("trazel-bench-keyed", traceCount, 1, [&](int t) -> const std::vector<unsigned char>& {
        const auto scattered = static_cast<std::uint32_t>((static_cast<std::uint64_t>(t) * 2654435761u) % 1000003u);
        PutBigEndian(&bytes[0], static_cast<std::uint32_t>(t + 1), 4);
        // 1 + scattered % 1000 stays in 1..1000, so 1001 marks the last trace alone.
        const std::uint32_t inline_ = t + 1 == traceCount ? KEYED_LAST_INLINE : 1 + scattered % 1000;
        PutBigEndian(&bytes[188], inline_, 4);
        // scattered / 1000 is at most 1,000; % 1000 brings it into 0..999.
        PutBigEndian(&bytes[192], scattered / 1000 % 1000, 4);
        return bytes;
    });
}

std::string FullSegyFile(int traceCount, int samples)
{
    std::vector<unsigned char> bytes = TraceBytes(0, samples);
    return WriteTraces("trazel-bench-full", traceCount, samples, [&](int t) -> const std::vector<unsigned char>& {
        PutBigEndian(&bytes[0], static_cast<std::uint32_t>(t + 1), 4);
        return bytes;
    });
}

std::array<std::int32_t, 5> ShotGatherHeaderValues(int t)
{
    // For t = 250: field record 1001, channel 11, source X 512,025, group X 503,000, scalar -100.
    return {1000 + t / 240, t % 240 + 1, 512000 + 25 * (t / 240), 500000 + 12 * t, -100};
}

std::string ShotGatherFile(const std::string& stem, int traceCount, int samples, bool breaks)
{
    std::vector<unsigned char> trace(240 + 4 * static_cast<std::size_t>(samples), 0);
    return WriteTraces(stem, traceCount, samples, [&](int t) -> const std::vector<unsigned char>& {
        // The shared buffer is zeroed on every call so no earlier trace's bytes remain.
        std::fill(trace.begin(), trace.end(), 0);
        const std::array<std::int32_t, 5> values = ShotGatherHeaderValues(t);
        constexpr std::array<std::size_t, 4> offsets = {8, 12, 72, 80};
        for (std::size_t f = 0; f < offsets.size(); ++f)
            PutBigEndian(&trace[offsets[f]], static_cast<std::uint32_t>(values[f]), 4);
        // Only the low two bytes of the converted -100 are written, 0xFF 0x9C, the 16-bit two's
        // complement of -100.
        PutBigEndian(&trace[70], static_cast<std::uint32_t>(values[4]), 2);
        const int firstBreak = 40 + t % 60;
        for (int j = 0; breaks && j < samples; ++j) {
            // 0x41100000 is IBM 1.0, 0x3E28F5C3 about 0.0006; the sign alternates.
            const std::uint32_t magnitude = j < firstBreak ? 0x3E28F5C3U : 0x41100000U;
            // The top bit is the IBM sign, so odd samples are negative.
            PutBigEndian(&trace[240 + 4 * static_cast<std::size_t>(j)], magnitude | (j % 2 ? 0x80000000U : 0U), 4);
        }
        return trace;
    });
}

std::string TemporaryBenchFile(const std::string& stem)
{
    return TemporaryPath(stem);
}

ScanReader::ScanReader()
{
    // Every input field is set to -1 and both sort keys are set before the definition table is
    // built from params.
    params.InputField.fill(-1);
    params.SortNdx[0] = 74;
    params.SortNdx[1] = 75;
    BuildTraceHeaderDefinitions(params, *table);
}

void ScanReader::Open(const std::string& path)
{
    // Replaces any earlier reader; the text headers are read before the binary header, both into
    // params.
    reader = std::make_unique<SEGYReader>(*table);
    reader->Open(path);
    reader->ReadTextHeaders(params);
    reader->ReadBinaryHeader(params);
}

std::int64_t PreadFloorScan(const std::string& path, std::int64_t dataStart, std::int64_t traceLength,
                            int fieldOffset)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // An unopenable file returns 0, the same as a sum of zero.
    if (fd < 0)
        return 0;
    const auto bigEndian = [](const unsigned char* b) {
        return static_cast<std::int32_t>((std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                         (std::uint32_t{b[2]} << 8) | b[3]);
    };
    // Static, so the buffer is allocated once and shared by every call.
    static std::vector<unsigned char> block(std::size_t{1} << 20); // made once: the floor pays no page faults
    std::int64_t sum = 0;
    std::int64_t position = 0;
    std::int64_t next = dataStart + fieldOffset; // where the next trace's value lies
    unsigned char carry[4];
    std::int64_t carried = 0; // bytes of a value that began at the end of the block before
    for (;;) {
        const ssize_t got = ::pread(fd, block.data(), block.size(), position);
        if (got <= 0)
            break;
        const std::int64_t end = position + got;
        // Finishes a value split across blocks from the first 4 - carried bytes of this block: a
        // value starting 2 bytes before a block's end takes 2 bytes here.
        if (carried > 0 && got >= 4 - carried) {
            std::copy(block.data(), block.data() + (4 - carried), carry + carried);
            sum += bigEndian(carry);
            next += traceLength;
        }
        carried = 0;
        // Sums every value lying wholly in the block, converting its absolute offset to a block
        // index.
        for (; next + 4 <= end; next += traceLength)
            sum += bigEndian(block.data() + (next - position));
        // A value starting in the block's last 1 to 3 bytes is kept in carry for the next pass;
        // one cut off by the end of the file is never summed.
        if (next < end) {
            carried = end - next;
            std::copy(block.data() + (next - position), block.data() + got, carry);
        }
        position = end;
    }
    ::close(fd);
    return sum;
}

void RecordSeconds(const std::string& name, double seconds)
{
    Seconds()[name] = seconds;
}

void ReportRatioOf(const std::string& ratioName, const std::string& peer, const std::string& ours)
{
    const auto p = Seconds().find(peer);
    const auto o = Seconds().find(ours);
    // Nothing is reported if either time is missing or ours is zero; a peer time of 3.0 s and ours
    // of 1.5 s give 2.00.
    if (p != Seconds().end() && o != Seconds().end() && o->second > 0)
        ReportRatio(ratioName, p->second / o->second);
}

double ResidentMegabytes()
{
    return StatusKilobytes("VmRSS") / 1024.0;
}

double PeakResidentMegabytes()
{
    return StatusKilobytes("VmHWM") / 1024.0;
}

void ResetPeakResident()
{
    // On Linux, writing 5 to clear_refs resets the peak that VmHWM reports to the current resident
    // size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

void ReportResident(const std::string& name, double megabytes)
{
    // Negative growth reports 0 and fractions round up: 12.1 reports 13.
    ReportLine("rss_mb " + name + ": " + std::to_string(static_cast<long long>(std::ceil(std::max(megabytes, 0.0)))));
}

void DropCachedPages(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Length 0 means to the end of the file; the advice's result is ignored.
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

std::int64_t BytesReadByProcess()
{
    std::ifstream io("/proc/self/io");
    std::string word;
    std::int64_t value = 0;
    // rchar counts bytes returned by read-type calls, including those served from the page cache;
    // 0 if absent or unreadable.
    while (io >> word >> value)
        if (word == "rchar:")
            return value;
    return 0;
}

} // namespace Bench
