// A file opened for reading through one POSIX descriptor with 64-bit positions. Reads go through a
// read-ahead buffer that grows while the reads move forward, so a scan through the file costs one
// system call per buffer, not one per value; a scan may decode straight from the buffer. Bytes
// beyond the end of the file read as zeros.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/utils/Pagearena.h"

namespace Utils {

class BinaryFile {
public:
    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Opens an existing regular file for reading (others may read and write it meanwhile); closes
    // whatever was open first. False when the path names no regular file that can be read, with
    // the file-error text in error when it is given.
    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

    // The size when the file was opened.
    std::int64_t Size() const { return size_; }
    std::int64_t Position() const { return position_; }
    void Seek(std::int64_t position) { position_ = position; }

    // Reads count bytes at the position into destination and advances the position by count.
    // Bytes that lie outside the file or cannot be read are set to 0. Returns how many bytes came
    // from the file.
    std::size_t Read(void* destination, std::size_t count)
    {
        const std::int64_t end = position_ + static_cast<std::int64_t>(count);
        if (position_ < bufferStart_ || end > bufferStart_ + static_cast<std::int64_t>(bufferLength_) || count == 0)
            return ReadOutsideBuffer(destination, count);
        std::memcpy(destination, buffer_ + (position_ - bufferStart_), count);
        position_ = end;
        return count;
    }

    // Reads count bytes at the position as Read does and advances the position, but leaves them in
    // the read-ahead buffer: the bytes stay valid until the next read or until the file closes.
    const unsigned char* ReadInPlace(std::size_t count)
    {
        const std::int64_t end = position_ + static_cast<std::int64_t>(count);
        if (position_ < bufferStart_ || end > bufferStart_ + static_cast<std::int64_t>(bufferLength_))
            return ReadInPlaceOutsideBuffer(count);
        const unsigned char* bytes = buffer_ + (position_ - bufferStart_);
        position_ = end;
        return bytes;
    }

    // Reads that move forward in steps of whole records (the traces of a SEG-Y file) fetch whole
    // records at a time, so that no record is split between two fetches; 0 for none.
    void SetRecordLength(std::int64_t length);

    // The next N bytes, read as by Read.
    template <std::size_t N>
    std::array<unsigned char, N> ReadArray()
    {
        std::array<unsigned char, N> bytes;
        Read(bytes.data(), N);
        return bytes;
    }

private:
    std::size_t ReadOutsideBuffer(void* destination, std::size_t count);
    const unsigned char* ReadInPlaceOutsideBuffer(std::size_t count);
    std::size_t ReadAt(std::int64_t position, unsigned char* destination, std::size_t count) const;
    void Refill(std::int64_t position, std::size_t count);
    // Makes the buffer hold at least size bytes; what it held is lost when it grows.
    void Reserve(std::size_t size);

    int fd_ = -1;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    // The read-ahead buffer lies in its own mappings (one huge page rather than hundreds of small
    // ones), all handed back when the file closes.
    PageArena memory_;
    unsigned char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    std::int64_t bufferStart_ = 0;
    std::size_t bufferLength_ = 0;
    std::size_t window_ = 0;
    std::size_t largestWindow_ = 0;
};

} // namespace Utils
