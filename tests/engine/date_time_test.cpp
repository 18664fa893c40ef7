// Calendar dates and OLE-automation day numbers.
#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

using eng::DateTime;

TEST(DateTimeTest, OleDayNumbersBothWays) {
    struct Case {
        DateTime date;
        double oa;
    } cases[] = {
        {DateTime::FromParts(1899, 12, 30), 0.0},
        {DateTime::FromParts(1899, 12, 31, 12), 1.5},
        {DateTime::FromParts(1900, 1, 1), 2.0},
        {DateTime::FromParts(2026, 12, 27, 10, 0, 0), 46383.416666666664},
        {DateTime::FromParts(2026, 12, 27, 18), 46383.75},
        {DateTime::FromParts(1899, 12, 29, 6), -1.25},  // before the epoch the fraction still counts forward
        {DateTime::FromParts(2000, 2, 29, 23, 59, 59, 999), 36585.999999988426},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.date.ToOADate(), c.oa) << c.date.ToIsoString();
        EXPECT_EQ(DateTime::FromOADate(c.oa), c.date) << c.oa;
    }
}

TEST(DateTimeTest, RoundTripsToTheMillisecond) {
    DateTime t = DateTime::FromParts(2026, 3, 1, 0, 0, 0, 1);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(DateTime::FromOADate(t.ToOADate()), t) << t.ToIsoString();
        t = t.AddSeconds(12345.678);
    }
}

TEST(DateTimeTest, ParseAndDateKey) {
    auto t = DateTime::Parse("2026-12-27T10:00:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->hour(), 10);
    EXPECT_EQ(t->ShortDateKey(), "2026/12/27");
    EXPECT_EQ(t->ToIsoString(), "2026-12-27T10:00:00");
    EXPECT_EQ(t->dayOfWeek(), 0);  // a Sunday
    EXPECT_FALSE(DateTime::Parse("2026-02-30T00:00:00"));
    EXPECT_FALSE(DateTime::Parse("yesterday"));
    // Seconds that are not a number and years the ticks cannot hold.
    EXPECT_FALSE(DateTime::Parse("2026-12-27T10:00:nan"));
    EXPECT_FALSE(DateTime::Parse("29229-01-01T00:00:00"));
    EXPECT_FALSE(DateTime::Parse("0-01-01T00:00:00"));
    // Day numbers far outside the calendar are held at its edge instead of overflowing the ticks.
    EXPECT_EQ(DateTime::FromOADate(1e20).year(), 9999);
    EXPECT_EQ(DateTime::FromOADate(-1e308).year(), 100);
    EXPECT_TRUE(DateTime::Parse("2026-12-27"));
}

TEST(WallClockTest, SimulatedClockMovesWithUnscaledFrames) {
    eng::Engine engine;
    engine.clock().Set(*DateTime::Parse("2026-12-27T23:59:59"));
    engine.time().SetTimeScale(0);
    engine.Advance(2.0);
    EXPECT_EQ(engine.clock().Now().ShortDateKey(), "2026/12/28");
    engine.clock().Advance(3600);
    EXPECT_EQ(engine.clock().Now().hour(), 1);
}
