/*
 * Answers local time from a held value or from the system clock, which is read anew on each call,
 * so Advance moves only a simulated clock and does nothing on a live one.
 */
#include "engine/time/wall_clock.h"

#include <chrono>
#include <ctime>

namespace eng {

DateTime WallClock::Now() const {
    return simulated_ ? now_ : SystemNow();
}

void WallClock::Advance(double seconds) {
    if (simulated_) now_ = now_.AddSeconds(seconds);
}

DateTime WallClock::SystemNow() {
    using namespace std::chrono;
    // One reading supplies both the seconds and the milliseconds; two could straddle a second.
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, ms);
}

}  // namespace eng
