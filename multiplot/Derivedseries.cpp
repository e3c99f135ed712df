#include "multiplot/Derivedseries.h"

#include "framework/utils/Mathutils.h"

#include <algorithm>

namespace {

// Weights of the polynomial fit: a rejected point has almost no influence.
constexpr double USED_POINT_SIGMA = 1.0;
constexpr double REJECTED_POINT_SIGMA = 99999.9;
constexpr std::int32_t MAX_POLYNOMIAL_COEFFICIENTS = 25;

std::size_t Index(std::int32_t i)
{
    return static_cast<std::size_t>(i);
}

// Status i from points i - 1 and i; 0 at point 0.
void TwoPointStatus(const std::int32_t* st, std::int32_t n, std::int32_t* out)
{
    out[0] = 0;
    for (std::int32_t i = 1; i < n; ++i)
        out[i] = DerivedStatus(st[i - 1], st[i]);
}

} // namespace

// ---- Arrays ------------------------------------------------------------------------------------

void SeriesArrays::Allocate(std::int32_t n, std::int32_t seriesCount)
{
    const std::size_t points = Index(std::max(n, 0));
    const std::size_t series = Index(std::max(seriesCount, 0));
    if (!allocated_ || values_.size() != points * series || status_.size() != points) {
        values_.assign(points * series, 0.0);
        status_.assign(points, 0);
    }
    pointers_.resize(series);
    for (std::size_t s = 0; s < series; ++s)
        pointers_[s] = values_.data() + s * points;
    n_ = static_cast<std::int32_t>(points);
    allocated_ = true;
}

void SeriesArrays::Free()
{
    std::vector<double>().swap(values_);
    std::vector<double*>().swap(pointers_);
    std::vector<std::int32_t>().swap(status_);
    n_ = 0;
    allocated_ = false;
}

plot_series_data_struct SeriesArrays::View(const double* x) const
{
    return {x, pointers_.data(), status_.data(), n_};
}

// ---- Derived series -------------------------------------------------------------------------------

void RateOfChange(const plot_series_data_struct& base, std::int32_t seriesCount, SeriesArrays& out)
{
    const std::int32_t n = base.pointCount;
    out.Allocate(n, seriesCount);
    TwoPointStatus(base.status, n, out.Status());
    const double* x = base.x;
    for (std::int32_t s = 0; s < seriesCount; ++s) {
        const double* y = base.values[s];
        double* d = out.Values(s);
        d[0] = 0.0;
        for (std::int32_t i = 1; i < n; ++i) {
            const double dx = x[i] - x[i - 1];
            d[i] = dx == 0.0 ? 0.0 : (y[i] - y[i - 1]) / dx;
        }
    }
}

void Acceleration(const plot_series_data_struct& base, std::int32_t seriesCount, SeriesArrays& out)
{
    const std::int32_t n = base.pointCount;
    out.Allocate(n, seriesCount);
    const std::int32_t* st = base.status;
    std::int32_t* dst = out.Status();
    const std::int32_t lead = std::min(n, 2);
    std::fill(dst, dst + lead, 0);
    for (std::int32_t i = 2; i < n; ++i)
        dst[i] = DerivedStatus(st[i - 2], st[i - 1], st[i]);
    const double* x = base.x;
    for (std::int32_t s = 0; s < seriesCount; ++s) {
        const double* y = base.values[s];
        double* d = out.Values(s);
        std::fill(d, d + lead, 0.0);
        for (std::int32_t i = 2; i < n; ++i) {
            const double previousStep = x[i - 1] - x[i - 2];
            const double r1 = previousStep == 0.0 ? 0.0 : (y[i - 1] - y[i - 2]) / previousStep;
            const double dx = x[i] - x[i - 1];
            d[i] = dx == 0.0 ? 0.0 : ((y[i] - y[i - 1]) / dx - r1) / dx;
        }
    }
}

void Delta(const plot_series_data_struct& base, std::int32_t seriesCount, SeriesArrays& out)
{
    const std::int32_t n = base.pointCount;
    out.Allocate(n, seriesCount);
    TwoPointStatus(base.status, n, out.Status());
    for (std::int32_t s = 0; s < seriesCount; ++s) {
        const double* y = base.values[s];
        double* d = out.Values(s);
        d[0] = 0.0;
        for (std::int32_t i = 1; i < n; ++i)
            d[i] = y[i] - y[i - 1];
    }
}

std::int32_t PolynomialCoefficientCount(std::int32_t n, std::int32_t order)
{
    return std::min({n - 3, order, MAX_POLYNOMIAL_COEFFICIENTS});
}

