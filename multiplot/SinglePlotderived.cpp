// The panel's derived and comparison series and its Reset.
#include "multiplot/SinglePlot.h"

#include "framework/gui/Cursorguards.h"

// The comparison arrays stand in for the raw data only while a comparison plot is set and they are
// allocated; either way the view keeps the raw x values.
plot_series_data_struct SinglePlot::Base()
{
    return comparisonPlot_ != -1 && comparison_.Allocated() ? comparison_.View(raw_.x) : raw_;
}

void SinglePlot::ShowSeries(const plot_series_data_struct& data)
{
    own_ = data;
    current_ = data;
}

void SinglePlot::FreeDerived()
{
    derived_.Free();
}

void SinglePlot::FreeComparison()
{
    comparison_.Free();
}

void SinglePlot::RestoreBase()
{
    FreeDerived();
    ShowSeries(Base());
}

// The flags are tried in a fixed order, so when several are set only the first one counts: rate of
// change, then acceleration, then delta, then polynomial delta. The singular-fit mark is cleared
// first so that a non-polynomial result never reports an earlier fit.
void SinglePlot::ApplyTransform(bool restoreRaw)
{
    singularFit_ = false;
    if (flags_.RateOfChange)
        ComputeRateOfChange();
    else if (flags_.Acceleration)
        ComputeAcceleration();
    else if (flags_.Delta)
        ComputeDelta();
    else if (flags_.PolynomialDelta)
        ComputePolynomialDelta();
    else if (restoreRaw)
        RestoreBase();
}

void SinglePlot::ShowDerived(DerivedFunction compute)
{
    const plot_series_data_struct base = Base();
    if (base.pointCount <= 0) {
        RestoreBase();
        return;
    }
    // The derived arrays are refilled in place; meanwhile the panel shows the base.
    ShowSeries(base);
    compute(base, seriesCount_, derived_);
    // The derived values are shown against the raw x array, so derived series keep the plot's own
    // x positions.
    ShowSeries(derived_.View(raw_.x));
}

void SinglePlot::ComputeRateOfChange()
{
    ShowDerived(&RateOfChange);
}

void SinglePlot::ComputeAcceleration()
{
    ShowDerived(&Acceleration);
}

void SinglePlot::ComputeDelta()
{
    ShowDerived(&Delta);
}

void SinglePlot::ComputePolynomialDelta()
{
    const plot_series_data_struct base = Base();
    // A count below 1 means there are too few base points for the order the window asks for.
    const std::int32_t coefficients = PolynomialCoefficientCount(base.pointCount, host_.PanelPolynomialOrder());
    if (coefficients < 1) {
        // Too few points to fit: the base series, not whatever was derived before.
        RestoreBase();
        return;
    }
    ShowSeries(base);
    // A singular fit is only recorded for the window; the derived arrays are still shown.
    singularFit_ = !PolynomialDelta(base, seriesCount_, coefficients, derived_);
    ShowSeries(derived_.View(raw_.x));
}

void SinglePlot::BuildComparisonSeries()
{
    TWaitCursor wait;
    // When the comparison cannot be built and no earlier arrays exist, the panel keeps showing
    // what it had.
    if (ComparisonSeries(raw_, host_.PanelPlotData(comparisonPlot_), seriesCount_, comparison_)) {
        ShowSeries(comparison_.View(raw_.x));
    } else if (comparison_.Allocated()) {
        // The differences from an earlier comparison plot would pass for this one's.
        FreeComparison();
        ShowSeries(raw_);
    }
    // With false, a panel without flags keeps the comparison or raw series just shown.
    ApplyTransform(false);
}

void SinglePlot::Reset()
{
    TWaitCursor wait;
    // The comparison plot is cleared before RestoreBase so that Base returns the raw data.
    comparisonPlot_ = -1;
    FreeComparison();
    RestoreBase();
    overlays_.clear();
    host_.PanelResetPlot(plotIndex_);
    ApplyTransform(false);
    ComputeAllSeriesStats();
}
