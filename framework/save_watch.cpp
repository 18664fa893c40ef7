#include "framework/save_watch.h"

#include "engine/store/pref_store.h"
#include "framework/game_data_manager.h"
#include "framework/tips_manager.h"

void SaveWatch::Update() {
    const eng::PrefStore& store = GameDataManager::Store();
    if (!checkedOpen_) {
        checkedOpen_ = true;
        using Status = eng::PrefStore::Status;
        // A store asked to live in memory is what tests and benchmarks want; only a save file that could
        // not be written is news to the player.
        const bool inMemoryByChoice = store.path() == ":memory:" || store.path().empty();
        if (!inMemoryByChoice && (store.status() == Status::ReadOnly ||
                                  store.status() == Status::Unavailable || store.status() == Status::Memory))
            TipsManager::Instance().ShowTips(kReadOnlyTip);
    }
    if (store.writesFailing() != failing_) {
        failing_ = store.writesFailing();
        TipsManager::Instance().ShowTips(failing_ ? kFailingTip : kRecoveredTip);
    }
}
