#include "economy/research_upgrade.h"

#include "economy/research_data.h"
#include "framework/data_manager.h"
#include "framework/util.h"
#include "framework/vibrate_type.h"
#include "offers/ads_manager.h"
#include "offers/ads_type.h"

bool ResearchUpgrade::CanAfford(const ResearchData& record) {
    if (record.IsMaxLevel()) return false;
    const DataManager& data = DataManager::Instance();
    const double wallet = record.IsEpic ? data.Diamond() : data.Money();
    return double(record.CurPrice()) <= wallet;
}

ResearchBuyResult ResearchUpgrade::Buy(const ResearchData& record) {
    if (record.IsMaxLevel()) return ResearchBuyResult::AtMax;
    // The wallet is checked here, not by the row's buttons: a second tap that reaches the button before the
    // row has redrawn finds the price no longer covered and pays nothing.
    if (!CanAfford(record))
        return record.IsEpic ? ResearchBuyResult::NotEnoughDiamonds : ResearchBuyResult::NotEnoughMoney;
    DataManager& data = DataManager::Instance();
    const double price = record.CurPrice();
    if (record.IsEpic)
        data.UseDiamond(price);
    else
        data.UseMoney(price);
    Util::Instance().Vibrate(VibrateType::PEEK);
    record.DoLevelUp();
    return ResearchBuyResult::Bought;
}

ResearchBuyResult ResearchUpgrade::BuyWithOffer(const ResearchData& record) {
    // An offer spent on a finished research would be lost.
    if (record.IsMaxLevel()) return ResearchBuyResult::AtMax;
    const bool granted = AdsManager::Instance().ShowLimitedRewardAds(
        AdsType::JL_Research, AdsManager::ResearchAds, [&record] { record.DoLevelUp(); });
    return granted ? ResearchBuyResult::Bought : ResearchBuyResult::NoOffer;
}
