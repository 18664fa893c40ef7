// Whole seconds of a time span, cut toward zero. Spans measured from a date that was never set (day number 0,
// in 1899) are billions of seconds long: they saturate at the int range instead of overflowing.
#pragma once

#include <climits>
#include <cmath>

inline int WholeSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    const double cut = std::trunc(seconds);
    if (cut >= double(INT_MAX)) return INT_MAX;
    if (cut <= double(INT_MIN)) return INT_MIN;
    return int(cut);
}
