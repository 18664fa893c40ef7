// Where the money of a sale enters the wallet: the forklift's head tip credits each load it sells here and
// shows the amount.
#pragma once

class SaleCredit {
  public:
    // The multipliers of a sale: x2 always, x2 again while double income runs.
    static double Amount(double value, bool doubleIncome);
    // Credits the sale of `value` at once (DataManager::CreditMoney: the money-earned tasks and the tutorial
    // triggers count it, the counters redraw) and answers the amount credited.
    static double Credit(double value);
};
