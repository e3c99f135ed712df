#include "framework/utils/Applicationutils.h"

#include "framework/app/Appdefinitions.h"
#include "framework/utils/Fileopen.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Versioninfoutils.h"

#include <filesystem>
#include <cerrno>
#include <cstdio>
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
    std::string error;
    const Utils::Stream in = Utils::OpenStreamForReading(source, error);
    if (!in)
        throw std::runtime_error(error);
    Utils::AtomicFile out(target, 0777);
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0)
        if (!out.Write(std::string_view(buffer, got)))
            break;
    if (std::ferror(in.get()))
        throw std::runtime_error(FileErrorText(source, Utils::SystemErrorText(EIO)));
    if (!out.Commit())
        throw std::runtime_error(out.Error());
}

std::string ApplicationFolder()
{
    return ProgramFolder();
}
