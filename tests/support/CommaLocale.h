// Runs a test under a locale whose decimal separator is ',', so that number text that depends on
// the locale shows up as a failure.
#pragma once

#include <locale>
#include <string>

namespace TestSupport {

class CommaLocale {
public:
    // Sets the C locale's LC_NUMERIC to de_DE.UTF-8 when it exists, and the C++ global locale to
    // one with a ',' decimal point and '.' grouping in either case.
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // True when the C library's printf and strtod use ',' as well.
    bool CLibraryAffected() const { return cLibraryAffected_; }

private:
    std::string previousNumeric_;
    std::locale previousGlobal_;
    bool cLibraryAffected_ = false;
};

} // namespace TestSupport
