// The prompt, list and progress windows.
#include "framework/gui/DialogForm.h"
#include "framework/gui/ListDialog.h"
#include "framework/gui/ProgressForm.h"
#include "tests/support/gui/DialogScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Asks visibility relative to the dialog rather than isVisible(), so the layout can be checked
// without ever showing the window.
bool Shown(const TDialog& dialog, const QWidget* part)
{
    return part->isVisibleTo(&dialog);
}

// Client height grows by 66 per row of edits: one row gives 121, two give 187. The widened width
// is cut, not rounded, and never drops below the base width, so a label of 339 gives 380 while 340
// already gives 382.
TEST(TDialog, HeightsAndWidening)
{
    EXPECT_EQ(DialogClientHeight(1), 121);
    EXPECT_EQ(DialogClientHeight(2), 187);
    EXPECT_EQ(WidenedForLabel(380, 8, 100), 380);
    EXPECT_EQ(WidenedForLabel(380, 8, 400), 448);
    EXPECT_EQ(WidenedForLabel(380, 8, 339), 380); // 380.9 is cut to 380
    EXPECT_EQ(WidenedForLabel(380, 8, 340), 382);
}

// Layout 0 is the plain prompt: one edit with OK and Cancel, with the second edit, combo, check
// box and browse button all hidden.
TEST(TDialog, LayoutZeroShowsOneEdit)
{
    DialogParms parms;
    parms.caption = "New Project";
    parms.label1 = "Project name:";
    parms.text1 = "Line 7";
    TDialog dialog(nullptr, parms, 0);
    EXPECT_EQ(dialog.objectName(), "Dialog");
    EXPECT_EQ(dialog.windowTitle(), "New Project");
    EXPECT_EQ(dialog.height(), 121);
    EXPECT_EQ(dialog.width(), 380);
    EXPECT_TRUE(Shown(dialog, dialog.Edit1));
    EXPECT_TRUE(Shown(dialog, dialog.OkButton));
    EXPECT_TRUE(Shown(dialog, dialog.CancelButton));
    // The casts give the initializer list a single element type, since the panels and buttons are
    // different widget classes.
    for (const QWidget* hidden : {static_cast<QWidget*>(dialog.Edit2Panel), dialog.ComboPanel,
                                  static_cast<QWidget*>(dialog.CheckBox), static_cast<QWidget*>(dialog.OpenFileButton1)})
        EXPECT_FALSE(Shown(dialog, hidden)) << hidden->objectName().toStdString();
    EXPECT_EQ(dialog.Edit1->text(), "Line 7");
    EXPECT_TRUE(dialog.OkButton->isDefault());
}

// The check box only disables the edits from its click handler, so a box that starts checked
// leaves them enabled. The first click unchecks it and keeps them enabled; the second checks it
// again and disables both edits.
TEST(TDialog, LayoutThreeCheckBoxDisablesTheEditsOnlyOnAClick)
{
    DialogParms parms;
    parms.text1 = "phrase";
    parms.checkBoxCaption = "Case sensitive";
    parms.checked = true;
    parms.checkBoxDisablesEdits = true;
    TDialog dialog(nullptr, parms, 3);
    EXPECT_EQ(dialog.height(), 121);
    EXPECT_TRUE(Shown(dialog, dialog.CheckBox));
    EXPECT_TRUE(dialog.CheckBox->isChecked());
    EXPECT_TRUE(dialog.Edit1->isEnabled()); // the initial state is not applied
    dialog.CheckBox->click();
    EXPECT_TRUE(dialog.Edit1->isEnabled());
    dialog.CheckBox->click();
    EXPECT_FALSE(dialog.Edit1->isEnabled());
    EXPECT_FALSE(dialog.Edit2->isEnabled());
}

