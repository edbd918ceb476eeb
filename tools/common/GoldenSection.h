#pragma once

#include <cmath>

// Golden-section search: where a function that falls and then rises over [lo, hi] is least.
// Each step keeps the part of the bracket that must hold the least value and costs one more
// evaluation, the other inner point being carried over; the search stops once the bracket is
// no wider than `tolerance` and answers its middle.
template <typename F> double goldenSectionMinimum(F f, double lo, double hi, double tolerance)
{
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = hi - ratio * (hi - lo);
    double b = lo + ratio * (hi - lo);
    double fa = f(a);
    double fb = f(b);
    while (hi - lo > tolerance) {
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - ratio * (hi - lo);
            fa = f(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + ratio * (hi - lo);
            fb = f(b);
        }
    }
    return (lo + hi) / 2.0;
}

// The same for a function that rises and then falls: where it is greatest.
template <typename F> double goldenSectionMaximum(F f, double lo, double hi, double tolerance)
{
    return goldenSectionMinimum([&f](double x) { return -f(x); }, lo, hi, tolerance);
}
