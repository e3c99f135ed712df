// The project file (".trz"): a project's parameter record as INI text in eleven sections.
#pragma once

#include "segy/Trazelparameters.h"

#include <string>
#include <string_view>

// The project file's text for the record: the INI text present (what the file holds now, "" for
// a new file) with every key of the record written over it.
std::string ProjectFileText(std::string_view present, const trazel_parm_struct& parms);

// Writes every key of the record over the keys the file holds. False, with the file-error text in
// error when one is given, when the file cannot be read or written; the file is replaced
// atomically, so a failed save leaves the previous file whole.
bool SaveProjectFile(const std::string& path, const trazel_parm_struct& parms, std::string* error = nullptr);

// Reads every key into the record; a missing key or one that does not parse gives 0, false, 0.0
// or "" (not the record's defaults). Counts are clamped to the arrays they index. False, with the
// file-error text in error when one is given, when there is no file at the path or it cannot be
// read (then the record is unchanged). Loading never writes the file.
bool LoadProjectFile(const std::string& path, trazel_parm_struct& parms, std::string* error = nullptr);
