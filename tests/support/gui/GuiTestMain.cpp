// main() of the GUI test executables that need no application object of their own.
#include "tests/support/gui/GuiTestRun.h"

int main(int argc, char** argv)
{
    return TestSupport::RunGuiTests(argc, argv);
}
