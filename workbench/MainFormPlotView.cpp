// The Plot page's picture: laying it out, drawing it, and the mouse, scroll bar and zoom on it.
#include "workbench/MainForm.h"

#include "framework/gui/Graphicsutils.h"
#include "framework/gui/Messageboxes.h"
#include "framework/gui/Scrollcodes.h"
#include "framework/utils/Hooks.h"
#include "framework/utils/Numbertext.h"
#include "segy/Segyreader.h"
#include "workbench/Plotimageview.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The main window's trace reading for the plot, with the imported picks of the Import page. The
// samples are read straight into their slots: the plot shows no trace on the Trace Data page.
class MainFormTraceSource : public PlotTraceSource {
public:
    explicit MainFormTraceSource(TMain& main) : main_(main) {}
    bool ReadHeader(int trace) override { return main_.LoadTraceHeader(trace, trace, false); }
    bool ReadSamples(int trace) override { return main_.Reader().ReadTraceSamples(main_.Parameters(), trace, trace); }
    void AttachImportedPick(int slot) override { main_.AttachImportedPick(slot); }
    bool HasImportedPicks() const override { return main_.ImportedPicks().Count() > 0; }
    std::optional<double> ImportedPickTime(int record) const override { return main_.ImportedPicks().PickTime(record); }

private:
    TMain& main_;
};

} // namespace

plot_scene_struct TMain::PlotScene()
{
    if (!plotSource_)
        plotSource_ = std::make_unique<MainFormTraceSource>(*this);
    return {*reader_, parms_, *plotSource_, traceOrder_, showComputedPicks_, showImportedPicks_, showLmo_,
            cursorTrace_};
}

PlotRenderer TMain::Renderer()
{
    return PlotRenderer(PlotScene(), view_, pictures_);
}

// ---- Layout and drawing ----------------------------------------------------------------------------

void TMain::LayoutPlotImages()
{
    const int band = AnnotationBandHeight(parms_);
    Xbase->setFixedHeight(band);
    AnnotationPanel->setFixedHeight(band);
    const int width = ImageBase->width();
    const int height = ImageBase->height();
    pictures_.Layout(width, height, band);
    LayoutView(view_, width, height, parms_.TracesPerCm, FormPixelsPerInch(ImageBase));
    ImageScrollBar->setSingleStep(std::max(1, view_.tracesPerScreen));
    ImageScrollBar->setPageStep(std::max(1, parms_.TracesPerPage));
    ShowPlotPictures();
}

void TMain::FollowPlotArea()
{
    // Qt sizes the widgets of a page that is not shown only when it is shown, so the picture
    // follows the visible area whenever it changes, not only when the window does. A resize of the
    // window reaches here twice, first from the plot area (the window's layout resizes it before
    // the window's own handler runs) and then from the window: only a size that the picture does
    // not have yet is laid out and drawn, so that one resize is one redraw.
    if (loading_ || resizeDetached_ || (ImageBase->width() == view_.width && ImageBase->height() == view_.height))
        return;
    LayoutPlotImages();
    RedrawPlot();
}

void TMain::ShowPlotPictures()
{
    const QPoint rest(-view_.width, -view_.height);
    ImageBase->SetImage(&pictures_.picture);
    ImageBase->SetOffset(rest);
    Xbase->SetImage(&pictures_.annotation);
    Xbase->SetOffset(QPoint(rest.x(), 0));
    Ybase->SetImage(&pictures_.timeAxis);
    Ybase->SetOffset(QPoint(Ybase->width() - PLOT_TIME_AXIS_WIDTH, rest.y()));
    for (PlotImageView* view : {ImageBase, Xbase, Ybase})
        view->update();
}

bool TMain::RedrawPlot()
{
    // A file without traces or without a sample in use (no usable samples, which opening it
    // reported) has nothing to draw, as has no file.
    if (loading_ || !reader_->IsOpen() || reader_->traceCount <= 0 || reader_->samplesUsed <= 0 || traceOrder_.empty())
        return false;
    if (parms_.RecLenUsed <= 0) {
        ShowError("Record length is zero", 0);
        return false;
    }
    GainEdit->setText(QString::fromStdString(FormatGainText(parms_.Gain)));
    ShowAnnotationNames();

    // A maths error (a filter that cannot be designed) ends the redraw with its message and
    // leaves the last picture in place.
    if (!Gui::RunEndingMathErrors([this] { Renderer().Redraw(); }))
        return false;
    ShowPlotPictures();
    ImageScrollBar->setMaximum(reader_->traceCount);
    ImageScrollBar->setValue(view_.tracesPerScreen / 2 + view_.firstScreenTrace + 1);
    hover_ = plot_hover_struct{};
    emit PlotRedrawn();
    return true;
}

void TMain::ShowAnnotationNames()
{
    // The names of the annotation fields, in order and without gaps.
    std::size_t label = 0;
    for (int j = 0; j < static_cast<int>(parms_.AnnotationNdx.size()); ++j) {
        if (!AnnotationNamesField(parms_, j))
            continue;
        const int definition = parms_.AnnotationNdx[static_cast<std::size_t>(j)] - 1;
        annotationLabels_[label++]->setText(QString::fromLatin1(Definitions()[static_cast<std::size_t>(definition)].name));
    }
    for (; label < annotationLabels_.size(); ++label)
        annotationLabels_[label]->setText(" ");
    // The column over the time axis holds the widest name whole; the plot area follows its new
    // width as it follows any other resize.
    int widest = 0;
    for (const QLabel* name : annotationLabels_)
        widest = std::max(widest, name->fontMetrics().horizontalAdvance(name->text()));
    SetAnnotationColumnWidth(std::max(PLOT_ANNOTATION_COLUMN_WIDTH, widest + 2 * ANNOTATION_NAME_GAP));
}

