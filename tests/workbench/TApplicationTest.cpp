#include "workbench/TApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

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
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(shown, "");
}

TEST(TApplication, NumbersUseThePointAfterStart)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
}

} // namespace
