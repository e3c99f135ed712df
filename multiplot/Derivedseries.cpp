#include "multiplot/Derivedseries.h"

#include "framework/utils/Mathutils.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

namespace {

// The polynomials of a fit are taken over x in single precision, mapped onto [-1, 1] across the
// points' range, in the Chebyshev basis: so the fit stays well-conditioned up to the highest order.
class PolynomialBasisOverRange {
public:
    PolynomialBasisOverRange(const double* x, std::int32_t n, std::int32_t coefficients) : values_(Index(coefficients))
    {
        const auto [low, high] = std::minmax_element(x, x + n, [](double a, double b) {
            return static_cast<float>(a) < static_cast<float>(b);
        });
        const double first = static_cast<float>(*low);
        const double last = static_cast<float>(*high);
        centre_ = (first + last) / 2.0;
        halfWidth_ = last > first ? (last - first) / 2.0 : 1.0;
    }

    // T0 .. T(k-1) at x.
    const std::vector<double>& At(double x)
    {
        const double t = (static_cast<float>(x) - centre_) / halfWidth_;
        double* p = values_.data();
        p[0] = 1.0;
        if (values_.size() > 1)
            p[1] = t;
        for (std::size_t k = 2; k < values_.size(); ++k)
            p[k] = 2.0 * t * p[k - 1] - p[k - 2];
        return values_;
    }

