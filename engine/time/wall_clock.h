// The local wall clock. Live it reads the system's local time; set (by tests, the headless driver or --clock)
// it holds a simulated time that moves only with the frames' unscaled time and explicit advances.
#pragma once

#include "engine/time/date_time.h"

namespace eng {

class WallClock {
  public:
    DateTime Now() const;
    bool simulated() const { return simulated_; }
    void Set(const DateTime& now) {
        simulated_ = true;
        now_ = now;
    }
    void Advance(double seconds);
    void UseSystemTime() { simulated_ = false; }

    static DateTime SystemNow();

  private:
    bool simulated_ = false;
    DateTime now_;
};

}  // namespace eng
