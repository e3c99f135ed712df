/*
 * Provides helpers that sit between a window and one of its controls. HelpMenuMediator fills a
 * Help menu with tagged actions when it is constructed, and turns each click into either opening a
 * PDF from the program folder or a call on its observer. RecentMenuMediator keeps a path list
 * whose entry 0 is not shown. Every change to that list goes through Rebuild, which removes
 * duplicates, trims the list, refills the menu and, once SetPersistence has been called, writes
 * the list out. HintWindowMediator sizes a tool-tip label to its lines and places it with
 * HintRect, and ProgressBarMediator shows percentages and sets the bar back to 0 with a
 * single-shot timer after Finish.
 */
#include "framework/gui/Guimediators.h"

#include "framework/app/IniSettings.h"
#include "framework/utils/Applicationutils.h"
#include "framework/utils/Hooks.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <filesystem>

void OpenProgramDocument(const std::string& relativePath)
{
    // The path is joined with "/", so relativePath may contain subfolders such as "Manual/x.pdf".
    // The error_code form of is_regular_file reports a filesystem failure as false instead of
    // throwing, and that case leads to the error message.
    const std::string path = ApplicationFolder() + "/" + relativePath;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        OpenDocument(path);
    else
        ShowError("Unable to find file:\n\n" + path, 0);
}

