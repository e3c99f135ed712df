// What the engine needs from the GUI, installed at start-up as replaceable functions: processing
// pending window events, message boxes and opening documents. Tests install fakes.
#pragma once

#include <functional>
#include <string>

namespace Utils {

// Processes pending window events (busy waits and long loops). Without a hook: nothing.
using ProcessMessagesFunction = std::function<void()>;
void SetProcessMessagesHook(ProcessMessagesFunction hook);
void ProcessMessages();

// Shows a modal box: kind 0 information, 1 warning, 2 error; buttons 0 OK, 1 OK/Cancel,
// 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel; returns 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No.
// Without a hook the text goes to stderr and the answer is 1.
using MessageBoxFunction = std::function<int(const std::string& text, int kind, int buttons)>;
void SetMessageBoxHook(MessageBoxFunction hook);

// Opens a document, web address or "mailto:" address with the desktop's handler; a result above
// 32 means success. Without a hook: 0.
using ShellOpenFunction = std::function<int(const std::string& file, const std::string& parameters)>;
void SetShellOpenHook(ShellOpenFunction hook);

} // namespace Utils

int ShowMessageBox(const std::string& text, int kind, int buttons);
int ShowInformation(const std::string& text, int buttons);
int ShowWarning(const std::string& text, int buttons);
int ShowError(const std::string& text, int buttons);

int ShellOpen(const std::string& file, const std::string& parameters);
void OpenDocument(const std::string& file);
