// The "Plots" list: a tool window listing a Multiplot window's plot names, with a search box, that
// tells its listener which plot the user picked. It frees itself when it closes. The CSV export
// shows it modally in a multiple-selection mode to choose plots; that list is the export's own and
// is freed by it.
#pragma once

#include "framework/app/Appdefinitions.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QToolButton;

// The listener of a plot list.
class TPlotListWindowObserver {
public:
    // The user picked list row index.
    virtual void PlotListRowSelected(std::int32_t index) = 0;
    // The list window is closing.
    virtual void PlotListClosed() = 0;

protected:
    ~TPlotListWindowObserver() = default;
};

// The first row after (forward) or before the row from whose text contains text, both compared
// in lower case; no wrap-around. -1 when none does or the text is empty.
std::int32_t FindPlotListRow(const QStringList& rows, std::int32_t from, const QString& text, bool forward);

// A placement kept on a screen of the size: top and left from -5 to the size less 5, height from a
// fifth of the screen's to all of it, width from a twentieth to all of it.
win_parms_struct KeepPlotListOnScreen(win_parms_struct placement, std::int32_t screenWidth, std::int32_t screenHeight);

class TPlotListWindow : public QDialog {
public:
    TPlotListWindow(QWidget* owner, TPlotListWindowObserver* observer, const QString& caption);

    // The list holds the names, row index selected; neither this nor SelectPlot reports.
    void SetPlotNames(const std::vector<std::string>& names, std::int32_t index);
    void SelectPlot(std::int32_t index);
    // Several rows may be chosen, all chosen at first; OK and Cancel close a modal list.
    void EnableMultiSelect();
    // The chosen rows in ascending order.
    std::vector<std::int32_t> GetSelectedIndices() const;
    // Reports the selected row to the listener when it differs from the row last reported.
    void NotifySelection();
    void SelectAll();
    void ClearSelection();
    void FindPrevious(bool notify);
    void FindNext(bool notify);
    // The placement the list takes when shown and keeps when closed (held by the list's owner).
    void SetPlacement(win_parms_struct* placement) { placement_ = placement; }
    void StorePlacement();

    QListWidget* List() const { return list_; }
    QLineEdit* SearchString() const { return searchString_; }
    bool MultiSelect() const { return multiSelect_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void Find(bool forward, bool notify);

    QListWidget* list_ = nullptr;
    QWidget* searchPanel_ = nullptr;
    QLineEdit* searchString_ = nullptr;
    QWidget* multiselectPanel_ = nullptr;
    TPlotListWindowObserver* observer_ = nullptr;
    std::int32_t lastNotified_ = -1;
    bool multiSelect_ = false;
    win_parms_struct* placement_ = nullptr;
};
