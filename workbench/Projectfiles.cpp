/*
 * Builds the paths of a project's parameter and companion files under "<root>/Project", checks
 * project names, converts the companion file to and from fixed-size definition records, fills the
 * values of a new project and saves both files together. ReadCompanionFile and CompanionFileBytes
 * are the two directions of one record layout, through DefinitionFromRecord and
 * DefinitionRecordBytes. SaveProjectFiles uses the same path helpers, keeps the text of the
 * existing parameter file unless fresh is set, and commits the two atomic files only after both
 * have been written and finished.
 */
#include "workbench/Projectfiles.h"

#include "framework/app/IniSettings.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Versioninfoutils.h"
#include "segy/Trazelprojectfile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The name is joined as it stands: root "/data", name "Line1" and extension "trz" give
// "/data/Project/Line1.trz".
std::string ProjectPath(const std::string& root, const std::string& name, const char* extension)
{
    return ProjectFolderPath(root) + "/" + name + "." + extension;
}

} // namespace

std::string ProjectFolderPath(const std::string& root)
{
    return root + "/" + PROJECT_FOLDER_NAME;
}

std::string ProjectFilePath(const std::string& root, const std::string& name)
{
    return ProjectPath(root, name, PROJECT_EXTENSION);
}

std::string CompanionFilePath(const std::string& root, const std::string& name)
{
    return ProjectPath(root, name, COMPANION_EXTENSION);
}

bool IsValidProjectName(const std::string& name)
{
    // A '/' would reach outside the project folder, and "." or ".." would name a folder rather
    // than a file.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string InvalidProjectNameText(const std::string& name)
{
    return "Invalid project name:\n\n    " + name;
}

bool AnyProjectFileExists(const std::string& root)
{
    std::error_code ec;
    const std::string suffix = std::string(".") + PROJECT_EXTENSION;
    // The error_code overloads turn a missing or unreadable folder into false rather than an
    // exception; any error while iterating also ends the loop with false.
    for (std::filesystem::directory_iterator it(ProjectFolderPath(root), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The suffix comparison is case-sensitive, so "A.TRZ" does not count, and is_regular_file
        // excludes a folder whose name ends in ".trz".
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            it->is_regular_file(ec))
            return true;
    }
    return false;
}

int ReadCompanionFile(const std::string& path, trace_header_def_table& table, double projectVersion)
{
    std::string bytes;
    std::string error;
    // Reading no more than MAX_TRACE_HEADER_DEFINITIONS records' worth of bytes keeps every index
    // below the table's size.
    if (!Utils::ReadFileStart(path, std::size_t{MAX_TRACE_HEADER_DEFINITIONS} * DEFINITION_RECORD_SIZE, bytes, error))
        return -1;
    // Integer division drops a trailing partial record: a file two and a half records long yields
    // 2.
    const int count = static_cast<int>(bytes.size() / DEFINITION_RECORD_SIZE);
    const auto* records = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int i = 0; i < count; ++i) {
        table[i] = DefinitionFromRecord(records + static_cast<std::size_t>(i) * DEFINITION_RECORD_SIZE);
        // The mark is set after the conversion, so it overrides whatever the record itself held.
        if (projectVersion < LEGACY_DEFINITION_VERSION)
            table[i].legacyVersionMark = -1;
    }
    return count;
}

std::string CompanionFileBytes(const trace_header_def_table& table, int count)
{
    // A negative count writes nothing, and a count above the maximum writes only
    // MAX_TRACE_HEADER_DEFINITIONS entries.
    count = std::clamp(count, 0, MAX_TRACE_HEADER_DEFINITIONS);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(count) * DEFINITION_RECORD_SIZE);
    for (int i = 0; i < count; ++i) {
        const definition_record_bytes record = DefinitionRecordBytes(table[i]);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return bytes;
}

void SetProjectDefaultValues(trazel_parm_struct& p, trace_header_def_table& table)
{
    p.BigEndian = true;
    p.TraceColour = 0xC0C0C0;
    p.FillColour = 0x00FFFF;
    p.InternalPickColour = 0x0000FF;
    p.ExternalPickColour = 0xFF0000;
    p.WiggleFill = true;
    p.Polarity = 1;
    p.Gain = 0.0;
    p.TracesPerCm = 5.0;
    p.TracesPerPage = 100;
    p.RecLenPlot = 5000;
    p.InterTrace = true;
    p.Agc = false;
    p.AgcGate = 500;
    p.AgcLevel = 1.0;
    p.AgcFactor = 1.0;
    p.RecLenUsed = 0;
    // The whole filter block is reset first, and then every filter slot is set to FILTER_NONE.
    p.FilterParms = filter_parms_struct{};
    p.FilterParms.FilterType.fill(FILTER_NONE);
    p.NoiseWinFixed = false;
    p.FbSignalWin = 10;
    p.FbMinSnRatio = 10.0;
    p.FbMinTime = 50;
    p.FbMaxTime = 1000;
    p.FbConstrainVelocity = false;
    BuildTraceHeaderDefinitions(p, table);
    // Only the first panel is made visible; the other panels keep their current values.
    p.PanelVisible[0] = true;
}

void NewProjectValues(trazel_parm_struct& p, trace_header_def_table& table)
{
    SetProjectDefaultValues(p, table);
    // Made by this program: it is no project of an earlier version.
    p.Version = ProductVersionNumber();
    p.SegyFile.clear();
    p.ExportFile.clear();
    // -1 marks an unused field slot, and the zero counts agree with that, so no field index from
    // an earlier project remains.
    p.OutputField.fill(-1);
    p.NumOutputFields = 0;
    p.InputField.fill(-1);
    p.NumInputFields = 0;
}

bool SaveProjectFiles(const std::string& root, const std::string& name, const trazel_parm_struct& parms,
                      const trace_header_def_table& table, project_save_failure_struct& failure, bool fresh)
{
    // Resetting the failure first means a successful save leaves its path and message empty.
    failure = project_save_failure_struct{};
    const std::string path = ProjectFilePath(root, name);
    const std::string companion = CompanionFilePath(root, name);
    const auto fail = [&failure](const std::string& file, const std::string& message) {
        failure.path = file;
        failure.message = message;
        return false;
    };
    std::string present;
    std::string error;
    // Unless fresh is set, the existing file's text is read into present so that ProjectFileText
    // can keep its other keys. A failed read stops the save before anything is written.
    if (!fresh && !App::ReadSettingsFile(path, present, error))
        return fail(path, error);
    if (!Utils::CreateFolderOf(path, error))
        return fail(path, error);
    // Both files are written in full before either replaces its old file, so that a failure (a
    // full disk, a read-only file) leaves the old pair as it was.
    Utils::AtomicFile parameterFile(path, 0666);
    if (!parameterFile.Write(ProjectFileText(present, parms)) || !parameterFile.Finish())
        return fail(path, parameterFile.Error());
    Utils::AtomicFile companionFile(companion, 0666);
    // The count comes from parms.NumTraceHeader and is clamped inside CompanionFileBytes.
    if (!companionFile.Write(CompanionFileBytes(table, parms.NumTraceHeader)) || !companionFile.Finish())
        return fail(companion, companionFile.Error());
    // Each Commit comes after both Finish calls have succeeded, so a failed write never replaces
    // either old file.
    if (!parameterFile.Commit())
        return fail(path, parameterFile.Error());
    if (!companionFile.Commit())
        return fail(companion, companionFile.Error());
    return true;
}
