#include "framework/data_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "economy/album_data.h"
#include "economy/daily_reward_data.h"
#include "economy/online_reward_data.h"
#include "economy/research_data.h"
#include "economy/staff_data.h"
#include "economy/task_activity_data.h"
#include "economy/task_data.h"
#include "economy/task_manager.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "framework/building_data.h"
#include "framework/building_item_data.h"
#include "framework/equipment_data.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "framework/saved_value.h"
#include "framework/user_data.h"
#include "framework/util.h"
#include "framework/world_links.h"
#include "puzzle/flavoring_data.h"
#include "puzzle/mini_game_prop_data.h"
#include "puzzle/mini_game_reward_data.h"
#include "tutorial/guide_manager.h"
#include "world/factory/equip_skill_data.h"

ENG_REGISTER_COMPONENT_AS(DataManager, "DataManager")

namespace {
template <class T>
struct TypeName;
#define RECORD_NAME(T) \
    template <>        \
    struct TypeName<T> { static constexpr const char* value = #T; };
RECORD_NAME(AlbumData)
RECORD_NAME(BuildingData)
RECORD_NAME(BuildingItemData)
RECORD_NAME(DailyRewardData)
RECORD_NAME(EquipSkillData)
RECORD_NAME(EquipmentData)
RECORD_NAME(FlavoringData)
RECORD_NAME(MiniGamePropData)
RECORD_NAME(MiniGameRewardData)
RECORD_NAME(OnlineRewardData)
RECORD_NAME(ResearchData)
RECORD_NAME(StaffData)
RECORD_NAME(TaskData)
RECORD_NAME(TaskActivityData)
#undef RECORD_NAME

template <class T>
T* Find(const std::vector<T*>& list, std::string_view id) {
    for (T* r : list)
        if (r->ID == id) return r;
    eng::Log::Warning("找不到ID为<color=red>" + std::string(id) + "</color>的" + TypeName<T>::value + "数据");
    return nullptr;
}
}  // namespace

struct DataManager::Storage {
    std::vector<std::unique_ptr<AlbumData>> album;
    std::vector<std::unique_ptr<BuildingData>> building;
    std::vector<std::unique_ptr<BuildingItemData>> buildingItem;
    std::vector<std::unique_ptr<DailyRewardData>> dailyReward;
    std::vector<std::unique_ptr<EquipSkillData>> equipSkill;
    std::vector<std::unique_ptr<EquipmentData>> equipment;
    std::vector<std::unique_ptr<FlavoringData>> flavoring;
    std::vector<std::unique_ptr<MiniGamePropData>> miniGameProp;
    std::vector<std::unique_ptr<MiniGameRewardData>> miniGameReward;
    std::vector<std::unique_ptr<OnlineRewardData>> onlineReward;
    std::vector<std::unique_ptr<ResearchData>> research;
    std::vector<std::unique_ptr<StaffData>> staff;
    std::vector<std::unique_ptr<TaskData>> task;
    std::vector<std::unique_ptr<TaskActivityData>> taskActivity;
};

DataManager::DataManager() : storage_(std::make_unique<Storage>()) {}
DataManager::~DataManager() = default;

const std::vector<std::string>& DataManager::TableNames() {
    static const std::vector<std::string> names = {"Album",        "Building",       "DailyReward", "EquipSkill",
                                                   "Equipment",    "Flavoring",      "MiniGameProp", "MiniGameReward",
                                                   "OnlineReward", "Research",       "Staff",        "Task",
                                                   "TaskActivity"};
    return names;
}

void DataManager::OnSingletonInit() {
    for (const std::string& table : TableNames()) {
        const std::string path = "JsonData/" + table + ".json";
        auto text = Util::Instance().ReadFromStreamAssets(path);
        if (!text) {
            loadError_ = "数据表文件缺失: " + path;
            eng::Log::Error(loadError_);
            return;
        }
        if (!LoadTable(table, *text)) return;
    }
    ValidateTables();
}

namespace {
// Every number in a table is a count, a level, a price, a time or a factor: none is negative, and none is
// beyond what a 32-bit field holds (the largest price shipped is about 2e9). A number outside this range can
// only be damage, and converting it to an integer field would be undefined.
constexpr double kMaxTableNumber = 2147483647.0;

void CheckNumbers(const nlohmann::json& value, const std::string& where) {
    if (value.is_number()) {
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < 0 || v > kMaxTableNumber)
            throw std::runtime_error(where + "的数值" + value.dump() + "超出范围(0到2147483647)");
    } else if (value.is_array()) {
        for (const auto& item : value) CheckNumbers(item, where);
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) CheckNumbers(item, where.empty() ? key : where + "." + key);
    }
}

