// Feeds arbitrary bytes to the INI reader, the typed settings reads, the project-file loader and
// writer and the number text functions. Loading must leave the file as it was.
#include "framework/app/IniSettings.h"
#include "framework/app/Inifile.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Numbertext.h"
#include "fuzz/FuzzScratchFile.h"
#include "segy/Trazelprojectfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Runs one text through each number parser and formatter. The results are thrown away, because the
// run only has to finish without crashing.
void ExerciseNumberText(const std::string& text)
{
    double value = 0.0;
    std::int32_t integer = 0;
    Utils::ParseFloat(text, value);
    Utils::ParseInteger(text, integer);
    const double leading = Utils::LeadingNumber(text);
    Utils::LeadingInteger(text);
    Utils::FormatFloat(text.substr(0, 40), leading);
    Utils::FloatToText(leading);
    Utils::FormatPrintf(text.substr(0, 40), integer, leading, "text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes are parsed once from memory here and later once more through a file.
    const App::IniFile file(bytes);
    file.Text();
    file.IndexedValues("EXPORT", "SpsXConstant", 100);

    const Fuzz::ScratchFile input("input.trz", bytes);
    {
        App::IniSettings ini(input.Path(), true, 100);
        ini.ReadStringList("EXPORT", "SpsXConstant");
        ini.ReadDateTime("APPLICATION", "LastUpdateCheck", 0.0, false);
        ini.ReadWindowPlacement("APPLICATION", "WinParms", win_parms_struct());
        char buffer[32];
        ini.ReadCString("MULTIPLOT", "Title", "", buffer, sizeof buffer);
        ExerciseNumberText(ini.ReadString("SETUP", "SegyFile", ""));
    }
    trazel_parm_struct parms;
    LoadProjectFile(input.Path(), parms);
    std::string after;
    std::string error;
    // A failed read aborts as well, because after loading the file must still be there with the
    // same bytes.
    if (!Utils::ReadWholeFile(input.Path(), after, error) || after != bytes)
        std::abort(); // loading changed the file
    // The text built from the original bytes and the loaded parameters is parsed again as INI, so
    // the writer's output also goes through the reader.
    const App::IniFile saved(ProjectFileText(bytes, parms));
    saved.Text();
    ExerciseNumberText(bytes.substr(0, 64));
    return 0;
}
