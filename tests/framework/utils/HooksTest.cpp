/*
 * Checks that message boxes pass through the installed hook, warnings as kind 1 and errors as kind
 * 2, returning its answer. Without a hook ShowError answers 1 and the hook is not called.
 * ProcessMessages does nothing and ShellOpen returns 0 until hooks are set; a set process-messages
 * hook runs once per call.
 */
#include "framework/utils/Hooks.h"

#include <gtest/gtest.h>

namespace {

TEST(Hooks, MessageBoxesGoThroughTheHookWithTheirKind)
{
    std::vector<std::pair<std::string, int>> asked;
    Utils::SetMessageBoxHook([&](const std::string& text, int kind, int buttons) {
        asked.emplace_back(text, kind);
        return buttons == 4 ? 6 : 1;
    });
    EXPECT_EQ(ShowInformation("i", 0), 1);
    EXPECT_EQ(ShowWarning("w", 4), 6);
    EXPECT_EQ(ShowError("e", 1), 1);
    Utils::SetMessageBoxHook(nullptr);
    EXPECT_EQ(ShowError("to stderr", 3), 1);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1], (std::pair<std::string, int>{"w", 1}));
    EXPECT_EQ(asked[2].second, 2);
}

TEST(Hooks, ProcessMessagesAndShellOpenWithoutHooksDoNothing)
{
    Utils::ProcessMessages();
    EXPECT_EQ(ShellOpen("x.pdf", ""), 0);
    int calls = 0;
    Utils::SetProcessMessagesHook([&] { ++calls; });
    Utils::ProcessMessages();
    Utils::SetProcessMessagesHook(nullptr);
    EXPECT_EQ(calls, 1);
}

} // namespace
