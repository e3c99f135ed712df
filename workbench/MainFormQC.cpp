// The QC page: the comparison of computed with imported picks.
#include "workbench/MainForm.h"

#include "framework/gui/Pagecontrol.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void TMain::BuildQCPage()
{
    QCSheet = AddPage("QC");
    auto* layout = new QVBoxLayout(QCSheet);
    auto* group = new QGroupBox("Pick Compare");
    auto* buttons = new QHBoxLayout(group);
    PickComparePlotBtn = new QPushButton("Plot");
    PickComparePlotBtn->setEnabled(false);
    buttons->addWidget(PickComparePlotBtn);
    buttons->addStretch(1);
    layout->addWidget(group);
    layout->addStretch(1);
}

void TMain::DefaultPickCompareRange()
{
    // The QC page has no trace range yet.
}
