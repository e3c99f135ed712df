// Turns one of the program's Markdown documents into the PDF file that the Help menu opens:
//
//     trazel-makepdf <document.md> <document.pdf> <title>
//
// A4 pages with a header line (product, version and the title) and a footer "Page N of M". The
// PDF is written to a temporary file beside the target and renamed when complete. Runs headless,
// on Qt's offscreen platform.
#include "TrazelIdentity.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cstdio>

namespace {

// All page geometry is in dots at this resolution; for example, a 9 mm band is 9 / 25.4 * 300 ≈
// 106.3 dots.
constexpr int RESOLUTION = 300; // dots per inch of the PDF's drawing
constexpr double MARGIN_MM = 18.0;
constexpr double BAND_MM = 9.0; // header and footer bands inside the margins

double MillimetresToDots(double mm)
{
    return mm / 25.4 * RESOLUTION;
}

// Returns false so that callers can write "return Fail(...)".
bool Fail(const QString& message)
{
    std::fprintf(stderr, "trazel-makepdf: %s\n", qPrintable(message));
    return false;
}

// Gives every table of the document thin ruled cells and a shaded heading row.
void StyleTables(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextTable* table = cursor.currentTable();
        // A table is styled only once, from the block of its first cell; without this, every block
        // inside the table would restyle it.
        if (!table || table->cellAt(0, 0).firstCursorPosition().block() != block)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(0.5);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(150, 150, 150));
        format.setCellSpacing(0);
        format.setCellPadding(4);
        format.setTopMargin(4);
        format.setBottomMargin(8);
        format.setHeaderRowCount(1); // repeated on every page the table runs over
        table->setFormat(format);
        // Only row 0 is shaded, matching the single header row set above.
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat heading = cell.format();
            heading.setBackground(QColor(228, 232, 238));
            cell.setFormat(heading);
        }
    }
}

// Headings in the document's colour scheme, a little space around paragraphs, code on a tint.
void StyleBlocks(QTextDocument& document)
{
    // One cursor is reused for the whole document and moved to the start of each block.
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        cursor.setPosition(block.position());
        if (format.headingLevel() > 0) {
            // A level-1 heading gets no space above it; deeper headings get 14.
            format.setTopMargin(format.headingLevel() == 1 ? 0 : 14);
            format.setBottomMargin(6);
            cursor.setBlockFormat(format);
            // Selects the whole heading so that the colour reaches every character of it.
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat text;
            text.setForeground(QColor(20, 60, 110));
            cursor.mergeCharFormat(text);
        } else if (format.nonBreakableLines()) {
            format.setBackground(QColor(244, 244, 244));
            format.setLeftMargin(6);
            cursor.setBlockFormat(format);
        } else if (!cursor.currentTable()) {
            format.setBottomMargin(qMax(format.bottomMargin(), 4.0));
            cursor.setBlockFormat(format);
        }
    }
}

void DrawBands(QPainter& painter, const QRectF& page, const QString& header, int pageNumber, int pageCount)
{
    const double band = MillimetresToDots(BAND_MM);
    QFont font("DejaVu Sans");
    font.setPointSizeF(8);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(90, 90, 90));
    // The header text and its rule use the top 0.6 of the band; with a 106.3-dot band that is
    // about 63.8 dots, leaving a gap before the body starts at the full band.
    const QRectF top(page.left(), page.top(), page.width(), band * 0.6);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignTop, header);
    painter.drawLine(QPointF(page.left(), top.bottom()), QPointF(page.right(), top.bottom()));
    const QRectF bottom(page.left(), page.bottom() - band * 0.6, page.width(), band * 0.6);
    painter.drawLine(QPointF(page.left(), bottom.top()), QPointF(page.right(), bottom.top()));
    painter.drawText(bottom, Qt::AlignRight | Qt::AlignBottom,
                     QString("Page %1 of %2").arg(pageNumber).arg(pageCount));
    painter.drawText(bottom, Qt::AlignLeft | Qt::AlignBottom, QString(TRAZEL_COMPANY_NAME));
    painter.restore();
}

bool WritePdf(const QString& source, const QString& target, const QString& title)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return Fail("cannot read " + source + ": " + input.errorString());
    const QString markdown = QString::fromUtf8(input.readAll());

    // The folder must exist first, because QSaveFile writes a temporary file beside the target and
    // commit renames it into place.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return Fail("cannot create the folder of " + target);
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return Fail("cannot write " + target + ": " + output.errorString());

    QPdfWriter writer(&output);
    writer.setResolution(RESOLUTION);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM), QPageLayout::Millimeter));
    const QString header = QString("%1 %2 - %3").arg(TRAZEL_PRODUCT_NAME, TRAZEL_PRODUCT_VERSION, title);
    writer.setTitle(header);
    writer.setCreator(QString("%1 %2").arg(TRAZEL_PRODUCT_NAME, TRAZEL_PRODUCT_VERSION));

    QTextDocument document;
    // Laying out against the writer makes fonts measure at 300 dpi, so the page count agrees with
    // what is drawn.
    document.documentLayout()->setPaintDevice(&writer);
    QFont body("DejaVu Sans");
    body.setPointSizeF(9);
    document.setDefaultFont(body);
    // The page margins and bands already frame the text, so the document adds none of its own.
    document.setDocumentMargin(0);
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    if (document.isEmpty())
        return Fail(source + " holds no text");
    // Styling changes margins and so the layout; it must come before the page size is set and the
    // pages are counted.
    StyleBlocks(document);
    StyleTables(document);

    // The painter's origin is the top-left of the area inside the page margins, so the page
    // rectangle starts at 0,0.
    const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(RESOLUTION).size());
    const double band = MillimetresToDots(BAND_MM);
    // The body is the page less one band at the top and one at the bottom.
    const QRectF bodyArea(page.left(), page.top() + band, page.width(), page.height() - 2 * band);
    document.setPageSize(bodyArea.size());
    const int pages = document.pageCount();

    QPainter painter;
    if (!painter.begin(&writer))
        return Fail("cannot draw on " + target);
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            writer.newPage();
        DrawBands(painter, page, header, index + 1, pages);
        painter.save();
        // Shifts the document up by whole body heights so that page index's slice lands in the
        // body area; for index 2 with height H, document y from 2H to 3H is drawn.
        painter.translate(bodyArea.left(), bodyArea.top() - index * bodyArea.height());
        const QRectF shown(0, index * bodyArea.height(), bodyArea.width(), bodyArea.height());
        // The clip keeps lines from neighbouring pages out of the bands.
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // The painter must finish writing the PDF before the file is committed; on any earlier failure
    // the target is left unchanged.
    if (!painter.end())
        return Fail("cannot finish " + target);
    if (!output.commit())
        return Fail("cannot write " + target + ": " + output.errorString());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Exits with 2 for wrong usage, 1 when writing fails and 0 on success.
    if (argc != 4) {
        std::fprintf(stderr, "usage: trazel-makepdf <document.md> <document.pdf> <title>\n");
        return 2;
    }
    // Set before QGuiApplication is constructed, because the platform is chosen at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen"); // draws no window, so needs no display
    QGuiApplication application(argc, argv);
    return WritePdf(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))
               ? 0
               : 1;
}
