// Feeds arbitrary bytes to the INI reader, the typed settings reads, the project-file loader and
// the number text functions.
#include "framework/app/IniSettings.h"
#include "framework/app/Inifile.h"
#include "framework/utils/Numbertext.h"
#include "segy/Trazelprojectfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& ScratchFile()
{
    static const std::string path = [] {
        char folder[] = "/tmp/trazel-fuzz-XXXXXX";
        const char* made = mkdtemp(folder);
        return std::string(made ? made : "/tmp") + "/input.trz";
    }();
    return path;
}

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
    const App::IniFile file(bytes);
    file.Text();
    file.IndexedValues("EXPORT", "SpsXConstant", 100);

    {
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    {
        App::IniSettings ini(ScratchFile(), true, 100);
        ini.ReadStringList("EXPORT", "SpsXConstant");
        ini.ReadDateTime("APPLICATION", "LastUpdateCheck", 0.0, false);
        ini.ReadWindowPlacement("APPLICATION", "WinParms", win_parms_struct());
        char buffer[32];
        ini.ReadCString("MULTIPLOT", "Title", "", buffer, sizeof buffer);
        ExerciseNumberText(ini.ReadString("SETUP", "SegyFile", ""));
    }
    trazel_parm_struct parms;
    LoadProjectFile(ScratchFile(), parms);
    ExerciseNumberText(bytes.substr(0, 64));
    return 0;
}
