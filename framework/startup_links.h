// What the start-up sequence, the launcher and the wallet ask of the subsystems above the framework. The
// composition root (app/composition_root.cpp) gives each link its subsystem's function; GameEntry,
// GameManager and DataManager call them at their fixed places in the sequence.
#pragma once

#include "framework/link.h"

namespace startup_links {

// GameEntry, before the atlases: the offers and analytics facade (SDKManager::Init).
inline Link<void()> InitOffersFacade{"InitOffersFacade", LinkBase::Need::Required};
// GameEntry, after the atlases: the reward, order, album, staff and task-activity managers, in that order.
inline Link<void()> MakeEconomyManagers{"MakeEconomyManagers", LinkBase::Need::Required};
// GameEntry, last but the gray material, also in the level editor: the puzzle manager.
inline Link<void()> MakePuzzleManager{"MakePuzzleManager", LinkBase::Need::Required};
// GameManager::Launcher, after the head-up display and the loading page open: the offer schedule.
inline Link<void()> InitOfferSchedule{"InitOfferSchedule", LinkBase::Need::Required};

}  // namespace startup_links

namespace wallet_links {

// DataManager::AddMoney, after the balance is stored: money-earned tasks count it and the tutorial re-checks
// its triggers.
inline Link<void(double)> MoneyAdded{"MoneyAdded", LinkBase::Need::Required};
// DataManager::UseMoney, after RefreshDataUI and before the piggy bank: money-spent tasks count it.
inline Link<void(double)> MoneySpent{"MoneySpent", LinkBase::Need::Required};

}  // namespace wallet_links
