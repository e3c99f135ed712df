// The series a plot panel can show instead of its raw values: the rate of change, the
// acceleration, the delta (difference of neighbours), the polynomial delta (the residual of a
// least-squares polynomial fit) and the comparison series (the plot minus another plot, taken at
// the plot's own x values). Each is computed into arrays that the panel owns; x stays the plot's.
#pragma once

#include "multiplot/Multiplotdefinitions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The arrays a panel draws: a plot's own (the request's, never copied), an overlay's, or a
// derived or comparison series.
struct plot_series_data_struct {
    const double* x = nullptr;
    const double* const* values = nullptr; // [series][point]
    const std::int32_t* status = nullptr;
    std::int32_t pointCount = 0;
};

// n values per series and n point statuses, owned. Arrays are zero when first allocated; a later
// allocation of the same size keeps the memory (every computation writes every entry).
class SeriesArrays {
public:
    void Allocate(std::int32_t n, std::int32_t seriesCount);
    // Releases the memory.
    void Free();
    bool Allocated() const { return allocated_; }
    double* Values(std::int32_t s) { return pointers_[static_cast<std::size_t>(s)]; }
    std::int32_t* Status() { return status_.data(); }
    // The arrays over the given x values.
    plot_series_data_struct View(const double* x) const;

private:
    std::vector<double> values_; // series after series
    std::vector<double*> pointers_;
    std::vector<std::int32_t> status_;
    std::int32_t n_ = 0;
    bool allocated_ = false;
};

// The status of a point derived from two or three neighbours: their lowest status, or, when that
// is a used point, their highest (a used point next to a marked one carries the mark).
inline std::int32_t DerivedStatus(std::int32_t a, std::int32_t b)
{
    const std::int32_t low = std::min(a, b);
    return low == POINT_USED ? std::max(a, b) : low;
}
inline std::int32_t DerivedStatus(std::int32_t a, std::int32_t b, std::int32_t c)
{
    const std::int32_t low = std::min({a, b, c});
    return low == POINT_USED ? std::max({a, b, c}) : low;
}

// Each fills out (allocated here) from the base series of n >= 1 points.
// (y[i] - y[i-1]) / (x[i] - x[i-1]), 0 for an x step of exactly 0 and at point 0.
void RateOfChange(const plot_series_data_struct& base, std::int32_t seriesCount, SeriesArrays& out);
// The change of the rate of change over the x step; 0 at points 0 and 1.
void Acceleration(const plot_series_data_struct& base, std::int32_t seriesCount, SeriesArrays& out);
// y[i] - y[i-1]; 0 at point 0.
void Delta(const plot_series_data_struct& base, std::int32_t seriesCount, SeriesArrays& out);

// The number of polynomial coefficients fitted to n points for an order: min(n - 3, order, 25).
std::int32_t PolynomialCoefficientCount(std::int32_t n, std::int32_t order);
// Each series less the least-squares polynomial of the given number of coefficients (at least 1),
// fitted with rejected points weighted down; the statuses are the base's. The series share the
// base's x and statuses, so the fit is factored once for all of them. A fit is singular when the
// points cannot determine the polynomial (fewer different x values than coefficients): every
// series is then left as it is (less the polynomial 0), and the result is false.
bool PolynomialDelta(const plot_series_data_struct& base, std::int32_t seriesCount, std::int32_t coefficients,
                     SeriesArrays& out);

// Plot p less plot q, q's values taken at p's x values (both x ascending): between two of q's
// points on the line through them, before q's first point on the line of its first segment, at
// or beyond q's last point its last value. Once q's last point is reached the rest of p holds the
// last difference, each held point with the lower of that difference's status and its own. When q
// has a single segment every point of p is measured against it. False (out untouched) when either
// plot has fewer than 2 points.
bool ComparisonSeries(const plot_series_data_struct& p, const plot_series_data_struct& q, std::int32_t seriesCount,
                      SeriesArrays& out);
