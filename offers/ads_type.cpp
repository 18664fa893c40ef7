/*
 * Gives each offer placement its text name by specialising the shared enum lookup for AdsType; the
 * names sit in one constant table, and callers get a view of it, not a copy.
 */
#include "offers/ads_type.h"

#include <array>

namespace {
// kAdsTypeCount fixes the length, so a new placement needs the enum member, the count and a row
// here; a raised count without a row leaves an empty last entry.
constexpr std::array<EnumEntry<AdsType>, kAdsTypeCount> kAdsTypeNames{{
    {AdsType::JL_LevelUp, "JL_LevelUp"},
    {AdsType::JL_FreeCash, "JL_FreeCash"},
    {AdsType::JL_TransBooster, "JL_TransBooster"},
    {AdsType::JL_ForkliftBooster, "JL_ForkliftBooster"},
    {AdsType::JL_IncomeMultiplier, "JL_IncomeMultiplier"},
    {AdsType::JL_Diamonds, "JL_Diamonds"},
    {AdsType::JL_OffLine, "JL_OffLine"},
    {AdsType::JL_DailyReward, "JL_DailyReward"},
    {AdsType::JL_Research, "JL_Research"},
    {AdsType::JL_NewOrder, "JL_NewOrder"},
    {AdsType::JL_DoubleOrderReward, "JL_DoubleOrderReward"},
    {AdsType::JL_UpgradeAlbum, "JL_UpgradeAlbum"},
    {AdsType::JL_Chest, "JL_Chest"},
    {AdsType::JL_ChestOrder, "JL_ChestOrder"},
    {AdsType::JL_TaskActivity, "JL_TaskActivity"},
    {AdsType::JL_PiggyBank, "JL_PiggyBank"},
    {AdsType::JL_MiniGameHp, "JL_MiniGameHp"},
    {AdsType::JL_MiniGameResume, "JL_MiniGameResume"},
    {AdsType::JL_RefreshVariety, "JL_RefreshVariety"},
}};
}  // namespace

template <>
std::span<const EnumEntry<AdsType>> EnumEntries<AdsType>() {
    return kAdsTypeNames;
}
