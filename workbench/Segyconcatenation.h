// Joining SEG-Y revision 1 files into one: the first file whole, then each further file without
// its own textual, binary and extended textual headers. Raw bytes are copied; traces are neither
// decoded nor renumbered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr std::int64_t CONCAT_BLOCK_SIZE = 0x400000; // 4 MiB
inline constexpr const char* CONCAT_OUTPUT_NAME = "concat.sgy";

// The output's path: "concat.sgy" in the folder of the first input.
std::string ConcatOutputPath(const std::string& firstInput);

// The length of a file's headers with the count of extended textual headers of its binary header:
// 3600 + 3200 x count. A negative count (a variable number) counts as 0.
std::int64_t ConcatHeaderLength(std::int16_t extendedHeaders);

// How the bytes after the headers are copied: above 4 MiB in blocks of the largest divisor of the
// count that is at most 4 MiB, so that every read is full; otherwise in one read.
struct copy_plan_struct {
    std::int64_t blockSize = 0;
    std::int64_t reads = 0;
};
copy_plan_struct CopyPlan(std::int64_t remaining);

enum class ConcatFailure { None, OutputIsInput, CreateOutput, OpenInput, Read, Write, Close };

struct concat_result_struct {
    int filesProcessed = 0;
    std::int64_t bytesWritten = 0;
    ConcatFailure failure = ConcatFailure::None;
    std::string failedPath;  // the file the failure concerns
    int errorNumber = 0;     // the system's error number, 0 when there is none (a file that shrank)
};

// Writes the inputs, in order, into output, which is replaced. Nothing is written when output is
// one of the inputs. An input that cannot be opened ends the run there; a read, write or close
// error ends it too and leaves the output incomplete. progress(written, total) is called once the
// output is open (written 0) and after each block, total being the inputs' sizes added up.
concat_result_struct ConcatenateSegyFiles(const std::vector<std::string>& inputs, const std::string& output,
                                          const std::function<void(std::int64_t, std::int64_t)>& progress);
