// Names of the fixed keys of the saved store; families add a record ID or member name right after the prefix
// ("BuildLevel" + "加工区", "EquipSkillData" + ID + "Lv", "GuideID" + guide name, ...).
#pragma once

namespace UserData {
inline constexpr const char* Money = "Money";
inline constexpr const char* Diamond = "Diamond";
inline constexpr const char* ResearchPoint = "ResearchPoint";
inline constexpr const char* ChestCount = "ChestCount";
inline constexpr const char* PiggyBankMoney = "PiggyBankMoney";
inline constexpr const char* PiggyBankDiamond = "PiggyBankDiamond";
inline constexpr const char* PiggyBankLv = "PiggyBankLv";
inline constexpr const char* Vibrate = "Vibrate";
inline constexpr const char* Language = "Language";
inline constexpr const char* BuildLevel = "BuildLevel";
inline constexpr const char* EquipSkillData = "EquipSkillData";
inline constexpr const char* CurCreatLineNum = "CurCreatLineNum";
inline constexpr const char* GuideID = "GuideID";
inline constexpr const char* TaskID = "TaskID";
inline constexpr const char* TaskState = "TaskState";
inline constexpr const char* TaskValue = "TaskValue";
inline constexpr const char* TaskNeedValue = "TaskNeedValue";
inline constexpr const char* TaskStateID = "TaskStateID";
inline constexpr const char* CompleteTaskCount = "CompleteTaskCount";
inline constexpr const char* AlbumGain = "AlbumGain";
inline constexpr const char* AdsBoolInDouble = "AdsBoolInDouble";
inline constexpr const char* AdsLookDoubleTimes = "AdsLookDoubleTimes";
inline constexpr const char* AdsStarDoubleBegainTime = "AdsStarDoubleBegainTime";
inline constexpr const char* AdsStarTruckSpeedTime = "AdsStarTruckSpeedTime";
inline constexpr const char* AdsStarForkSpeedTime = "AdsStarForkSpeedTime";
inline constexpr const char* AdsCurDoubleTime = "AdsCurDoubleTime";
inline constexpr const char* BoolInBoostTruck = "BoolInBoostTruck";
inline constexpr const char* BoolInBoostForklift = "BoolInBoostForklift";
inline constexpr const char* OfflineIcomeLastTime = "OfflineIcomeLastTime";

// Outside the catalogue, same formats.
inline constexpr const char* PiggyBankDate = "PiggyBankDate";
// The first tutorial's flag: start-up erases the store while it is not 1.
inline constexpr const char* FirstGuideDone = "GuideID新手引导";
}  // namespace UserData
