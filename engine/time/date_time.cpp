#include "engine/time/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 306: days from 0000-03-01 to 0001-01-01
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

constexpr int64_t kMillisPerDay = 86400000;
// Ticks at 1899-12-30 00:00, the OLE-automation epoch.
const int64_t kOleEpochTicks = DaysFromCivil(1899, 12, 30) * DateTime::kTicksPerDay;

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    const int64_t days = DaysFromCivil(year, month, day);
    return DateTime(days * kTicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * kTicksPerSecond +
                    int64_t(millisecond) * kTicksPerMillisecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int y, mo, d, h = 0, mi = 0;
    double s = 0;
    const std::string t(text);
    char sep = 0;
    int n = std::sscanf(t.c_str(), "%d-%d-%d%c%d:%d:%lf", &y, &mo, &d, &sep, &h, &mi, &s);
    if (n != 3 && n < 6) return std::nullopt;
    if (n > 3 && sep != 'T' && sep != ' ') return std::nullopt;
    // Written so that NaN seconds fail too; years outside 1..9999 have no ticks.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        !(s >= 0 && s < 61))
        return std::nullopt;
    DateTime base = FromParts(y, mo, d, h, mi, 0);
    if (base.day() != d) return std::nullopt;  // 2026-02-30 and the like
    return DateTime(base.ticks_ + int64_t(std::llround(s * 1000)) * kTicksPerMillisecond);
}

// The conversions follow the usual automation convention: below the epoch the fraction still counts forward
// from midnight (-1.25 is 1899-12-29 06:00), and both ways round to the millisecond.
double DateTime::ToOADate() const {
    int64_t millis = (ticks_ - kOleEpochTicks) / kTicksPerMillisecond;
    if (millis < 0) {
        const int64_t frac = millis % kMillisPerDay;
        if (frac != 0) millis -= (kMillisPerDay + frac) * 2;
    }
    return double(millis) / kMillisPerDay;
}

DateTime DateTime::FromOADate(double days) {
    if (!std::isfinite(days)) return DateTime(kOleEpochTicks);
    // Beyond the years 100..9999 the tick count would overflow; such a day number is held at the edge.
    days = std::clamp(days, -657434.0, 2958465.99999999);
    int64_t millis = int64_t(days * kMillisPerDay + (days >= 0 ? 0.5 : -0.5));
    if (millis < 0) millis -= (millis % kMillisPerDay) * 2;
    return DateTime(millis * kTicksPerMillisecond + kOleEpochTicks);
}

int DateTime::year() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return d;
}

std::string DateTime::ShortDateKey() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", year(), month(), day());
    return buf;
}

std::string DateTime::ToIsoString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                  second());
    return buf;
}

}  // namespace eng
