/*
 * Starts the workbench: creates the application, installs platform hooks, hands the command-line
 * arguments without the program name to the main window, then runs the event loop.
 */
#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Platformhooks.h"
#include "workbench/MainForm.h"
#include "workbench/TApplication.h"

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    Gui::InstallPlatformHooks();
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    std::unique_ptr<TMain> mainWindow;
    // A failure while building the window is shown to the user, and the program exits with 1
    // before the event loop starts.
    try {
        mainWindow = std::make_unique<TMain>(arguments);
    } catch (...) {
        TApplication::ShowCurrentException();
        return 1;
    }
    Gui::SetMainForm(mainWindow.get());
    mainWindow->show();
    return app.exec();
}
