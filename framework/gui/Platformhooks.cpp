/*
 * Connects the engine's hooks to Qt at start-up and turns a file name or link into a desktop open.
 * InstallPlatformHooks sends message processing to the Qt event loop, message boxes to the dialog
 * responder and shell opens to DesktopShellOpen. DesktopShellOpen goes through ShellOpenWith, so
 * another open function can take the desktop's place.
 */
#include "framework/gui/Platformhooks.h"

#include "framework/gui/Dialogseam.h"
#include "framework/utils/Hooks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>

namespace Gui {
namespace {

constexpr int ShellOpened = 42;
constexpr int ShellFileNotFound = 2;
constexpr int ShellNoAssociation = 31;

} // namespace

void InstallPlatformHooks()
{
    Utils::SetProcessMessagesHook([] { QCoreApplication::processEvents(); });
    Utils::SetMessageBoxHook([](const std::string& text, int kind, int buttons) {
        return Responder().MessageBox(text, kind, buttons);
    });
    Utils::SetShellOpenHook(DesktopShellOpen);
}

QUrl ShellOpenUrl(const std::string& file)
{
    const QString text = QString::fromStdString(file);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Any other scheme, or text that strict parsing rejects, is taken as a local path. A drive
    // path such as "C:/x", whose scheme reads as "c", therefore opens as a file.
    if (url.isValid() && (scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file"))
        return url;
    return QUrl::fromLocalFile(text);
}

int DesktopShellOpen(const std::string& file, const std::string&)
{
    return ShellOpenWith(file, QDesktopServices::openUrl);
}

int ShellOpenWith(const std::string& file, const std::function<bool(const QUrl&)>& open)
{
    const QUrl url = ShellOpenUrl(file);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return ShellFileNotFound;
    if (open(url))
        return ShellOpened;
    ShowError(std::string("No program is set up to open this ") + (url.isLocalFile() ? "file" : "address") +
                  ":\n\n" + file,
              0);
    return ShellNoAssociation;
}

} // namespace Gui
