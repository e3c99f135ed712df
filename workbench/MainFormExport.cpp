// The Export page: the export file, the CSV field lists and the SPS column mapping. The list
// mechanics here serve the Import page's lists too.
#include "workbench/MainForm.h"

#include "framework/gui/Pagecontrol.h"
#include "framework/gui/Stringgrid.h"
#include "framework/utils/Numbertext.h"
#include "framework/utils/Stringutils.h"
#include "segy/Segyreader.h"
#include "workbench/Mainformcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const char* const SpsPointColumns[14] = {
    "Line number", "Point number", "Index ",   "Code",     "Static correction", "Point depth", "Seismic datum",
    "Uphole time", "Water depth",  "Easting ", "Northing", "Surface elevation", "Day of year", "Time (hhmmss)",
};

const char* const SpsRelationColumns[14] = {
    "Field tape number", "Field record number", "Field record increment", "Instrument code", "Source line name",
    "Point number",      "Point index",         "From channel",           "To channel",      "Channel increment",
    "Receiver line name", "From receiver",      "To receiver",            "Receiver index",
};

constexpr int SpsRelationType = 2;
constexpr const char* UserConstantItem = "User defined constant";

} // namespace

void TMain::BuildExportPage()
{
    ExportSheet = AddPage("Export");
    auto* page = new QVBoxLayout(ExportSheet);

    auto* file = new QGridLayout;
    ExportFile = AddLabelledEdit(file, 0, "Export File:");
    page->addLayout(file);
    ExportFormat = new RadioGroup("Format", {"CSV", "SPS"});
    page->addWidget(ExportFormat);

    ExportFreePanel = new QWidget;
    auto* free = new QGridLayout(ExportFreePanel);
    OutputFieldList = AddFieldList(free, 0, "Available");
    OutputList = AddFieldList(free, 1, "Output");
    ExportHeaderRow = new QCheckBox("Header row");
    ExportAppend = new QCheckBox("Append to file");
    free->addWidget(ExportHeaderRow, 2, 0);
    free->addWidget(ExportAppend, 2, 1);
    page->addWidget(ExportFreePanel, 1);

    ExportSPSPanel = new QWidget;
    auto* sps = new QVBoxLayout(ExportSPSPanel);
    ExportSPSSource = new QCheckBox("Export source records");
    ExportSPSReceiver = new QCheckBox("Export receiver records");
    ExportSPSRelation = new QCheckBox("Export relation records");
    SPSTypeSelector = new QComboBox;
    SPSTypeSelector->addItems({"SPS Source Field", "SPS Receiver Field", "SPS Relation Field"});
    SPSTypeSelector->setCurrentIndex(0);
    SPSHeaderList = new QComboBox;
    SPSGrid = new Gui::StringGrid(ExportSPSPanel);
    SPSGrid->SetColCount(2);
    SPSGrid->SetRowCount(15);
    SPSGrid->SetColWidth(0, 186);
    SPSGrid->SetColWidth(1, 558);
    SPSGrid->SetCell(0, 0, "SPS Field");
    SPSGrid->SetCell(1, 0, "Trace Header Field");
    for (int row = 1; row <= 14; ++row)
        SPSGrid->SetCell(0, row, SpsPointColumns[row - 1]);
    for (QWidget* control : std::initializer_list<QWidget*>{ExportSPSSource, ExportSPSReceiver, ExportSPSRelation,
                                                            SPSTypeSelector, SPSHeaderList, SPSGrid})
        sps->addWidget(control);
    ExportSPSPanel->hide();
    page->addWidget(ExportSPSPanel, 1);

    auto* range = new QGridLayout;
    ExportFromTrace = AddLabelledEdit(range, 0, "From trace no.");
    ExportToTrace = AddLabelledEdit(range, 0, "To trace no.", 2);
    page->addLayout(range);
    ExportProgressBar = new QProgressBar;
    ExportProgressBar->setRange(0, 1000);
    ExportProgressBar->setTextVisible(false);
    ExportProgressBar->hide();
    ExportTime = new QLabel("00:00", ExportProgressBar);
    ExportTime->hide();
    page->addWidget(ExportProgressBar);

    connect(ExportFile, &QLineEdit::textChanged, this, &TMain::ExportFileChange);
    connect(ExportFormat, &RadioGroup::Clicked, this, &TMain::ExportFormatClick);
    connect(ExportHeaderRow, &QCheckBox::clicked, this, &TMain::ExportHeaderRowClick);
    connect(ExportAppend, &QCheckBox::clicked, this, &TMain::ExportAppendClick);
    for (QCheckBox* box : {ExportSPSSource, ExportSPSReceiver, ExportSPSRelation})
        connect(box, &QCheckBox::clicked, this, &TMain::ExportSPSSourceClick);
    for (QLineEdit* edit : {ExportFromTrace, ExportToTrace})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { FromTraceChange(edit); });
    connect(SPSTypeSelector, &QComboBox::activated, this, &TMain::SPSTypeSelectorChange);
}

