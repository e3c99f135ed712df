// Text viewers that the main window owns.
#include "tests/workbench/MainFormFixture.h"

#include "framework/gui/LogViewForm.h"

#include <QPlainTextEdit>

namespace {

using TestSupport::MainFormTest;

// The first viewer holds an unsaved edit and was built to ask before closing; the second was not.
// Answer 2 keeps the window open, and answer 6 lets it close after the viewer writes its text.
TEST_F(MainFormTest, ClosingAsksEachModifiedViewerToSaveFirst)
{
    WriteProject("Survey");
    SetRecentProjects({"Survey"});
    TMain& window = Start();
    const std::string picks = Root() + "/picks.txt";
    TestSupport::WriteFileBytes(picks, "1,2\r\n");
    auto* view = new TLogView(&window, true, true, true, picks);
    view->MainLog->moveCursor(QTextCursor::End);
    view->MainLog->insertPlainText("3,4");
    new TLogView(&window, true, false, true, picks); // asks nothing: built without ask-to-save

    script_.Box(2, "Save changes?");
    EXPECT_FALSE(window.close());
    script_.Box(6, "Save changes?");
    EXPECT_TRUE(window.close());
    // The edit is added at the end of the file's existing text, with no line end after it.
    EXPECT_EQ(TestSupport::ReadFileBytes(picks), "1,2\r\n3,4");
}

} // namespace
