// The "Print Plots" dialog of a Multiplot window: the title, the plots to print, the orientation
// and the rows and columns of plots per page. The window makes it once and reuses it, so what the
// user chose stays for the next print. The dialog keeps four values of its window current: rows,
// columns, orientation (0 portrait, 1 landscape) and the window's printing flag, which OK sets.
#pragma once

#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class TPrintPlot : public QDialog {
    Q_OBJECT
public:
    explicit TPrintPlot(QWidget* owner);

    void SetOutValues(std::int32_t* rows, std::int32_t* columns, std::int32_t* orientation, bool* printing);
    // Takes rows, columns and orientation from the controls and runs the dialog modally; returns
    // its result.
    int Run();

    QLineEdit* PlotTitle;
    QListWidget* ListBox;
    QGroupBox* OrientationRadioGroup;
    QButtonGroup* Orientation;
    QSpinBox* NRows;
    QSpinBox* NCols;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void FormShow();
    void NRowsChange(int value);
    void NColsChange(int value);
    void OrientationRadioGroupClick(int index);
    void OKBtnClick();

    std::int32_t* rows_ = nullptr;
    std::int32_t* columns_ = nullptr;
    std::int32_t* orientation_ = nullptr;
    bool* printing_ = nullptr;
};
