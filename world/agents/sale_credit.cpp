/*
 * Turns a sale's value into wallet money: Credit asks the ads manager whether income is doubled,
 * so 100 pays 200, or 400.
 */
#include "world/agents/sale_credit.h"

#include "framework/data_manager.h"
#include "framework/game_entry.h"
#include "offers/ads_manager.h"

double SaleCredit::Amount(double value, bool doubleIncome) {
    const double amount = doubleIncome ? value * 2 : value;
    return amount * 2;
}

double SaleCredit::Credit(double value) {
    const double amount = Amount(value, GameEntry::Ads().IsDouble());
    GameEntry::Data().CreditMoney(amount);
    return amount;
}
