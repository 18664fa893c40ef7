// Buying research levels, the rule behind the research panel's rows (and the driver's and tests' door to it):
// a common record is paid in money, an epic one in diamonds, and only when the wallet covers the price, so a
// short wallet or a record at its maximum spends nothing. A research offer grants a level for free, once per
// offer left today.
#pragma once

struct ResearchData;

// NoOffer: no research offer left today (or the offer did not come).
enum class ResearchBuyResult { Bought, AtMax, NotEnoughMoney, NotEnoughDiamonds, NoOffer };

class ResearchUpgrade {
  public:
    // The wallet holds the next level's price in the record's currency (false at the maximum).
    static bool CanAfford(const ResearchData& record);
    // One level for its price: pays (UseDiamond for an epic record, UseMoney otherwise), vibrates PEEK and
    // raises the level (RefreshResearchUI).
    static ResearchBuyResult Buy(const ResearchData& record);
    // One level for a research offer "JL_Research": the daily counter goes down by one and the level rises;
    // with no offer left today the tip "剩余广告次数不足" shows and nothing changes.
    static ResearchBuyResult BuyWithOffer(const ResearchData& record);
};
