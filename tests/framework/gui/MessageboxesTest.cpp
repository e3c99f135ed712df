/*
 * Checks message boxes in a live application: how button codes map to standard buttons and pressed
 * buttons map to result codes, and how each kind sets the title and icon. It also checks how
 * boxes, exception boxes, shell opening and colour choice reach a DialogResponder or a scripted
 * TestSupport::DialogScript. Boxes are answered by queued zero-delay timers. RunEndingMathErrors
 * is checked for ending an action at its first maths error, with one exception box per action.
 */
#include "framework/gui/Messageboxes.h"

#include "framework/gui/Cursorguards.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Platformhooks.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Mathutils.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Acts on the next message box once it is up.
void WhenBoxShows(std::function<void(QMessageBox&)> act)
{
    // The timer fires only when an event loop runs, and the first such loop after this call is the
    // box's modal loop, so the active modal widget is that box.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

enum class Act { Press, Escape, Close };

struct BoxCase {
    int buttons;
    Act act;
    QMessageBox::StandardButton button; // for Press
    int expected;
};

// Results are Ok 1, Cancel 2, Retry 4, Yes 6 and No 7. Escape and closing give 2 for every code,
// including codes 0 and 4, whose buttons hold no Cancel, and the unlisted code 9.
TEST(Messageboxes, EachButtonCodeAnswersWithItsResultAndEscapeOrCloseIsCancel)
{
    const BoxCase cases[] = {
        {0, Act::Press, QMessageBox::Ok, 1},      {0, Act::Escape, {}, 2},
        {0, Act::Close, {}, 2},                   {1, Act::Press, QMessageBox::Ok, 1},
        {1, Act::Press, QMessageBox::Cancel, 2},  {1, Act::Escape, {}, 2},
        {2, Act::Press, QMessageBox::Ok, 1},      {3, Act::Press, QMessageBox::Yes, 6},
        {3, Act::Press, QMessageBox::No, 7},      {3, Act::Press, QMessageBox::Cancel, 2},
        {3, Act::Close, {}, 2},                   {4, Act::Press, QMessageBox::Yes, 6},
        {4, Act::Press, QMessageBox::No, 7},      {4, Act::Escape, {}, 2},
        {4, Act::Close, {}, 2},                   {5, Act::Press, QMessageBox::Retry, 4},
        {5, Act::Press, QMessageBox::Cancel, 2},  {5, Act::Escape, {}, 2},
        {9, Act::Escape, {}, 2},
    };
    for (const BoxCase& c : cases) {
        WhenBoxShows([c](QMessageBox& box) {
            EXPECT_EQ(box.standardButtons(), Gui::MessageBoxButtons(c.buttons));
            if (c.act == Act::Press)
                box.button(c.button)->click();
            else if (c.act == Act::Escape)
                QTest::keyClick(&box, Qt::Key_Escape);
            else
                box.close();
        });
        EXPECT_EQ(Gui::ShowTaskMessageBox("Question", 1, c.buttons), c.expected)
            << "buttons " << c.buttons << " act " << static_cast<int>(c.act);
    }
}

TEST(Messageboxes, ButtonsOfEachCode)
{
    using B = QMessageBox;
    EXPECT_EQ(Gui::MessageBoxButtons(0), B::Ok);
    EXPECT_EQ(Gui::MessageBoxButtons(1), B::Ok | B::Cancel);
    EXPECT_EQ(Gui::MessageBoxButtons(2), B::Ok);
    EXPECT_EQ(Gui::MessageBoxButtons(3), B::Yes | B::No | B::Cancel);
    EXPECT_EQ(Gui::MessageBoxButtons(4), B::Yes | B::No);
    EXPECT_EQ(Gui::MessageBoxButtons(5), B::Retry | B::Cancel);
    // Codes 0 and 2 both give Ok alone, and a negative code such as -1 falls back to Ok.
    EXPECT_EQ(Gui::MessageBoxButtons(-1), B::Ok);
}

TEST(Messageboxes, TitleIconAndPlainTextFollowTheKind)
{
    struct Kind {
        int kind;
        const char* title;
        QMessageBox::Icon icon;
    };
    for (const Kind k : {Kind{0, "Information", QMessageBox::Information}, Kind{1, "Warning", QMessageBox::Warning},
                         Kind{2, "Error", QMessageBox::Critical}}) {
        WhenBoxShows([k](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), k.title);
            EXPECT_EQ(box.icon(), k.icon);
            // Plain text format makes the <b> markup show literally rather than as bold.
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.text(), "File: /data/<b>line 1</b>.sgy\n\nfailed");
            box.button(QMessageBox::Ok)->click();
        });
        Gui::ShowTaskMessageBox("File: /data/<b>line 1</b>.sgy\n\nfailed", k.kind, 0);
    }
}

