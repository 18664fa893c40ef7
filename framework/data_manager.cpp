/*
 * Loads the game's JSON tables at start-up and keeps the player's balances. The constructor
 * registers readers for the framework's own tables, OnSingletonInit passes each file to its
 * registered reader, and the cross-table checks run once all have loaded; the first failure ends
 * the sequence and is left in loadError_. Balance changes read the saved store, write it back and,
 * where needed, tell other code through events or links. Spending money or diamonds also feeds a
 * capped piggy bank, and the income formulas combine the built lines with facility skill values.
 */
#include "framework/data_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "framework/building_data.h"
#include "framework/building_item_data.h"
#include "framework/equipment_data.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "framework/saved_value.h"
#include "framework/startup_links.h"
#include "framework/table_registry.h"
#include "framework/user_data.h"
#include "framework/util.h"
#include "framework/world_links.h"

ENG_REGISTER_COMPONENT_AS(DataManager, "DataManager")

namespace {
// The framework's own tables; those of the subsystems above are registered by them at composition.
template <class T, class Id>
void RegisterOwn(const char* name, std::vector<T*> DataManager::*list, bool checked) {
    // The entry holds a reader, an optional ID check and an optional content check. An unchecked
    // table gets a null ID check, which ValidateTables skips; the member pointer lets one entry
    // serve whichever manager is passed in.
    TableRegistry::Register(
        name, {[name, list](const nlohmann::json& doc, DataManager& data) {
                   tables::Parse(doc, data, name, data.*list);
               },
               checked ? std::function<void(const DataManager&)>([name, list](const DataManager& data) {
                   tables::CheckIds<T, Id>(data.*list, name);
               })
                       : nullptr,
               nullptr});
}

void RegisterFrameworkTables() {
    // The static's initialiser runs once per process, so constructing another manager does not
    // register the tables again.
    static const bool registered = [] {
        RegisterOwn<BuildingData, BuildingID>("Building", &DataManager::_BuildingDatas, true);
        // This name is not in TableNames, so start-up neither reads nor checks the table and its
        // list stays empty unless LoadTable is called for it.
        RegisterOwn<BuildingItemData, BuildingItemID>("BuildingItem", &DataManager::_BuildingItemDatas,
                                                      false);
        RegisterOwn<EquipmentData, EquipmentID>("Equipment", &DataManager::_EquipmentDatas, true);
        return true;
    }();
    (void)registered;
}
}  // namespace

DataManager::DataManager() {
    // Must happen before OnSingletonInit, because LoadTable rejects a name that has no reader in
    // the registry.
    RegisterFrameworkTables();
}
DataManager::~DataManager() = default;

const std::vector<std::string>& DataManager::TableNames() {
    static const std::vector<std::string> names = {
        "Album",     "Building",     "DailyReward",    "EquipSkill",   "Equipment",
        "Flavoring", "MiniGameProp", "MiniGameReward", "OnlineReward", "Research",
        "Staff",     "Task",         "TaskActivity"};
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
        // LoadTable has already set and logged the error, so stopping here keeps that message and
        // skips checks that would run on partly filled lists.
        if (!LoadTable(table, *text)) return;
    }
    ValidateTables();
}

// The public lists hold raw pointers to these records. Replacing an entry drops the manager's hold
// on the old ones, so the matching list must be refilled in the same read.
void DataManager::KeepRecords(const std::string& table, std::vector<std::shared_ptr<void>> records) {
    kept_[table] = std::move(records);
}

bool DataManager::LoadTable(const std::string& tableName, const std::string& text) {
    const std::string path = "JsonData/" + tableName + ".json";
    try {
        const auto doc = eng::ReadJsonOrThrow(text);
        const TableRegistry::Table* table = TableRegistry::Find(tableName);
        // Thrown inside the try, so an unregistered table is reported through the same path as
        // malformed JSON.
        if (!table || !table->read) throw std::runtime_error("未知的数据表");
        table->read(doc, *this);
        return true;
    } catch (const std::exception& e) {
        loadError_ = "数据表文件格式错误: " + path + " (" + e.what() + ")";
        eng::Log::Error(loadError_);
        return false;
    }
}