// One row per layout gives the expected client size and which controls are visible. Layouts 1 and
// 4 double the width to 760 because they carry browse buttons.
TEST(TDialog, OtherLayouts)
{
    struct Case {
        int layout;
        int height;
        int width;
        bool edit1, edit2, browse1, browse2, checkBox, combo;
    };
    const Case cases[] = {
        {1, 121, 760, true, false, true, false, false, false},
        {2, 121, 380, false, false, false, false, true, false},
        {4, 187, 760, true, true, false, true, false, false},
        {5, 187, 380, true, true, false, false, false, false},
        {6, 187, 380, true, true, false, false, true, false},
        {7, 121, 380, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        TDialog dialog(nullptr, DialogParms(), c.layout);
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(dialog.height(), c.height);
        EXPECT_EQ(dialog.width(), c.width);
        EXPECT_EQ(Shown(dialog, dialog.Edit1), c.edit1);
        EXPECT_EQ(Shown(dialog, dialog.Edit2), c.edit2);
        EXPECT_EQ(Shown(dialog, dialog.OpenFileButton1), c.browse1);
        EXPECT_EQ(Shown(dialog, dialog.OpenFileButton2), c.browse2);
        EXPECT_EQ(Shown(dialog, dialog.CheckBox), c.checkBox);
        EXPECT_EQ(Shown(dialog, dialog.ComboBox), c.combo);
    }
}

// Layout 2 shows only the label, yet Result() still hands back text1 with the surrounding spaces
// removed.
TEST(TDialog, LayoutTwoReturnsItsHiddenTextTrimmed)
{
    DialogParms parms;
    parms.text1 = "  kept  ";
    TDialog dialog(nullptr, parms, 2);
    EXPECT_TRUE(Shown(dialog, dialog.Label1));
    EXPECT_EQ(dialog.Result().text1, "kept");
}

// The expected width is recomputed from the label's own position and width, so the check holds
// whatever font the test machine uses.
TEST(TDialog, ALongLabelWidensTheWindow)
{
    DialogParms parms;
    parms.label1 = std::string(120, 'W');
    TDialog dialog(nullptr, parms, 0);
    EXPECT_GT(dialog.width(), 380);
    EXPECT_EQ(dialog.width(), WidenedForLabel(380, dialog.Label1->x(), dialog.Label1->width()));
}

// A plain dialog of the same layout is the reference. With Cancel hidden, the check box moves left
// by the gap between the two buttons and grows by the same amount, taking over the freed space.
TEST(TDialog, ButtonsCaptionsAndHiddenCancel)
{
    DialogParms parms;
    parms.okCaption = "Apply";
    parms.hideCancel = true;
    TDialog plain(nullptr, DialogParms(), 3);
    TDialog dialog(nullptr, parms, 3);
    EXPECT_EQ(dialog.OkButton->text(), "Apply");
    EXPECT_FALSE(Shown(dialog, dialog.CancelButton));
    const int shift = dialog.CancelButton->x() - dialog.OkButton->x();
    EXPECT_EQ(dialog.CheckBox->x(), plain.CheckBox->x() - shift);
    EXPECT_EQ(dialog.CheckBox->width(), plain.CheckBox->width() + shift);

    // yesNo overrides the button captions to Yes and No, whatever okCaption holds.
    parms.yesNo = true;
    TDialog yesNo(nullptr, parms, 0);
    EXPECT_EQ(yesNo.OkButton->text(), "Yes");
    EXPECT_EQ(yesNo.CancelButton->text(), "No");
}

// An index past the end falls back to 0, -1 stays -1 (no selection), and an empty item list always
// gives -1, even when 0 is asked for.
TEST(TDialog, ComboIndexRules)
{
    DialogParms parms;
    parms.comboItems = {"a", "b", "c"};
    parms.comboIndex = 5;
    EXPECT_EQ(TDialog(nullptr, parms, 7).Result().comboIndex, 0);
    parms.comboIndex = 2;
    const DialogResult chosen = TDialog(nullptr, parms, 7).Result();
    EXPECT_EQ(chosen.comboIndex, 2);
    EXPECT_EQ(chosen.comboText, "c");
    parms.comboIndex = -1;
    EXPECT_EQ(TDialog(nullptr, parms, 7).Result().comboIndex, -1);
    parms.comboItems.clear();
    parms.comboIndex = 0;
    EXPECT_EQ(TDialog(nullptr, parms, 7).Result().comboIndex, -1);

    // Being editable also adds a tooltip telling the user the text can be edited.
    parms.comboEditable = true;
    TDialog editable(nullptr, parms, 7);
    EXPECT_TRUE(editable.ComboBox->isEditable());
    EXPECT_EQ(editable.ComboBox->toolTip(), "Enter text to edit");
}

// While mirroring, Edit2 becomes text2 followed by a slash and Edit1's current text. A key press
// in Edit2 counts as typing in it and stops the mirroring for good, so the later change of Edit1
// leaves "/data/run2".
TEST(TDialog, MirrorsTheFirstEditUntilTheSecondIsTypedIn)
{
    DialogParms parms;
    parms.text1 = "run";
    parms.text2 = "/data";
    parms.mirrorEdit1 = true;
    TDialog dialog(nullptr, parms, 5);
    EXPECT_EQ(dialog.Edit2->text(), "/data");
    dialog.Edit1->setText("run2");
    EXPECT_EQ(dialog.Edit2->text(), "/data/run2");
    QTest::keyClick(dialog.Edit2, Qt::Key_End);
    dialog.Edit1->setText("run3");
    EXPECT_EQ(dialog.Edit2->text(), "/data/run2");
}

// The script answers the prompts in queue order. The first accepts an empty text; the second
// cancels, yet the result still carries the typed text trimmed, so callers must check ok before
// using it.
TEST(TDialog, PromptResults)
{
    TestSupport::DialogScript script;
    script.Prompt("").Prompt("  Line 7 ", false);
    const DialogResult empty = PromptForText(nullptr, "New Project", "Name:", "old");
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.text1, "");
    const DialogResult cancelled = PromptForText(nullptr, "New Project", "Name:", "old");
    EXPECT_FALSE(cancelled.ok);
    EXPECT_EQ(cancelled.text1, "Line 7");
    EXPECT_EQ(script.Asked()[0].text, "New Project");
}

