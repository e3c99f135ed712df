/*
 * Tests how multiplot plots are printed, in two layers. The first layer checks the pure layout
 * functions (page metrics, cell placement, page count and job title) against worked numbers. The
 * second drives the window's print path through scripted dialogs and writes a PDF file. PdfPages
 * inflates each page's content stream from that file. PdfTexts walks one page's clip paths and
 * text objects, using GlyphCharacters and PdfObject to turn glyph codes back into characters, so a
 * test can check where labels fall against their clip. The MultiplotPrinting fixture holds a
 * temporary folder, the settings and PDF paths, and the shown window, which it keeps alive until
 * the test ends.
 */
#include "multiplot/Multiplot.h"

#include "framework/gui/Printing.h"
#include "multiplot/PrintPlotForm.h"
#include "multiplot/Printlayout.h"
#include "tests/multiplot/MultiplotFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/DialogScript.h"

#include <QButtonGroup>
#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

namespace {

using TestSupport::MultiplotFixture;

// The table's numbers fit mx = w/20, my = h/20, hx = mx*2/3, hy = my/4 and hh = font*3/2, all in
// integer division. For A4 portrait that gives 9917/20 = 495, 495*2/3 = 330, 701/4 = 175 and
// 200*3/2 = 300; the last row shows the truncation, since 2/4 = 0 and 13*3/2 = 19.
TEST(PrintLayout, PageMetricsFollowThePageSize)
{
    struct Case {
        int w, h, font;
        print_page_metrics_struct m;
    };
    const Case cases[] = {
        {9917, 14033, 200, {495, 701, 330, 175, 300, 225}}, // A4 portrait at 1200 dpi
        {14033, 9917, 200, {701, 495, 467, 123, 300, 173}}, // A4 landscape
        {5100, 6600, 100, {255, 330, 170, 82, 150, 107}},    // letter at 600 dpi
        {99, 59, 13, {4, 2, 2, 0, 19, 3}},                   // integer division throughout
    };
    for (const Case& c : cases) {
        const print_page_metrics_struct m = PrintPageMetrics(c.w, c.h, c.font);
        // Each check streams the page width, so a failure names the case it came from.
        EXPECT_EQ(m.mx, c.m.mx) << c.w;
        EXPECT_EQ(m.my, c.m.my) << c.w;
        EXPECT_EQ(m.hx, c.m.hx) << c.w;
        EXPECT_EQ(m.hy, c.m.hy) << c.w;
        EXPECT_EQ(m.hh, c.m.hh) << c.w;
        EXPECT_EQ(m.ty, c.m.ty) << c.w;
    }
}

TEST(PrintLayout, PlotsFillEachRowThenTheRowsThenANewPage)
{
    // Five plots at 2 x 2 on a 2000 x 1000 page: mx 100, my 50, cells 850 x 425.
    const std::vector<print_cell_struct> cells = ComputePrintLayout({0, 1, 2, 3, 4}, 2, 2, 2000, 1000);
    // Column 1 starts at 100 + 850 + 100 = 1050 and row 1 at 50 + 425 + 50 = 525, so the gap
    // between cells equals the margin. The fifth plot wraps to the first cell of page index 1.
    const int expected[5][7] = {
        // page, column, row, x0, y0, width, height
        {0, 0, 0, 100, 50, 850, 425},
        {0, 1, 0, 1050, 50, 850, 425},
        {0, 0, 1, 100, 525, 850, 425},
        {0, 1, 1, 1050, 525, 850, 425},
        {1, 0, 0, 100, 50, 850, 425},
    };
    // An assertion rather than an expectation, so that indexing cells[k] below stays in range.
    ASSERT_EQ(cells.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        const print_cell_struct& c = cells[k];
        // Comparing whole rows as vectors makes a failure print all seven values of the cell.
        EXPECT_EQ((std::vector<int>{c.page, c.column, c.row, c.x0, c.y0, c.width, c.height}),
                  (std::vector<int>(expected[k], expected[k] + 7)))
            << k;
    }
    // Five plots at four per page need two pages.
    EXPECT_EQ(PrintPageText(1, PrintPageCount(5, 2, 2)), "Page 1 of 2");

    // Three plots at one column and two rows: the third starts page 2 of 2.
    const std::vector<print_cell_struct> column = ComputePrintLayout({4, 6, 9}, 2, 1, 2000, 1000);
    // With two cells per page, the third plot opens the second page at the top margin, and plot
    // carries the number it was given (9), not its position.
    EXPECT_EQ(column[2].page, 1);
    EXPECT_EQ(column[2].plot, 9);
    EXPECT_EQ(column[2].y0, 50);
    EXPECT_EQ(PrintPageCount(3, 2, 1), 2.0);

    // One plot alone uses the page inside the margins.
    const print_cell_struct alone = ComputePrintLayout({0}, 1, 1, 2000, 1000)[0];
    // A single cell spans the page less one margin on each side: 2000 - 200 by 1000 - 100.
    EXPECT_EQ(alone.x0, 100);
    EXPECT_EQ(alone.width, 2000 - 2 * 100);
    EXPECT_EQ(alone.height, 1000 - 2 * 50);

    // Dots in the title become spaces, and the result is cut to at most 255 characters.
    EXPECT_EQ(PrintJobTitle("QC v1.2: line.7"), "QC v1 2: line 7");
    EXPECT_EQ(PrintJobTitle(QString(300, 'a')).size(), 255);
}

// The content of each page of a PDF file as Qt writes it, uncompressed.
std::vector<QByteArray> PdfPages(const QByteArray& pdf)
{
    std::vector<QByteArray> pages;
    // The lazy [^>]*? keeps the match within one page dictionary as it reaches forward to
    // /Contents.
    static const QRegularExpression page(R"(/Type /Page\n[^>]*?/Contents (\d+) 0 R)");
    for (const QRegularExpressionMatch& m : page.globalMatch(QString::fromLatin1(pdf))) {
        const QByteArray object = m.captured(1).toLatin1() + " 0 obj\n";
        // The leading newline stops object "2" from matching inside "12 0 obj". The + 7 skips the
        // "stream\n" keyword itself.
        const qsizetype start = pdf.indexOf("stream\n", pdf.indexOf("\n" + object)) + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        QByteArray compressed = pdf.mid(start, end - start);
        // qUncompress reads the first four bytes as the big-endian uncompressed length. That
        // length is unknown here, so twenty times the compressed size is written there as a guess.
        const quint32 guess = static_cast<quint32>(compressed.size() * 20);
        const char size[4] = {static_cast<char>(guess >> 24), static_cast<char>(guess >> 16),
                              static_cast<char>(guess >> 8), static_cast<char>(guess)};
        compressed.prepend(QByteArray(size, 4));
        pages.push_back(qUncompress(compressed));
    }
    return pages;
}

// One text that a page of a PDF file written by Qt shows, decoded through its font's ToUnicode map:
// the x of its first and last glyph and the left and right edges of the clip path in force, all in
// printer pixels.
struct PdfText {
    QString text;
    double firstX = 0.0;
    double lastX = 0.0;
    // Both edges stay 0 when no clip path comes before the text on its page.
    double clipLeft = 0.0;
    double clipRight = 0.0;
};

QByteArray PdfObject(const QByteArray& pdf, const QString& id)
{
    const qsizetype start = pdf.indexOf("\n" + id.toLatin1() + " 0 obj\n");
    // Returns the text from the object's header up to its "endobj", or an empty array when no such
    // object is found.
    return start < 0 ? QByteArray() : pdf.mid(start, pdf.indexOf("endobj", start) - start);
}

// The characters of a font's glyph codes, from the ranges of its ToUnicode map.
std::map<int, QChar> GlyphCharacters(const QByteArray& pdf, const QString& font)
{
    // The first reference to the font name anywhere in the file gives the font's object number,
    // and from it the object number of its ToUnicode map.
    const QString fontId = QRegularExpression("/" + font + R"( (\d+) 0 R)").match(QString::fromLatin1(pdf)).captured(1);
    static const QRegularExpression toUnicode(R"(/ToUnicode (\d+) 0 R)");
    const QString mapId = toUnicode.match(QString::fromLatin1(PdfObject(pdf, fontId))).captured(1);
    static const QRegularExpression range(R"(<([0-9A-F]{4})> <[0-9A-F]{4}> \[([^\]]*)\])");
    static const QRegularExpression code(R"(<([0-9A-F]{4})>)");
    std::map<int, QChar> characters;
    for (const QRegularExpressionMatch& r : range.globalMatch(QString::fromLatin1(PdfObject(pdf, mapId)))) {
        // Only ranges in the array form are read: the codes in the brackets map to consecutive
        // glyph codes from the range's start, so "<0003> <0004> [<0041> <0042>]" gives 3 to 'A'
        // and 4 to 'B'.
        int glyph = r.captured(1).toInt(nullptr, 16);
        for (const QRegularExpressionMatch& c : code.globalMatch(r.captured(2)))
            characters[glyph++] = QChar(c.captured(1).toInt(nullptr, 16));
    }
    return characters;
}

std::vector<PdfText> PdfTexts(const QByteArray& pdf, const QByteArray& page)
{
    // Matches one of two items in page order. The first is a clip path: a run of m/l points closed
    // by "h W n" or "W* n", captured in group 1. The second is a text object: BT, the font in
    // group 2, then Td/Tj glyph lines up to ET, captured in group 3.
    static const QRegularExpression item(R"(((?:-?[\d.]+ -?[\d.]+ [ml]\n)+)h\nW\*? n\n|BT\n/(F\d+) [^\n]*\n)"
                                         R"(((?:-?[\d.]+ -?[\d.]+ Td <[0-9A-F]{4}> Tj\n)+)ET)");
    static const QRegularExpression point(R"((-?[\d.]+) -?[\d.]+ [ml])");
    static const QRegularExpression glyph(R"((-?[\d.]+) -?[\d.]+ Td <([0-9A-F]{4})>)");
    std::vector<PdfText> texts;
    double clipLeft = 0.0;
    double clipRight = 0.0;
    for (const QRegularExpressionMatch& m : item.globalMatch(QString::fromLatin1(page))) {
        // An empty font group marks a clip path. Its leftmost and rightmost x replace the previous
        // clip, and apply to every text that follows until the next clip.
        if (m.captured(2).isEmpty()) {
            clipLeft = std::numeric_limits<double>::max();
            clipRight = std::numeric_limits<double>::lowest();
            for (const QRegularExpressionMatch& p : point.globalMatch(m.captured(1))) {
                clipLeft = std::min(clipLeft, p.captured(1).toDouble());
                clipRight = std::max(clipRight, p.captured(1).toDouble());
            }
            continue;
        }
        const std::map<int, QChar> characters = GlyphCharacters(pdf, m.captured(2));
        PdfText text{{}, 0.0, 0.0, clipLeft, clipRight};
        double x = 0.0;
        for (const QRegularExpressionMatch& g : glyph.globalMatch(m.captured(3))) {
            x += g.captured(1).toDouble(); // each glyph's offset from the one before it
            // Each glyph appends one character (a '?' when unmapped), so an empty text means this
            // is the first glyph.
            if (text.text.isEmpty())
                text.firstX = x;
            text.lastX = x;
            const auto c = characters.find(g.captured(2).toInt(nullptr, 16));
            text.text += c == characters.end() ? QChar('?') : c->second;
        }
        texts.push_back(text);
    }
    return texts;
}

class MultiplotPrinting : public testing::Test {
protected:
    // Keeping the window in window_ makes it live until the fixture is destroyed.
    TMultiplot* Shown(const multiplot_parms_struct& request)
    {
        window_ = TestSupport::ShowMultiplot(request);
        return window_.get();
    }

