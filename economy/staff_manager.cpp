/*
 * Answers queries over the staff list that the data manager owns. The class keeps only a pointer
 * to it, so each query scans the list and reads progress through the records. OnSingletonInit has
 * to run first, as the pointer is null until then.
 */
#include "economy/staff_manager.h"

#include <algorithm>
#include <random>

#include "framework/data_manager.h"
#include "framework/game_entry.h"

void StaffManager::OnSingletonInit() {
    _staffDatas = &GameEntry::Data().GetAllStaffData();
}

StaffData* StaffManager::GetRandomStaff(int rarity) const {
    static std::mt19937 rng{std::random_device{}()};
    for (int r = rarity;; ++r) {
        const std::vector<StaffData*> band = GetStaffDatasByRarity(r);
        // This test guarantees that the draw loop below ends: at least one member is not full, and
        // full ones are simply drawn again.
        if (std::any_of(band.begin(), band.end(), [](const StaffData* s) { return !s->IsFullPatch(); })) {
            std::uniform_int_distribution<size_t> pick(0, band.size() - 1);
            for (;;)
                if (StaffData* s = band[pick(rng)]; !s->IsFullPatch()) return s;
        }
        // Tested after the band was searched, so a start at rarity 2 tries 2, 3 and 4 before
        // giving up.
        if (r > 3) return nullptr;
    }
}

std::vector<StaffData*> StaffManager::GetStaffDatasByRarity(int rarity) const {
    std::vector<StaffData*> out;
    for (StaffData* s : *_staffDatas)
        if (s->Rarity == rarity) out.push_back(s);
    return out;
}

std::vector<StaffData*> StaffManager::GetUnlockedStaff() const {
    std::vector<StaffData*> out;
    for (StaffData* s : *_staffDatas)
        if (s->CurLevel() > 0) out.push_back(s);
    return out;
}

// If two members carry the same line, the first in list order is returned.
StaffData* StaffManager::GetStaffDataByWorkLineId(std::string_view lineId) const {
    if (lineId.empty()) return nullptr;  // unassigned members carry the empty text
    for (StaffData* s : *_staffDatas)
        if (s->WorkLineId() == lineId) return s;
    return nullptr;
}

bool StaffManager::HasStaff() const {
    return std::any_of(_staffDatas->begin(), _staffDatas->end(),
                       [](const StaffData* s) { return s->CurLevel() > 0; });
}

bool StaffManager::HasCanUpgradeStaff() const {
    const double diamonds = GameEntry::Data().Diamond();
    // Level 0 is left out because AddPatch does the hiring by itself.
    for (const StaffData* s : *_staffDatas)
        if (s->CurLevel() > 0 && !s->IsMaxLevel() && s->CurPatch() >= s->CurNeedPatch() &&
            s->CurPrice() <= diamonds)
            return true;
    return false;
}