// Parses a whole array into owned records and the list of pointers; throws on anything malformed.
template <class T>
void ParseInto(const nlohmann::json& doc, std::vector<std::unique_ptr<T>>& owned, std::vector<T*>& list) {
    if (!doc.is_array()) throw std::runtime_error("不是记录数组");
    std::vector<std::unique_ptr<T>> fresh;
    for (const auto& row : doc) {
        const std::string where = "第" + std::to_string(fresh.size()) + "条记录";
        if (!row.is_object()) throw std::runtime_error(where + "不是对象");
        if (!row.contains("ID") || !row["ID"].is_string() || row["ID"].get_ref<const std::string&>().empty())
            throw std::runtime_error(where + "没有ID");
        CheckNumbers(row, where + "(" + row["ID"].get<std::string>() + ")");
        auto record = std::make_unique<T>(row.get<T>());
        fresh.push_back(std::move(record));
    }
    owned = std::move(fresh);
    list.clear();
    for (auto& r : owned) list.push_back(r.get());
}
}  // namespace

bool DataManager::LoadTable(const std::string& tableName, const std::string& text) {
    const std::string path = "JsonData/" + tableName + ".json";
    try {
        const auto doc = nlohmann::json::parse(text);
        Storage& s = *storage_;
        if (tableName == "Album") ParseInto(doc, s.album, _AlbumDatas);
        else if (tableName == "Building") ParseInto(doc, s.building, _BuildingDatas);
        else if (tableName == "BuildingItem") ParseInto(doc, s.buildingItem, _BuildingItemDatas);
        else if (tableName == "DailyReward") ParseInto(doc, s.dailyReward, _DailyRewardDatas);
        else if (tableName == "EquipSkill") ParseInto(doc, s.equipSkill, _EquipSkillDatas);
        else if (tableName == "Equipment") ParseInto(doc, s.equipment, _EquipmentDatas);
        else if (tableName == "Flavoring") {
            ParseInto(doc, s.flavoring, _FlavoringDatas);
            _SmallFlavoringDatas.clear();
            _MediumFlavoringDatas.clear();
            _LargeFlavoringDatas.clear();
            _FlavorintItems.clear();
            _PlantItems.clear();
            for (FlavoringData* f : _FlavoringDatas) {
                if (f->Size == 1.0f) _SmallFlavoringDatas.push_back(f);
                else if (f->Size == 1.5f) _MediumFlavoringDatas.push_back(f);
                else if (f->Size == 2.0f) _LargeFlavoringDatas.push_back(f);
                if (f->TypeIndex == 0) _FlavorintItems.push_back(f);
                else if (f->TypeIndex == 1) _PlantItems.push_back(f);
            }
        } else if (tableName == "MiniGameProp") ParseInto(doc, s.miniGameProp, _MiniGamePropDatas);
        else if (tableName == "MiniGameReward") ParseInto(doc, s.miniGameReward, _MiniGameRewardDatas);
        else if (tableName == "OnlineReward") ParseInto(doc, s.onlineReward, _OnlineRewardDatas);
        else if (tableName == "Research") ParseInto(doc, s.research, _ResearchDatas);
        else if (tableName == "Staff") ParseInto(doc, s.staff, _StaffDatas);
        else if (tableName == "Task") ParseInto(doc, s.task, _TaskDatas);
        else if (tableName == "TaskActivity") ParseInto(doc, s.taskActivity, _TaskActivityDatas);
        else throw std::runtime_error("未知的数据表");
        return true;
    } catch (const std::exception& e) {
        loadError_ = "数据表文件格式错误: " + path + " (" + e.what() + ")";
        eng::Log::Error(loadError_);
        return false;
    }
}

namespace {
// A table the game looks its records up in must hold each record once, and every record the game names.
template <class T, class Id>
void CheckIds(const std::vector<T*>& list, const std::string& table) {
    const std::string path = "JsonData/" + table + ".json";
    if (list.empty()) throw std::runtime_error(path + " (没有记录)");
    std::set<std::string_view> seen;
    for (const T* r : list)
        if (!seen.insert(r->ID).second) throw std::runtime_error(path + " (ID重复: " + r->ID + ")");
    for (const auto& e : EnumEntries<Id>())
        if (e.name != "None" && !seen.contains(e.name))
            throw std::runtime_error(path + " (缺少记录: " + std::string(e.name) + ")");
}
}  // namespace

