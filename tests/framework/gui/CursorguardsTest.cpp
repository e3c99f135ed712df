/*
 * Checks that the busy-cursor guards set an application override cursor for their scope, that
 * nested guards unwind in reverse order, and that leaving a scope by an exception still removes
 * the override.
 */
#include "framework/gui/Cursorguards.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Treats an empty override-cursor stack as the ordinary arrow, so callers can compare a shape even
// when no guard is alive.
Qt::CursorShape CurrentShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST(Cursorguards, NestedGuardsRestoreInTurn)
{
    {
        TWaitCursor wait;
        EXPECT_EQ(CurrentShape(), Qt::WaitCursor);
        {
            TAppStartCursor appStart;
            EXPECT_EQ(CurrentShape(), Qt::BusyCursor);
        }
        EXPECT_EQ(CurrentShape(), Qt::WaitCursor);
    }
    // Null, not just an arrow shape, proves every override pushed by the two guards was popped.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Cursorguards, AnExceptionStillRestoresTheCursor)
{
    try {
        TWaitCursor wait;
        throw std::runtime_error("read failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
