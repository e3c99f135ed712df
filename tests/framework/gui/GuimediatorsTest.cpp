/*
 * Exercises the GUI mediators that keep Qt widgets in step with application state: the help menu
 * and its observer callbacks, the recent-files menu with its observer and ini persistence, the
 * hint window geometry, the progress bar with its delayed reset, the tagged combo box, and helpers
 * that read numbers and text from controls. Several tests flush deferred deletions, since
 * rebuilding the recent menu removes its old actions while one of them may still be delivering its
 * triggered signal.
 */
#include "framework/gui/Guimediators.h"
#include "framework/gui/Guitmsmediators.h"
#include "framework/gui/Vectorutils.h"

#include "framework/app/IniSettings.h"
#include "framework/utils/Applicationutils.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Captures an action as its caption and the integer tag stored in its data, so whole menus can be
// compared in one expectation.
struct MenuItem {
    std::string caption; // "-" for a separator
    int tag;
    bool operator==(const MenuItem&) const = default;
};

std::vector<MenuItem> Items(const QMenu& menu)
{
    std::vector<MenuItem> items;
    for (const QAction* action : menu.actions())
        items.push_back({action->isSeparator() ? "-" : action->text().toStdString(), action->data().toInt()});
    return items;
}

QAction* ItemCaptioned(const QMenu& menu, const QString& caption)
{
    for (QAction* action : menu.actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// Records which observer callback each help item reached, in call order.
struct HelpObserver : Gui::HelpMenuMediator::Observer {
    std::vector<std::string> calls;
    void OnOnlineServices() override { calls.push_back("online"); }
    void OnAbout() override { calls.push_back("about"); }
    void OnCheckForUpdates() override { calls.push_back("updates"); }
};

// Building the mediator clears the menu first, so the stale item is gone. Items keep fixed tags
// from 1 to 7 whichever options are on, and Online Services, when present, sits between two
// separators.
TEST(HelpMenuMediator, CaptionsTagsAndOrder)
{
    QMenu menu;
    menu.addAction("stale");
    help_menu_options_struct options;
    options.multiplotManual = true;
    Gui::HelpMenuMediator mediator("Quorvy", &menu, nullptr, options);
    const std::vector<MenuItem> mainWindow{{"Manual", 1}, {"Multiplot Manual", 3}, {"Release Notes", 4},
                                           {"-", 0},      {"Check For Updates", 6}, {"About", 7}};
    EXPECT_EQ(Items(menu), mainWindow);

    QMenu full;
    options.crsManual = true;
    options.onlineServices = true;
    Gui::HelpMenuMediator all("Quorvy", &full, nullptr, options);
    const std::vector<MenuItem> everything{{"Manual", 1},        {"CRS Manual", 2}, {"Multiplot Manual", 3},
                                           {"Release Notes", 4}, {"-", 0},          {"Online Services", 5},
                                           {"-", 0},             {"Check For Updates", 6}, {"About", 7}};
    EXPECT_EQ(Items(full), everything);
}

// About, Check For Updates and Online Services go to the observer. Release Notes opens its PDF
// beside the application, while Manual, whose file is absent, shows an error box naming the
// missing path.
TEST(HelpMenuMediator, ItemsReachTheObserverOrOpenDocuments)
{
    QMenu menu;
    HelpObserver observer;
    help_menu_options_struct options;
    options.onlineServices = true;
    Gui::HelpMenuMediator mediator("Quorvy", &menu, &observer, options);
    ItemCaptioned(menu, "About")->trigger();
    ItemCaptioned(menu, "Check For Updates")->trigger();
    ItemCaptioned(menu, "Online Services")->trigger();
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"about", "updates", "online"}));

    const std::string releaseNotes = ApplicationFolder() + "/Quorvy_Release.pdf";
    TestSupport::WriteFileBytes(releaseNotes, "%PDF");
    TestSupport::DialogScript script;
    script.Box(1, "Unable to find file:\n\n" + ApplicationFolder() + "/Manual/Quorvy_Manual.pdf");
    ItemCaptioned(menu, "Release Notes")->trigger();
    ItemCaptioned(menu, "Manual")->trigger();
    std::filesystem::remove(releaseNotes);
    EXPECT_EQ(script.Opened(), std::vector<std::string>{releaseNotes});
    EXPECT_EQ(script.Asked().back().boxKind, 2);
}

