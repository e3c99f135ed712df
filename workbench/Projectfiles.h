// A project is a name: its parameter file "<root>/Project/<name>.trz" and its companion file
// "<root>/Project/<name>.trh", which holds the table of trace-header definitions as 404-byte
// records back to back. Paths, names and the companion file.
#pragma once

#include "segy/Traceheaderdefinitions.h"
#include "segy/Trazelparameters.h"

#include <string>

inline constexpr const char* PROJECT_FOLDER_NAME = "Project";
inline constexpr const char* PROJECT_EXTENSION = "trz";
inline constexpr const char* COMPANION_EXTENSION = "trh";
// Definitions saved by a project older than this carry the legacy mark.
inline constexpr double LEGACY_DEFINITION_VERSION = 1.37;

std::string ProjectFolderPath(const std::string& root);
std::string ProjectFilePath(const std::string& root, const std::string& name);
std::string CompanionFilePath(const std::string& root, const std::string& name);

// False for a name that names no file of the project folder: empty, ".", ".." or holding '/'.
bool IsValidProjectName(const std::string& name);
// The message that refuses such a name.
std::string InvalidProjectNameText(const std::string& name);

// Whether the project folder holds a file "*.trz" (the case of the extension counts).
bool AnyProjectFileExists(const std::string& root);

// Reads at most 100 records (never more of the file) into the table from entry 0, their texts
// terminated whatever the file holds, and returns their number; a trailing partial record is
// ignored. With a project version below 1.37 every record read gets the legacy mark -1. -1 when
// the file cannot be read (or is no regular file); the table is then unchanged.
int ReadCompanionFile(const std::string& path, trace_header_def_table& table, double projectVersion);

// The companion file's bytes: entries 0 .. count - 1 (at most 100) as records.
std::string CompanionFileBytes(const trace_header_def_table& table, int count);

// The record's values for a new project (the other fields keep theirs) and the 86 standard
// definitions: big-endian, plot colours, fill and polarity, display, AGC and picking defaults, no
// record-length override and an empty filter block.
void SetProjectDefaultValues(trazel_parm_struct& parms, trace_header_def_table& table);

// The record and definitions of a project that New Project creates: the defaults, this program's
// version, no SEG-Y or export file and no chosen export or import fields.
void NewProjectValues(trazel_parm_struct& parms, trace_header_def_table& table);

// Where saving a project failed.
struct project_save_failure_struct {
    std::string path;
    std::string message; // the file-error text
};

// Writes the parameter file and the companion file with the record's NumTraceHeader definitions,
// each through a temporary file; the two replace the old files only when both were written, so a
// failure leaves the old pair whole. fresh: the parameter file is written anew instead of over the
// keys it held. False with the file that failed.
bool SaveProjectFiles(const std::string& root, const std::string& name, const trazel_parm_struct& parms,
                      const trace_header_def_table& table, project_save_failure_struct& failure,
                      bool fresh = false);