// The scripted handler drives the real dialog: one click flips the initially checked box, and OK
// then accepts it, so the result reports it unchecked.
TEST(TDialog, PromptWithCheckBoxReturnsTheBoxState)
{
    TestSupport::DialogScript script;
    script.Prompt([](TDialog& dialog) {
        EXPECT_EQ(dialog.CheckBox->text(), "Case sensitive");
        EXPECT_TRUE(dialog.CheckBox->isVisibleTo(&dialog));
        dialog.CheckBox->click();
        dialog.OkButton->click();
        return dialog.result();
    });
    const DialogResult result = PromptForTextWithCheckBox(nullptr, "Filter", "Keep lines with:", "SP", "Case sensitive", true);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text1, "SP");
    EXPECT_FALSE(result.checked);
}

// The key is sent from a zero-delay timer so that it arrives once exec() has started its event
// loop. Focus starts in Edit1, Return accepts through the default OK button, and Escape rejects.
TEST(TDialog, EnterAcceptsAndEscapeCancelsWhenShown)
{
    for (const auto& [key, expected] : {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        TDialog dialog(nullptr, DialogParms(), 0);
        QTimer::singleShot(0, [&dialog, key = key] {
            EXPECT_EQ(dialog.focusWidget(), dialog.Edit1);
            QTest::keyClick(dialog.Edit1, key);
        });
        EXPECT_EQ(dialog.exec(), expected);
    }
}

// The dialog gets owner as its parent when one is given; tests that pass nullptr must delete it
// themselves.
TListDialog* FilledList(QWidget* owner, int entries)
{
    auto* dialog = new TListDialog(owner);
    for (int i = 0; i < entries; ++i)
        dialog->ListBox->addItem(QString("Plot %1").arg(i));
    return dialog;
}

// The first answer picks row 2. The second clears the current row and presses OK, which rejects
// and leaves ChosenIndex at -1. The third cancels, so an existing current row 1 is ignored and
// ChosenIndex stays -1.
TEST(TListDialog, OkChoosesTheCurrentEntryAndWithoutOneCancels)
{
    QWidget owner;
    TListDialog* dialog = FilledList(&owner, 3);
    dialog->setWindowTitle("Comparison Plot");
    TestSupport::DialogScript script;
    script.List(2).List([](TListDialog& d) {
        d.ListBox->setCurrentRow(-1);
        d.OKBtn->click();
        return d.result();
    }).List(-1);
    EXPECT_EQ(dialog->ShowModal(), QDialog::Accepted);
    EXPECT_EQ(dialog->ChosenIndex, 2);
    EXPECT_EQ(dialog->ShowModal(), QDialog::Rejected);
    EXPECT_EQ(dialog->ChosenIndex, -1);
    dialog->ListBox->setCurrentRow(1);
    EXPECT_EQ(dialog->ShowModal(), QDialog::Rejected);
    EXPECT_EQ(dialog->ChosenIndex, -1);
    EXPECT_EQ(script.Asked()[0].text, "Comparison Plot");
}

TEST(TListDialog, DoubleClickPressesOk)
{
    TListDialog* dialog = FilledList(nullptr, 3);
    dialog->show();
    QListWidget* list = dialog->ListBox;
    // The first click makes item 1 current, so the double-click that follows presses OK with that
    // row chosen.
    const QPoint centre = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ChosenIndex, 1);
    delete dialog;
}