void DataManager::ValidateTables() {
    try {
        CheckIds<AlbumData, AlbumID>(_AlbumDatas, "Album");
        CheckIds<BuildingData, BuildingID>(_BuildingDatas, "Building");
        CheckIds<DailyRewardData, DailyRewardID>(_DailyRewardDatas, "DailyReward");
        CheckIds<EquipSkillData, EquipSkillID>(_EquipSkillDatas, "EquipSkill");
        CheckIds<EquipmentData, EquipmentID>(_EquipmentDatas, "Equipment");
        CheckIds<FlavoringData, FlavoringID>(_FlavoringDatas, "Flavoring");
        CheckIds<MiniGamePropData, MiniGamePropID>(_MiniGamePropDatas, "MiniGameProp");
        CheckIds<MiniGameRewardData, MiniGameRewardID>(_MiniGameRewardDatas, "MiniGameReward");
        CheckIds<OnlineRewardData, OnlineRewardID>(_OnlineRewardDatas, "OnlineReward");
        CheckIds<ResearchData, ResearchID>(_ResearchDatas, "Research");
        CheckIds<StaffData, StaffID>(_StaffDatas, "Staff");
        CheckIds<TaskData, TaskID>(_TaskDatas, "Task");
        CheckIds<TaskActivityData, TaskActivityID>(_TaskActivityDatas, "TaskActivity");
        // A skill's level indexes its lists: each level up to the maximum needs its value, and each level below
        // it the price of the next.
        for (const EquipSkillData* s : _EquipSkillDatas)
            if (s->MaxLevel < 1 || s->Value.size() <= size_t(s->MaxLevel) || s->Price.size() < size_t(s->MaxLevel))
                throw std::runtime_error("JsonData/EquipSkill.json (" + s->ID + "的等级上限" +
                                         std::to_string(s->MaxLevel) + "与价格或数值的个数不符)");
        for (const ResearchData* r : _ResearchDatas)
            if (r->Price.empty()) throw std::runtime_error("JsonData/Research.json (" + r->ID + "没有价格)");
        for (const FlavoringData* f : _FlavoringDatas)
            if (f->Size != 1.0f && f->Size != 1.5f && f->Size != 2.0f)
                throw std::runtime_error("JsonData/Flavoring.json (" + f->ID + "的尺寸不是1、1.5或2)");
    } catch (const std::exception& e) {
        loadError_ = std::string("数据表内容错误: ") + e.what();
        eng::Log::Error(loadError_);
    }
}

// --- lookups ---
#define LOOKUPS(Record, IdEnum, listField)                                                                    \
    Record* DataManager::Get##Record(IdEnum id) const { return Find(listField, EnumName(id)); }              \
    Record* DataManager::Get##Record(std::string_view id) const { return Find(listField, id); }
LOOKUPS(AlbumData, AlbumID, _AlbumDatas)
LOOKUPS(BuildingData, BuildingID, _BuildingDatas)
LOOKUPS(BuildingItemData, BuildingItemID, _BuildingItemDatas)
LOOKUPS(DailyRewardData, DailyRewardID, _DailyRewardDatas)
LOOKUPS(EquipSkillData, EquipSkillID, _EquipSkillDatas)
LOOKUPS(EquipmentData, EquipmentID, _EquipmentDatas)
LOOKUPS(FlavoringData, FlavoringID, _FlavoringDatas)
LOOKUPS(MiniGamePropData, MiniGamePropID, _MiniGamePropDatas)
LOOKUPS(MiniGameRewardData, MiniGameRewardID, _MiniGameRewardDatas)
LOOKUPS(OnlineRewardData, OnlineRewardID, _OnlineRewardDatas)
LOOKUPS(ResearchData, ResearchID, _ResearchDatas)
LOOKUPS(StaffData, StaffID, _StaffDatas)
LOOKUPS(TaskData, TaskID, _TaskDatas)
LOOKUPS(TaskActivityData, TaskActivityID, _TaskActivityDatas)
#undef LOOKUPS

std::vector<StaffData*>& DataManager::GetAllStaffData() {
    std::sort(_StaffDatas.begin(), _StaffDatas.end(),
              [](const StaffData* a, const StaffData* b) { return a->Rarity > b->Rarity; });
    return _StaffDatas;
}

