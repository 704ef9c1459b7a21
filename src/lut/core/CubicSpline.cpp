/*
 * Fits a natural cubic spline with unit knot spacing and evaluates it segment by segment.
 */
#include "lut/core/CubicSpline.h"

#include <cmath>

namespace tx {

bool CubicSpline::Build(const std::vector<double>& values) {
    v_.clear();
    b_.clear();
    c_.clear();
    d_.clear();
    const int n = static_cast<int>(values.size());
    if (n < 2 || n > kMaxKnots) {
        return false;
    }
    v_ = values;
    const int m = n - 1;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    std::vector<double> alpha(at(n), 0.0);
    std::vector<double> mu(at(n), 0.0);
    std::vector<double> z(at(n), 0.0);
    c_.assign(at(n), 0.0);
    for (int i = 1; i < m; ++i) {
        // With unit spacing the interior coefficients satisfy c[i-1] + 4c[i] + c[i+1] = alpha[i],
        // solved forward and back. c[0] and c[m] stay zero for a natural spline.
        alpha[at(i)] = 3.0 * (v_[at(i + 1)] - 2.0 * v_[at(i)] + v_[at(i - 1)]);
    }
    for (int i = 1; i < m; ++i) {
        const double l = 4.0 - mu[at(i - 1)];
        z[at(i)] = (alpha[at(i)] - z[at(i - 1)]) / l;
        mu[at(i)] = 1.0 / l;
    }
    for (int i = m - 1; i >= 1; --i) {
        c_[at(i)] = z[at(i)] - mu[at(i)] * c_[at(i + 1)];
    }
    b_.assign(at(m), 0.0);
    d_.assign(at(m), 0.0);
    for (int j = 0; j < m; ++j) {
        d_[at(j)] = (c_[at(j + 1)] - c_[at(j)]) / 3.0;
        // b makes each segment reach the next knot at u = 1. For values {0, 1, 0}: c[1] = -1.5,
        // d[0] = -0.5, b[0] = 1.5.
        b_[at(j)] = v_[at(j + 1)] - v_[at(j)] - c_[at(j)] - d_[at(j)];
    }
    return true;
}

double CubicSpline::Evaluate(double t) const {
    const int m = static_cast<int>(b_.size());
    if (m == 0) {
        return 0.0;
    }
    const double whole = std::floor(t);
    int j = 0;
    // Clamped to the first or last segment: with m = 2, t = 2.7 uses segment 1 at u = 1.7.
    if (whole >= m - 1) {
        j = m - 1;
    } else if (whole > 0) {
        j = static_cast<int>(whole);
    }
    const auto s = static_cast<std::size_t>(j);
    const double u = t - j;
    return ((d_[s] * u + c_[s]) * u + b_[s]) * u + v_[s];
}

}  // namespace tx
