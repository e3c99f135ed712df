// The Utilities menu: joining SEG-Y revision 1 files into one.
#include "workbench/MainForm.h"

#include "framework/gui/Dialogseam.h"
#include "framework/gui/Dialogutils.h"
#include "framework/utils/Fileutils.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"
#include "workbench/Segyconcatenation.h"

#include <QFileDialog>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <climits>

namespace {

// The filter is written as caption|pattern pairs, which ToQtNameFilters turns into Qt's form.
constexpr const char* SegyFilesFilter = "Segy-Y files|*.sgy|All files|*.*";
constexpr int ProgressPanelHeight = 16;

// Progress is counted in thousands of bytes and capped at INT_MAX, so even very large outputs fit
// a QProgressBar range; for example, 5,000,000 bytes gives 5000 steps.
int ProgressSteps(std::int64_t bytes)
{
    return static_cast<int>(std::min<std::int64_t>(bytes / 1000, INT_MAX));
}

// What the user is told when the run ended: the count of files joined, or why the output is not
// whole.
void ReportConcatenation(const concat_result_struct& result, const std::string& output)
{
    // OutputIsInput and CreateOutput return before any count is shown. OpenInput shows its error
    // and then breaks, so the count of files joined so far is still reported. Read, Write and
    // Close add a warning that the output is incomplete.
    switch (result.failure) {
    case ConcatFailure::OutputIsInput:
        ShowError("Unable to join the files: the output file is one of the selected files:\n\n" + output, 0);
        return;
    case ConcatFailure::CreateOutput:
        ShowFileError(result.error);
        return;
    case ConcatFailure::OpenInput:
        ShowFileError(result.error);
        break;
    case ConcatFailure::Read:
    case ConcatFailure::Write:
    case ConcatFailure::Close:
        ShowFileError(result.error);
        ShowWarning("Copying failed: the output file is incomplete.\n\n Output file:\n" + output, 0);
        return;
    case ConcatFailure::None:
        break;
    }
    ShowInformation(Utils::FormatPrintf("%d files processed\n\n Output file:\n%s", result.filesProcessed, output), 0);
}

} // namespace

void TMain::ConcatenateV1Click()
{
    QFileDialog dialog(this, "Select SEY-Y Files");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(Gui::ToQtNameFilters(SegyFilesFilter));
    dialog.setDefaultSuffix("sgy");
    // The dialog is prepared from the SEG-Y file name currently in the edit.
    PrepareOpenDialog(dialog, SEGYFile->text().toStdString(), "");
    const Gui::FileDialogAnswer answer = Gui::ExecFileDialog(dialog);
    if (!answer.accepted || answer.files.isEmpty())
        return;

    std::vector<std::string> inputs;
    for (const QString& file : answer.files)
        inputs.push_back(file.toStdString());
    // The output path is derived from the first selected file only.
    const std::string output = ConcatOutputPath(inputs.front());
    // The copy takes no input until it ends; the bar is painted as it moves.
    const concat_result_struct result =
        ConcatenateSegyFiles(inputs, output, [this](std::int64_t written, std::int64_t total) {
            // The first call, with nothing written yet, sizes the bar to the total and shows the
            // panel by giving it height. Activating the layout at once makes the bar appear while
            // the copy still blocks the event loop.
            if (written == 0) {
                ProgressBar1->setMaximum(ProgressSteps(total));
                ProgressBar1->setValue(0);
                ProgressPanel->setFixedHeight(ProgressPanelHeight);
                centralWidget()->layout()->activate();
            }
            // The bar is repainted only when its step changes, at most once per thousand bytes,
            // since no event loop runs during the copy.
            if (ProgressBar1->value() != ProgressSteps(written)) {
                ProgressBar1->setValue(ProgressSteps(written));
                ProgressBar1->repaint();
            }
        });
    // The panel is hidden again by zero height, whatever the result.
    ProgressBar1->setValue(0);
    ProgressPanel->setFixedHeight(0);
    ReportConcatenation(result, output);
}
