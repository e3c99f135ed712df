/*
 * Keeps one QPrinter for the whole program and readies it for each job. ApplicationPrinter makes
 * it on first call in a function-local holder and registers FreePrinter for when the application
 * object goes. ReadyPrinter sets the job name and, only when no default printer exists, switches
 * the printer to PDF output into a file chosen in a save dialog.
 */
#include "framework/gui/Printing.h"

#include "framework/app/Appdefinitions.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Pathutils.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace Gui {
namespace {

std::unique_ptr<QPrinter>& PrinterHolder()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

void FreePrinter()
{
    PrinterHolder().reset();
}

// Asks for the PDF file that a job named docName goes to; "" when the user cancels.
QString AskForPdfFile(QWidget* owner, const QString& docName)
{
    QFileDialog dialog(owner, "Print to PDF");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(ToQtNameFilters(FILTER_PDF));
    dialog.setDefaultSuffix("pdf");
    dialog.selectFile(QString::fromStdString(MakeValidFileName(FileNameOf(docName.toStdString()), "_")) + ".pdf");
    const FileDialogAnswer answer = ExecFileDialog(dialog);
    return answer.accepted && !answer.files.isEmpty() ? answer.files.front() : QString();
}

} // namespace

QPrinter& ApplicationPrinter()
{
    if (!PrinterHolder()) {
        PrinterHolder() = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Frees the printer when the application object is destroyed, not at static destruction
        // after it.
        qAddPostRoutine(FreePrinter);
    }
    return *PrinterHolder();
}

bool ReadyPrinter(QWidget* owner, const QString& docName)
{
    QPrinter& printer = ApplicationPrinter();
    printer.setDocName(docName);
    // The printer is shared, so with a default printer present, any PDF output format and file set
    // by an earlier job stay as they were.
    if (!QPrinterInfo::defaultPrinter().isNull())
        return true;
    const QString pdfFile = AskForPdfFile(owner, docName);
    if (pdfFile.isEmpty() || !CheckFileKind(pdfFile.toStdString()))
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    return true;
}

} // namespace Gui