TEST(Messageboxes, TheCallersBusyCursorSurvivesTheBox)
{
    TWaitCursor wait;
    WhenBoxShows([](QMessageBox& box) {
        // Inside the box the cursor is an arrow; once the box closes, the caller's wait cursor
        // must be back.
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        box.button(QMessageBox::Ok)->click();
    });
    Gui::ShowTaskMessageBox("Done", 0, 0);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// A responder that answers boxes with a fixed result.
struct FixedResponder : Gui::DialogResponder {
    std::string lastText;
    int lastKind = -1;
    int lastButtons = -1;
    int MessageBox(const std::string& text, int kind, int buttons) override
    {
        lastText = text;
        lastKind = kind;
        lastButtons = buttons;
        return 7;
    }
    void ExceptionBox(const std::string&) override {}
    Gui::FileDialogAnswer File(QFileDialog&) override { return {}; }
    int Modal(QDialog&) override { return 0; }
};

TEST(PlatformHooks, RouteTheEnginesBoxesToTheResponderAndProcessMessages)
{
    {
        Gui::InstallPlatformHooks();
        FixedResponder fixed;
        Gui::DialogResponder* previous = Gui::SetResponder(&fixed);
        // ShowWarning passes kind 1 and its buttons code to the responder unchanged and returns
        // the responder's answer.
        EXPECT_EQ(ShowWarning("Overwrite existing file?", 4), 7);
        EXPECT_EQ(fixed.lastText, "Overwrite existing file?");
        EXPECT_EQ(fixed.lastKind, 1);
        EXPECT_EQ(fixed.lastButtons, 4);

        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        // ProcessMessages must run the pending zero-delay timer.
        Utils::ProcessMessages();
        EXPECT_TRUE(ran);
        // The previous responder is put back before fixed, which it points to, goes out of scope.
        Gui::SetResponder(previous);
    }
    TestSupport::DialogScript routeBackToTheTestScript;
}

TEST(PlatformHooks, ShellOpenUrls)
{
    struct Case {
        std::string file;
        QString url;
    };
    // Absolute paths become file URLs, with "#" escaped as %23. Addresses with a scheme such as
    // https or mailto pass through. "notes:1.pdf" and a relative path are still taken as local
    // files.
    const Case cases[] = {
        {"/opt/trazel/Manual/Quorvy_Manual.pdf", "file:///opt/trazel/Manual/Quorvy_Manual.pdf"},
        {"/data/a b#1.pdf", "file:///data/a b%231.pdf"},
        {"https://www.drovane.example/media", "https://www.drovane.example/media"},
        {"mailto:support@drovane.example", "mailto:support@drovane.example"},
        {"notes:1.pdf", QUrl::fromLocalFile("notes:1.pdf").toString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gui::ShellOpenUrl(c.file).toString(), c.url) << c.file;
    EXPECT_TRUE(Gui::ShellOpenUrl("Manual/x.pdf").isLocalFile());
    EXPECT_EQ(Gui::DesktopShellOpen("/no/such/folder/Quorvy_Release.pdf", ""), 2);
}

// A document or address that no program on the desktop opens is said in an error box, with its
// path; a missing file is left to the caller, which says so.
TEST(PlatformHooks, ShellOpenSaysWhenNoProgramOpensTheFile)
{
    TestSupport::TempDir folder;
    const std::string manual = folder.File("Quorvy_Manual.pdf");
    TestSupport::WriteFileBytes(manual, "%PDF-1.4\n");
    std::vector<QUrl> asked;
    // Builds an opener that records every URL it is asked to open and reports the given success.
    const auto opener = [&](bool opens) {
        return [&asked, opens](const QUrl& url) {
            asked.push_back(url);
            return opens;
        };
    };
    TestSupport::DialogScript script;
    EXPECT_EQ(Gui::ShellOpenWith(manual, opener(true)), 42);
    // Scripts the error box that the failed open must show, with the file's path in its text.
    script.Box(1, "No program is set up to open this file:\n\n" + manual);
    EXPECT_EQ(Gui::ShellOpenWith(manual, opener(false)), 31);
    script.Box(1, "No program is set up to open this address:\n\nmailto:support@drovane.example");
    EXPECT_EQ(Gui::ShellOpenWith("mailto:support@drovane.example", opener(false)), 31);
    // A missing file returns 2 without asking the opener or showing a box, as the three recorded
    // URLs and two recorded boxes show.
    EXPECT_EQ(Gui::ShellOpenWith(folder.File("missing.pdf"), opener(false)), 2);
    EXPECT_EQ(asked, (std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(manual)),
                                        QUrl::fromLocalFile(QString::fromStdString(manual)),
                                        QUrl("mailto:support@drovane.example")}));
    ASSERT_EQ(script.Asked().size(), 2u);
    // The failure box is an error box (kind 2) with button code 0.
    EXPECT_EQ(script.Asked()[0].boxKind, 2);
    EXPECT_EQ(script.Asked()[0].buttons, 0);
}

