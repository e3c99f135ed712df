#include "tests/support/gui/GuiTestRun.h"

#include "tests/support/gui/DialogScript.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace TestSupport {

int RunGuiTests(int argc, char** argv, const ApplicationFactory& factory)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A user whose numbers use ',' (the application object takes its locale from here), so that
    // number text that follows the locale fails a test.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        setenv("LC_ALL", "de_DE.UTF-8", 1);
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (factory) {
        app = factory(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C"); // as the program's application object does
    }
    int result = 0;
    {
        // A dialog that a test did not script fails that test instead of waiting for a user.
        DialogScript noAnswers;
        result = RUN_ALL_TESTS();
    }
    app.reset();
    return result;
}

} // namespace TestSupport
