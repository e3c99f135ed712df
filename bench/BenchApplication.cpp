#include "bench/BenchApplication.h"

#include <QApplication>

#include <cstdlib>

namespace Bench {

QApplication* WidgetApplication()
{
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "trazel_bench";
        static char* argv[] = {name, nullptr};
        // Never destroyed: at the program's end Qt's own statics, such as the input devices that
        // the first shown window registers, may already be gone.
        static QApplication* application = new QApplication(argc, argv);
        (void)application;
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace Bench