TEST(DialogScript, AnswersInOrderAndRecordsTheQuestions)
{
    TestSupport::DialogScript script;
    // Answers are used in the order they were scripted, and Asked records each box's text, kind
    // and buttons.
    script.Box(6, "Save changes?").Box(2);
    EXPECT_EQ(ShowInformation("Save changes?", 3), 6);
    EXPECT_EQ(ShowError("Record length is zero", 0), 2);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[1].boxKind, 2);
    EXPECT_EQ(script.Asked()[1].buttons, 0);
    EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{"Save changes?", "Record length is zero"}));

    // OpenDocument goes to the script, which records the path instead of opening it.
    OpenDocument("/opt/trazel/Manual/Quorvy_Manual.pdf");
    EXPECT_EQ(script.Opened(), std::vector<std::string>{"/opt/trazel/Manual/Quorvy_Manual.pdf"});
}

TEST(DialogScript, ExceptionBoxesGoThroughTheResponder)
{
    TestSupport::DialogScript script;
    script.Exception("broken handler");
    Gui::ShowExceptionBox("broken handler");
    EXPECT_EQ(script.AnswersLeft(), 0u);
}

TEST(MathErrorActions, AMathsErrorEndsItsActionInTheExceptionBox)
{
    const std::string message = "Math error type DOMAIN: log; -1, 0";
    TestSupport::DialogScript script;
    script.Exception(message);
    bool after = false;
    // Utils::Log(-1) raises a maths error that ends the action at once, so the line after it never
    // runs and the call returns false.
    EXPECT_FALSE(Gui::RunEndingMathErrors([&] {
        Utils::Log(-1);
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(Gui::RunEndingMathErrors([] {}));
    EXPECT_THROW(Gui::RunEndingMathErrors([] { throw std::runtime_error("other"); }), std::runtime_error);
    EXPECT_EQ(script.AnswersLeft(), 0u);

    // The parts of one action: each error ends its part, the first alone shows its box.
    script.Exception(message);
    int parts = 0;
    // Each nested call returns false when its part fails, yet the outer action goes on through all
    // three parts and returns true. One scripted exception covers all three, so only the first
    // shows a box.
    EXPECT_TRUE(Gui::RunEndingMathErrors([&] {
        for (; parts < 3; ++parts)
            EXPECT_FALSE(Gui::RunEndingMathErrors([] { Utils::Log(-1); }));
    }));
    EXPECT_EQ(parts, 3);
    EXPECT_EQ(script.AnswersLeft(), 0u);

    // Events let through in the middle of an action are actions of their own, and the action's
    // own error still shows after theirs.
    script.Exception(message).Exception(message).Exception(message);
    // Each timer runs as its own action with its own box, and then the outer error shows a third.
    // Counting the earlier two, the script has been asked five times.
    EXPECT_FALSE(Gui::RunEndingMathErrors([] {
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, [] { Gui::RunEndingMathErrors([] { Utils::Log(-1); }); });
            Gui::ProcessEventsAsOwnActions();
        }
        Utils::Log(-1);
    }));
    EXPECT_EQ(script.AnswersLeft(), 0u);
    EXPECT_EQ(script.Asked().size(), 5u);
}

TEST(DialogScript, ColourDialogs)
{
    TestSupport::DialogScript script;
    // A chosen colour is written back and gives true; a cancelled dialog gives false and leaves
    // the colour as it was.
    script.Colour(0x0000FF).CancelColour();
    std::uint32_t colour = 0xC0C0C0;
    EXPECT_TRUE(Gui::ChooseColour(nullptr, colour));
    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_FALSE(Gui::ChooseColour(nullptr, colour));
    EXPECT_EQ(colour, 0x0000FFu);
}

} // namespace
