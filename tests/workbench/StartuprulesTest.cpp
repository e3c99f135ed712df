/*
 * Checks two choices made before the main window opens: how a stored window placement is fitted to
 * the screen, and which project opens first. The project choice depends on the command-line
 * arguments, the last project's name, an existence test and whether any project is present. Both
 * are called with plain values, so each case is one call compared field by field with its expected
 * result.
 */
#include "workbench/Startuprules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A maximised, hidden placement: state and visibility pass through the clamp.
win_parms_struct Placement(int top, int left, int height, int width)
{
    return win_parms_struct{top, left, height, width, 2, false};
}

// On a 1920 x 1080 screen the cases fix the ranges top 0..360, left 0..640, height 216..1080 and
// width 384..1920. Each value is moved to the nearer bound, so an all-zero placement becomes 216 x
// 384 at the top left.
TEST(Startuprules, PlacementIsClampedToTheScreen)
{
    struct Case {
        win_parms_struct stored;
        win_parms_struct clamped;
    } cases[] = {
        {Placement(0, 0, 0, 0), Placement(0, 0, 216, 384)},
        {Placement(5000, 100, 700, 1200), Placement(360, 100, 700, 1200)},
        {Placement(10, 10, 800, 50000), Placement(10, 10, 800, 1920)},
        {Placement(-40, -5, 5000, 100), Placement(0, 0, 1080, 384)},
        {Placement(360, 640, 1080, 1920), Placement(360, 640, 1080, 1920)},
        {Placement(361, 641, 215, 383), Placement(360, 640, 216, 384)},
    };
    for (const Case& c : cases) {
        const win_parms_struct got = ClampMainWindowPlacement(c.stored, 1920, 1080);
        EXPECT_EQ(got.top, c.clamped.top);
        EXPECT_EQ(got.left, c.clamped.left);
        EXPECT_EQ(got.height, c.clamped.height);
        EXPECT_EQ(got.width, c.clamped.width);
        EXPECT_EQ(got.state, 2);
        EXPECT_FALSE(got.visible);
    }
}

// Only the first argument counts, and only if it exists and is a plain name. Otherwise the last
// project loads if it exists, the open dialog comes if any project is present, and a new project
// comes if not. A name with a path part warns and is dropped, and the last name's warning precedes
// the argument's.
TEST(Startuprules, FirstProjectChoice)
{
    const std::set<std::string> existing = {"Last", "Named"};
    const auto exists = [&](const std::string& name) { return existing.count(name) > 0; };
    struct Case {
        std::vector<std::string> arguments;
        std::string last;
        bool anyProject;
        StartupAction action;
        std::string name;
        std::vector<std::string> warnings;
    } cases[] = {
        {{}, "Last", true, StartupAction::LoadProject, "Last", {}},
        {{"Named"}, "Last", true, StartupAction::LoadProject, "Named", {}},
        {{"Named", "more"}, "", true, StartupAction::LoadProject, "Named", {}},
        {{"Gone"}, "Last", true, StartupAction::LoadProject, "Last",
         {"Unable to find project file:\n\n    Gone"}},
        {{}, "Deleted", true, StartupAction::OpenDialog, "Deleted", {}},
        {{}, "", true, StartupAction::OpenDialog, "", {}},
        {{}, "", false, StartupAction::NewProject, "", {}},
        {{"Gone"}, "", false, StartupAction::NewProject, "", {"Unable to find project file:\n\n    Gone"}},
        {{"../Last"}, "Last", true, StartupAction::LoadProject, "Last", {"Invalid project name:\n\n    ../Last"}},
        {{".."}, "a/b", true, StartupAction::OpenDialog, "",
         {"Invalid project name:\n\n    a/b", "Invalid project name:\n\n    .."}},
    };
    for (const Case& c : cases) {
        const startup_choice_struct choice = ChooseStartupProject(c.arguments, c.last, exists, c.anyProject);
        EXPECT_EQ(choice.action, c.action) << c.last;
        EXPECT_EQ(choice.projectName, c.name) << c.last;
        EXPECT_EQ(choice.warnings, c.warnings) << c.last;
    }
}

} // namespace
