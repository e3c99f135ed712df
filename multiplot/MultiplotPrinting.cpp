// Printing a Multiplot window's plots, several to a page in rows and columns, each page under a
// header with the program's logo, name and version, the title and the page number, above a footer
// with the maker's line. The plots are drawn by temporary panels on the printer's canvas.
#include "multiplot/Multiplot.h"

#include "framework/app/Appdefinitions.h"
#include "framework/gui/Cursorguards.h"
#include "framework/gui/Dialogseam.h"
#include "framework/gui/Printing.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Versioninfoutils.h"
#include "multiplot/PrintPlotForm.h"
#include "multiplot/Printlayout.h"

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {

constexpr std::uint32_t BLACK = 0x000000;

// Clears a flag when the scope ends, also when an exception ends it.
class FlagReset {
public:
    // Keeps a reference, so the flag must outlive the guard. In PrintPlots this makes printing_
    // false on every way out, including the early returns and an exception thrown while drawing.
    explicit FlagReset(bool& flag) : flag_(flag) {}
    ~FlagReset() { flag_ = false; }
    FlagReset(const FlagReset&) = delete;
    FlagReset& operator=(const FlagReset&) = delete;

private:
    bool& flag_;
};

// The logo of the page header: the program's icon.
QImage Logo()
{
    // The icon is rendered at 64 by 64 pixels and stretched into the header box later. A window
    // with no icon gives a null image, and DrawPageHeader then skips the logo.
    const QIcon icon = QApplication::windowIcon();
    return icon.isNull() ? QImage() : icon.pixmap(64, 64).toImage();
}

void DrawPageHeader(Gui::Canvas& c, const print_page_metrics_struct& m, const QString& title, const QString& pageText,
                    const QImage& logo)
{
    const int w = c.Width();
    const int h = c.Height();
    // The clip is widened to the whole page first because PrintPlot leaves it set to the last
    // plot's area, which would cut off the next page's header and footer.
    c.SetClipRect(0, 0, w, h);
    c.SetFontSize(-12);
    // Centres the title across the full page width. For example, a 4800-wide page and a 1200-wide
    // title give titleX 1800.
    const int titleX = (w - c.TextWidth(title)) / 2;
    // Right-aligns the page text inside the header box, 15 units in from its right edge at w -
    // m.hx.
    const int pageX = w - m.hx - c.TextWidth(pageText) - 15;
    c.SetPenColour(BLACK);
    c.SetFontColour(BLACK);
    c.Rectangle(m.hx, m.hy, w - m.hx, m.hy + m.hh);
    if (!logo.isNull())
        c.StretchDraw(QRect(m.hx + 5, m.hy + 7, m.hh - 11, m.hh - 13), logo);
    c.TextOut(m.hx + m.hh + 15, m.ty, QString::fromStdString(ProductAndVersion()));
    c.TextOut(titleX, m.ty, title);
    c.TextOut(pageX, m.ty, pageText);
    c.SetFontSize(-8);
    // The footer sits one text height above the bottom of the page, in the smaller font set just
    // before.
    c.TextOut(m.hx, h - c.TextHeight("X"), QString::fromStdString(MAKER_FOOTER));
}

} // namespace

void TMultiplot::MainMenuFilePrintClick(bool current)
{
    printing_ = false;
    print_run_struct run;
    if (current) {
        // Printing the current plot skips the dialog: one plot, landscape, titled by the window
        // title plus the plot name. The rows and columns of run keep their defaults.
        run.title = windowTitle() + QString::fromStdString(data_->PlotNames[static_cast<std::size_t>(currentPlot_)]);
        run.plots = {currentPlot_};
        run.orientation = 1;
        printing_ = true;
    } else {
        if (printDialog_->PlotTitle->text().isEmpty())
            printDialog_->PlotTitle->setText(windowTitle());
        printDialog_->SetOutValues(&printRows_, &printColumns_, &printOrientation_, &printing_);
        QListWidget* list = printDialog_->ListBox;
        list->clear();
        for (std::int32_t p = 0; p < plotCount_; ++p)
            list->addItem(QString::fromStdString(data_->PlotNames[static_cast<std::size_t>(p)]));
        list->selectAll();
        printDialog_->Run();
        run.title = printDialog_->PlotTitle->text();
        for (std::int32_t p = 0; p < plotCount_; ++p) {
            if (list->item(p)->isSelected())
                run.plots.push_back(p);
        }
        run.rows = printRows_;
        run.columns = printColumns_;
        run.orientation = printOrientation_;
    }
    if (!printing_)
        return;
    if (run.plots.empty()) {
        printing_ = false;
        ShowInformation("No plot is selected, so nothing was printed.", 0);
        return;
    }
    // At this point printing_ is true and stays true until the FlagReset in PrintPlots clears it.
    // PlotMouseMove ignores the mouse while it is set.
    PrintPlots(run);
}

