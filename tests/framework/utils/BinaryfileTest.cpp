// The file stand-in: what any sequence of reads gives, whatever the read-ahead buffer holds.
#include "framework/utils/Binaryfile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Byte i is (7i + i/251) mod 256. 7i alone repeats every 256 bytes; the i/251 term breaks that
// period. For example, i = 0 gives 0 but i = 256 gives 1, so a read from a shifted offset shows
// up.
std::string PatternBytes(std::size_t n)
{
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Reads that copy and reads left in the buffer, with and without whole records per fetch.
TEST(BinaryFile, ReadsMatchTheFileForAnyPattern)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("data.bin");
    // At just over 3 MiB, the file is larger than any single read the loop makes and ends on an
    // odd size.
    const std::string content = PatternBytes(3 * 1024 * 1024 + 123);
    TestSupport::WriteFileBytes(path, content);
    // Record length 6000 matches the forward step below, so the trace-like reads line up with
    // whole records.
    for (const std::int64_t recordLength : {0, 6000}) {
        Utils::BinaryFile file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_EQ(file.Size(), static_cast<std::int64_t>(content.size()));
        file.SetRecordLength(recordLength);

        // The fixed seed makes the same 2000 reads happen on every run, so a failing index can be
        // reproduced.
        std::mt19937 random(7);
        std::int64_t position = 0;
        for (int i = 0; i < 2000; ++i) {
            // Kind 0 (1 in 16) jumps, kind 1 makes a read of up to 2 MiB, kinds 2 to 9 skip 6000
            // bytes, and kinds 10 to 15 read on from where the last read ended.
            const int kind = random() % 16;
            std::size_t count = 1 + random() % 64;
            if (kind == 0) // jump anywhere, also past the end
                position = random() % (content.size() + 5000);
            else if (kind == 1) // a large read, bigger than any buffer
                count = 1 + random() % (2 * 1024 * 1024);
            else if (kind < 10) // step forward like a trace scan
                position += 6000;
            file.Seek(position);
            std::string got(count, 'x');
            // Read and ReadInPlace alternate, so each kind of read meets buffer state left by the
            // other.
            const bool inPlace = i % 2 == 1;
            if (inPlace) {
                const unsigned char* bytes = file.ReadInPlace(count);
                std::copy(bytes, bytes + count, got.begin());
            } else {
                const std::size_t read = file.Read(got.data(), count);
                const auto size = static_cast<std::int64_t>(content.size());
                // Read reports only the bytes that lie inside the file, and 0 at or past the end.
                ASSERT_EQ(read, position < size ? std::min<std::size_t>(count, size - position) : 0) << i;
            }
            const std::size_t inFile =
                position < static_cast<std::int64_t>(content.size()) ? std::min<std::size_t>(count, content.size() - position) : 0;
            if (inFile > 0) {
                ASSERT_EQ(got.compare(0, inFile, content, static_cast<std::size_t>(position), inFile), 0) << i;
            }
            ASSERT_EQ(got.find_first_not_of('\0', inFile), std::string::npos) << "the rest reads as zeros " << i;
            // The position advances by the full count even when the read runs past the end.
            ASSERT_EQ(file.Position(), position + static_cast<std::int64_t>(count));
            position = file.Position();
        }
    }
}

TEST(BinaryFile, RefusesWhatIsNotARegularFile)
{
    TestSupport::TempDir dir;
    Utils::BinaryFile file;
    EXPECT_FALSE(file.Open(dir.File("missing.sgy")));
    EXPECT_FALSE(file.Open(dir.Path()));
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(file.Open(fifo)); // and does not wait for a writer
    EXPECT_FALSE(file.IsOpen());

    // The buffer starts non-zero so the check can see Read clear it on a file that is not open.
    char b[4] = {1, 2, 3, 4};
    EXPECT_EQ(file.Read(b, 4), 0u);
    EXPECT_EQ(std::string(b, 4), std::string(4, '\0'));
    const unsigned char* bytes = file.ReadInPlace(4);
    EXPECT_EQ(std::string(bytes, bytes + 4), std::string(4, '\0'));
}

TEST(BinaryFile, ReadsAFileTruncatedWhileOpenAsZeros)
{
    TestSupport::TempDir dir;
    const std::string path = dir.File("shrinking.bin");
    TestSupport::WriteFileBytes(path, PatternBytes(100000));
    Utils::BinaryFile file;
    ASSERT_TRUE(file.Open(path));
    // The file shrinks to 10 bytes while open, so the size recorded at Open no longer holds.
    ASSERT_EQ(truncate(path.c_str(), 10), 0);
    file.Seek(50000);
    char b[8];
    EXPECT_EQ(file.Read(b, 8), 0u);
    EXPECT_EQ(std::string(b, 8), std::string(8, '\0'));
    file.Seek(6);
    const unsigned char* bytes = file.ReadInPlace(8);
    // A read from offset 6 gives the 4 bytes still in the file, followed by 4 zeros.
    EXPECT_EQ(std::string(bytes, bytes + 8), PatternBytes(10).substr(6) + std::string(4, '\0'));
}

} // namespace
