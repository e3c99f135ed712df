/*
 * Gives each test a folder of its own and a few file helpers. TempDir makes a uniquely named
 * folder under the system's temporary folder and removes it with all its contents when it goes.
 * CurrentFolder switches the process's working folder and switches back when it goes. The byte
 * helpers read and write whole files, and SharedSegyFile finds the shared test data.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace TestSupport {

TempDir::TempDir()
{
    const std::string pattern = (std::filesystem::temp_directory_path() / "trazel-test-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = buffer.data();
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code form keeps the destructor from throwing, for example when a test has already
    // removed the folder.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& name) const
{
    return path_ + "/" + name;
}

// previous_ is taken before the change; if changing the folder throws, the object never exists and
// nothing is restored.
CurrentFolder::CurrentFolder(const std::string& path) : previous_(std::filesystem::current_path().string())
{
    std::filesystem::current_path(path);
}

CurrentFolder::~CurrentFolder()
{
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the stream failed, so the range is empty and the result
    // is "".
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after writing: a failed open also leaves the stream failed, so it is reported here
    // too.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string SharedSegyFile(const std::string& name)
{
    const char* env = std::getenv("TRAZEL_TESTDATA");
    // An empty variable counts as unset.
    const std::string folder = env && *env ? env : TRAZEL_TESTDATA_DEFAULT;
    const std::string path = folder + "/" + name;
    return std::filesystem::exists(path) ? path : std::string();
}

} // namespace TestSupport
