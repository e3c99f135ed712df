// The pieces of a path by the program's own rules (the separator is '/'; a name's extension is
// what follows its last '.', so ".bashrc" has the extension "bashrc" and an empty stem), valid
// file names, numbered file names and the program's own folders.
#pragma once

#include <string>

// The name with its extension, after the last '/'.
std::string FileNameOf(const std::string& path);
// The name without its extension.
std::string FileStemOf(const std::string& path);
// Everything before the name, without the trailing '/' except for the root; "" for a bare name.
std::string FolderOf(const std::string& path);
// The absolute form of the path, relative paths taken from the current folder.
std::string FullPathOf(const std::string& path);
// The name's extension without its dot; "" when the name has no dot or ends in one.
std::string ExtensionOf(const std::string& path);
// FolderOf + "/" + FileStemOf, or the stem alone for a bare name.
std::string PathWithoutExtension(const std::string& path);
std::string ChangeExtension(const std::string& path, const std::string& ext);
// The path unchanged when ext is empty or is already its extension (compared case-sensitively),
// else path + "." + ext.
std::string EnsureExtension(const std::string& path, const std::string& ext);
// Reserved device names gain "_" on both sides; the characters \ / : * ? " < > | are replaced.
std::string MakeValidFileName(const std::string& name, const std::string& replacement);

// For file series named like base.007.ext: the name whose number is delta away; the path itself
// when it has no '.' or the number would fall below 0.
std::string NeighbourNumberedFileName(const std::string& path, int delta);
std::string NextNumberedFileName(const std::string& path);
std::string PreviousNumberedFileName(const std::string& path);

// The running program file (found through /proc/self/exe), its stem and its folder.
std::string ProgramFilePath();
std::string ProgramName();
std::string ProgramFolder();
// The per-user configuration folder: $XDG_CONFIG_HOME, else ~/.config; "" when there is no home.
std::string AppDataFolder();
// AppDataFolder() + "/Drovane/" + sub.
std::string MakerDataFolder(const std::string& sub);
