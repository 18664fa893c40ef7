// The economy's tables and DataManager's lookups of them: the records are the economy's, so their typed
// accessors are defined here, next to the readers.
#include "economy/economy_tables.h"

#include <algorithm>
#include <cmath>

#include "economy/album_data.h"
#include "economy/daily_reward_data.h"
#include "economy/online_reward_data.h"
#include "economy/research_data.h"
#include "economy/staff_data.h"
#include "economy/task_activity_data.h"
#include "economy/task_data.h"
#include "framework/table_registry.h"

namespace {
// Ties a table name to its callbacks: parsing into the list chosen by the member pointer, an ID
// check typed by T and Id, and an optional content check that stays an empty function when
// omitted. The lambdas keep the bare name pointer, not a copy of the text, so the name must
// outlive the registry, as a string literal does.
template <class T, class Id>
void Register(const char* name, std::vector<T*> DataManager::*list,
              std::function<void(const DataManager&)> content = nullptr) {
    TableRegistry::Register(
        name, {[name, list](const nlohmann::json& doc, DataManager& data) {
                   tables::Parse(doc, data, name, data.*list);
               },
               [name, list](const DataManager& data) { tables::CheckIds<T, Id>(data.*list, name); },
               std::move(content)});
}
}  // namespace

void RegisterEconomyTables() {
    Register<AlbumData, AlbumID>("Album", &DataManager::_AlbumDatas);
    Register<DailyRewardData, DailyRewardID>("DailyReward", &DataManager::_DailyRewardDatas);
    Register<OnlineRewardData, OnlineRewardID>("OnlineReward", &DataManager::_OnlineRewardDatas);
    // The only table here with a content check. The first bad record throws and ends the check,
    // with the file and the record's ID in the message.
    Register<ResearchData, ResearchID>("Research", &DataManager::_ResearchDatas, [](const DataManager& data) {
        for (const ResearchData* r : data._ResearchDatas) {
            // The price loop below runs zero times on an empty list and would accept it, so
            // emptiness needs its own test.
            if (r->Price.empty()) throw std::runtime_error("JsonData/Research.json (" + r->ID + "没有价格)");
            // A price of 0, below it or not a number would give a level away or pay the player for it.
            for (float p : r->Price)
                if (!std::isfinite(p) || p <= 0)
                    throw std::runtime_error("JsonData/Research.json (" + r->ID + "的价格不是正数)");
            // Zero and negative values pass; only NaN and the infinities are refused.
            if (!std::isfinite(r->Value))
                throw std::runtime_error("JsonData/Research.json (" + r->ID + "的数值无效)");
        }
    });
    Register<StaffData, StaffID>("Staff", &DataManager::_StaffDatas);
    Register<TaskData, TaskID>("Task", &DataManager::_TaskDatas);
    Register<TaskActivityData, TaskActivityID>("TaskActivity", &DataManager::_TaskActivityDatas);
}

DATA_MANAGER_TABLE_LOOKUPS(AlbumData, AlbumID, _AlbumDatas)
DATA_MANAGER_TABLE_LOOKUPS(DailyRewardData, DailyRewardID, _DailyRewardDatas)
DATA_MANAGER_TABLE_LOOKUPS(OnlineRewardData, OnlineRewardID, _OnlineRewardDatas)
DATA_MANAGER_TABLE_LOOKUPS(ResearchData, ResearchID, _ResearchDatas)
DATA_MANAGER_TABLE_LOOKUPS(StaffData, StaffID, _StaffDatas)
DATA_MANAGER_TABLE_LOOKUPS(TaskData, TaskID, _TaskDatas)
DATA_MANAGER_TABLE_LOOKUPS(TaskActivityData, TaskActivityID, _TaskActivityDatas)

std::vector<StaffData*>& DataManager::GetAllStaffData() {
    // Sorts the table's own list in place, highest Rarity first, so list positions remembered from
    // before the call may no longer match, while pointers to the records stay good. std::sort is
    // not stable: staff of equal rarity can come out in any order.
    std::sort(_StaffDatas.begin(), _StaffDatas.end(),
              [](const StaffData* a, const StaffData* b) { return a->Rarity > b->Rarity; });
    // This is the live list, not a copy: adding or removing through the reference changes the
    // table.
    return _StaffDatas;
}

// Builds a new list on each call, in table order, so the caller may reorder it freely. The
// pointers still lead to the shared records.
std::vector<ResearchData*> DataManager::GetAllCommonResearchData() const {
    std::vector<ResearchData*> out;
    for (ResearchData* r : _ResearchDatas)
        if (!r->IsEpic) out.push_back(r);
    return out;
}

// The complement of the common list: a record lands in exactly one of the two, decided by IsEpic.
std::vector<ResearchData*> DataManager::GetAllEpicResearchData() const {
    std::vector<ResearchData*> out;
    for (ResearchData* r : _ResearchDatas)
        if (r->IsEpic) out.push_back(r);
    return out;
}
