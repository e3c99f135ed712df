// The Import page: the pick file and the fields of its records.
#include "workbench/MainForm.h"

#include "framework/gui/Pagecontrol.h"
#include "framework/utils/Stringutils.h"
#include "workbench/Mainformcontrols.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

void TMain::BuildImportPage()
{
    ImportSheet = AddPage("Import");
    auto* page = new QVBoxLayout(ImportSheet);
    auto* file = new QGridLayout;
    ImportFile = AddLabelledEdit(file, 0, "Import File:");
    page->addLayout(file);
    auto* lists = new QGridLayout;
    InputFieldList = AddFieldList(lists, 0, "Available");
    InputList = AddFieldList(lists, 1, "Input");
    page->addLayout(lists, 1);
    auto* scale = new QGridLayout;
    PickScale = AddLabelledEdit(scale, 0, "Pick Scale:");
    PickScale->setText("1");
    page->addLayout(scale);

    connect(ImportFile, &QLineEdit::textChanged, this, &TMain::ImportFileChange);
    connect(PickScale, &QLineEdit::textChanged, this, &TMain::PickScaleChange);
}

void TMain::ImportFileChange()
{
    parms_.ImportFile = ImportFile->text().toStdString();
}

void TMain::PickScaleChange()
{
    parms_.PickScale = StrToFloatDot(PickScale->text().toStdString(), 0.0);
}

void TMain::AddSkipFieldEntry()
{
    auto* item = new QListWidgetItem(SKIP_FIELD_NAME, InputList);
    item->setData(Qt::UserRole, SKIP_FIELD_INDEX);
}

void TMain::AttachImportedPick(int /*slot*/)
{
    // The program imports no picks yet.
}
