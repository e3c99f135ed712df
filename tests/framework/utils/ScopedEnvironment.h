// Sets an environment variable for a test and puts the old value back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace TestSupport {

class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const char* name) : name_(name)
    {
        // An absent variable leaves saved_ empty, which the destructor turns into unsetenv rather
        // than an empty value.
        if (const char* value = std::getenv(name))
            saved_ = value;
    }
    ScopedEnvironment(const char* name, const std::string& value) : ScopedEnvironment(name) { Set(value); }
    ~ScopedEnvironment()
    {
        if (saved_)
            setenv(name_.c_str(), saved_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    // Copying is deleted so that only one object restores each saved value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Set and Unset change only the live variable; the destructor still restores the value saved
    // at construction.
    void Set(const std::string& value) { setenv(name_.c_str(), value.c_str(), 1); }
    void Unset() { unsetenv(name_.c_str()); }

private:
    std::string name_;
    std::optional<std::string> saved_;
};

} // namespace TestSupport