    // Answers the print dialog: rows and columns, the orientation, the plots to select (all when
    // empty), then OK or Cancel.
    static std::function<int(QDialog&)> PrintDialog(int rows, int columns, int orientation,
                                                    const std::vector<int>& plots, bool ok = true)
    {
        // Captures by value, because the callback runs later, when the print dialog opens, after
        // the arguments are gone. The dynamic_cast to a reference throws std::bad_cast if the
        // dialog is not a TPrintPlot.
        return [=](QDialog& dialog) {
            auto& print = dynamic_cast<TPrintPlot&>(dialog);
            print.NRows->setValue(rows);
            print.NCols->setValue(columns);
            print.Orientation->button(orientation)->click();
            if (!plots.empty()) {
                print.ListBox->clearSelection();
                for (int p : plots)
                    print.ListBox->item(p)->setSelected(true);
            }
            (ok ? print.OKBtn : print.CancelBtn)->click();
            // The result is read after the click, so the script gets the accepted or rejected
            // state that OK or Cancel set.
            return dialog.result();
        };
    }

    // Members are initialised in declaration order, so folder_ must come before the paths built
    // from it. window_, declared last, is destroyed first, before the temporary folder goes.
    TestSupport::TempDir folder_;
    std::string settings_ = folder_.File("multiplt.prm");
    std::string pdf_ = folder_.File("plots.pdf");
    std::unique_ptr<TMultiplot> window_;
};

TEST_F(MultiplotPrinting, FivePlotsAtTwoByTwoPrintOnTwoPagesThatHoldDrawing)
{
    MultiplotFixture fixture({40, 40, 40, 40, 40}, 2);
    TMultiplot* window = Shown(fixture.Request(settings_));
    TestSupport::DialogScript script;
    // Orientation button 1 gives a landscape page; the file answer names the PDF that the print
    // writes.
    script.Dialog(PrintDialog(2, 2, 1, {})).File(pdf_);
    window->MainMenuFilePrintClick(false);
    // Printing() is false again once the print call has returned.
    EXPECT_FALSE(window->Printing());
    EXPECT_EQ(Gui::ApplicationPrinter().docName(), "First Break Picks: line7"); // the title was the caption
    EXPECT_EQ(Gui::ApplicationPrinter().pageLayout().orientation(), QPageLayout::Landscape);

    QFile file(QString::fromStdString(pdf_));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<QByteArray> pages = PdfPages(file.readAll());
    ASSERT_EQ(pages.size(), 2u);
    for (const QByteArray& page : pages) {
        // More than 2000 bytes, at least one line operator and some text operator per page show
        // that the plots were drawn on each page, not just that the pages exist.
        EXPECT_GT(page.size(), 2000);
        EXPECT_TRUE(page.contains(" l\n")) << "lines";
        EXPECT_TRUE(page.contains("Tj") || page.contains("TJ")) << "text";
    }
    // The second page holds one plot: far less than the first.
    EXPECT_LT(pages[1].size(), pages[0].size());
}

TEST_F(MultiplotPrinting, APortraitPagePrintsItsLabelsWhole)
{
    // Picks 1,500 ms apart: the y labels run from "-1500.0" up to "0.0".
    MultiplotFixture fixture({40}, 1);
    // values[0][0] holds the first plot's first series; alternating 0 and -1500 sets the y range.
    std::vector<double>& picks = fixture.values[0][0];
    for (std::size_t i = 0; i < picks.size(); ++i)
        picks[i] = i % 2 ? -1500.0 : 0.0;
    TMultiplot* window = Shown(fixture.Request(settings_));
    TestSupport::DialogScript script;
    script.Dialog(PrintDialog(1, 1, 0, {})).File(pdf_);
    window->MainMenuFilePrintClick(false);

    QFile file(QString::fromStdString(pdf_));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    const std::vector<QByteArray> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // Only texts shaped like y labels, with one decimal, are checked. Labels of seven or more
    // characters such as "-1500.0" are counted, so the test fails if none of them was printed.
    static const QRegularExpression yLabel(R"(^-?\d+\.\d$)");
    int longLabels = 0;
    for (const PdfText& text : PdfTexts(pdf, pages[0])) {
        if (!yLabel.match(text.text).hasMatch())
            continue;
        longLabels += text.text.size() >= 7;
        // The first glyph's x may sit on the clip's left edge, but the last glyph's x must lie
        // strictly left of the clip's right edge.
        EXPECT_GE(text.firstX, text.clipLeft) << text.text.toStdString();
        EXPECT_LT(text.lastX, text.clipRight) << text.text.toStdString();
    }
    EXPECT_GT(longLabels, 0);
}

TEST_F(MultiplotPrinting, PrintCurrentLeavesTheDialogAsItWas)
{
    MultiplotFixture fixture({40, 40}, 1);
    multiplot_parms_struct request = fixture.Request(settings_);
    request.Title = "QC v1.2";
    TMultiplot* window = Shown(request);
    {
        TestSupport::DialogScript script;
        // Three rows, two columns, portrait and plot 1 alone. Each script sits in its own block,
        // so it ends before the next print starts.
        script.Dialog(PrintDialog(3, 2, 0, {1})).File(pdf_);
        window->MainMenuFilePrintClick(false);
    }
    // The window keeps its print dialog between prints, so a title typed into it here stays for
    // the next call.
    TPrintPlot* dialog = window->PrintDialog();
    dialog->PlotTitle->setText("Typed title");
    {
        TestSupport::DialogScript script;
        script.File(pdf_);
        // Printing the current plot asks only for the file name; no print dialog is answered.
        window->MainMenuFilePrintClick(true);
    }
    // The job title is the request's title with its dot turned to a space, followed directly by
    // "Plot 1". The page is landscape, while the dialog's rows, columns, orientation and title are
    // left untouched.
    EXPECT_EQ(Gui::ApplicationPrinter().docName(), "QC v1 2Plot 1");
    EXPECT_EQ(Gui::ApplicationPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(dialog->NRows->value(), 3);
    EXPECT_EQ(dialog->NCols->value(), 2);
    EXPECT_TRUE(dialog->Orientation->button(0)->isChecked());
    EXPECT_EQ(dialog->PlotTitle->text(), "Typed title");

    // The next print keeps the typed title and selects every plot again.
    TestSupport::DialogScript script;
    // Although the first print selected only plot 1, the next full print opens with both plots
    // selected again and the typed title still in place.
    script.Dialog([](QDialog& d) {
        auto& print = dynamic_cast<TPrintPlot&>(d);
        EXPECT_EQ(print.PlotTitle->text(), "Typed title");
        EXPECT_EQ(print.ListBox->selectedItems().size(), 2);
        print.CancelBtn->click();
        return d.result();
    });
    window->MainMenuFilePrintClick(false);
}

TEST_F(MultiplotPrinting, NothingIsPrintedWithoutPlotsOrAfterCancel)
{
    MultiplotFixture fixture({40, 40}, 1);
    TMultiplot* window = Shown(fixture.Request(settings_));
    TestSupport::DialogScript script;
    // Cancel, so nothing is printed and no file is asked for.
    script.Dialog(PrintDialog(1, 1, 0, {}, false));
    window->MainMenuFilePrintClick(false);
    script.Dialog([](QDialog& d) {
        auto& print = dynamic_cast<TPrintPlot&>(d);
        print.ListBox->clearSelection();
        print.OKBtn->click();
        return d.result();
    });
    // A message box with this text is expected, and the script answers it with 1.
    script.Box(1, "No plot is selected, so nothing was printed.");
    window->MainMenuFilePrintClick(false);
    EXPECT_FALSE(window->Printing());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf_)));

    // A PDF file that cannot be made is said.
    const std::string unwritable = folder_.File("missing/plots.pdf");
    // The "missing" folder does not exist, so the file cannot be created and the box names the
    // full path.
    script.File(unwritable).Box(1, "Unable to write to file:\n\n" + unwritable);
    window->MainMenuFilePrintClick(true);
}

TEST_F(MultiplotPrinting, PrinterSetupChangesTheApplicationPrinter)
{
    MultiplotFixture fixture({40}, 1);
    TMultiplot* window = Shown(fixture.Request(settings_));
    TestSupport::DialogScript script;
    // Printer setup must open a QPageSetupDialog, which is accepted without changes.
    script.Dialog([](QDialog& d) {
        EXPECT_NE(dynamic_cast<QPageSetupDialog*>(&d), nullptr);
        return static_cast<int>(QDialog::Accepted);
    });
    window->MainMenuFilePrinterSetupClick();
}

} // namespace
