// The trace plot's pictures and how they are drawn: each trace read, gained, put through AGC and
// the band filter, moved out, picked, and drawn as a wiggle with variable-area fill, its picks and
// its annotation; the time axis and time lines; the hover drawing (the highlighted trace, the XOR
// cursor marker) and the XOR rubber band of a zoom.
#pragma once

#include "segy/Trazelparameters.h"
#include "workbench/Plotgeometry.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>
#include <span>

class SEGYReader;
namespace Gui {
class Canvas;
}

inline constexpr int PLOT_TIME_AXIS_WIDTH = 40;
inline constexpr std::uint32_t PLOT_CURSOR_TRACE_COLOUR = 0x0000FF;    // red
inline constexpr std::uint32_t PLOT_HIGHLIGHT_COLOUR = 0xFF0000;       // blue
inline constexpr std::uint32_t PLOT_TIME_LINE_COLOUR = 0xC0C0C0;       // silver
inline constexpr std::uint32_t PLOT_RUBBER_BAND_COLOUR = 0x808080;     // gray
inline constexpr std::uint32_t PLOT_ANNOTATION_LABEL_COLOUR = 0x008000; // green

// Where the plot's traces come from: the main window's trace reading, which also keeps the
// imported picks. Slot = trace.
class PlotTraceSource {
public:
    virtual ~PlotTraceSource() = default;
    virtual bool ReadHeader(int trace) = 0;
    virtual bool ReadSamples(int trace) = 0;
    // Matches the trace in the slot to an imported pick record.
    virtual void AttachImportedPick(int slot) = 0;
    virtual bool HasImportedPicks() const = 0;
    // The pick time (ms) of an imported record; none for a record that is not there.
    virtual std::optional<double> ImportedPickTime(int record) const = 0;
};

// Reads straight from the reader; no imported picks.
class ReaderTraceSource : public PlotTraceSource {
public:
    ReaderTraceSource(SEGYReader& reader, const trazel_parm_struct& params) : reader_(reader), params_(params) {}
    bool ReadHeader(int trace) override;
    bool ReadSamples(int trace) override;
    void AttachImportedPick(int) override {}
    bool HasImportedPicks() const override { return false; }
    std::optional<double> ImportedPickTime(int) const override { return std::nullopt; }

private:
    SEGYReader& reader_;
    const trazel_parm_struct& params_;
};

// What a redraw reads and writes besides the view: the reader's slots, the parameters (the
// automatic gain is stored in them), the display order (trace count + 1 entries) and the switches
// of the Plot page that the project does not keep.
struct plot_scene_struct {
    SEGYReader& reader;
    trazel_parm_struct& params;
    PlotTraceSource& source;
    std::span<const int> order;
    bool showComputedPicks = false;
    bool showImportedPicks = false;
    bool showLmo = false;
    int cursorTrace = -1; // display position drawn in red
};

// The plot's pictures: the picture (three screens each way, its middle third visible), the picture
// a redraw draws into before the two are exchanged, the annotation band along the top (as wide as
// the picture) and the time axis along the left (as high as the picture).
struct plot_pictures_struct {
    QImage picture;
    QImage offscreen;
    QImage annotation;
    QImage timeAxis;
    std::uint32_t background = 0xFFFFFF;

    // Sizes every picture for a visible area of W x H and an annotation band of bandHeight, each
    // cleared white.
    void Layout(int width, int height, int bandHeight);
};

// The annotation band's height: 8 + 14 per annotation key that names a field.
int AnnotationBandHeight(const trazel_parm_struct& params);
// Whether annotation entry j names a definition.
bool AnnotationNamesField(const trazel_parm_struct& params, int j);

// The last highlighted trace and marker sample of the hover feedback; both -1 after a redraw.
struct plot_hover_struct {
    int highlightedTrace = -1;
    int markerSample = -1;
};

class PlotRenderer {
public:
    PlotRenderer(const plot_scene_struct& scene, plot_view_struct& view, plot_pictures_struct& pictures);

    // Clears the pictures, keeps the window on the traces, sets the scales and draws the visible
    // screen and one on each side into the off-screen picture, which then becomes the picture.
    // The first screen trace is set; nothing is drawn (but the pictures are cleared and exchanged)
    // when the scales cannot be set. False when no file is open or the record length is 0.
    bool Redraw();

    // Reads, processes and draws the traces at display positions first .. last into the canvases.
    // False when a trace cannot be read: then none of them is processed or drawn.
    bool RenderTraces(int first, int last, Gui::Canvas& canvas, Gui::Canvas& annotation);

    // The stages of RenderTraces.
    bool ReadTraces(int first, int last);
    // Automatic gain (when the gain is 0), AGC or a copy of the raw samples, the band filter, LMO.
    void ProcessTraces(int first, int last);
    void PickTraces(int first, int last);
    void DrawTraces(int first, int last, Gui::Canvas& canvas, Gui::Canvas& annotation);
    void DrawTimeAxis(Gui::Canvas& canvas, Gui::Canvas& axis);

    // 1000 / the mean per trace of the summed absolute raw amplitudes (a finite gain for all-zero
    // traces).
    double AutomaticGain(int first, int last);

    // Redraws the wiggle (not the fill) of position p on the picture in blue, or in its own
    // colour; the highlighted trace becomes p.
    void HighlightTrace(plot_hover_struct& hover, int position, bool highlighted);
    // Draws (or, drawn again, erases) the XOR marker disc on position p's wiggle at sample s; the
    // marker sample becomes s.
    void DrawCursorMarker(plot_hover_struct& hover, int position, int sample);

private:
    // The trace at a display position, -1 when the position or its trace has no samples.
    int DrawableTrace(int position) const;
    int SampleCount() const;
    int ShiftOf(int trace) const;
    // Where a trace's samples are drawn across: its zero line, its neighbours' and its scale.
    struct wiggle_struct {
        std::span<const double> samples;
        int count = 0; // samples drawn
        int x0 = 0;
        int xLeft = 0;
        int xRight = 0;
        double scale = 0.0;
        bool interTrace = false;
        int extent = 0;
        // The x of a sample (0 <= sample < count).
        int X(int sample) const;
    };
    wiggle_struct Wiggle(int position, int trace) const;
    void DrawTrace(Gui::Canvas& canvas, const wiggle_struct& wiggle, int trace, std::uint32_t colour, bool fill);
    void DrawPicks(Gui::Canvas& canvas, const wiggle_struct& wiggle, int trace);
    // Fills the lobe closed on the zero line right of the box from the seed (box's right, seedY)
    // when it and the pixel below it have the background colour.
    void FillLobe(Gui::Canvas& canvas, const QRect& lobe, int seedY, std::uint32_t colour);
    void DrawPickCircle(Gui::Canvas& canvas, int x, int y, std::uint32_t colour);
    void DrawAnnotation(Gui::Canvas& annotation, int trace, int x);
    std::uint32_t TraceColour(int position) const;

    plot_scene_struct scene_;
    plot_view_struct& view_;
    plot_pictures_struct& pictures_;
    double dt_ = 0.0;
};

// Draws (or, drawn again, erases) the dashed gray XOR rectangle between two corners.
void DrawRubberBand(QImage& picture, int x1, int y1, int x2, int y2);
