// The project file (".trz"): a project's parameter record as INI text in eleven sections.
#pragma once

#include "segy/Trazelparameters.h"

#include <string>

// Writes every key of the record. False when the file cannot be opened or written; the file is
// replaced atomically, so a failed save leaves the previous file whole.
bool SaveProjectFile(const std::string& path, const trazel_parm_struct& parms);

// Reads every key into the record; a missing key or one that does not parse gives 0, false, 0.0
// or "" (not the record's defaults). Counts are clamped to the arrays they index. False only when
// there is no file at the path. The file is written back in the INI layer's form.
bool LoadProjectFile(const std::string& path, trazel_parm_struct& parms);
