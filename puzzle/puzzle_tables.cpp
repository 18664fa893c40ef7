// The puzzle's tables and DataManager's lookups and draws of them: the records are the puzzle's, so their
// typed accessors are defined here, next to the readers.
#include "puzzle/puzzle_tables.h"

#include <algorithm>

#include "framework/table_registry.h"
#include "puzzle/flavoring_data.h"
#include "puzzle/mini_game_prop_data.h"
#include "puzzle/mini_game_reward_data.h"

// Each table is registered with three functions: a reader, an ID check and a further check on the
// values, which is nullptr where a table has none.
void RegisterPuzzleTables() {
    TableRegistry::Register(
        "Flavoring",
        {[](const nlohmann::json& doc, DataManager& data) {
             tables::Parse(doc, data, "Flavoring", data._FlavoringDatas);
             // The groups point at the records just parsed. Emptying them first keeps a second
             // read from leaving old pointers or listing a record twice.
             data._SmallFlavoringDatas.clear();
             data._MediumFlavoringDatas.clear();
             data._LargeFlavoringDatas.clear();
             data._FlavorintItems.clear();
             data._PlantItems.clear();
             for (FlavoringData* f : data._FlavoringDatas) {
                 // Comparing floats with == works here because 1, 1.5 and 2 are exact in binary. A
                 // record of another size joins no size group but can still join a type list
                 // below.
                 if (f->Size == 1.0f)
                     data._SmallFlavoringDatas.push_back(f);
                 else if (f->Size == 1.5f)
                     data._MediumFlavoringDatas.push_back(f);
                 else if (f->Size == 2.0f)
                     data._LargeFlavoringDatas.push_back(f);
                 // TypeIndex 2 goes into neither list; such records are reached through
                 // _FlavoringDatas and the size groups.
                 if (f->TypeIndex == 0)
                     data._FlavorintItems.push_back(f);
                 else if (f->TypeIndex == 1)
                     data._PlantItems.push_back(f);
             }
         },
         [](const DataManager& data) {
             tables::CheckIds<FlavoringData, FlavoringID>(data._FlavoringDatas, "Flavoring");
         },
         [](const DataManager& data) {
             // Stops at the first record that the reader could not place in a size group and names
             // its ID.
             for (const FlavoringData* f : data._FlavoringDatas)
                 if (f->Size != 1.0f && f->Size != 1.5f && f->Size != 2.0f)
                     throw std::runtime_error("JsonData/Flavoring.json (" + f->ID + "的尺寸不是1、1.5或2)");
         }});
    TableRegistry::Register("MiniGameProp", {[](const nlohmann::json& doc, DataManager& data) {
                                                 tables::Parse(doc, data, "MiniGameProp",
                                                               data._MiniGamePropDatas);
                                             },
                                             [](const DataManager& data) {
                                                 tables::CheckIds<MiniGamePropData, MiniGamePropID>(
                                                     data._MiniGamePropDatas, "MiniGameProp");
                                             },
                                             nullptr});
    TableRegistry::Register("MiniGameReward", {[](const nlohmann::json& doc, DataManager& data) {
                                                   tables::Parse(doc, data, "MiniGameReward",
                                                                 data._MiniGameRewardDatas);
                                               },
                                               [](const DataManager& data) {
                                                   tables::CheckIds<MiniGameRewardData, MiniGameRewardID>(
                                                       data._MiniGameRewardDatas, "MiniGameReward");
                                               },
                                               nullptr});
}

DATA_MANAGER_TABLE_LOOKUPS(FlavoringData, FlavoringID, _FlavoringDatas)
DATA_MANAGER_TABLE_LOOKUPS(MiniGamePropData, MiniGamePropID, _MiniGamePropDatas)
DATA_MANAGER_TABLE_LOOKUPS(MiniGameRewardData, MiniGameRewardID, _MiniGameRewardDatas)

FlavoringData* DataManager::GetRandomFlavoringData(int lv, bool isTarget) {
    // With lv 5, a record with UnlockLv 5 and TypeIndex 2 fits an ordinary draw but not a target
    // draw.
    auto fits = [&](const FlavoringData* f) { return f->UnlockLv <= lv && !(isTarget && f->TypeIndex == 2); };
    // Redrawing until a fit is only finite when one exists; answer none instead of spinning for ever.
    if (std::none_of(_FlavoringDatas.begin(), _FlavoringDatas.end(), fits)) {
        eng::Log::Error("没有可用于第" + std::to_string(lv) + "关的调料");
        return nullptr;
    }
    // Each misfit costs another Draw, so the number of draws for one pick depends on lv and
    // isTarget.
    for (;;) {
        FlavoringData* f = Draw(_FlavoringDatas);
        if (fits(f)) return f;
    }
}

// Counts the same records that GetRandomFlavoringData accepts with isTarget true, so 0 here means
// a target draw at this level returns nullptr.
int DataManager::GetFlavoringUnlockCount(int lv) const {
    return int(std::count_if(_FlavoringDatas.begin(), _FlavoringDatas.end(), [lv](const FlavoringData* f) {
        return f->TypeIndex != 2 && f->UnlockLv <= lv;
    }));
}

namespace {
// Stable, so both halves keep their order: with B and D ready, A B C D becomes B D A C. An
// unstable partition could shuffle the entries from call to call.
void ReadyFirst(std::vector<FlavoringData*>& list) {
    std::stable_partition(list.begin(), list.end(),
                          [](const FlavoringData* f) { return f->IsReady2Unlock(); });
}
}  // namespace

// Reorders the shared list in place and returns it, so a reference from an earlier call sees the
// new order too. Table order is not restored when a record stops being ready: B D A C with only D
// ready becomes D B A C.
std::vector<FlavoringData*>& DataManager::GetFlavoringItems() {
    ReadyFirst(_FlavorintItems);
    return _FlavorintItems;
}

// The same in-place reordering as GetFlavoringItems, on the TypeIndex 1 list.
std::vector<FlavoringData*>& DataManager::GetPlantItems() {
    ReadyFirst(_PlantItems);
    return _PlantItems;
}
