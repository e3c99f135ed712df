/*
 * Builds the progress tool window and ties its life to a ShowProgress scope. The TProgress
 * constructor lays out a fixed-size window with a bar ranging from 0 to 1000 and a transparent
 * label on the bar. It centres the window on the owner's screen or the work area and shows it, and
 * closeEvent refuses every close. ShowProgress hands the bar and label to the caller and deletes
 * the window when it goes.
 */
#include "framework/gui/ProgressForm.h"
#include "framework/gui/Winparms.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>

TProgress::TProgress(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ProgressBar(new QProgressBar(this)), Label(new QLabel(ProgressBar))
{
    setObjectName("Progress");
    ProgressBar->setObjectName("ProgressBar");
    Label->setObjectName("Label");
    setFixedSize(539, 48);
    ProgressBar->setGeometry(26, 16, 486, 16);
    ProgressBar->setRange(0, 1000);
    ProgressBar->setTextVisible(false);

    // Centred on the bar by its first text, 13 blanks, then fixed: later texts start at that edge.
    Label->setText(QString(13, ' '));
    Label->setAutoFillBackground(false);
    Label->setAttribute(Qt::WA_TranslucentBackground);
    const int labelWidth = Label->fontMetrics().horizontalAdvance(Label->text());
    // A 486-pixel bar and a label 52 pixels wide put the label's left edge at 243 - 26 = 217. Its
    // width is at least that of "00:00", so a time fits.
    Label->setGeometry(ProgressBar->width() / 2 - labelWidth / 2, 0,
                       std::max(labelWidth, Label->fontMetrics().horizontalAdvance("00:00")),
                       ProgressBar->height());

    QRect frame = geometry();
    const QScreen* screen = owner ? owner->screen() : nullptr;
    frame.moveCenter(screen ? screen->availableGeometry().center() : Gui::WorkArea().center());
    move(frame.topLeft());
    show();
}

void TProgress::closeEvent(QCloseEvent* event)
{
    // Its owner holds the label and bar until the operation ends.
    event->ignore();
}

ShowProgress::ShowProgress(const std::string& caption, Controls& controls, QWidget* owner)
    : window_(new TProgress(owner))
{
    window_->setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    controls.label = window_->Label;
    controls.progressBar = window_->ProgressBar;
}

ShowProgress::~ShowProgress()
{
    // window_ is null here when the owner already deleted the window, and deleting null does
    // nothing.
    delete window_.data();
}

void ShowProgress::Refresh()
{
    if (!window_)
        return;
    window_->repaint();
    window_->raise();
}