TEST(TListDialog, CtrlASelectsAllOnlyWithMultipleSelection)
{
    // Ctrl+A selects all four items only in extended selection mode; in single selection mode just
    // the current row stays selected.
    for (const auto mode : {QAbstractItemView::ExtendedSelection, QAbstractItemView::SingleSelection}) {
        TListDialog* dialog = FilledList(nullptr, 4);
        dialog->ListBox->setSelectionMode(mode);
        dialog->show();
        dialog->ListBox->setCurrentRow(0);
        QTest::keyClick(dialog->ListBox, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(dialog->ListBox->selectedItems().size(), mode == QAbstractItemView::ExtendedSelection ? 4 : 1);
        delete dialog;
    }
}

// Counts top-level progress windows, so a test can tell whether a ShowProgress left its window
// behind.
int ProgressWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<TProgress*>(widget) != nullptr;
    return count;
}

// The guard opens the progress window on construction and removes it when it goes out of scope.
// The bar runs from 0 to 1000, and the time label starts as 13 spaces inside the bar. Refresh()
// keeps the label at the same x after its text changes, and a close request leaves the window on
// screen.
TEST(ShowProgress, ShowsABarOfAThousandStepsForItsScope)
{
    QWidget owner;
    {
        ShowProgress::Controls controls;
        ShowProgress progress("Reading Trace Headers", controls, &owner);
        ASSERT_EQ(ProgressWindows(), 1);
        EXPECT_TRUE(controls.progressBar->window()->isVisible());
        EXPECT_EQ(controls.progressBar->window()->windowTitle(), "Reading Trace Headers");
        EXPECT_EQ(controls.progressBar->maximum(), 1000);
        controls.progressBar->setValue(500);
        EXPECT_EQ(controls.label->text(), QString(13, ' '));
        const int left = controls.label->x();
        controls.label->setText("01:05");
        progress.Refresh();
        EXPECT_EQ(controls.label->x(), left);
        EXPECT_EQ(controls.label->parentWidget(), controls.progressBar);

        controls.progressBar->window()->close(); // the window manager cannot take it away
        EXPECT_TRUE(controls.progressBar->window()->isVisible());
        controls.label->setText("00:10");
    }
    EXPECT_EQ(ProgressWindows(), 0);
}

// Unwinding from an exception runs the guard's destructor, so no progress window survives the
// throw.
TEST(ShowProgress, LeavingEarlyFreesTheWindow)
{
    QWidget owner;
    try {
        ShowProgress::Controls controls;
        ShowProgress progress("Reading Trace Headers", controls, &owner);
        throw std::runtime_error("read failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ProgressWindows(), 0);
}

} // namespace
