/*
 * Checks three effects of the running application. An exception thrown by an event handler reaches
 * the installed exception handler instead of leaving sendEvent. Every window and the about box
 * show the program's icon. C number formatting writes a point.
 */
#include "workbench/TApplication.h"

#include "framework/gui/About.h"
#include "framework/gui/Messageboxes.h"
#include "tests/support/gui/DialogScript.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Thrower : public QObject {
public:
    bool throwStd = true;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (throwStd)
            throw std::runtime_error("broken handler");
        throw 42;
    }
};

TEST(TApplication, ExceptionFromHandlerIsShownNotPropagated)
{
    std::string shown = "not called";
    TApplication::SetExceptionHandler([&](const std::string& m) { shown = m; });

    Thrower target;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(shown, "broken handler");

    target.throwStd = false;
    shown = "not called";
    // A thrown int carries no message, so the handler receives an empty string.
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(shown, "");
    // Sets the handler back so no later exception writes through this lambda into `shown`, which
    // is gone once the test returns.
    TApplication::SetExceptionHandler(Gui::ShowExceptionBox);
}

TEST(TApplication, EveryWindowAndTheAboutBoxShowTheProgramsIcon)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
    QWidget window;
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
    Gui::TAboutBox about(nullptr, "About", App::AboutInfo{"Trazel", 0});
    EXPECT_EQ(about.ApplicationIcon->pixmap().toImage(), icon.pixmap(33, 33).toImage());
}

TEST(TApplication, NumbersUseThePointAfterStart)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
}

} // namespace