void DataManager::ValidateTables() {
    try {
        // IDs are checked across all tables before any content check starts, so a content check
        // can rely on the ID checks having passed in other tables too. The first exception ends
        // both passes.
        for (const std::string& name : TableNames())
            if (const TableRegistry::Table* table = TableRegistry::Find(name); table && table->checkIds)
                table->checkIds(*this);
        for (const std::string& name : TableNames())
            if (const TableRegistry::Table* table = TableRegistry::Find(name); table && table->checkContent)
                table->checkContent(*this);
    } catch (const std::exception& e) {
        loadError_ = std::string("数据表内容错误: ") + e.what();
        eng::Log::Error(loadError_);
    }
}

// --- lookups (the framework's tables; the others are defined with their subsystem's tables) ---
DATA_MANAGER_TABLE_LOOKUPS(BuildingData, BuildingID, _BuildingDatas)
DATA_MANAGER_TABLE_LOOKUPS(BuildingItemData, BuildingItemID, _BuildingItemDatas)
DATA_MANAGER_TABLE_LOOKUPS(EquipmentData, EquipmentID, _EquipmentDatas)

// --- derived lists ---
FlavoringData* DataManager::Draw(const std::vector<FlavoringData*>& list) {
    // Without this return, size() - 1 would wrap to the largest size_t and the draw would index
    // past the list. The distribution's upper bound is inclusive, hence the minus one.
    if (list.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
    return list[pick(rng_)];
}

FlavoringData* DataManager::GetSmallFlavoringData() {
    return Draw(_SmallFlavoringDatas);
}
FlavoringData* DataManager::GetMediumFlavoringData() {
    return Draw(_MediumFlavoringDatas);
}
FlavoringData* DataManager::GetLargeFlavoringData() {
    return Draw(_LargeFlavoringDatas);
}

// --- wallet ---
double DataManager::Money() const {
    // A player with no saved balance starts with 200; the other currencies start at 0.
    return saved::GetDouble(UserData::Money, 200, 0, kMaxAmount);
}
void DataManager::SetMoney(double value) {
    saved::SetDouble(UserData::Money, value);
}
double DataManager::Diamond() const {
    return saved::GetDouble(UserData::Diamond, 0, 0, kMaxAmount);
}
void DataManager::SetDiamond(double value) {
    saved::SetDouble(UserData::Diamond, value);
}
int DataManager::RPoint() const {
    return saved::GetCount(UserData::ResearchPoint, 0);
}
void DataManager::SetRPoint(int value) {
    saved::SetInt(UserData::ResearchPoint, value);
}
int DataManager::ChestCount() const {
    return saved::GetCount(UserData::ChestCount, 0);
}
void DataManager::SetChestCount(int value) {
    saved::SetInt(UserData::ChestCount, value);
}
double DataManager::PiggyBankMoney() const {
    return saved::GetDouble(UserData::PiggyBankMoney, 0, 0, kMaxAmount);
}
void DataManager::SetPiggyBankMoney(double value) {
    saved::SetDouble(UserData::PiggyBankMoney, value);
}
int DataManager::PiggyBanDiamond() const {
    return saved::GetCount(UserData::PiggyBankDiamond, 0);
}
void DataManager::SetPiggyBanDiamond(int value) {
    saved::SetInt(UserData::PiggyBankDiamond, value);
}
int DataManager::RewardAdsTimes() const {
    // The key is spelled out here and in the setter; the two must stay identical or the count
    // would no longer be read back.
    return saved::GetCount("RewardAdsTimes", 0);
}
void DataManager::SetRewardAdsTimes(int value) {
    saved::SetInt("RewardAdsTimes", value);
}
int DataManager::PiggyBankLv() const {
    // The lowest level is 1, so the caps computed from it below are never multiplied by zero.
    return saved::GetInt(UserData::PiggyBankLv, 1, 1, kMaxPiggyBankLv);
}

void DataManager::AddMoney(double amount) {
    // The balance is stored before the link is called, so code reached through it already reads
    // the new amount.
    SetMoney(Money() + amount);
    wallet_links::MoneyAdded(amount);
}

void DataManager::UseMoney(double amount) {
    SetMoney(Money() - amount);
    // Sent after the write so the display reads the reduced balance. The piggy bank is fed last,
    // after the event has gone out.
    EventManager::Instance().Send<EventID::RefreshDataUI>();
    wallet_links::MoneySpent(amount);
    FeedPiggyBankMoney(amount);
}

void DataManager::AddDiamond(double amount) {
    SetDiamond(Diamond() + amount);
}

void DataManager::UseDiamond(double amount) {
    SetDiamond(Diamond() - amount);
    EventManager::Instance().Send<EventID::RefreshDataUI>();
    FeedPiggyBankDiamond(amount);
}

void DataManager::AddRPoint(int amount) {
    SetRPoint(RPoint() + amount);
}

void DataManager::UseRPoint(int amount) {
    SetRPoint(RPoint() - amount);
    EventManager::Instance().Send<EventID::RefreshDataUI>();
}

void DataManager::CreditMoney(double amount) {
    // AddMoney sends no refresh of its own, so callers that need the counters redrawn at once come
    // through here.
    AddMoney(amount);
    EventManager::Instance().Send<EventID::RefreshDataUI>();
}

void DataManager::CreditReward(CurrencyType kind, double amount) {
    // Must precede the switch: NaN passes through std::clamp unchanged and converting it to int is
    // undefined, while a stored NaN or infinity would spoil every later sum.
    if (!std::isfinite(amount)) {
        eng::Log::Warning("奖励数额无效,未入账");
        return;
    }
    switch (kind) {
        // Truncation drops the fraction on either side of zero: 2.9 credits 2 and -2.9 credits -2.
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
            // Returns rather than breaks, so no reward animation is sent for something that was
            // not credited.
            return;
    }
    EventManager::Instance().Send<EventID::AddDiaOrMonVfx>({kind, amount});
}

namespace {
// ceil(rate x amount) in single precision, then to a 32-bit integer. A share beyond the int range (an absurd
// spend) is clamped rather than converted out of range; the cap below applies anyway.
int PiggyShare(double amount, float rate) {
    // Rounding up means even a small spend feeds at least one unit when the rate is positive: 10
    // at a rate of 0.25 is 2.5, which gives 3.
    const float share = std::ceil(float(amount) * rate);
    // The comparison is negated so that NaN, which fails every comparison, also enters this branch
    // and yields 0.
    if (!(share > -2147483648.0f)) return std::isnan(share) ? 0 : INT32_MIN;
    // The float nearest to INT32_MAX is 2147483648 itself, so the test needs >= to keep that value
    // away from the cast.
    if (share >= 2147483648.0f) return INT32_MAX;
    return int(share);
}
}  // namespace

void DataManager::FeedPiggyBankMoney(double amount) {
    const GameManager& gm = GameManager::Instance();
    // The cap grows with the level. With a base of 1000 at level 3 it is 3000, so a balance of
    // 2990 fed 25 is stored as 3000, not 3015.
    const double cap = gm.BasePiggyBankMoney * PiggyBankLv();
    const double fed = PiggyBankMoney() + PiggyShare(amount, gm.MoneyRate);
    SetPiggyBankMoney(fed > cap ? cap : fed);
}

void DataManager::FeedPiggyBankDiamond(double amount) {
    const GameManager& gm = GameManager::Instance();
    // Widened before multiplying: at level 10000 an int product would overflow for any base above
    // 214748.
    const long long cap = (long long)gm.BasePiggyBankDiamond * PiggyBankLv();
    const long long fed = (long long)PiggyBanDiamond() + PiggyShare(amount, gm.DiamondRate);
    // The cap itself can exceed the int range, so the result is clamped again before narrowing.
    SetPiggyBanDiamond(int(std::clamp<long long>(fed > cap ? cap : fed, INT32_MIN, INT32_MAX)));
}

// --- income formulas ---
std::vector<bool> DataManager::BuiltLines() const {
    // A source set through SetBuiltLinesSource takes precedence; the world is asked only when none
    // is set.
    if (builtLines_) return builtLines_();
    return world_links::ProcessingAreaBuiltLines();
}

namespace {
double SkillValue(const std::string& id) {
    // Goes through the singleton, not the object whose formula is running. A skill that does not
    // exist counts as 0.
    return DataManager::Instance().EquipSkillValue(id);
}
std::string PriceSkill(int line) {
    return "产品" + std::to_string(line + 1) + "价格";
}
std::string PackingSkill(int line) {
    return "流水线" + std::to_string(line) + "打包效率";
}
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
        // A price of 5 with an efficiency value of 2 adds 5 / 2 x 600 = 1500, so a larger
        // efficiency value lowers the income.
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
        // A missing price adds 0 but its line is still counted in n, which pulls the average down.
        sum += SkillValue(PriceSkill(int(i)));
        ++n;
    }
    // Line 0 is always built, so n is never 0 in play; guard the average anyway.
    if (n == 0) return 0;
    // Prices 4 and 6 on two built lines, with 2 vehicles of capacity 3, give 10 x 2 x 3 / 2 = 30.
    return sum * SkillValue("加工区运输车数量") * SkillValue("叉车容量") / n;
}
