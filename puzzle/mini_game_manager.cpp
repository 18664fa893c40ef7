/*
 * Keeps the puzzle's levels in memory and its progress in the game store, which the getters read
 * afresh, so even const methods change saved state. A routine started at creation fills AllLvDatas
 * over many frames, and LevelFilesLoaded turns true only at its end. No timer hands out lives:
 * they are credited when RemainingRecoverTimes is called, which CheckHp does before it looks at
 * Hp. Pending reveals go one by one from the saved list to a page, and NewFlavoring follows once
 * the list is empty.
 */
#include "puzzle/mini_game_manager.h"

#include <cmath>

#include "engine/core/json_reader.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/event_manager.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/serialization.h"
#include "framework/ui_manager.h"
#include "framework/whole_seconds.h"

namespace {
constexpr const char* kReady2Unlock = "Ready2UnlockFlavoring";
GameDataManager& Store() {
    return GameEntry::GameData();
}
// OA dates count days as a double, so 900 s is 15.0 / (24 * 60).
double NowOA() {
    return eng::Engine::Current()->clock().Now().ToOADate();
}
double SecondsSince(double oaDate) {
    return eng::Engine::Current()->clock().Now().SecondsSince(eng::DateTime::FromOADate(oaDate));
}
}  // namespace

void MiniGameManager::OnSingletonInit() {
    Ready2UnlockData = Store().GetObject<Serialization<FlavoringData>>(kReady2Unlock).Data;
    StartRoutine(LoadLvData());
}

eng::Routine MiniGameManager::LoadLvData() {
    const eng::FileRoot& data = engine().Module<eng::Platform>().dataFolder();
    // A skipped file leaves no gap: if Lv2 is missing, Lv3 lands at index 1, so an index is no
    // level number.
    for (int n = 1; n <= kLevelFileCount; ++n) {
        // One file per frame: the next is asked for only after this one is done.
        co_await eng::NextFrame();
        const auto text = data.ReadText("MiniGame/Lv" + std::to_string(n) + ".json");
        if (!text) continue;
        const auto json = eng::ReadJson(*text);
        if (json.is_discarded() || !json.is_object()) continue;  // unreadable: skipped like a missing file
        try {
            AllLvDatas.push_back(json.get<LvData>());
        } catch (const nlohmann::json::exception&) {
        }
    }
    _filesLoaded = true;
}

int MiniGameManager::CurLv() const {
    return Store().GetInt("MiniGameLv", 1);
}
void MiniGameManager::SetCurLv(int lv) const {
    Store().SetInt("MiniGameLv", lv);
}
int MiniGameManager::FakeLv() const {
    return Store().GetInt("MiniGameFakeLv", 0);
}
void MiniGameManager::SetFakeLv(int lv) const {
    Store().SetInt("MiniGameFakeLv", lv);
}
int MiniGameManager::Hp() const {
    return Store().GetInt("MiniGameHp", kMaxHp);
}
// The store is written before the event, so a listener that reads Hp() gets the new value.
void MiniGameManager::SetHp(int hp) const {
    Store().SetInt("MiniGameHp", hp);
    GameEntry::Event().Send<EventID::MiniGameHpChanged>();
}
double MiniGameManager::RecoverDate() const {
    return Store().GetOADate("MiniGameRecoverDate", NowOA());
}
void MiniGameManager::SetRecoverDate(double oaDate) const {
    Store().SetDouble("MiniGameRecoverDate", oaDate);
}
double MiniGameManager::FreeTimesDate() const {
    return Store().GetOADate("MiniGameFreeTimesDate", NowOA());
}
void MiniGameManager::SetFreeTimesDate(double oaDate) const {
    Store().SetDouble("MiniGameFreeTimesDate", oaDate);
}

int MiniGameManager::RemainingFreeTimes() const {
    return WholeSeconds(-SecondsSince(FreeTimesDate()));
}

// With 0 lives and 2000 s elapsed, n goes 2000, 1100, 200: two lives are credited, the date moves
// 30 minutes and 700 is returned.
int MiniGameManager::RemainingRecoverTimes() const {
    int n = WholeSeconds(SecondsSince(RecoverDate()));
    for (;;) {
        if (n <= kRecoverSeconds) return kRecoverSeconds - n;
        SetHp(Hp() + 1);
        // Moving the date by one period, not to now, keeps the part of the next period already
        // waited.
        SetRecoverDate(RecoverDate() + 15.0 / (24 * 60));
        n -= kRecoverSeconds;
        // A credit beyond kMaxHp is cut back to it, which also ends the loop after a long absence.
        if (Hp() >= kMaxHp + 1) {
            SetHp(kMaxHp);
            return 0;
        }
    }
}

bool MiniGameManager::CheckHp() const {
    if (isFreeHp || RemainingFreeTimes() > 0) return true;
    RemainingRecoverTimes();
    if (Hp() > 0) return true;
    GameEntry::UI().OpenUI("UIBuyHp", UILevel::PopUp);
    return false;
}

void MiniGameManager::UseHp() const {
    if (RemainingFreeTimes() > 0) return;
    SetHp(Hp() - 1);
    // Only the drop from 2 to 1 starts the clock; from 1 to 0 the wait under way goes on.
    if (Hp() == 1) SetRecoverDate(NowOA());
}

void MiniGameManager::OpenLobby() {
    GameEntry::UI().OpenUI("UIMiniGameLobby", UILevel::PopUp);
    CheckReadyUnlockData();
}

void MiniGameManager::CheckReadyUnlockData() {
    if (Ready2UnlockData.empty()) {
        GameEntry::Event().Send<EventID::NewFlavoring>();
        return;
    }
    // The reveal page shows the first one; its close comes back here for the next.
    GameEntry::UI().OpenUI("UINewFlavoring", UILevel::PopUp);
    // Removed and saved as soon as the page opens, so this reveal does not wait for the page to
    // close.
    Ready2UnlockData.erase(Ready2UnlockData.begin());
    SaveReady2Unlock();
}

void MiniGameManager::SaveReady2Unlock() const {
    Store().SetObject(kReady2Unlock, Serialization<FlavoringData>(Ready2UnlockData));
}
