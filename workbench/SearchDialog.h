// The search window: up to ten conditions, each a trace-header field chosen from a drop-down list
// over its row and a value to find, and the buttons Find Next and Close. It stays open on top of
// the main window, which runs the search when Find Next is pressed.
#pragma once

#include "workbench/Tracesearch.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
namespace Gui {
class StringGrid;
}

class TSearch : public QDialog {
    Q_OBJECT
public:
    explicit TSearch(QWidget* owner);

    Gui::StringGrid* Grid;
    QComboBox* HeaderList;
    QMenu* PopupMenu1;
    QAction* Delete1;
    QPushButton* SearchBtn;
    QPushButton* CloseBtn;

    // Per row 1-10: the 0-based position of the chosen definition, -1 for none; entry 0 unused.
    std::array<std::int32_t, SEARCH_CONDITION_ROWS + 1> conditionFields;
    // Whether Find Next offers to read every trace header first.
    bool askReadAll = true;

    // The list selects the row's field and lies over the row.
    void GridSelectCell(int row);
    void HeaderListSelect(int index);
    // The current row loses its field (its value stays).
    void ClearCurrentRow();
    // Enter in the grid, also while a value is being typed, clicks Find Next.
    void GridKeyPress();
    void CloseBtnClick();
    // Row r (1-10) shows the definition's name and remembers its position (-1: none, empty).
    void SetConditionField(int row, std::int32_t definition, const QString& name);
    // The rows as the search reads them; the value texts are kept in the given array.
    std::array<search_row_struct, SEARCH_CONDITION_ROWS> ConditionRows(
        std::array<std::string, SEARCH_CONDITION_ROWS>& valueTexts) const;

signals:
    // Find Next was pressed (or Enter in the grid).
    void FindNext();

protected:
    // Escape clicks Close, the window's cancel button.
    void reject() override;
    // The window's close box only hides the window: it is not Close.
    void closeEvent(QCloseEvent* event) override;
};