namespace Gui {
namespace {

// Removes the menu's items; they are deleted once control is back in the event loop, so that an
// item whose click is being delivered outlives its own handler.
void ClearMenuLater(QMenu* menu)
{
    // menu->actions() returns its list by value, so removing actions inside the loop does not
    // disturb the iteration.
    for (QAction* action : menu->actions()) {
        menu->removeAction(action);
        action->deleteLater();
    }
}

QString MenuCaption(const std::string& text)
{
    // A single "&" in a menu text marks a mnemonic. Doubling it shows the character as written, so
    // a path like "a&b.txt" appears unchanged.
    return QString::fromStdString(text).replace("&", "&&");
}

} // namespace

HelpMenuMediator::HelpMenuMediator(const std::string& productCode, QMenu* helpMenu, Observer* observer,
                                   const help_menu_options_struct& options)
    : productCode_(productCode), menu_(helpMenu), observer_(observer)
{
    // Any items already in the menu are removed before the new ones are added, and their deletion
    // is deferred.
    ClearMenuLater(menu_);
    if (options.manual)
        AddItem("Manual", 1);
    if (options.crsManual)
        AddItem("CRS Manual", 2);
    if (options.multiplotManual)
        AddItem("Multiplot Manual", 3);
    AddItem("Release Notes", 4);
    if (options.onlineServices) {
        AddItem("-", 0);
        AddItem("Online Services", 5);
    }
    AddItem("-", 0);
    AddItem("Check For Updates", 6);
    AddItem("About", 7);
}

void HelpMenuMediator::AddItem(const char* caption, int tag)
{
    // A caption of "-" adds a separator instead of a text item, and separators are always passed
    // tag 0.
    QAction* action = std::string(caption) == "-" ? menu_->addSeparator() : menu_->addAction(caption);
    action->setData(tag);
    // Tag 0 gets no handler, so a separator never reaches ItemClick.
    if (tag != 0)
        connect(action, &QAction::triggered, this, [this, tag] { ItemClick(tag); });
}

void HelpMenuMediator::ItemClick(int tag)
{
    // Tags 1 to 4 open PDFs relative to the program folder, named from productCode_ where used.
    // For example, product code "X" with tag 1 opens "<program folder>/Manual/X_Manual.pdf". Tags
    // 5 to 7 go to the observer and do nothing when it is null, and unknown tags are ignored.
    switch (tag) {
    case 1:
        OpenProgramDocument("Manual/" + productCode_ + "_Manual.pdf");
        break;
    case 2:
        OpenProgramDocument("Manual/CRS_Manual.pdf");
        break;
    case 3:
        OpenProgramDocument("Manual/MultiPlot_Manual.pdf");
        break;
    case 4:
        OpenProgramDocument(productCode_ + "_Release.pdf");
        break;
    case 5:
        if (observer_)
            observer_->OnOnlineServices();
        break;
    case 6:
        if (observer_)
            observer_->OnCheckForUpdates();
        break;
    case 7:
        if (observer_)
            observer_->OnAbout();
        break;
    default:
        break;
    }
}

RecentMenuMediator::RecentMenuMediator(QMenu* submenu, Observer* observer, int maxCount)
    : menu_(submenu), observer_(observer), maxCount_(maxCount)
{
}

void RecentMenuMediator::SetList(const std::vector<std::string>& list)
{
    // Replacing the list goes through Rebuild, so duplicates and entries beyond maxCount_ + 1 are
    // dropped at once and the menu is refilled.
    list_ = list;
    Rebuild();
}

void RecentMenuMediator::AddToFront(const std::string& path)
{
    if (path.empty())
        return;
    // The path is inserted even when it is already present. RemoveDuplicates in Rebuild then drops
    // the later copy, which in effect moves an existing path to the front.
    list_.insert(list_.begin(), path);
    Rebuild();
}

void RecentMenuMediator::ItemClick(int index)
{
    // Out-of-range indexes and a missing observer do nothing. Index 0 passes this check, but
    // Rebuild never creates an action for it.
    if (index < 0 || index >= static_cast<int>(list_.size()) || !observer_)
        return;
    // A copy: the observer may replace the list while it opens the file.
    const std::string path = list_[index];
    // Only a successful open moves the path to the front, and only when it is not already entry 0,
    // for instance because the observer put it there through AddToFront or SetList.
    if (observer_->OnRecentFileSelected(path) && (list_.empty() || list_.front() != path))
        AddToFront(path);
}

void RecentMenuMediator::SetPersistence(const std::string& iniPath, const std::string& section,
                                        const std::string& key)
{
    // There is no way to turn persistence off again once set. The next Rebuild is the first one
    // that writes.
    persist_ = true;
    iniPath_ = iniPath;
    section_ = section;
    key_ = key;
}

void RecentMenuMediator::Save() const
{
    // The whole list, including entry 0, is written as a string list under section_ and key_.
    App::IniSettings ini(iniPath_, false, 0);
    ini.WriteStringList(section_, key_, list_);
}

void RecentMenuMediator::RemoveDuplicates(std::vector<std::string>& list)
{
    // The first occurrence wins and the order is kept; for example, {a, b, a, c} becomes {a, b,
    // c}.
    std::vector<std::string> kept;
    for (const std::string& path : list)
        if (std::find(kept.begin(), kept.end(), path) == kept.end())
            kept.push_back(path);
    list = std::move(kept);
}

void RecentMenuMediator::Resize(std::vector<std::string>& list, std::size_t count)
{
    list.resize(count);
}

void RecentMenuMediator::Rebuild()
{
    RemoveDuplicates(list_);
    // Entry 0 is not shown, so the list holds at most maxCount_ + 1 entries, and a negative
    // maxCount_ counts as 0, leaving only entry 0. For example, maxCount_ 4 keeps 5 entries and
    // shows 4 in the menu.
    const auto limit = static_cast<std::size_t>(std::max(0, maxCount_) + 1);
    if (list_.size() > limit)
        Resize(list_, limit); // cut only: the list is never padded
    ClearMenuLater(menu_);
    // The submenu is disabled when the list holds only entry 0 or nothing, since then no item
    // would be shown.
    const bool entries = list_.size() > 1;
    menu_->menuAction()->setEnabled(entries);
    // Menu items start at entry 1. Each action carries its list index both as item data and in the
    // click lambda.
    for (std::size_t i = 1; i < list_.size(); ++i) {
        QAction* action = menu_->addAction(MenuCaption(list_[i]));
        const int index = static_cast<int>(i);
        action->setData(index);
        connect(action, &QAction::triggered, this, [this, index] { ItemClick(index); });
    }
    // Every rebuild writes, so each SetList or AddToFront updates the settings file once
    // persistence is on.
    if (persist_)
        Save();
}

QRect HintRect(QPoint p, int width, int height, QSize screen)
{
    // Each size is first capped to the screen size less 10 pixels. The rectangle then ends 5
    // pixels left of and 10 above the point. For example, p = (300, 200) with a 100 x 40 read-out
    // gives left 190, top 150, right 295 and bottom 190, a 105 x 40 rectangle.
    width = std::min(width, screen.width() - 10);
    height = std::min(height, screen.height() - 10);
    int left = p.x() - width - 10;
    int top = p.y() - height - 10;
    int right = p.x() - 5;
    int bottom = p.y() - 10;
    // Near the left edge the rectangle moves to x 0 and keeps width + 5. Near the top it moves to
    // y 0 and keeps its height.
    if (left < 0) {
        left = 0;
        right = width + 5;
    }
    if (top < 0) {
        top = 0;
        bottom = height;
    }
    return QRect(left, top, right - left, bottom - top);
}

// The label is a top-level tool-tip window owned by owner, so Qt deletes it along with the owner.
// The QPointer then becomes null, which ShowLines and Hide test.
HintWindowMediator::HintWindowMediator(QWidget* owner) : window_(new QLabel(owner, Qt::ToolTip))
{
    // Plain text keeps a line that looks like markup from being interpreted.
    window_->setTextFormat(Qt::PlainText);
    window_->setAutoFillBackground(true);
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    window_->setPalette(palette);
    window_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

HintWindowMediator::~HintWindowMediator()
{
    // data() is null when the owner has already deleted the label, and deleting a null pointer
    // does nothing.
    delete window_.data();
}

void HintWindowMediator::ShowText(QPoint p, const std::string& text)
{
    ShowLines(p, {text});
}

void HintWindowMediator::ShowLines(QPoint p, const std::vector<std::string>& lines)
{
    // lines_ is stored before the window check, so Lines() returns the last request even when the
    // label is gone. In that case visible_ is left as it was.
    lines_ = lines;
    if (!window_)
        return;
    const QFontMetrics metrics(window_->font());
    QString text;
    int width = 0;
    // The width is that of the widest line, and every line, including the last, gets a trailing
    // newline.
    for (const std::string& line : lines) {
        const QString shown = QString::fromStdString(line);
        width = std::max(width, metrics.horizontalAdvance(shown));
        text += shown + "\n";
    }
    // The height is one font line per line plus 2 pixels; for example, 3 lines at 15 pixels give
    // 47.
    const int height = static_cast<int>(lines.size()) * metrics.height() + 2;
    // Placement always uses the primary screen's size, whichever screen p lies on.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    window_->setText(text);
    window_->setGeometry(HintRect(p, width, height, screen));
    window_->show();
    visible_ = true;
}

void HintWindowMediator::Hide()
{
    if (window_)
        window_->hide();
    visible_ = false;
}

ProgressBarMediator::ProgressBarMediator(QProgressBar* bar) : bar_(bar)
{
    // maximum_ is 100, so the bar's range is 0 to 100 and its value is a percentage.
    bar_->setRange(0, maximum_);
    bar_->setValue(0);
    // The timer fires once: after Finish, the full bar stays visible for 2.5 seconds before
    // ResetTimerFired clears it.
    resetTimer_.setInterval(2500);
    resetTimer_.setSingleShot(true);
    connect(&resetTimer_, &QTimer::timeout, this, &ProgressBarMediator::ResetTimerFired);
}

void ProgressBarMediator::Start()
{
    SetValue(0);
}

bool ProgressBarMediator::SetValue(int value)
{
    // This is an integer percentage of maximum_; with maximum_ at 100, value 57 gives 57. When the
    // bar already shows that percentage, nothing is set and false is returned.
    const int percent = value * 100 / maximum_;
    if (percent == bar_->value())
        return false;
    bar_->setValue(percent);
    return true;
}

void ProgressBarMediator::Finish()
{
    bar_->setValue(maximum_);
    // repaint draws at once instead of waiting for the event loop, so the full bar appears even
    // while the caller keeps the loop busy.
    bar_->repaint();
    StartResetTimer();
}

void ProgressBarMediator::StartResetTimer()
{
    resetTimer_.start();
}

void ProgressBarMediator::ResetTimerFired()
{
    // Stopping also covers a direct call made while the timer is still pending, so the later
    // timeout cannot reset the bar a second time.
    resetTimer_.stop();
    bar_->setValue(0);
}

} // namespace Gui