// Passes when the triggers return without crashing on a null observer.
TEST(HelpMenuMediator, WithoutAnObserverTheCommandsDoNothing)
{
    QMenu menu;
    Gui::HelpMenuMediator mediator("Quorvy", &menu, nullptr, help_menu_options_struct());
    ItemCaptioned(menu, "About")->trigger();
    ItemCaptioned(menu, "Check For Updates")->trigger();
}

// Offers are recorded. whileOpening lets a test change the mediator from inside the callback, and
// opens decides whether the file counts as opened.
struct RecentObserver : Gui::RecentMenuMediator::Observer {
    bool opens = true;
    std::vector<std::string> offered;
    std::function<void()> whileOpening;
    bool OnRecentFileSelected(const std::string& path) override
    {
        offered.push_back(path);
        if (whileOpening)
            whileOpening();
        return opens;
    }
};

std::vector<std::string> Captions(const QMenu& menu)
{
    std::vector<std::string> captions;
    for (const MenuItem& item : Items(menu))
        captions.push_back(item.caption);
    return captions;
}

// Processes pending deleteLater() requests so the removed menu actions are really freed before the
// test checks or ends.
void DeleteRemovedItems()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The first entry is the current file and is never listed in the menu. Duplicates after their
// first occurrence are dropped and the list is cut to the menu size plus one, so six entries with
// a size of 2 keep "cur", "a" and "b". An item's tag is its index in the full list.
TEST(RecentMenuMediator, DuplicatesGoTheListIsCutAndNeverPadded)
{
    QMenu menu;
    RecentObserver observer;
    Gui::RecentMenuMediator recent(&menu, &observer, 2);
    recent.SetList({"cur", "a", "b", "a", "c", "cur"});
    EXPECT_EQ(recent.GetList(), (std::vector<std::string>{"cur", "a", "b"}));
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(menu.menuAction()->isEnabled());

    recent.SetList({"a", "b", "a", "c"});
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(menu.actions()[1]->data().toInt(), 2);

    // A list with only the current file leaves the menu empty and disabled; SetList never pads it
    // with blanks.
    recent.SetList({"only"});
    EXPECT_EQ(recent.GetList(), std::vector<std::string>{"only"});
    EXPECT_FALSE(menu.menuAction()->isEnabled());
    EXPECT_TRUE(Captions(menu).empty());

    // An empty path is ignored. Each added path becomes the new current entry and so is not listed
    // until another path pushes it down. Ampersands are doubled in captions so Qt does not read
    // them as shortcut markers.
    recent.AddToFront("");
    EXPECT_EQ(recent.GetList(), std::vector<std::string>{"only"});
    recent.AddToFront("/data/R&D.trz");
    EXPECT_EQ(menu.actions()[0]->text(), "only");
    recent.AddToFront("x");
    EXPECT_EQ(menu.actions()[0]->text(), "/data/R&&D.trz");
    DeleteRemovedItems();
}

// Menu item 1 is "p2", because "p0" at the front is not shown. Opening it moves it to the front,
// and the menu then lists everything after it.
TEST(RecentMenuMediator, AClickThatOpensMovesTheFileToTheFront)
{
    QMenu menu;
    RecentObserver observer;
    Gui::RecentMenuMediator recent(&menu, &observer, 10);
    recent.SetList({"p0", "p1", "p2", "p3"});
    // The user clicks the item: its own triggered() is being delivered while the menu is rebuilt.
    menu.popup(QPoint(0, 0));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(menu.actions()[1]).center());
    DeleteRemovedItems();
    EXPECT_EQ(observer.offered, std::vector<std::string>{"p2"});
    EXPECT_EQ(recent.GetList(), (std::vector<std::string>{"p2", "p0", "p1", "p3"}));
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"p0", "p1", "p3"}));

    // An observer that reports failure leaves the list as it was.
    observer.opens = false;
    menu.actions()[0]->trigger();
    DeleteRemovedItems();
    EXPECT_EQ(recent.GetList(), (std::vector<std::string>{"p2", "p0", "p1", "p3"}));
}

