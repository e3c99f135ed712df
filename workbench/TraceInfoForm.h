// The trace attribute window: a small stay-on-top window whose grid lists the attributes of the
// trace and sample under the mouse on the plot, titles in the first column and values in the
// second. The plot toolbar's "Attributes" button shows and hides it.
#pragma once

#include <QWidget>

class QAbstractButton;
namespace Gui {
class StringGrid;
}

class TTraceInfo : public QWidget {
    Q_OBJECT
public:
    explicit TTraceInfo(QWidget* owner);

    Gui::StringGrid* Grid;
    // The main window's button that shows the window; released when the window is closed.
    QAbstractButton* TraceInfoBtn = nullptr;

protected:
    // FormClose.
    void closeEvent(QCloseEvent* event) override;
};
