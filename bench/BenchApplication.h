// The widgets' application that benchmarks of windows and pictures need.
#pragma once

class QApplication;

namespace Bench {

// Made on first use, offscreen unless a platform is chosen; null when another kind of application
// object is there already.
QApplication* WidgetsApplication();

} // namespace Bench
