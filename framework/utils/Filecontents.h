// A whole regular file in memory, read with one read where it can be into a buffer that is not
// cleared first, so that a large file read often costs little more than the read itself.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Utils {

class FileContents {
public:
    // False with the file-error text ("File: <path> - <reason>") in error when the path names no
    // regular file that can be read; the contents are then empty.
    bool Read(const std::string& path, std::string& error);
    std::string_view View() const { return {data_.get(), size_}; }

private:
    bool Fail(const std::string& path, int errorNumber, std::string& error);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

} // namespace Utils
