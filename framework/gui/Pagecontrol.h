// A tab widget whose pages the user changes only with the consent of a changing hook, asked
// before the change while the old page is still current. Changes made by the program are neither
// asked nor reported: PageChanged tells of the user's changes only.
#pragma once

#include <QTabWidget>

#include <functional>

namespace Gui {

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    // Returns false to keep the current page.
    void SetChangingHook(std::function<bool()> hook) { changing_ = std::move(hook); }

    // Changes to the page at index as the user would: asks the hook first and reports the change.
    // False when the page stays.
    bool RequestPage(int index);

signals:
    void PageChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The next page from the current one in direction (+1 or -1) that can be chosen, -1 when none;
    // with wrap the search goes round.
    int NextPage(int direction, bool wrap) const;
    int EdgePage(bool last) const;
    bool CanChoose(int index) const;

    friend class PageTabBar;
    std::function<bool()> changing_;
};

} // namespace Gui
