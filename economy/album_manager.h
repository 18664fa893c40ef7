// The chip album: album income every 60 s of game time (after the first tutorial) up to its capacity, the
// flavours whose research runs ("InBuildingFlavor", resolved by ID against the table), the research check,
// and the per-line lookups of the current recipe, chip texture offset and sale bonus. The line key is the
// line's equipment ID name, "流水线0" to "流水线6".
#pragma once

#include <string_view>
#include <vector>

#include "economy/album_data.h"
#include "engine/routine/routine.h"
#include "framework/game_behaviour.h"
#include "framework/singleton.h"

struct ResearchData;

class AlbumManager : public GameBehaviour, public MonoSingleton<AlbumManager> {
  public:
    static constexpr const char* kObjectName = "AlbumManager";
    static constexpr const char* kAlbumGainKey = "AlbumGain";
    static constexpr const char* kInBuildingKey = "InBuildingFlavor";
    static constexpr double kIncomePeriod = 60;

    // "Chip1_1" researched and revealed, the income routine, the in-research list.
    void OnSingletonInit() override;

    // Research 16's Value x level (single precision) + 5000.
    double AlbumGainCapacity() const;
    // The income of one period: Gain[StarCount] over the researched flavours.
    double AlbumGain() const;
    double CurAlbumGain() const;
    void SetCurAlbumGain(double value) const;
    bool IsFull() const { return CurAlbumGain() >= AlbumGainCapacity(); }
    bool CanGetReward() const;

    // Starts the flavour-research check (the loading page's close, once per launch).
    void Init();
    // Pays the waiting income as money and empties it; nothing at 0.
    void GetAlbumGain();
    // Starts a research (the caller has taken the research points).
    void DoUnlockNewFlavor(AlbumData& data);
    // Finishes a running research now for diamonds (the caller checked them).
    void CompleteFlavorByDiamond(AlbumData& data);

    AlbumData* GetCurWorkAlbum(std::string_view lineKey) const;
    float GetUVPos(std::string_view lineKey) const;
    float GetTopAlbumUp(std::string_view lineKey) const;

    std::vector<AlbumData*> InBuildingData;

  private:
    eng::Routine IncomeRoutine();
    eng::Routine ResearchCheck();
    void SaveInBuilding() const;
    void RemoveInBuilding(const AlbumData& data);

    mutable ResearchData* _albumGainData = nullptr;
    std::vector<AlbumData*>* _albumDatas = nullptr;
    eng::RoutineHandle _check;
};
