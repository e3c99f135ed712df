/*
 * Builds the Print Plots dialog in code and writes its choices through to variables that the
 * caller registers with SetOutValues. Each change handler stores its value through its pointer
 * when one is set. FormShow pushes the current control values once before the modal run. OK also
 * sets the printing flag before accepting, while Cancel does not touch it. Nothing is written
 * unless SetOutValues has come before, and the dialog never reads the pointed-to values back.
 */
#include "multiplot/PrintPlotForm.h"

#include "framework/gui/Dialogseam.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// An up-down with its number shown but not typed.
QSpinBox* CountBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range is 1 .. 10, starting at 1.
    box->setRange(1, 10);
    box->setValue(1);
    // Makes the spin box's inner line edit read-only, so the number changes by stepping rather
    // than typing. If no line edit is found, the box stays editable.
    if (auto* text = box->findChild<QLineEdit*>())
        text->setReadOnly(true);
    return box;
}

} // namespace

// CustomizeWindowHint limits the title bar to the hints listed: the title and the close button.
TPrintPlot::TPrintPlot(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint)
{
    setObjectName("PrintPlot");
    setWindowTitle("Print Plots");
    resize(296, 392);
    auto* column = new QVBoxLayout(this);

    column->addWidget(new QLabel("Title:", this));
    PlotTitle = new QLineEdit(this);
    PlotTitle->setObjectName("PlotTitle");
    column->addWidget(PlotTitle);

    column->addWidget(new QLabel("Plots:", this));
    ListBox = new QListWidget(this);
    ListBox->setObjectName("ListBox");
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection); // Ctrl+A selects all
    ListBox->setToolTip("<Crrl>+A to select all");
    // A stretch factor of 1 gives the list any spare height.
    column->addWidget(ListBox, 1);

    OrientationRadioGroup = new QGroupBox("Orientation", this);
    OrientationRadioGroup->setObjectName("OrientationRadioGroup");
    auto* orientations = new QHBoxLayout(OrientationRadioGroup);
    Orientation = new QButtonGroup(this);
    // The button ids 0 and 1 are the values written to the orientation: portrait and landscape.
    for (int index : {0, 1}) {
        auto* button = new QRadioButton(index == 0 ? "Portrait" : "Landscape", OrientationRadioGroup);
        Orientation->addButton(button, index);
        orientations->addWidget(button);
    }
    // Portrait starts checked, so checkedId gives a real id when FormShow first reads it.
    Orientation->button(0)->setChecked(true);
    column->addWidget(OrientationRadioGroup);

    auto* counts = new QGridLayout;
    NRows = CountBox(this, "NRows");
    NCols = CountBox(this, "NCols");
    counts->addWidget(new QLabel("No. Rows:", this), 0, 0);
    counts->addWidget(NRows, 0, 1);
    counts->addWidget(new QLabel("No. Columns:", this), 1, 0);
    counts->addWidget(NCols, 1, 1);
    column->addLayout(counts);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);

    // Each change is written at once, so the values follow the controls even when the dialog is
    // later cancelled.
    connect(NRows, &QSpinBox::valueChanged, this, &TPrintPlot::NRowsChange);
    connect(NCols, &QSpinBox::valueChanged, this, &TPrintPlot::NColsChange);
    connect(Orientation, &QButtonGroup::idClicked, this, &TPrintPlot::OrientationRadioGroupClick);
    connect(OKBtn, &QPushButton::clicked, this, &TPrintPlot::OKBtnClick);
    // Cancel rejects without touching the printing flag.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrintPlot::SetOutValues(std::int32_t* rows, std::int32_t* columns, std::int32_t* orientation, bool* printing)
{
    rows_ = rows;
    columns_ = columns;
    orientation_ = orientation;
    printing_ = printing;
}

int TPrintPlot::Run()
{
    // The controls keep their state between runs, and no change signal fires for values the user
    // leaves alone. The values are therefore pushed before the modal loop.
    FormShow();
    return Gui::ExecModal(*this);
}

void TPrintPlot::FormShow()
{
    NRowsChange(NRows->value());
    NColsChange(NCols->value());
    // idClicked fires only on a click, so without this call the initial orientation would never be
    // written.
    OrientationRadioGroupClick(Orientation->checkedId());
    PlotTitle->setFocus();
}

void TPrintPlot::NRowsChange(int value)
{
    // A null pointer means nothing was registered, and the write is skipped.
    if (rows_)
        *rows_ = value;
}

void TPrintPlot::NColsChange(int value)
{
    if (columns_)
        *columns_ = value;
}

void TPrintPlot::OrientationRadioGroupClick(int index)
{
    if (orientation_)
        *orientation_ = index;
}

void TPrintPlot::OKBtnClick()
{
    // The flag is set before accept, so it is already true when Run returns.
    if (printing_)
        *printing_ = true;
    accept();
}