// The observer adds "opened.trz" during the callback; the clicked "p2" is still moved in front of
// that newer list afterwards.
TEST(RecentMenuMediator, AnObserverThatReplacesTheListWhileOpening)
{
    QMenu menu;
    RecentObserver observer;
    Gui::RecentMenuMediator recent(&menu, &observer, 10);
    recent.SetList({"p0", "p1", "p2"});
    observer.whileOpening = [&] { recent.AddToFront("opened.trz"); };
    menu.actions()[1]->trigger(); // p2
    DeleteRemovedItems();
    EXPECT_EQ(recent.GetList(), (std::vector<std::string>{"p2", "opened.trz", "p0", "p1"}));
}

// Neither a triggered item nor a direct ItemClick with an out-of-range tag changes the list when
// there is no observer.
TEST(RecentMenuMediator, WithoutAnObserverAClickDoesNothing)
{
    QMenu menu;
    Gui::RecentMenuMediator recent(&menu, nullptr, 10);
    recent.SetList({"p0", "p1"});
    menu.actions()[0]->trigger();
    recent.ItemClick(7);
    EXPECT_EQ(recent.GetList(), (std::vector<std::string>{"p0", "p1"}));
    DeleteRemovedItems();
}

// The list is written to the ini file by SetList itself, without any separate save call.
TEST(RecentMenuMediator, PersistenceWritesTheListAtEveryRebuild)
{
    TestSupport::TempDir dir;
    QMenu menu;
    Gui::RecentMenuMediator recent(&menu, nullptr, 10);
    recent.SetPersistence(dir.File("recent.ini"), "APPLICATION", "RecentProjects");
    recent.SetList({"p0", "p1"});
    App::IniSettings ini(dir.File("recent.ini"), true, 0);
    EXPECT_EQ(ini.ReadStringList("APPLICATION", "RecentProjects"), (std::vector<std::string>{"p0", "p1"}));
    DeleteRemovedItems();
}

