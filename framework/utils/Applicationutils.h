// The window caption, the versioned copy of the program file and the program's folder.
#pragma once

#include <string>

// "Drovane - Trazel - 2.04", or "Drovane - Trazel <document> - 2.04" with a document.
std::string ApplicationTitle(const std::string& document);

// Copies the running program file into the current folder as name + "." + version when no file
// of that name is there. A failed copy throws std::runtime_error; an interrupted copy leaves no
// partial file behind.
void CopyProgramToVersionedName(const std::string& name, const std::string& version);

// The folder of the running program file.
std::string ApplicationFolder();
