// A fresh temporary folder for one test, removed with everything in it when the object goes.
#pragma once

#include <string>

namespace TestSupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path() + "/" + name.
    std::string File(const std::string& name) const;

private:
    std::string path_;
};

// Makes a folder the current folder for the object's lifetime.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string previous_;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Path of a real SEG-Y file of the shared test data, or "" when that folder is not there
// (tests then skip). The folder is TRAZEL_TESTDATA in the environment, else the build's default.
std::string SharedSegyFile(const std::string& name);

} // namespace TestSupport
