// Small objects that stand between a window and one of its controls and keep the control's
// bookkeeping out of the window: the Help menu, the recent-files menu, a hint window for
// multi-line read-outs and a progress bar that resets itself after completion.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <string>
#include <vector>

class QMenu;
class QProgressBar;
class QWidget;

// Which optional items the Help menu gets.
struct help_menu_options_struct {
    bool onlineServices = false;
    bool manual = true;
    bool crsManual = false;
    bool multiplotManual = false;
};

// Opens a document of the program's folder (path relative to it) with its associated program, or
// says "Unable to find file:" with the full path when it is not there.
void OpenProgramDocument(const std::string& relativePath);

namespace Gui {

class HelpMenuMediator : public QObject {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void OnOnlineServices() = 0;
        virtual void OnAbout() = 0;
        virtual void OnCheckForUpdates() = 0;
    };

    // Empties the menu and fills it: "Manual" (tag 1), "CRS Manual" (2), "Multiplot Manual" (3),
    // each when chosen, "Release Notes" (4), a separator and "Online Services" (5) when chosen, a
    // separator, "Check For Updates" (6) and "About" (7). Separators have tag 0. The observer may
    // be null.
    HelpMenuMediator(const std::string& productCode, QMenu* helpMenu, Observer* observer,
                     const help_menu_options_struct& options);

    // The command of the item with that tag.
    void ItemClick(int tag);

private:
    void AddItem(const char* caption, int tag);

    std::string productCode_;
    QMenu* menu_;
    Observer* observer_;
};

class RecentMenuMediator : public QObject {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        // True when the file was opened.
        virtual bool OnRecentFileSelected(const std::string& path) = 0;
    };

    // Entry 0 of the list is the current file and is not shown; entries 1 .. maxCount are.
    RecentMenuMediator(QMenu* submenu, Observer* observer, int maxCount);

    void SetList(const std::vector<std::string>& list);
    // An empty path is ignored.
    void AddToFront(const std::string& path);
    std::vector<std::string> GetList() const { return list_; }
    // Offers entry index to the observer; a file opened goes to the front.
    void ItemClick(int index);

    // With persistence on, every rebuild also writes the list to the settings file.
    void SetPersistence(const std::string& iniPath, const std::string& section, const std::string& key);
    void Save() const;

    // The first copy of each path stays, in order (paths compare exactly).
    static void RemoveDuplicates(std::vector<std::string>& list);
    // Cuts the list to count entries or pads it with empty paths.
    static void Resize(std::vector<std::string>& list, std::size_t count);

private:
    void Rebuild();

    QMenu* menu_;
    Observer* observer_;
    int maxCount_;
    std::vector<std::string> list_;
    bool persist_ = false;
    std::string section_;
    std::string key_;
    std::string iniPath_;
};

// The hint rectangle for a read-out width x height pixels at point p: up and to the left of the
// point, each size cut to the screen's less 10; near the screen's top-left edge the rectangle is
// shifted into the screen rather than cut.
QRect HintRect(QPoint p, int width, int height, QSize screen);

class HintWindowMediator {
public:
    explicit HintWindowMediator(QWidget* owner);
    ~HintWindowMediator();
    HintWindowMediator(const HintWindowMediator&) = delete;
    HintWindowMediator& operator=(const HintWindowMediator&) = delete;

    void ShowText(QPoint p, const std::string& text);
    // Shows the lines near p (screen coordinates).
    void ShowLines(QPoint p, const std::vector<std::string>& lines);
    void Hide();
    bool Visible() const { return visible_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    QLabel* Window() const { return window_; }

private:
    QPointer<QLabel> window_; // gone early only with its owner
    bool visible_ = false;
    std::vector<std::string> lines_;
};

// Drives a progress bar in percent of a maximum of 100 and puts it back to 0 2.5 s after Finish.
class ProgressBarMediator : public QObject {
public:
    explicit ProgressBarMediator(QProgressBar* bar);

    void Start();
    // False when the percentage shown does not change.
    bool SetValue(int value);
    void Finish();
    void StartResetTimer();
    void ResetTimerFired();
    QTimer& ResetTimer() { return resetTimer_; }

private:
    QProgressBar* bar_;
    QTimer resetTimer_;
    int maximum_ = 100;
};

} // namespace Gui
