/*
 * Makes one offscreen widgets application on first call and returns it, so window code can be
 * benchmarked without a display.
 */
#include "bench/BenchApplication.h"

#include <QApplication>

#include <cstdlib>

namespace Bench {

QApplication* WidgetApplication()
{
    if (!QCoreApplication::instance()) {
        // The last argument, 0, keeps a platform already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "trazel_bench";
        static char* argv[] = {name, nullptr};
        // Static, so the application outlives this call and is built only once.
        static QApplication application(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace Bench
