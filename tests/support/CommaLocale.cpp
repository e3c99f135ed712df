/*
 * For as long as a CommaLocale object lives, the numeric locale uses a ',' decimal point. The
 * constructor saves the C++ global locale and the C library's LC_NUMERIC name before replacing
 * both, and the destructor restores both.
 */
#include "tests/support/CommaLocale.h"

#include <clocale>

namespace TestSupport {
namespace {

class CommaNumpunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

CommaLocale::CommaLocale() : previousGlobal_(std::locale())
{
    // Passing nullptr only queries the current name. A null answer falls back to "C", so the
    // destructor always has a name to restore.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    previousNumeric_ = current ? current : "C";
    cLibraryAffected_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
}

CommaLocale::~CommaLocale()
{
    std::locale::global(previousGlobal_);
    std::setlocale(LC_NUMERIC, previousNumeric_.c_str());
}

} // namespace TestSupport