void TMultiplot::PrintPlots(const print_run_struct& run)
{
    TWaitCursor wait;
    const FlagReset done(printing_);
    const QString title = PrintJobTitle(run.title);
    QPrinter& printer = Gui::ApplicationPrinter();
    if (!Gui::ReadyPrinter(this, title))
        return;
    // An orientation of 1 means landscape; any other value means portrait.
    printer.setPageOrientation(run.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    Gui::Canvas canvas(printer);
    if (!canvas.Active()) {
        // A printer that does not start prints nothing; a PDF file that cannot be made is said.
        if (printer.outputFormat() == QPrinter::PdfFormat)
            ShowError("Unable to write to file:\n\n" + printer.outputFileName().toStdString(), 0);
        return;
    }
    const int pageWidth = canvas.Width();
    const int pageHeight = canvas.Height();
    canvas.SetFontColour(BLACK);
    canvas.SetBrushStyle(Gui::BrushStyle::Clear);
    canvas.SetFontSize(-12);
    // The metrics come from the page size and the height of one line in the 12-size header font
    // set just above, so the header box fits its text.
    const print_page_metrics_struct metrics = PrintPageMetrics(pageWidth, pageHeight, canvas.TextHeight("X"));
    const QImage logo = Logo();
    const double pageCount = PrintPageCount(static_cast<std::int32_t>(run.plots.size()), run.rows, run.columns);

    std::int32_t page = -1;
    // Cells are taken in the order ComputePrintLayout returns. A change of page starts a new
    // sheet, except before the first cell, where page is still -1 and the canvas already has a
    // sheet. The header is drawn before the page's plots.
    for (const print_cell_struct& cell : ComputePrintLayout(run.plots, run.rows, run.columns, pageWidth, pageHeight)) {
        if (cell.page != page) {
            if (page >= 0)
                canvas.NewPage();
            page = cell.page;
            DrawPageHeader(canvas, metrics, title, PrintPageText(page + 1, pageCount), logo);
        }
        PrintPlot(canvas, cell.plot, cell.x0, cell.y0, cell.width, cell.height);
    }
}

void TMultiplot::PrintPlot(Gui::Canvas& canvas, std::int32_t plot, std::int32_t x0, std::int32_t y0, std::int32_t width,
                           std::int32_t height)
{
    // The panel is temporary, so CreatePlot does not place it in the window. The unique_ptr frees
    // it when this method returns.
    const std::unique_ptr<SinglePlot> panel(CreatePlot(plot, 0, true, false));
    // The printer's resolution goes to the panel together with the cell rectangle, in printer
    // units, that the plot must fill.
    panel->SetPrintCanvas(&canvas, Gui::ApplicationPrinter().resolution(), x0, y0, width, height);
    // A plot zoomed on screen prints zoomed.
    if (const SinglePlot* shown = Panel(plot)) {
        panel->SetZoomed(shown->XZoomed(), shown->YZoomed());
        plot_transform_struct& t = panel->Transform();
        const plot_transform_struct& s = shown->Transform();
        t.XLeft = s.XLeft;
        t.XRight = s.XRight;
        t.YTop = s.YTop;
        t.YBottom = s.YBottom;
        t.YRangeValid = s.YRangeValid;
    }
    // OverlayPanels widens this panel's series minima and maxima to cover its overlays. It runs
    // before Rescale, in the same order as DrawRow.
    const std::vector<std::unique_ptr<SinglePlot>> overlays = OverlayPanels(*panel);

    // The caption or legend is drawn with the whole page open to drawing, because it lies outside
    // the plot area clipped below.
    canvas.SetClipRect(0, 0, canvas.Width(), canvas.Height());
    panel->Rescale();
    if (panel->Overlays().empty())
        panel->DrawPrintCaption();
    else
        panel->DrawPrintLegend();

    // The plot area, right of the column that Rescale made for the y labels.
    canvas.SetClipRect(x0 + panel->Transform().MarginLeft, y0 + marginTop_, x0 + width - marginRight_ - 1,
                       y0 + height - marginBottom_);
    DrawPlotSeries(*panel, overlays);
}

void TMultiplot::MainMenuFilePrinterSetupClick()
{
    // This dialog edits the shared application printer that PrintPlots uses next. PrintPlots still
    // overrides the orientation on every run.
    QPageSetupDialog dialog(&Gui::ApplicationPrinter(), this);
    Gui::ExecModal(dialog);
}
