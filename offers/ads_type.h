// The offer placements. A member's name is the offer's name in analytics ("adname").
#pragma once

#include "framework/enum_names.h"

enum class AdsType : int {
    JL_LevelUp = 0,
    JL_FreeCash = 1,
    JL_TransBooster = 2,
    JL_ForkliftBooster = 3,
    JL_IncomeMultiplier = 4,
    JL_Diamonds = 5,
    JL_OffLine = 6,
    JL_DailyReward = 7,
    JL_Research = 8,
    JL_NewOrder = 9,
    JL_DoubleOrderReward = 10,
    JL_UpgradeAlbum = 11,
    JL_Chest = 12,
    JL_ChestOrder = 13,
    JL_TaskActivity = 14,
    JL_PiggyBank = 15,
    JL_MiniGameHp = 16,
    JL_MiniGameResume = 17,
    JL_RefreshVariety = 18,
};

inline constexpr int kAdsTypeCount = 19;

template <>
std::span<const EnumEntry<AdsType>> EnumEntries<AdsType>();
