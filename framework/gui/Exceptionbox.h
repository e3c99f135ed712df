// The application's standard box for an exception that ended a user action.
#pragma once

#include <string>

namespace Gui {

// Shows message (plain text) in a modal error box titled with the application's name.
void ShowExceptionBox(const std::string& message);

} // namespace Gui
