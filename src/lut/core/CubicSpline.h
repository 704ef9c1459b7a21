#pragma once
// A natural cubic spline through knots at t = 0, 1, ..., n - 1 (second derivative zero at both
// ends). Two knots give a straight line. Beyond the last knot the last segment's cubic goes on.

#include <vector>

namespace tx {

class CubicSpline {
  public:
    static constexpr int kMaxKnots = 101;

    // False, leaving the spline empty, for fewer than two or more than kMaxKnots values.
    bool Build(const std::vector<double>& values);
    double Evaluate(double t) const;

  private:
    std::vector<double> v_;  // knot values
    std::vector<double> b_;  // per segment: v + b u + c u^2 + d u^3
    std::vector<double> c_;
    std::vector<double> d_;
};

}  // namespace tx
