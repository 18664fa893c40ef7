// A daily-limited offer's counter: an integer saved under its prefix + the local short date ("MoneyAdsTimes"
// + "2026/12/27"). A missing key reads as the cap, so every counter is full again on a new local date without
// anything being written; old keys stay.
#pragma once

#include <string>

class DailyAdsCounter {
  public:
    constexpr DailyAdsCounter(const char* prefix, int cap) : prefix_(prefix), cap_(cap) {}

    const char* prefix() const { return prefix_; }
    int cap() const { return cap_; }
    // Today's key, by the running engine's wall clock.
    std::string Key() const;
    // Today's count, 0 to the cap.
    int Get() const;
    // Stores the value held to 0..cap.
    void Set(int value) const;

  private:
    const char* prefix_;
    int cap_;
};
