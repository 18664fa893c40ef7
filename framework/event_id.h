// The ids of the event bus, 0 to 65. Payload layouts (see EventManager for the checked readers):
//   FinishOneGuide      [int step number]
//   UpgradeEquipSkill   [string facility-skill ID]
//   AddDiaOrMonVfx      [int CurrencyType, double amount]
//   AdsForForkliftSpeedUp, AdsTruckSpeedUp   [int 2 while boosted, 0 when it ends]
//   BuffForkSpeedUp     [string "Potato" | "Wheat" | "Corn" | "Forklift"]
//   AdsShow...Button    [bool show]
//   BoolShowMaskAndDong [bool show] or [bool show, eng::Handle<eng::GameObject> target]
//   RefreshFlavorUI     [AlbumData*]      RefreshWorkStaff [StaffData*]
//   RefreshPropCount, RefreshFlavoringCount, GetTargetFlavoring   [string record ID]
//   ClearFlavoring      [string seasoning ID, eng::Vec3 position]
//   ClickFlavoring      [the tapped piece: eng::Handle of its component]
//   NeedSupportFlavoring [eng::Handle<WorklineTips>]
//   CompleteGuide       [GuideID]
//   every other id that is sent: empty
#pragma once

#include "framework/enum_names.h"

enum class EventID : int {
    None = 0,
    EnableTestMode = 1,
    LanguageChanged = 2,
    RefreshDataUI = 3,
    RefreshBuildingUI = 4,
    RefreshBuildingItemUI = 5,
    RefreshStudyBuildItemUI = 6,
    RefreshStudyItemUI = 7,
    RefreshStaffUI = 8,
    RefreshTaskUI = 9,
    RefreshStudyBtnProgress = 10,
    UnlockNewEquipment = 11,
    DoStudy = 12,
    RefreshStudyUI = 13,
    Reserved14 = 14,
    CarCanGo = 15,
    FinishGuide = 16,
    FinishOneGuide = 17,
    UpgradeEquipSkill = 18,
    CreatNewDiamond = 19,
    CreatNewFork = 20,
    CreatNewMoney = 21,
    CreatNewTruck = 22,
    AddDiaOrMonVfx = 23,
    UpdateAdsForkButton = 24,
    AdsForForkliftSpeedUp = 25,
    BuffForkSpeedUp = 26,
    FlyCanGo = 27,
    UpdateAdsTruckButton = 28,
    AdsTruckSpeedUp = 29,
    AdsShowTruckButton = 30,
    AdsShowForkliftButton = 31,
    AdsShowDiamondButton = 32,
    AdsShowFreeCashButton = 33,
    AdsShowDoubleIcomeButton = 34,
    UpdateJiaGongChuModel = 35,
    ModelBuildUpdateUi = 36,
    UnlockBuild = 37,
    RefreshTaskItem = 38,
    GuideCreatnewObj = 39,
    BoolShowMaskAndDong = 40,
    RefreshDailyItem = 41,
    RefreshOnlineItem = 42,
    RefreshResearchUI = 43,
    NewOrderReady = 44,
    RefreshOrderProgress = 45,
    RefreshAlbumUI = 46,
    RefreshAlbumGain = 47,
    RefreshFlavorUI = 48,
    RefreshWorkStaff = 49,
    ClickResPoint = 50,
    RefreshAlbum = 51,
    RefreshDataUISleepSystem = 52,
    NewTaskActivity = 53,
    RefreshTaskActivity = 54,
    RefreshPropCount = 55,
    MiniGameHpChanged = 56,
    ClearFlavoring = 57,
    ClickFlavoring = 58,
    UseTips = 59,
    NeedSupportFlavoring = 60,
    RefreshFlavoringCount = 61,
    RefreshVariety = 62,
    GetTargetFlavoring = 63,
    CompleteGuide = 64,
    NewFlavoring = 65,
};

// Number of members (None included): 66.
inline constexpr int kEventIDCount = 66;

template <>
std::span<const EnumEntry<EventID>> EnumEntries<EventID>();
