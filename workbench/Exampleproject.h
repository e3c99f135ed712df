// The example workspace: a synthetic shot gather as a SEG-Y file and the project "Example" that
// shows it with AGC, a band-pass filter, annotation and coordinates in metres.
#pragma once

#include "segy/Traceheaderdefinitions.h"
#include "segy/Trazelparameters.h"
#include "workbench/Examplegather.h"

#include <string>

inline constexpr const char* EXAMPLE_PROJECT_NAME = "Example";
inline constexpr const char* EXAMPLE_SEGY_FILE_NAME = "Example.sgy";

// The example project for the SEG-Y file at segyPath, which holds the gather: a new project's
// values and definitions, then the example's own settings, among them the gather's whole record
// as the record length in use.
void MakeExampleProject(const std::string& segyPath, const example_gather_struct& gather, trazel_parm_struct& parms,
                        trace_header_def_table& table);

// Writes "Example.sgy" into the root and the project "Example" into its project folder, making
// the folders as needed. False with a message when something cannot be written.
bool WriteExampleWorkspace(const std::string& root, std::string& error);
