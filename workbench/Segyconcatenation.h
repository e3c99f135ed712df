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

// How a run of bytes is copied: in blocks of 4 MiB, the last one shorter; a run of at most 4 MiB
// in one block.
struct copy_plan_struct {
    std::int64_t blockSize = 0;
    std::int64_t reads = 0;
};
copy_plan_struct CopyPlan(std::int64_t remaining);

enum class ConcatFailure { None, OutputIsInput, CreateOutput, OpenInput, Read, Write, Close };

struct concat_result_struct {
    int filesProcessed = 0;
    std::int64_t bytesWritten = 0;
    // Of the bytes written, those that the kernel copied; the others were read and written.
    std::int64_t kernelCopiedBytes = 0;
    ConcatFailure failure = ConcatFailure::None;
    std::string failedPath;  // the file the failure concerns
    std::string error;       // the failure's file-error text (FileErrorText); "" for OutputIsInput
};

using ConcatProgress = std::function<void(std::int64_t written, std::int64_t total)>;

// Writes the inputs, in order, into output, which is replaced; every file is opened through the
// checked open, so only regular files are read and written. Nothing is written when output is
// one of the inputs. An input that cannot be opened ends the run there; a read, write or close
// error ends it too and leaves the output incomplete. progress(written, total) is called once the
// output is open (written 0) and after each block, total being the inputs' sizes added up.
concat_result_struct ConcatenateSegyFiles(const std::vector<std::string>& inputs, const std::string& output,
                                          const ConcatProgress& progress);

// The copy of ConcatenateSegyFiles into an output already open for writing (the descriptor
// output; outputName names it in messages), from its position on. Each block is copied by the
// kernel, or read and written where the file systems do not let it.
concat_result_struct JoinSegyFilesInto(const std::vector<std::string>& inputs, int output,
                                       const std::string& outputName, const ConcatProgress& progress);
