#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Platformhooks.h"
#include "workbench/TApplication.h"
#include "workbench/TMain.h"

#include <memory>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    Gui::InstallPlatformHooks();
    std::unique_ptr<TMain> mainWindow;
    try {
        mainWindow = std::make_unique<TMain>();
    } catch (...) {
        TApplication::ShowCurrentException();
        return 1;
    }
    Gui::SetMainForm(mainWindow.get());
    mainWindow->show();
    return app.exec();
}
