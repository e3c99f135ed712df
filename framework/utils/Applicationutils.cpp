#include "framework/utils/Applicationutils.h"

#include "framework/app/Appdefinitions.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Versioninfoutils.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

std::string ApplicationTitle(const std::string& document)
{
    std::string title = MAKER_SHORT_NAME + " - " + ProductNameText();
    if (!document.empty())
        title += " " + document;
    return title + " - " + ProductVersionText();
}

void CopyProgramToVersionedName(const std::string& name, const std::string& version)
{
    const std::string target = FullPathOf(name + "." + version);
    std::error_code ec;
    if (std::filesystem::exists(target, ec))
        return;
    const std::string source = ProgramFilePath();
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open file \"" + source + "\". " + Utils::SystemErrorText(errno));
    Utils::AtomicFile out(target, 0777);
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        if (!out.Write(std::string_view(buffer, static_cast<std::size_t>(in.gcount()))))
            break;
    }
    if (in.bad())
        throw std::runtime_error("Cannot read file \"" + source + "\".");
    if (!out.Commit())
        throw std::runtime_error(out.Error());
}

std::string ApplicationFolder()
{
    return ProgramFolder();
}
