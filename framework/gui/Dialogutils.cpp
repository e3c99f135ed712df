/*
 * Turns a caller's path into the folder and file name that Qt's file dialogs start with, and the
 * program's filter texts into Qt's name filters. Both resolvers first pass their inputs through
 * CleanInputs, then test the disk in order: the path itself, then its folder part, then the
 * fallback folder. The Prepare functions hand the result to StartIn. RunSaveDialog runs its dialog
 * through ExecFileDialog, so whichever responder is in place answers it.
 */
#include "framework/gui/Dialogutils.h"

#include "framework/gui/Dialogseam.h"
#include "framework/utils/Pathutils.h"
#include "framework/utils/Stringutils.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace Gui {
namespace {

// Splits a ";"-separated list, trims each pattern and joins the patterns with spaces; e.g. "
// *.txt;*.*" gives "*.txt *".
QString QtPatterns(const QString& patterns)
{
    QStringList kept;
    for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        if (!trimmed.isEmpty())
            kept << (trimmed == "*.*" ? QString("*") : trimmed);
    }
    // With no pattern left, the filter lists every file.
    return kept.isEmpty() ? QString("*") : kept.join(' ');
}

} // namespace

QString ToQtNameFilters(const std::string& filter)
{
    // Matches a trailing parenthesised group with the blanks around it, so "Text files (*.txt)"
    // loses " (*.txt)" before the patterns are added back.
    static const QRegularExpression ownPatterns(R"(\s*\([^()]*\)\s*$)");
    const QStringList fields = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Fields are taken in description/pattern pairs; an odd last field has no partner and is
    // skipped, so "A|*.a|B" yields only "A (*.a)".
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        QString description = fields[i];
        description.remove(ownPatterns);
        // A pair empty on both sides, as "||" produces, adds nothing.
        if (description.isEmpty() && fields[i + 1].isEmpty())
            continue;
        filters << description + " (" + QtPatterns(fields[i + 1]) + ")";
    }
    // E.g. "Text (*.txt)|*.txt|All|*.*" becomes "Text (*.txt);;All (*)".
    return filters.join(";;");
}

} // namespace Gui

namespace {

// Windows refuses these in paths; the dialogs keep that rule so that they behave alike everywhere.
bool HasInvalidPathCharacters(const std::string& path)
{
    return std::any_of(path.begin(), path.end(), [](char c) {
        // Control characters below 0x20 count too, tab and newline included.
        return static_cast<unsigned char>(c) < 0x20 || c == '<' || c == '>' || c == '|' || c == '"';
    });
}

// The path and fallback folder as both resolvers start: a path with invalid characters becomes "",
// the fallback is made absolute, both lose their surrounding blanks.
void CleanInputs(std::string& path, std::string& fallbackFolder)
{
    // An input with such a character is dropped whole, not stripped.
    if (HasInvalidPathCharacters(path))
        path.clear();
    if (HasInvalidPathCharacters(fallbackFolder))
        fallbackFolder.clear();
    // FullPathOf runs before trimming, so it sees any blanks around the fallback.
    if (!fallbackFolder.empty())
        fallbackFolder = FullPathOf(fallbackFolder);
    path = Trim(path);
    fallbackFolder = Trim(fallbackFolder);
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    // The error_code overloads make a missing or unreadable path count as false instead of
    // throwing.
    return !path.empty() && fs::is_directory(path, error);
}

bool IsFile(const std::string& path)
{
    std::error_code error;
    // Anything that exists and is not a directory counts as a file.
    return !path.empty() && fs::exists(path, error) && !fs::is_directory(path, error);
}

} // namespace

void ResolveDialogFolder(const std::string& path, const std::string& fallbackFolder, std::string& folder)
{
    std::string cleanPath = path;
    std::string fallback = fallbackFolder;
    CleanInputs(cleanPath, fallback);
    // A path whose last part does not exist, such as a new name in an existing folder, still gets
    // that folder from the third test.
    if (IsFile(cleanPath))
        folder = FolderOf(cleanPath);
    else if (IsFolder(cleanPath))
        folder = cleanPath;
    else if (IsFolder(FolderOf(cleanPath)))
        folder = FolderOf(cleanPath);
    else if (IsFolder(fallback))
        folder = fallback;
    else
        folder.clear();
}

void ResolveDialogPath(const std::string& path, const std::string& fallbackFolder, std::string& fileName,
                       std::string& folder)
{
    std::string cleanPath = path;
    std::string fallback = fallbackFolder;
    CleanInputs(cleanPath, fallback);
    fileName.clear();
    folder.clear();
    // An existing folder yields no file name, so the dialog opens in it with nothing preset.
    if (IsFolder(cleanPath)) {
        folder = cleanPath;
        return;
    }
    // The name is kept even when its folder is missing, so the dialog still offers it in the
    // fallback folder.
    if (!cleanPath.empty())
        fileName = FileNameOf(cleanPath);
    if (!cleanPath.empty() && IsFolder(FolderOf(cleanPath)))
        folder = FolderOf(cleanPath);
    else if (IsFolder(fallback))
        folder = fallback;
}

namespace {

void StartIn(QFileDialog& dialog, const std::string& folder, const std::string& fileName)
{
    // An empty folder leaves the dialog in the directory it already has.
    if (!folder.empty())
        dialog.setDirectory(QString::fromStdString(folder));
    dialog.selectFile(QString::fromStdString(fileName));
}

} // namespace

void PrepareOpenDialog(QFileDialog& dialog, const std::string& path, const std::string& fallbackFolder)
{
    std::string folder;
    // find gives npos when there is no " >", and substr then keeps the whole path.
    ResolveDialogFolder(path.substr(0, path.find(" >")), fallbackFolder, folder);
    StartIn(dialog, folder, "");
}

void PrepareSaveDialog(QFileDialog& dialog, const std::string& path, const std::string& fallbackFolder)
{
    std::string fileName;
    std::string folder;
    ResolveDialogPath(path, fallbackFolder, fileName, folder);
    StartIn(dialog, folder, fileName);
}

void PrepareFolderDialog(QFileDialog& dialog, const std::string& title, const std::string& folder)
{
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setWindowTitle(QString::fromStdString(title));
    std::string start;
    // With an empty path only the fallback is tested; when it does not exist the dialog keeps Qt's
    // own starting directory.
    ResolveDialogFolder("", folder, start);
    StartIn(dialog, start, "");
}

bool RunSaveDialog(const Gui::FileDialogParms& parms, std::string& path)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Only the folder comes from the path here; the file name is preset below only when parms asks
    // for it.
    PrepareOpenDialog(dialog, path, parms.initialFolder);
    dialog.setWindowTitle(QString::fromStdString(parms.title));
    if (parms.useFileName)
        dialog.selectFile(QString::fromStdString(FileNameOf(path)));
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    // An accepted dialog with no selection counts as cancelled, and path is left unchanged.
    if (!answer.accepted || answer.files.isEmpty())
        return false;
    path = answer.files.front().toStdString();
    return true;
}