void TMain::ExportFileChange()
{
    parms_.ExportFile = ExportFile->text().toStdString();
}

void TMain::ExportFormatClick()
{
    const int format = ExportFormat->ItemIndex();
    ExportFreePanel->setVisible(format == 0);
    ExportSPSPanel->setVisible(format == 1);
    parms_.ExportFormat = format;
}

void TMain::ExportHeaderRowClick()
{
    parms_.ExportHeaderRow = ExportHeaderRow->isChecked();
}

void TMain::ExportAppendClick()
{
    parms_.ExportAppend = ExportAppend->isChecked();
}

void TMain::ExportSPSSourceClick()
{
    parms_.ExportSpsSource = ExportSPSSource->isChecked();
    parms_.ExportSpsReceiver = ExportSPSReceiver->isChecked();
    parms_.ExportSpsRelation = ExportSPSRelation->isChecked();
}

void TMain::FromTraceChange(QLineEdit* edit)
{
    const int traces = reader_->traceCount;
    const std::int32_t number = Utils::LeadingInteger(edit->text().toStdString());
    if (traces == 0 && number == 0)
        return;
    if (number > traces)
        edit->setText(QString::number(traces));
    if (number < 1)
        edit->setText("1");
}

// ---- Field lists -----------------------------------------------------------------------------------

void TMain::RebuildFieldIndexes(QListWidget* list)
{
    const bool output = list == OutputList;
    std::array<std::int32_t, 100>& fields = output ? parms_.OutputField : parms_.InputField;
    std::int32_t& count = output ? parms_.NumOutputFields : parms_.NumInputFields;
    fields.fill(-1);
    count = 0;
    for (int row = 0; row < list->count() && count < static_cast<std::int32_t>(fields.size()); ++row)
        fields[static_cast<std::size_t>(count++)] = list->item(row)->data(Qt::UserRole).toInt();
}

void TMain::RestoreChosenFields(QListWidget* available, QListWidget* chosen, const std::int32_t* fields,
                                std::int32_t count)
{
    chosen->clear();
    std::vector<bool> moved(static_cast<std::size_t>(available->count()), false);
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t field = fields[k];
        if (field == SKIP_FIELD_INDEX && chosen == InputList) {
            AddSkipFieldEntry();
            continue;
        }
        if (field < 0 || field >= available->count())
            continue;
        moved[static_cast<std::size_t>(field)] = true;
        const QListWidgetItem* source = available->item(field);
        auto* item = new QListWidgetItem(source->text(), chosen);
        item->setData(Qt::UserRole, source->data(Qt::UserRole));
    }
    for (int row = available->count() - 1; row >= 0; --row)
        if (moved[static_cast<std::size_t>(row)])
            delete available->takeItem(row);
    available->scrollToTop();
    RebuildFieldIndexes(chosen);
}

// ---- SPS mapping -----------------------------------------------------------------------------------

std::array<std::int32_t, 14>& TMain::SpsMapping(int type)
{
    if (type == 1)
        return parms_.TraceHeaderReceiverField;
    if (type == SpsRelationType)
        return parms_.TraceHeaderRelationField;
    return parms_.TraceHeaderSourceField;
}

void TMain::SPSTypeSelectorChange()
{
    const int type = std::max(0, SPSTypeSelector->currentIndex());
    const char* const* names = type == SpsRelationType ? SpsRelationColumns : SpsPointColumns;
    const std::array<std::int32_t, 14>& mapping = SpsMapping(type);
    const int definitions = parms_.NumTraceHeader;
    for (int row = 1; row <= 14; ++row) {
        const std::size_t column = static_cast<std::size_t>(row - 1);
        const std::int32_t field = mapping[column];
        QString text;
        if (type == SpsRelationType && field == definitions)
            text = QString::fromLatin1(parms_.SpsXConstant[column].View());
        else if (field >= 0 && field < definitions)
            text = QString::fromLatin1((*definitions_)[static_cast<std::size_t>(field)].name);
        SPSGrid->SetCell(0, row, names[column]);
        SPSGrid->SetCell(1, row, text);
    }
    const bool hasConstantItem = SPSHeaderList->count() > definitions;
    if (type == SpsRelationType && !hasConstantItem)
        SPSHeaderList->addItem(UserConstantItem);
    else if (type != SpsRelationType && hasConstantItem)
        SPSHeaderList->removeItem(definitions);
    SelectSpsMappingItem();
}

void TMain::SelectSpsMappingItem()
{
    const int row = SPSGrid->Row();
    const std::int32_t field =
        row >= 1 && row <= 14 ? SpsMapping(std::max(0, SPSTypeSelector->currentIndex()))[static_cast<std::size_t>(row - 1)]
                              : -1;
    SPSHeaderList->setCurrentIndex(field >= 0 && field < SPSHeaderList->count() ? field : -1);
}
