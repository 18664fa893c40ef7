/*
 * Computes what the piggy bank holds and pays it out, keeping no state of its own: contents live
 * in DataManager, level and offer count in GameDataManager. The level sets the caps, the caps
 * bound the contents, and Break pays those bounded amounts.
 */
#include "economy/piggy_bank.h"

#include <algorithm>

#include "framework/currency_type.h"
#include "framework/data_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_manager.h"
#include "framework/user_data.h"

int PiggyBank::Level() {
    // Defaults to level 1 when nothing is saved.
    return GameDataManager::Instance().GetInt(UserData::PiggyBankLv, 1, 1,
                                              GameManager::Instance().MaxPiggyBankLv);
}

double PiggyBank::MaxMoney(int level) {
    return GameManager::Instance().BasePiggyBankMoney * level;
}

int PiggyBank::MaxDiamond(int level) {
    return level * GameManager::Instance().BasePiggyBankDiamond;
}

double PiggyBank::Money() {
    // With a cap of 500, a stored 800 reads as 500 and a negative amount as 0.
    return std::clamp(DataManager::Instance().PiggyBankMoney(), 0.0, MaxMoney(Level()));
}

int PiggyBank::Diamond() {
    return std::clamp(DataManager::Instance().PiggyBanDiamond(), 0, MaxDiamond(Level()));
}

int PiggyBank::LookAdsTimes(int needed) {
    return GameDataManager::Instance().GetInt(kAdsTimesKey, 0, 0, std::max(needed, 0));
}

void PiggyBank::SetLookAdsTimes(int times) {
    GameDataManager::Instance().SetInt(kAdsTimesKey, std::max(times, 0));
}

PiggyBank::Payout PiggyBank::Break() {
    // Everything is read before the first write, since the contents are about to be zeroed and the
    // caps depend on the stored level. At the top level the new level equals the old.
    Payout paid{Money(), Diamond(), std::min(Level() + 1, GameManager::Instance().MaxPiggyBankLv)};
    DataManager& data = DataManager::Instance();
    // Credited before the bank is emptied: every write goes to the store at once, and a stop between the two
    // must not lose the player's contents.
    data.CreditReward(CurrencyType::Diamond, double(paid.diamond));
    data.CreditReward(CurrencyType::Money, paid.money);
    data.SetPiggyBanDiamond(0);
    data.SetPiggyBankMoney(0);
    GameDataManager::Instance().SetInt(UserData::PiggyBankLv, paid.newLevel);
    return paid;
}
