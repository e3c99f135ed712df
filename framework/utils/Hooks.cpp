/*
 * Keeps one replaceable function per GUI service, each in a function-local static so it exists on
 * first use whatever the static initialization order. Setters replace a hook by moving the new
 * function in. Each caller falls back when no hook is set: ProcessMessages does nothing,
 * ShowMessageBox prints to stderr and answers 1, and ShellOpen returns 0. ShowInformation,
 * ShowWarning and ShowError fix the kind at 0, 1 and 2.
 */
#include "framework/utils/Hooks.h"

#include <cstdio>

namespace Utils {
namespace {

ProcessMessagesFunction& ProcessMessagesHook()
{
    static ProcessMessagesFunction hook;
    return hook;
}

MessageBoxFunction& MessageBoxHook()
{
    static MessageBoxFunction hook;
    return hook;
}

ShellOpenFunction& ShellOpenHook()
{
    static ShellOpenFunction hook;
    return hook;
}

} // namespace

void SetProcessMessagesHook(ProcessMessagesFunction hook)
{
    ProcessMessagesHook() = std::move(hook);
}

void ProcessMessages()
{
    // The hook is tested first, because calling an empty std::function throws bad_function_call.
    if (ProcessMessagesHook())
        ProcessMessagesHook()();
}

void SetMessageBoxHook(MessageBoxFunction hook)
{
    MessageBoxHook() = std::move(hook);
}

void SetShellOpenHook(ShellOpenFunction hook)
{
    ShellOpenHook() = std::move(hook);
}

} // namespace Utils

int ShowMessageBox(const std::string& text, int kind, int buttons)
{
    if (Utils::MessageBoxHook())
        return Utils::MessageBoxHook()(text, kind, buttons);
    // Without a hook the kind and buttons are ignored, and 1 (OK) is returned whatever buttons
    // were asked for.
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

int ShowInformation(const std::string& text, int buttons)
{
    return ShowMessageBox(text, 0, buttons);
}

int ShowWarning(const std::string& text, int buttons)
{
    return ShowMessageBox(text, 1, buttons);
}

int ShowError(const std::string& text, int buttons)
{
    return ShowMessageBox(text, 2, buttons);
}

int ShellOpen(const std::string& file, const std::string& parameters)
{
    return Utils::ShellOpenHook() ? Utils::ShellOpenHook()(file, parameters) : 0;
}

void OpenDocument(const std::string& file)
{
    // ShellOpen's result is dropped, so a failure to open the document goes unreported here.
    ShellOpen(file, "");
}