void TMain::SetAnnotationColumnWidth(int width)
{
    AnnotationPanel->setFixedWidth(width);
    Ybase->setFixedWidth(width);
    for (std::size_t row = 0; row < annotationLabels_.size(); ++row)
        annotationLabels_[row]->setGeometry(0, 2 + 14 * static_cast<int>(row), width - ANNOTATION_NAME_GAP, 14);
}

void TMain::ApplyCentreTrace()
{
    view_.tracesPerScreen = VisibleTracesPerScreen();
    CentreOnTrace(view_, TypedTraceNumber(DisplayTrace->text().toStdString()));
    RedrawPlot();
    const int middle = static_cast<int>((view_.firstPosition + view_.lastPosition) / 2);
    ShowCursorReadout(cursorTrace_ >= 0 ? cursorTrace_ : middle, 0);
}

// ---- Hover -----------------------------------------------------------------------------------------

void TMain::HighlightTrace(int position, bool highlighted)
{
    Renderer().HighlightTrace(hover_, position, highlighted);
    ImageBase->update();
}

void TMain::DrawCursorMarker(int position, int sample)
{
    Renderer().DrawCursorMarker(hover_, position, sample);
    ImageBase->update();
}

void TMain::HoverAt(int x, int y)
{
    const double dt = reader_->sampleIntervalMs;
    const std::optional<int> position = TraceAtPixel(view_, x);
    const std::optional<int> sample = SampleAtPixel(view_, y, dt);
    if (!position || !sample || *position < 0 || *position >= reader_->traceCount)
        return;
    const int previous = hover_.highlightedTrace;
    if (previous >= 0 && hover_.markerSample >= 0)
        DrawCursorMarker(previous, hover_.markerSample);
    // The old marker is gone, whether or not the new one can be drawn.
    hover_.markerSample = -1;
    DrawCursorMarker(*position, *sample);
    if (previous >= 0)
        HighlightTrace(previous, false);
    HighlightTrace(*position, true);
}

// ---- Mouse -----------------------------------------------------------------------------------------

void TMain::ImageMouseDown(Qt::MouseButton button, int x, int y)
{
    downPoint_ = QPoint(x, y);
    endPoint_ = downPoint_;
    if (button != Qt::LeftButton)
        return;
    if (PanBtn->isChecked()) {
        panning_ = true;
        ImageBase->setCursor(Qt::SizeAllCursor);
    } else if (ZoomWindowBtn->isChecked()) {
        zooming_ = true;
    }
}

void TMain::DrawZoomBand()
{
    DrawRubberBand(pictures_.picture, downPoint_.x(), downPoint_.y(), endPoint_.x(), endPoint_.y());
    ImageBase->update();
}

void TMain::ImageMouseMove(int x, int y)
{
    if (panning_) {
        // The picture follows the mouse so that the pressed point stays under it.
        const QPoint offset = ImageBase->Offset() + QPoint(x, y) - downPoint_;
        ImageBase->SetOffset(offset);
        Xbase->SetOffset(QPoint(offset.x(), Xbase->Offset().y()));
        Ybase->SetOffset(QPoint(Ybase->Offset().x(), offset.y()));
        return;
    }
    if (zooming_) {
        DrawZoomBand();
        endPoint_ = QPoint(x, y);
        DrawZoomBand();
        return;
    }
    HoverAt(x, y);
    const std::optional<int> position = TraceAtPixel(view_, x);
    if (position && *position >= 0 && *position < reader_->traceCount)
        ShowCursorReadout(*position, SampleAtPixel(view_, y, reader_->sampleIntervalMs).value_or(-1));
}

void TMain::ImageMouseUp(Qt::MouseButton, int, int)
{
    ImageBase->unsetCursor();
    if (panning_) {
        panning_ = false;
        PanView(view_, ImageBase->Offset().x(), ImageBase->Offset().y());
        RedrawPlot();
        return;
    }
    if (!zooming_)
        return;
    zooming_ = false;
    DrawZoomBand();
    if (ZoomWindow(view_, zoom_, parms_.TracesPerCm, downPoint_.x(), downPoint_.y(), endPoint_.x(), endPoint_.y()))
        RedrawPlot();
}

bool TMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget && widget->window() == this)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Scroll bar and zoom extents -------------------------------------------------------------------

void TMain::ImageScrollBarScroll(Gui::ScrollCode code, int position)
{
    switch (code) {
    case Gui::ScrollCode::Track:
        DisplayTrace->setText(QString::number(position));
        scrollTracking_ = true;
        break;
    case Gui::ScrollCode::EndScroll:
        if (!scrollTracking_)
            break;
        [[fallthrough]];
    case Gui::ScrollCode::LineUp:
    case Gui::ScrollCode::LineDown:
    case Gui::ScrollCode::PageUp:
    case Gui::ScrollCode::PageDown:
        scrollTracking_ = false;
        DisplayTrace->setText(QString::number(position));
        ApplyCentreTrace();
        break;
    case Gui::ScrollCode::Position:
    case Gui::ScrollCode::Top:
    case Gui::ScrollCode::Bottom:
        break;
    }
    ImageBase->setFocus();
}

void TMain::ZoomExtentsBtnClick()
{
    double pitch = parms_.TracesPerCm;
    if (!ZoomExtents(view_, zoom_, FormPixelsPerInch(ImageBase), PlotTimeWindow(parms_.RecLenPlot, parms_.RecLenUsed),
                     pitch))
        return;
    parms_.TracesPerCm = pitch;
    TracesPerCmEdit->setText(QString::fromStdString(Utils::FormatFloat("0.0", pitch)));
    RedrawPlot();
}
