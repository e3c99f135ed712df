// The widgets' application that benchmarks of window code need.
#pragma once

class QApplication;

namespace Bench {

// The application object, made offscreen (unless a platform is chosen) on first use; null when
// another kind of application object is there already.
QApplication* WidgetApplication();

} // namespace Bench
