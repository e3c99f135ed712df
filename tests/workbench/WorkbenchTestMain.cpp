// The workbench's tests run inside the program's own application object.
#include "tests/support/gui/GuiTestRun.h"
#include "workbench/TApplication.h"

int main(int argc, char** argv)
{
    return TestSupport::RunGuiTests(argc, argv, [](int& c, char** v) -> std::unique_ptr<QApplication> {
        return std::make_unique<TApplication>(c, v);
    });
}