// --- derived lists ---
FlavoringData* DataManager::Draw(const std::vector<FlavoringData*>& list) {
    if (list.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return list[pick(rng_)];
}

FlavoringData* DataManager::GetSmallFlavoringData() { return Draw(_SmallFlavoringDatas); }
FlavoringData* DataManager::GetMediumFlavoringData() { return Draw(_MediumFlavoringDatas); }
FlavoringData* DataManager::GetLargeFlavoringData() { return Draw(_LargeFlavoringDatas); }

FlavoringData* DataManager::GetRandomFlavoringData(int lv, bool isTarget) {
    auto fits = [&](const FlavoringData* f) { return f->UnlockLv <= lv && !(isTarget && f->TypeIndex == 2); };
    // Redrawing until a fit is only finite when one exists; answer none instead of spinning for ever.
    if (std::none_of(_FlavoringDatas.begin(), _FlavoringDatas.end(), fits)) {
        eng::Log::Error("没有可用于第" + std::to_string(lv) + "关的调料");
        return nullptr;
    }
    for (;;) {
        FlavoringData* f = Draw(_FlavoringDatas);
        if (fits(f)) return f;
    }
}

int DataManager::GetFlavoringUnlockCount(int lv) const {
    return int(std::count_if(_FlavoringDatas.begin(), _FlavoringDatas.end(),
                             [lv](const FlavoringData* f) { return f->TypeIndex != 2 && f->UnlockLv <= lv; }));
}

namespace {
void ReadyFirst(std::vector<FlavoringData*>& list) {
    std::stable_partition(list.begin(), list.end(), [](const FlavoringData* f) { return f->IsReady2Unlock(); });
}
}  // namespace

std::vector<FlavoringData*>& DataManager::GetFlavoringItems() {
    ReadyFirst(_FlavorintItems);
    return _FlavorintItems;
}

std::vector<FlavoringData*>& DataManager::GetPlantItems() {
    ReadyFirst(_PlantItems);
    return _PlantItems;
}

std::vector<ResearchData*> DataManager::GetAllCommonResearchData() const {
    std::vector<ResearchData*> out;
    for (ResearchData* r : _ResearchDatas)
        if (!r->IsEpic) out.push_back(r);
    return out;
}

std::vector<ResearchData*> DataManager::GetAllEpicResearchData() const {
    std::vector<ResearchData*> out;
    for (ResearchData* r : _ResearchDatas)
        if (r->IsEpic) out.push_back(r);
    return out;
}

// --- wallet ---
double DataManager::Money() const { return saved::GetDouble(UserData::Money, 200, 0, kMaxAmount); }
void DataManager::SetMoney(double value) { saved::SetDouble(UserData::Money, value); }
double DataManager::Diamond() const { return saved::GetDouble(UserData::Diamond, 0, 0, kMaxAmount); }
void DataManager::SetDiamond(double value) { saved::SetDouble(UserData::Diamond, value); }
int DataManager::RPoint() const { return saved::GetCount(UserData::ResearchPoint, 0); }
void DataManager::SetRPoint(int value) { saved::SetInt(UserData::ResearchPoint, value); }
int DataManager::ChestCount() const { return saved::GetCount(UserData::ChestCount, 0); }
void DataManager::SetChestCount(int value) { saved::SetInt(UserData::ChestCount, value); }
double DataManager::PiggyBankMoney() const { return saved::GetDouble(UserData::PiggyBankMoney, 0, 0, kMaxAmount); }
void DataManager::SetPiggyBankMoney(double value) { saved::SetDouble(UserData::PiggyBankMoney, value); }
int DataManager::PiggyBanDiamond() const { return saved::GetCount(UserData::PiggyBankDiamond, 0); }
void DataManager::SetPiggyBanDiamond(int value) { saved::SetInt(UserData::PiggyBankDiamond, value); }
int DataManager::RewardAdsTimes() const { return saved::GetCount("RewardAdsTimes", 0); }
void DataManager::SetRewardAdsTimes(int value) { saved::SetInt("RewardAdsTimes", value); }
int DataManager::PiggyBankLv() const { return saved::GetInt(UserData::PiggyBankLv, 1, 1, kMaxPiggyBankLv); }

void DataManager::AddMoney(double amount) {
    SetMoney(Money() + amount);
    TaskManager::Instance().FindTypeTask(3, amount);
    GuideManager::Instance().CheckGuide();
}

void DataManager::UseMoney(double amount) {
    SetMoney(Money() - amount);
    EventManager::Instance().Send<EventID::RefreshDataUI>();
    TaskManager::Instance().FindTypeTask(4, amount);
    FeedPiggyBankMoney(amount);
}

void DataManager::AddDiamond(double amount) { SetDiamond(Diamond() + amount); }

void DataManager::UseDiamond(double amount) {
    SetDiamond(Diamond() - amount);
    EventManager::Instance().Send<EventID::RefreshDataUI>();
    FeedPiggyBankDiamond(amount);
}

void DataManager::AddRPoint(int amount) { SetRPoint(RPoint() + amount); }

void DataManager::UseRPoint(int amount) {
    SetRPoint(RPoint() - amount);
    EventManager::Instance().Send<EventID::RefreshDataUI>();
}

void DataManager::CreditMoney(double amount) {
    AddMoney(amount);
    EventManager::Instance().Send<EventID::RefreshDataUI>();
}

void DataManager::CreditReward(CurrencyType kind, double amount) {
    if (!std::isfinite(amount)) {
        eng::Log::Warning("奖励数额无效,未入账");
        return;
    }
    switch (kind) {
        case CurrencyType::ResearchPoint:
            // Whole points only, toward zero; a sum beyond the int range is held at its end.
            AddRPoint(int(std::clamp(std::trunc(amount), double(std::numeric_limits<int>::min()),
                                     double(std::numeric_limits<int>::max()))));
            break;
        case CurrencyType::Money:
            AddMoney(amount);
            break;
        case CurrencyType::Diamond:
            AddDiamond(amount);
            break;
        default:
            eng::Log::Warning("奖励类型无效:" + std::to_string(int(kind)) + ",未入账");
            return;
    }
    EventManager::Instance().Send<EventID::AddDiaOrMonVfx>({kind, amount});
}

namespace {
// ceil(rate x amount) in single precision, then to a 32-bit integer. A share beyond the int range (an absurd
// spend) is clamped rather than converted out of range; the cap below applies anyway.
int PiggyShare(double amount, float rate) {
    const float share = std::ceil(float(amount) * rate);
    if (!(share > -2147483648.0f)) return std::isnan(share) ? 0 : INT32_MIN;
    if (share >= 2147483648.0f) return INT32_MAX;
    return int(share);
}
}  // namespace

void DataManager::FeedPiggyBankMoney(double amount) {
    const GameManager& gm = GameManager::Instance();
    const double cap = gm.BasePiggyBankMoney * PiggyBankLv();
    const double fed = PiggyBankMoney() + PiggyShare(amount, gm.MoneyRate);
    SetPiggyBankMoney(fed > cap ? cap : fed);
}

void DataManager::FeedPiggyBankDiamond(double amount) {
    const GameManager& gm = GameManager::Instance();
    const long long cap = (long long)gm.BasePiggyBankDiamond * PiggyBankLv();
    const long long fed = (long long)PiggyBanDiamond() + PiggyShare(amount, gm.DiamondRate);
    SetPiggyBanDiamond(int(std::clamp<long long>(fed > cap ? cap : fed, INT32_MIN, INT32_MAX)));
}

// --- income formulas ---
std::vector<bool> DataManager::BuiltLines() const {
    if (builtLines_) return builtLines_();
    if (ProcessingAreaBuiltLines) return ProcessingAreaBuiltLines();
    return {true};  // no world linked in: a fresh factory has line 0 only
}

namespace {
double SkillValue(const std::string& id) {
    const EquipSkillData* skill = DataManager::Instance().GetEquipSkillData(std::string_view(id));
    return skill ? skill->curValue() : 0;
}
std::string PriceSkill(int line) { return "产品" + std::to_string(line + 1) + "价格"; }
std::string PackingSkill(int line) { return "流水线" + std::to_string(line) + "打包效率"; }
}  // namespace

double DataManager::IcomeSpeed() const {
    const std::vector<bool> lines = BuiltLines();
    double sum = 0;
    // Seven price and efficiency skills exist; lines past them cannot earn.
    for (size_t i = 0; i < lines.size() && i < 7; ++i) {
        if (!lines[i]) continue;
        const double efficiency = SkillValue(PackingSkill(int(i)));
        // A zero efficiency is bad table data; such a line adds nothing instead of an infinite rate.
        if (efficiency == 0) {
            eng::Log::Error("设施技能" + PackingSkill(int(i)) + "的值为0,收益速度不计此生产线");
            continue;
        }
        sum += SkillValue(PriceSkill(int(i))) / efficiency * 600;
    }
    return sum;
}

double DataManager::TaskNeedData() const {
    const std::vector<bool> lines = BuiltLines();
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < lines.size() && i < 7; ++i) {
        if (!lines[i]) continue;
        sum += SkillValue(PriceSkill(int(i)));
        ++n;
    }
    // Line 0 is always built, so n is never 0 in play; guard the average anyway.
    if (n == 0) return 0;
    return sum * SkillValue("加工区运输车数量") * SkillValue("叉车容量") / n;
}
