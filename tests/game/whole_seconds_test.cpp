// Spans from dates that were never set must not overflow when cut to whole seconds.
#include "framework/whole_seconds.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(WholeSecondsTest, CutsTowardZeroAndSaturates) {
    struct Case {
        double seconds;
        int expected;
    } cases[] = {
        {0.0, 0},         {59.9, 59},          {-59.9, -59},
        {4.0e9, INT_MAX}, {-4.0e9, INT_MIN},   {double(INT_MAX), INT_MAX},
        {NAN, 0},         {INFINITY, INT_MAX}, {-INFINITY, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeSeconds(c.seconds), c.expected) << c.seconds;
}
