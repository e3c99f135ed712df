// Preparing Qt's open, save and folder dialogs so that they start in a folder that exists, whatever
// path the caller hands in, and the program's filter texts in Qt's form.
#pragma once

#include <QString>

#include <string>

class QFileDialog;

namespace Gui {

// The request to RunSaveDialog.
struct FileDialogParms {
    std::string title;
    std::string initialFolder; // the folder to start in when the path gives none
    std::string reserved;      // read by nothing
    bool useFileName = false;  // preset the file name of the caller's path
};

// "Description|pattern;pattern|..." (the FILTER_ texts, joined) as Qt's name filters
// "Description (pattern pattern);;...". A description's own "(...)" is replaced by the patterns,
// empty patterns are dropped and "*.*" becomes "*", so that names without a dot are listed too.
QString ToQtNameFilters(const std::string& filter);

} // namespace Gui

// The folder a dialog for path should start in: the folder of an existing file, an existing
// folder, the existing folder part of the path, else the existing fallback folder, else "".
void ResolveDialogFolder(const std::string& path, const std::string& fallbackFolder, std::string& folder);
// The file name and folder a save dialog for path should start with.
void ResolveDialogPath(const std::string& path, const std::string& fallbackFolder, std::string& fileName,
                       std::string& folder);

// The path is cut before its first " >"; the dialog starts in ResolveDialogFolder's folder with no
// file name.
void PrepareOpenDialog(QFileDialog& dialog, const std::string& path, const std::string& fallbackFolder);
// The dialog starts with ResolveDialogPath's folder and file name.
void PrepareSaveDialog(QFileDialog& dialog, const std::string& path, const std::string& fallbackFolder);
// The dialog picks folders, is titled title and starts in folder when it exists.
void PrepareFolderDialog(QFileDialog& dialog, const std::string& title, const std::string& folder);

// A save dialog prepared from path (as an open dialog) and parms; on acceptance path becomes the
// chosen file and the result is true. No filter or default extension is set.
bool RunSaveDialog(const Gui::FileDialogParms& parms, std::string& path);