    std::size_t Count() const { return values_.size(); }

private:
    double centre_ = 0.0;
    double halfWidth_ = 1.0;
    std::vector<double> values_;
};

// Whether the points have at least count different x values (in single precision), as many as a
// polynomial of count coefficients needs to be determined.
bool HasDistinctX(const double* x, std::int32_t n, std::int32_t count)
{
    std::vector<float> seen;
    for (std::int32_t i = 0; i < n && static_cast<std::int32_t>(seen.size()) < count; ++i) {
        const float value = static_cast<float>(x[i]);
        if (std::find(seen.begin(), seen.end(), value) == seen.end())
            seen.push_back(value);
    }
    return static_cast<std::int32_t>(seen.size()) >= count;
}

// The sum of a[i] b[i] for i from first to last - 1, in four interleaved partial sums, so that the
// additions need not wait for one another.
double Dot(const double* a, const double* b, std::size_t first, std::size_t last)
{
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t i = first;
    for (; i + 4 <= last; i += 4) {
        for (std::size_t k = 0; k < 4; ++k)
            sums[k] += a[i + k] * b[i + k];
    }
    for (; i < last; ++i)
        sums[0] += a[i] * b[i];
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// Linear least squares by Householder reflections for right-hand sides that share the weighted
// basis values of their rows: the rows (the basis values, then each right-hand side's value, all
// weighted) are taken as they come, and every block of rows is reduced together with the triangle
// of the rows before it, so the memory stays one block whatever the number of points. Each
// reflection is found once and applied to every right-hand side.
class LeastSquaresRows {
public:
    LeastSquaresRows(std::size_t columns, std::size_t rightHandSides)
        : columns_(columns), matrix_(columns + rightHandSides, std::vector<double>(BLOCK_ROWS + columns))
    {
    }

    // One row: the basis values and the value of each right-hand side, all multiplied by weight.
    void Add(const std::vector<double>& basis, const std::vector<double>& values, double weight)
    {
        for (std::size_t k = 0; k < columns_; ++k)
            matrix_[k][rows_] = basis[k] * weight;
        for (std::size_t r = 0; r < values.size(); ++r)
            matrix_[columns_ + r][rows_] = values[r] * weight;
        if (++rows_ == matrix_[0].size())
            Reduce();
    }

    // The coefficients of right-hand side r into a[r]; false (a untouched) when the triangle has a
    // zero on its diagonal.
    bool Solve(std::vector<std::vector<double>>& a)
    {
        Reduce();
        if (rows_ < columns_)
            return false;
        for (std::size_t j = 0; j < columns_; ++j) {
            if (matrix_[j][j] == 0.0)
                return false;
        }
        for (std::size_t r = 0; r < a.size(); ++r) {
            const std::vector<double>& qtb = matrix_[columns_ + r];
            std::vector<double>& solution = a[r];
            for (std::size_t j = columns_; j-- > 0;) {
                double sum = qtb[j];
                for (std::size_t k = j + 1; k < columns_; ++k)
                    sum -= matrix_[k][j] * solution[k];
                solution[j] = sum / matrix_[j][j];
            }
        }
        return true;
    }

private:
    static constexpr std::size_t BLOCK_ROWS = 1024;

    // The rows become the upper triangle R of their QR decomposition, with Q'b beside it for every
    // right-hand side b; the rows below it, which only hold the residuals, are dropped.
    void Reduce()
    {
        const std::size_t steps = std::min(rows_, columns_);
        for (std::size_t j = 0; j < steps; ++j) {
            double* v = matrix_[j].data(); // the reflection's vector, from row j on
            const double sumOfSquares = Dot(v, v, j, rows_);
            if (sumOfSquares == 0.0)
                continue;
            const double norm = std::sqrt(sumOfSquares);
            const double head = v[j];
            const double alpha = head >= 0.0 ? -norm : norm;
            v[j] = head - alpha;
            const double scale = 1.0 / (norm * (norm + std::abs(head))); // 2 / v'v
            for (std::size_t k = j + 1; k < matrix_.size(); ++k) {
                double* column = matrix_[k].data();
                const double factor = Dot(v, column, j, rows_) * scale;
                for (std::size_t i = j; i < rows_; ++i)
                    column[i] -= factor * v[i];
            }
            std::fill(v + j + 1, v + rows_, 0.0);
            v[j] = alpha;
        }
        rows_ = steps;
    }

    std::size_t columns_;
    std::vector<std::vector<double>> matrix_; // column after column, the right-hand sides last
    std::size_t rows_ = 0;
};

// The coefficients of every series' polynomial into a[s], fitted with rejected points weighted
// down; false when the fit is singular.
bool FitEverySeries(const plot_series_data_struct& base, std::int32_t seriesCount, PolynomialBasisOverRange& basis,
                    std::vector<std::vector<double>>& a)
{
    LeastSquaresRows fit(basis.Count(), Index(seriesCount));
    std::vector<double> values(Index(seriesCount));
    for (std::int32_t i = 0; i < base.pointCount; ++i) {
        for (std::int32_t s = 0; s < seriesCount; ++s)
            values[Index(s)] = base.values[s][i];
        const double sigma = base.status[i] >= POINT_USED ? USED_POINT_SIGMA : REJECTED_POINT_SIGMA;
        fit.Add(basis.At(base.x[i]), values, 1.0 / sigma);
    }
    return fit.Solve(a);
}

} // namespace

bool PolynomialDelta(const plot_series_data_struct& base, std::int32_t seriesCount, std::int32_t coefficients,
                     SeriesArrays& out)
{
    const std::int32_t n = base.pointCount;
    out.Allocate(n, seriesCount);
    std::copy(base.status, base.status + n, out.Status());
    PolynomialBasisOverRange basis(base.x, n, coefficients);
    // The series share the plot's x and point statuses, so the weighted basis of the fit: one
    // factorisation serves them all. A singular fit leaves every polynomial 0.
    std::vector<std::vector<double>> a(Index(seriesCount), std::vector<double>(Index(coefficients), 0.0));
    const bool fitted = HasDistinctX(base.x, n, coefficients) && FitEverySeries(base, seriesCount, basis, a);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::vector<double>& p = basis.At(base.x[i]);
        for (std::int32_t s = 0; s < seriesCount; ++s)
            out.Values(s)[i] = base.values[s][i] - std::inner_product(p.begin(), p.end(), a[Index(s)].begin(), 0.0);
    }
    return fitted;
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
