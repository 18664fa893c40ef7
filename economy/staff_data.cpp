/*
 * Reads and writes a staff member's progress in the save, keyed by ID, and looks up step costs in
 * the table lists. Cards come in through AddPatch and are spent by hiring or DoLevelUp, while the
 * lifetime count is not reduced by either.
 */
#include "economy/staff_data.h"

#include <numeric>

#include "framework/event_manager.h"
#include "framework/saved_value.h"

int StaffData::CurLevel() const {
    return saved::GetInt("StaffLevel" + ID, 0, 0, int(Patches.size()));
}
void StaffData::SetCurLevel(int level) const {
    saved::SetInt("StaffLevel" + ID, level);
}
int StaffData::CurPatch() const {
    return saved::GetCount("StaffPatch" + ID, 0);
}
void StaffData::SetCurPatch(int count) const {
    saved::SetInt("StaffPatch" + ID, count);
}
int StaffData::CumulativePatch() const {
    return saved::GetCount("Cumulative" + ID, 0);
}
void StaffData::SetCumulativePatch(int count) const {
    saved::SetInt("Cumulative" + ID, count);
}
std::string StaffData::WorkLineId() const {
    return saved::GetText("WorkLineId" + ID, "");
}
void StaffData::SetWorkLineId(const std::string& lineId) const {
    saved::SetText("WorkLineId" + ID, lineId);
}

int StaffData::WorkLineIndex() const {
    const std::string line = WorkLineId();
    for (int i = 0; i < 7; ++i)
        if (line == "流水线" + std::to_string(i)) return i + 1;
    return 0;
}

int StaffData::TotalPatch() const {
    return std::accumulate(Patches.begin(), Patches.end(), 0);
}

// Indexed by the level itself: at level 1 the step to level 2 costs Patches[1].
int StaffData::CurNeedPatch() const {
    const int level = CurLevel();
    return level >= 0 && size_t(level) < Patches.size() ? Patches[size_t(level)] : 0;
}

int StaffData::CurMinPoint() const {
    const int i = CurLevel() - 1;
    return i >= 0 && size_t(i) < MinPoints.size() ? MinPoints[size_t(i)] : 0;
}

// Sits one index below the card cost: the step from level 1 to 2 reads Prices[0], because hiring
// costs cards but no price.
int StaffData::CurPrice() const {
    const int i = CurLevel() - 1;
    return i >= 0 && size_t(i) < Prices.size() ? Prices[size_t(i)].RewardNum : 0;
}

// With Patches {10, 20} and no cards, a gain of 35 hires the member and leaves 25; the step to
// level 2 still waits for DoLevelUp.
void StaffData::AddPatch(int count) const {
    SetCurPatch(CurPatch() + count);
    SetCumulativePatch(CumulativePatch() + count);
    if (CurLevel() == 0 && !Patches.empty() && CurPatch() >= Patches[0]) {
        SetCurPatch(CurPatch() - Patches[0]);
        SetCurLevel(1);
    }
    EventManager::Instance().Send<EventID::RefreshStaffUI>();
}

void StaffData::DoLevelUp() const {
    if (size_t(CurLevel()) >= Patches.size()) return;  // at the top level already
    // The cards must go before the level rises, since CurNeedPatch looks up the cost by the
    // current level.
    SetCurPatch(CurPatch() - CurNeedPatch());
    SetCurLevel(CurLevel() + 1);
    EventManager::Instance().Send<EventID::RefreshStaffUI>();
}
