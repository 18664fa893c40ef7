// The puzzle's owner of state and flow, as the factory sees it today: the level files read one after another
// at creation, the lives and unlimited-life period, the pending seasoning reveals ("Ready2UnlockFlavoring"),
// the loaded level's root (objCurLv, while the factory ignores taps) and the lobby entry.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"
#include "framework/singleton.h"
#include "puzzle/flavoring_data.h"
#include "puzzle/lv_data.h"

namespace eng {
class GameObject;
}

class MiniGameManager : public GameBehaviour, public MonoSingleton<MiniGameManager> {
  public:
    static constexpr const char* kObjectName = "MiniGameManager";
    static constexpr int kLevelFileCount = 30;
    static constexpr int kMaxHp = 2;
    static constexpr int kRecoverSeconds = 900;

    // Reads the pending reveals and starts reading the level files.
    void OnSingletonInit() override;

    std::vector<LvData> AllLvDatas;
    std::vector<FlavoringData> Ready2UnlockData;
    // Set by a line's work-time bubble; the puzzle guide's trigger.
    bool StartGuide = false;
    // The root of the loaded level; empty while none is loaded (a destroyed root reads empty).
    eng::Handle<eng::GameObject> objCurLv;
    bool LevelLoaded() const { return objCurLv.Get() != nullptr; }
    bool LevelFilesLoaded() const { return _filesLoaded; }

    int CurLv() const;
    void SetCurLv(int lv) const;
    int FakeLv() const;
    void SetFakeLv(int lv) const;
    // Writing sends MiniGameHpChanged.
    int Hp() const;
    void SetHp(int hp) const;
    double RecoverDate() const;
    void SetRecoverDate(double oaDate) const;
    double FreeTimesDate() const;
    void SetFreeTimesDate(double oaDate) const;
    // Whole seconds until the unlimited-lives period ends; 0 or less when none runs.
    int RemainingFreeTimes() const;
    // Credits the lives that came back (one per 900 s) and answers the seconds to the next one.
    int RemainingRecoverTimes() const;
    // May a level start: the developer's free lives, a running period, or a life left (after crediting).
    bool CheckHp() const;
    void UseHp() const;

    // The lobby on the pop-up level, then the next pending reveal.
    void OpenLobby();
    // Shows the next pending reveal, or sends NewFlavoring when none is left.
    void CheckReadyUnlockData();

    // The developer panel's free-lives switch (read here so the puzzle needs no panel).
    bool isFreeHp = false;

  private:
    eng::Routine LoadLvData();
    void SaveReady2Unlock() const;
    bool _filesLoaded = false;
};
