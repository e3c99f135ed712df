// A small tool window with a progress bar of 1000 steps and a short text over the bar's middle,
// shown for the length of one long operation. It has no buttons; it goes when its ShowProgress
// scope ends, and the window manager cannot close it before.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;

class TProgress : public QWidget {
    Q_OBJECT
public:
    explicit TProgress(QWidget* owner);

    QProgressBar* ProgressBar;
    QLabel* Label;

protected:
    void closeEvent(QCloseEvent* event) override;
};

class ShowProgress {
public:
    struct Controls {
        QLabel* label = nullptr;
        QProgressBar* progressBar = nullptr;
    };

    // Shows a progress window captioned with caption (8-bit text) and hands out its label and bar,
    // valid until this object goes.
    ShowProgress(const std::string& caption, Controls& controls, QWidget* owner);
    ~ShowProgress();
    ShowProgress(const ShowProgress&) = delete;
    ShowProgress& operator=(const ShowProgress&) = delete;

    // Repaints the window at once and brings it to the front (after the label changed).
    void Refresh();

private:
    QPointer<TProgress> window_; // gone early only when its owner went first
};