// Unlike SetList, Resize pads a short list with empty strings to the requested length.
TEST(RecentMenuMediator, ResizeCutsOrPads)
{
    std::vector<std::string> list{"a", "b", "c"};
    Gui::RecentMenuMediator::Resize(list, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    Gui::RecentMenuMediator::Resize(list, 3);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", ""}));
}

TEST(HintWindowMediator, HintRectangles)
{
    const QSize screen(800, 600);
    // The hint is 5 pixels wider than asked and ends 5 pixels left of and 10 above the point: 500
    // - 105 - 5 gives x 390, and 400 - 30 - 10 gives y 360. Near an edge it is moved back onto the
    // screen without changing size, and a hint wider than the screen is narrowed to 795 on an
    // 800-pixel screen.
    EXPECT_EQ(Gui::HintRect(QPoint(500, 400), 100, 30, screen), QRect(390, 360, 105, 30));
    // Near the top-left corner the hint keeps its size.
    EXPECT_EQ(Gui::HintRect(QPoint(5, 5), 100, 20, screen), QRect(0, 0, 105, 20));
    EXPECT_EQ(Gui::HintRect(QPoint(700, 5), 100, 20, screen), QRect(590, 0, 105, 20));
    EXPECT_EQ(Gui::HintRect(QPoint(900, 700), 2000, 20, screen).width(), 795);
}

TEST(HintWindowMediator, ShowsTheLinesAndHides)
{
    QWidget owner;
    Gui::HintWindowMediator hint(&owner);
    // Each line ends with a newline, and the height is one font line per line plus 2 pixels. The
    // bottom edge lands 10 pixels above the given point.
    hint.ShowLines(QPoint(400, 300), {"Trace: 12", "Time: 1.250"});
    EXPECT_TRUE(hint.Visible());
    EXPECT_TRUE(hint.Window()->isVisible());
    EXPECT_EQ(hint.Window()->text(), "Trace: 12\nTime: 1.250\n");
    const QFontMetrics metrics(hint.Window()->font());
    EXPECT_EQ(hint.Window()->height(), 2 * metrics.height() + 2);
    EXPECT_EQ(hint.Window()->geometry().bottom() + 1, 290);

    hint.ShowText(QPoint(5, 5), "x");
    EXPECT_EQ(hint.Window()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_GT(hint.Window()->height(), 2);
    hint.Hide();
    EXPECT_FALSE(hint.Visible());
    EXPECT_FALSE(hint.Window()->isVisible());
}

TEST(ProgressBarMediator, PercentStepsAndTheResetAfterFinish)
{
    QProgressBar bar;
    Gui::ProgressBarMediator progress(&bar);
    EXPECT_EQ(bar.maximum(), 100);
    // SetValue reports whether the bar's value changed, so repeating 37, or giving 0 right after
    // Start(), returns false.
    EXPECT_TRUE(progress.SetValue(37));
    EXPECT_FALSE(progress.SetValue(37));
    EXPECT_EQ(bar.value(), 37);
    progress.Start();
    EXPECT_EQ(bar.value(), 0);
    EXPECT_FALSE(progress.SetValue(0));

    // Finish fills the bar and starts a 2500 ms single-shot timer that resets it to 0. The test
    // restarts the timer at 1 ms to avoid waiting the full delay.
    progress.Finish();
    EXPECT_EQ(bar.value(), 100);
    EXPECT_TRUE(progress.ResetTimer().isActive());
    EXPECT_EQ(progress.ResetTimer().interval(), 2500);
    progress.ResetTimer().start(1);
    QTest::qWait(50);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_FALSE(progress.ResetTimer().isActive());
}

TEST(SingleColumnComboMediator, TagsAndIndexes)
{
    QComboBox combo;
    Gui::SingleColumnComboMediator mediator(&combo);
    // Items are added between BeginUpdate and EndUpdate, each with a tag that need not match its
    // index.
    mediator.BeginUpdate();
    mediator.AddItem("Always", 0);
    mediator.AddItem("Daily", 1);
    mediator.AddItem("Monthly", 3);
    mediator.EndUpdate();
    EXPECT_EQ(mediator.Count(), 3);

    mediator.SelectByTag(3, 0);
    EXPECT_EQ(mediator.ItemIndex(), 2);
    EXPECT_EQ(mediator.SelectedTag(), 3);
    // When the tag is not found, the default index 7 is used; being out of range, it falls back to
    // the first item.
    mediator.SelectByTag(9, 7); // no such tag, default out of range
    EXPECT_EQ(mediator.ItemIndex(), 0);
    // -1 clears the selection and its tag reads -1, while any other negative index selects the
    // first item.
    mediator.SetItemIndex(-1);
    EXPECT_EQ(mediator.ItemIndex(), -1);
    EXPECT_EQ(mediator.SelectedTag(), -1);
    mediator.SetItemIndex(-5);
    EXPECT_EQ(mediator.ItemIndex(), 0);
}

TEST(Vectorutils, NumbersAndTextsFromControls)
{
    QLineEdit edit("  1.5 ");
    EXPECT_EQ(ControlTextTrimmed(&edit), "1.5");
    // Only a dot is accepted as the decimal separator, and text with trailing characters is
    // rejected, so both calls return their defaults.
    EXPECT_EQ(ControlTextToFloat(&edit, -1), 1.5);
    edit.setText("1,5");
    EXPECT_EQ(ControlTextToFloat(&edit, -1), -1);
    edit.setText(" 42 ");
    EXPECT_EQ(ControlTextToInt(&edit, -1), 42);
    edit.setText("12abc");
    EXPECT_EQ(ControlTextToInt(&edit, -1), -1);

    QComboBox combo;
    // Each call replaces the control's items and returns how many it added. The combo's number is
    // read from its current item's text.
    EXPECT_EQ(StringsFromVector({"10", "20"}, &combo), 2);
    combo.setCurrentIndex(1);
    EXPECT_EQ(ControlTextToInt(&combo, 0), 20);
    QListWidget list;
    EXPECT_EQ(StringsFromVector({"a", "b", "c"}, &list), 3);
    EXPECT_EQ(StringsFromVector({}, &list), 0);

    QCheckBox box;
    EXPECT_FALSE(IsChecked(&box));
    box.setChecked(true);
    EXPECT_TRUE(IsChecked(&box));
    // A list widget has no single text, so the trimmed text is empty.
    EXPECT_EQ(ControlTextTrimmed(&list), "");
}

} // namespace
