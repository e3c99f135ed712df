// A file that holds one input of a fuzz target for one run and is removed afterwards, so that a
// long fuzzing session leaves nothing behind.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace Fuzz {

class ScratchFile {
public:
    // name: the end of the file's name, which gives it its extension.
    ScratchFile(const std::string& name, std::string_view bytes)
        : path_(Folder() + "/trazel-fuzz-" + std::to_string(::getpid()) + "-" + name)
    {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    static std::string Folder()
    {
        const char* folder = std::getenv("TMPDIR");
        return folder && *folder ? folder : "/tmp";
    }

    std::string path_;
};

} // namespace Fuzz
