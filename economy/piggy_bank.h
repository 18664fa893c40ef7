// The piggy bank's rules above the wallet's counters: its level and caps, the rewarded offers taken toward a
// break, and the break itself, which pays the whole contents through the wallet's reward door, empties the
// bank and raises its level (at most GameManager::MaxPiggyBankLv). Saved values are read within their ranges:
// a level outside 1..10 or contents beyond the level's caps never pay more than the caps.
#pragma once

class PiggyBank {
  public:
    // Offers taken since the bank was last broken.
    static constexpr const char* kAdsTimesKey = "PiggyBankAdsTimes";

    static int Level();
    static double MaxMoney(int level);
    static int MaxDiamond(int level);
    // The contents, within 0 and the current level's caps.
    static double Money();
    static int Diamond();

    // Within 0..needed, the number of marks the panel shows.
    static int LookAdsTimes(int needed);
    static void SetLookAdsTimes(int times);

    struct Payout {
        double money = 0;
        int diamond = 0;
        int newLevel = 1;
    };
    // Credits diamonds, then money, through DataManager::CreditReward (the display flies both in), empties
    // the bank and stores the raised level.
    static Payout Break();
};
