// The data tables and the wallet. Tables are read once at start-up from "JsonData/" + name + ".json" (a JSON
// array of records keyed by field name) in a fixed order; lookups scan from the first record and answer the
// first with that ID, or nullptr after the warning "找不到ID为<color=red>" + ID + "</color>的" + type +
// "数据". Records are shared and live as long as the manager: every lookup returns the same object. Each
// subsystem registers the readers of its tables (framework/table_registry.h) and defines the lookups of its
// records next to them: economy/economy_tables.cpp, puzzle/puzzle_tables.cpp, world/factory/world_tables.cpp.
// The wallet's balances are properties backed straight by the saved store (no caching).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "framework/currency_type.h"
#include "framework/record_ids.h"
#include "framework/singleton.h"

struct AlbumData;
struct BuildingData;
struct BuildingItemData;
struct DailyRewardData;
struct EquipSkillData;
struct EquipmentData;
struct FlavoringData;
struct MiniGamePropData;
struct MiniGameRewardData;
struct OnlineRewardData;
struct ResearchData;
struct StaffData;
struct TaskData;
struct TaskActivityData;

class DataManager : public eng::Component, public MonoSingleton<DataManager> {
  public:
    static constexpr const char* kObjectName = "DataManager";

    DataManager();
    ~DataManager() override;

    // Reads the thirteen tables. A table that is missing or malformed is a start-up error (see LoadFailed),
    // and so is one that is empty, repeats an ID or lacks a record the game names.
    void OnSingletonInit() override;
    // Empty when every table loaded; otherwise the first failure, naming the file.
    const std::string& LoadError() const { return loadError_; }
    bool LoadFailed() const { return !loadError_.empty(); }

    // --- lookups (by member: its name is the ID) ---
    AlbumData* GetAlbumData(AlbumID id) const;
    AlbumData* GetAlbumData(std::string_view id) const;
    BuildingData* GetBuildingData(BuildingID id) const;
    BuildingData* GetBuildingData(std::string_view id) const;
    BuildingItemData* GetBuildingItemData(BuildingItemID id) const;
    BuildingItemData* GetBuildingItemData(std::string_view id) const;
    DailyRewardData* GetDailyRewardData(DailyRewardID id) const;
    DailyRewardData* GetDailyRewardData(std::string_view id) const;
    EquipSkillData* GetEquipSkillData(EquipSkillID id) const;
    EquipSkillData* GetEquipSkillData(std::string_view id) const;
    EquipmentData* GetEquipmentData(EquipmentID id) const;
    EquipmentData* GetEquipmentData(std::string_view id) const;
    FlavoringData* GetFlavoringData(FlavoringID id) const;
    FlavoringData* GetFlavoringData(std::string_view id) const;
    MiniGamePropData* GetMiniGamePropData(MiniGamePropID id) const;
    MiniGamePropData* GetMiniGamePropData(std::string_view id) const;
    MiniGameRewardData* GetMiniGameRewardData(MiniGameRewardID id) const;
    MiniGameRewardData* GetMiniGameRewardData(std::string_view id) const;
    OnlineRewardData* GetOnlineRewardData(OnlineRewardID id) const;
    OnlineRewardData* GetOnlineRewardData(std::string_view id) const;
    ResearchData* GetResearchData(ResearchID id) const;
    ResearchData* GetResearchData(std::string_view id) const;
    StaffData* GetStaffData(StaffID id) const;
    StaffData* GetStaffData(std::string_view id) const;
    TaskData* GetTaskData(TaskID id) const;
    TaskData* GetTaskData(std::string_view id) const;
    TaskActivityData* GetTaskActivityData(TaskActivityID id) const;
    TaskActivityData* GetTaskActivityData(std::string_view id) const;

