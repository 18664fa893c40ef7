// Local calendar date-times at 100-nanosecond ticks since 0001-01-01, and OLE-automation day numbers
// (days since 1899-12-30 00:00, the fraction being the time of day) both ways, to the millisecond.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DateTime {
  public:
    static constexpr int64_t kTicksPerMillisecond = 10000;
    static constexpr int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // "2026-12-27T10:00:00" (seconds optional, fraction allowed); nothing for malformed text.
    static std::optional<DateTime> Parse(std::string_view text);

    static DateTime FromOADate(double days);
    double ToOADate() const;

    int64_t ticks() const { return ticks_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return int(ticks_ % kTicksPerDay / (kTicksPerSecond * 3600)); }
    int minute() const { return int(ticks_ % (kTicksPerSecond * 3600) / (kTicksPerSecond * 60)); }
    int second() const { return int(ticks_ % (kTicksPerSecond * 60) / kTicksPerSecond); }
    int millisecond() const { return int(ticks_ % kTicksPerSecond / kTicksPerMillisecond); }
    int dayOfWeek() const { return int((ticks_ / kTicksPerDay + 1) % 7); }  // 0 Sunday
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }

    DateTime AddSeconds(double seconds) const {
        return DateTime(ticks_ + int64_t(seconds * kTicksPerSecond));
    }
    DateTime AddDays(double days) const { return DateTime(ticks_ + int64_t(days * kTicksPerDay)); }
    // this - other, in seconds.
    double SecondsSince(const DateTime& other) const {
        return double(ticks_ - other.ticks_) / kTicksPerSecond;
    }

    // "2026/12/27": the short local date used in per-day keys.
    std::string ShortDateKey() const;
    // "2026-12-27T10:00:00".
    std::string ToIsoString() const;

    auto operator<=>(const DateTime&) const = default;

  private:
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

}  // namespace eng
