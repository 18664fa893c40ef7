#include "offers/daily_ads_counter.h"

#include "engine/engine.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"

std::string DailyAdsCounter::Key() const {
    return std::string(prefix_) + eng::Engine::Current()->clock().Now().ShortDateKey();
}

int DailyAdsCounter::Get() const {
    return GameEntry::GameData().GetInt(Key(), cap_);
}

void DailyAdsCounter::Set(int value) const {
    GameEntry::GameData().SetInt(Key(), value);
}