    // --- whole lists (the lists themselves; in-place sorts are seen by every holder) ---
    std::vector<AlbumData*>& GetAllAlbumData() { return _AlbumDatas; }
    std::vector<BuildingData*>& GetAllBuildingData() { return _BuildingDatas; }
    std::vector<BuildingItemData*>& GetAllBuildingItemData() { return _BuildingItemDatas; }
    std::vector<DailyRewardData*>& GetAllDailyRewardData() { return _DailyRewardDatas; }
    std::vector<EquipSkillData*>& GetAllEquipSkillData() { return _EquipSkillDatas; }
    std::vector<EquipmentData*>& GetAllEquipmentData() { return _EquipmentDatas; }
    std::vector<FlavoringData*>& GetAllFlavoringData() { return _FlavoringDatas; }
    std::vector<MiniGamePropData*>& GetAllMiniGamePropData() { return _MiniGamePropDatas; }
    std::vector<MiniGameRewardData*>& GetAllMiniGameRewardData() { return _MiniGameRewardDatas; }
    std::vector<OnlineRewardData*>& GetAllOnlineRewardData() { return _OnlineRewardDatas; }
    std::vector<ResearchData*>& GetAllResearchData() { return _ResearchDatas; }
    // Sorts the staff table itself by Rarity, highest first, and returns it.
    std::vector<StaffData*>& GetAllStaffData();
    std::vector<TaskData*>& GetAllTaskData() { return _TaskDatas; }
    std::vector<TaskActivityData*>& GetAllTaskActivityData() { return _TaskActivityDatas; }
    // Short names used by the economy and puzzle code.
    std::vector<AlbumData*>& AlbumDatas() { return _AlbumDatas; }
    std::vector<TaskData*>& TaskDatas() { return _TaskDatas; }
    std::vector<TaskActivityData*>& TaskActivityDatas() { return _TaskActivityDatas; }
    std::vector<OnlineRewardData*>& OnlineRewardDatas() { return _OnlineRewardDatas; }
    std::vector<FlavoringData*>& FlavoringDatas() { return _FlavoringDatas; }
    std::vector<MiniGameRewardData*>& MiniGameRewardDatas() { return _MiniGameRewardDatas; }

    // --- derived lists ---
    // A uniformly drawn record of the size list; nullptr when that list is empty.
    FlavoringData* GetSmallFlavoringData();
    FlavoringData* GetMediumFlavoringData();
    FlavoringData* GetLargeFlavoringData();
    // Drawn from the whole table until UnlockLv <= lv (and TypeIndex != 2 when isTarget). When no record can
    // qualify it answers nullptr with an error instead of drawing for ever.
    FlavoringData* GetRandomFlavoringData(int lv, bool isTarget);
    int GetFlavoringUnlockCount(int lv) const;
    // Sorted in place, records with IsReady2Unlock first.
    std::vector<FlavoringData*>& GetFlavoringItems();
    std::vector<FlavoringData*>& GetPlantItems();
    std::vector<ResearchData*> GetAllCommonResearchData() const;
    std::vector<ResearchData*> GetAllEpicResearchData() const;
    const std::vector<FlavoringData*>& SmallFlavoringDatas() const { return _SmallFlavoringDatas; }
    const std::vector<FlavoringData*>& MediumFlavoringDatas() const { return _MediumFlavoringDatas; }
    const std::vector<FlavoringData*>& LargeFlavoringDatas() const { return _LargeFlavoringDatas; }

    // --- wallet (saved store) ---
    // Balances read from the store are range-checked: no balance is below zero or above kMaxAmount (far
    // beyond anything the tables can pay, and far from where adding to a double stops counting).
    static constexpr double kMaxAmount = 1e30;
    static constexpr int kMaxPiggyBankLv = 10000;
    double Money() const;
    void SetMoney(double value);
    double Diamond() const;
    void SetDiamond(double value);
    int RPoint() const;
    void SetRPoint(int value);
    int ChestCount() const;
    void SetChestCount(int value);
    double PiggyBankMoney() const;
    void SetPiggyBankMoney(double value);
    int PiggyBanDiamond() const;
    void SetPiggyBanDiamond(int value);
    int RewardAdsTimes() const;
    void SetRewardAdsTimes(int value);
    int PiggyBankLv() const;

