// What the engine needs from the GUI, installed once at start-up: message processing, the message
// boxes (through the dialog responder) and opening documents and links with the desktop.
#pragma once

#include <QUrl>

#include <functional>
#include <string>

namespace Gui {

void InstallPlatformHooks();

// The address that opening file names: a web ("http:", "https:"), mail ("mailto:") or file
// ("file:") address as it stands, anything else as a local file.
QUrl ShellOpenUrl(const std::string& file);
// Opens the file or address with the desktop's handler, never through a command line. The
// parameters have no counterpart and are not used. Above 32 on success; 2 when a local file does
// not exist; 31 when no program opens it, which an error box tells the user (the desktop says
// nothing where the Windows shell would offer a choice of program).
int DesktopShellOpen(const std::string& file, const std::string& parameters);
// The same with open in place of the desktop's handler.
int ShellOpenWith(const std::string& file, const std::function<bool(const QUrl&)>& open);

} // namespace Gui
