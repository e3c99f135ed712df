/*
 * Opens a QFile on a descriptor from Utils::OpenForWriting. Ownership of the descriptor passes to
 * the QFile only once its open succeeds, so on failure the descriptor stays with the handle.
 */
#include "framework/gui/Qtfileopen.h"

#include "framework/utils/Fileopen.h"
#include "framework/utils/Fileutils.h"

#include <QFile>

namespace Gui {

bool OpenQFileForWriting(QFile& file, const std::string& path, std::string& error, mode_t newFileMode)
{
    Utils::FileHandle handle = Utils::OpenForWriting(path, Utils::WriteStart::Empty, error, newFileMode);
    if (!handle)
        return false;
    if (!file.open(handle.Get(), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        error = FileErrorText(path, file.errorString().toStdString());
        return false;
    }
    handle.Release(); // the file closes it now
    return true;
}

} // namespace Gui