    // Money += amount; counts toward money-earned tasks (type 3), re-checks the tutorial triggers; no event.
    void AddMoney(double amount);
    // Money -= amount (callers check the balance); RefreshDataUI; money-spent tasks (type 4); piggy bank.
    void UseMoney(double amount);
    void AddDiamond(double amount);
    // Diamond -= amount; RefreshDataUI; piggy bank (diamonds).
    void UseDiamond(double amount);
    void AddRPoint(int amount);
    void UseRPoint(int amount);
    // The door of a direct credit (a sale, the tutorial's gift): AddMoney, then RefreshDataUI so the counters
    // show it at once.
    void CreditMoney(double amount);
    // The door of every reward: the wallet gets it at once (research points cut to a whole number, money
    // through AddMoney, diamonds), then AddDiaOrMonVfx lets the head-up display fly it in; the counters
    // redraw when the icons arrive. A kind outside CurrencyType or an amount that is no finite number is
    // logged, credits nothing and sends nothing.
    void CreditReward(CurrencyType kind, double amount);

    // Sum over the built production lines of price / packing efficiency x 600.
    double IcomeSpeed() const;
    // The current value of a facility skill; 0 (after the lookup's warning) when there is none.
    double EquipSkillValue(std::string_view id) const;
    // Average price of the built lines x forklift count x forklift capacity.
    double TaskNeedData() const;

    // Which production lines of the processing area are built, in scene order (at most seven count). The
    // world provides it; tests may set their own.
    using BuiltLinesSource = std::function<std::vector<bool>()>;
    void SetBuiltLinesSource(BuiltLinesSource source) { builtLines_ = std::move(source); }
    std::vector<bool> BuiltLines() const;

    // Seeds the draws of the seasoning lookups (tests).
    void SeedRandom(unsigned seed) { rng_.seed(seed); }

    // Table loading from text, for the loader and for tests with a small fixture. False (with loadError_ set
    // and an error logged) when the text is not an array of records of that type, a record has no ID, or a
    // number is negative, not finite or past 2147483647.
    bool LoadTable(const std::string& tableName, const std::string& text);
    // Keeps a table's records (read by its registered reader, framework/table_registry.h) as long as the
    // manager lives; a table read again replaces them.
    void KeepRecords(const std::string& table, std::vector<std::shared_ptr<void>> records);

    // The lists, public like the design's fields.
    std::vector<AlbumData*> _AlbumDatas;
    std::vector<BuildingData*> _BuildingDatas;
    std::vector<BuildingItemData*> _BuildingItemDatas;
    std::vector<DailyRewardData*> _DailyRewardDatas;
    std::vector<EquipSkillData*> _EquipSkillDatas;
    std::vector<EquipmentData*> _EquipmentDatas;
    std::vector<FlavoringData*> _FlavoringDatas;
    std::vector<FlavoringData*> _SmallFlavoringDatas;
    std::vector<FlavoringData*> _MediumFlavoringDatas;
    std::vector<FlavoringData*> _LargeFlavoringDatas;
    std::vector<FlavoringData*> _FlavorintItems;
    std::vector<FlavoringData*> _PlantItems;
    std::vector<MiniGamePropData*> _MiniGamePropDatas;
    std::vector<MiniGameRewardData*> _MiniGameRewardDatas;
    std::vector<OnlineRewardData*> _OnlineRewardDatas;
    std::vector<ResearchData*> _ResearchDatas;
    std::vector<StaffData*> _StaffDatas;
    std::vector<TaskData*> _TaskDatas;
    std::vector<TaskActivityData*> _TaskActivityDatas;

    // The thirteen tables in reading order.
    static const std::vector<std::string>& TableNames();

  private:
    void FeedPiggyBankMoney(double amount);
    void FeedPiggyBankDiamond(double amount);
    FlavoringData* Draw(const std::vector<FlavoringData*>& list);
    // The start-up checks across whole tables (see OnSingletonInit).
    void ValidateTables();

    std::map<std::string, std::vector<std::shared_ptr<void>>>
        kept_;  // the records the lists point to, by table
    std::string loadError_;
    BuiltLinesSource builtLines_;
    std::mt19937 rng_{std::random_device{}()};
};
