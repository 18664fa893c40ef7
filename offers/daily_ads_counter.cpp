#include "offers/daily_ads_counter.h"

#include <algorithm>

#include "engine/engine.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"

std::string DailyAdsCounter::Key() const {
    return std::string(prefix_) + eng::Engine::Current()->clock().Now().ShortDateKey();
}

// A counter only counts down from its cap: a stored value outside 0..cap is a damaged save and is read (with
// a warning) at the nearer end, and no write can take it below 0 or above the cap.
int DailyAdsCounter::Get() const {
    return GameEntry::GameData().GetInt(Key(), cap_, 0, cap_);
}

void DailyAdsCounter::Set(int value) const {
    GameEntry::GameData().SetInt(Key(), std::clamp(value, 0, cap_));
}