bool PolynomialDelta(const plot_series_data_struct& base, std::int32_t seriesCount, std::int32_t coefficients,
                     SeriesArrays& out)
{
    const std::int32_t n = base.pointCount;
    out.Allocate(n, seriesCount);
    const std::int32_t* st = base.status;
    std::copy(st, st + n, out.Status());
    std::vector<double> sig(Index(n));
    for (std::int32_t i = 0; i < n; ++i)
        sig[Index(i)] = st[i] >= POINT_USED ? USED_POINT_SIGMA : REJECTED_POINT_SIGMA;
    std::vector<double> a(Index(coefficients), 0.0);
    const std::vector<int> fitted(Index(coefficients), 1);
    Matrix covar(Index(coefficients), std::vector<double>(Index(coefficients), 0.0));
    bool allFitted = true;
    for (std::int32_t s = 0; s < seriesCount; ++s) {
        const double* y = base.values[s];
        if (!FitLinearLeastSquares(base.x, y, sig.data(), n, a.data(), fitted.data(), coefficients, covar,
                                   PolynomialBasis, true))
            allFitted = false;
        double* d = out.Values(s);
        for (std::int32_t i = 0; i < n; ++i)
            d[i] = y[i] - EvaluatePolynomial(static_cast<float>(base.x[i]), a.data(), coefficients);
    }
    return allFitted;
}

// ---- Comparison ---------------------------------------------------------------------------------

namespace {

class Comparison {
public:
    Comparison(const plot_series_data_struct& p, const plot_series_data_struct& q, std::int32_t seriesCount,
               SeriesArrays& out)
        : p_(p), q_(q), seriesCount_(seriesCount), out_(out)
    {
    }

    // Point i of p against the line through q's points e0 and e1.
    void OnLine(std::int32_t i, std::int32_t e0, std::int32_t e1)
    {
        for (std::int32_t s = 0; s < seriesCount_; ++s) {
            double slope = 0.0;
            double intercept = 0.0;
            LineThroughPoints(q_.x[e0], q_.values[s][e0], q_.x[e1], q_.values[s][e1], slope, intercept);
            out_.Values(s)[i] = p_.values[s][i] - slope * p_.x[i] - intercept;
        }
    }

    // Point i of p against q's point e.
    void AtPoint(std::int32_t i, std::int32_t e)
    {
        for (std::int32_t s = 0; s < seriesCount_; ++s)
            out_.Values(s)[i] = p_.values[s][i] - q_.values[s][e];
    }

    // Point i of p against q's segment from e - 1 to e: on the line while x lies before point e,
    // else against point e itself.
    void AgainstSegment(std::int32_t i, std::int32_t e)
    {
        const std::int32_t* ps = p_.status;
        const std::int32_t* qs = q_.status;
        if (p_.x[i] < q_.x[e]) {
            OnLine(i, e - 1, e);
            out_.Status()[i] = std::min({qs[e], ps[i], qs[e - 1]});
        } else {
            AtPoint(i, e);
            out_.Status()[i] = std::min(qs[e], ps[i]);
        }
    }

    // Points after i hold point i's differences.
    void HoldAfter(std::int32_t i)
    {
        const std::int32_t n = p_.pointCount;
        std::int32_t* vs = out_.Status();
        for (std::int32_t s = 0; s < seriesCount_; ++s) {
            double* v = out_.Values(s);
            std::fill(v + i + 1, v + n, v[i]);
        }
        for (std::int32_t k = i + 1; k < n; ++k)
            vs[k] = std::min(vs[i], p_.status[k]);
    }

    void Run()
    {
        const std::int32_t n = p_.pointCount;
        const std::int32_t m = q_.pointCount;
        std::int32_t i = -1;
        if (p_.x[0] < q_.x[0]) {
            OnLine(0, 0, 1);
            out_.Status()[0] = std::min(q_.status[0], p_.status[0]);
            i = 0;
        }
        if (m == 2) {
            for (std::int32_t k = i + 1; k < n; ++k)
                AgainstSegment(k, 1);
            return;
        }
        std::int32_t e = 1;
        while (i < n - 1 && e < m - 1) {
            ++i;
            while (p_.x[i] > q_.x[e] && e < m - 1)
                ++e;
            AgainstSegment(i, e);
        }
        HoldAfter(i);
    }

private:
    const plot_series_data_struct& p_;
    const plot_series_data_struct& q_;
    std::int32_t seriesCount_;
    SeriesArrays& out_;
};

} // namespace

bool ComparisonSeries(const plot_series_data_struct& p, const plot_series_data_struct& q, std::int32_t seriesCount,
                      SeriesArrays& out)
{
    if (p.pointCount < 2 || q.pointCount < 2)
        return false;
    out.Allocate(p.pointCount, seriesCount);
    Comparison(p, q, seriesCount, out).Run();
    return true;
}
