/*
 * Keeps an upgrade's level in the save and derives the next price from it, so the record itself
 * holds table data only and its methods can stay const.
 */
#include "economy/research_data.h"

#include <algorithm>

#include "framework/event_manager.h"
#include "framework/saved_value.h"

int ResearchData::CurLevel() const {
    return saved::GetInt("R_" + ID, 0, 0, std::max(0, int(Price.size())));
}
void ResearchData::SetCurLevel(int level) const {
    saved::SetInt("R_" + ID, level);
}

float ResearchData::CurPrice() const {
    const int level = CurLevel();
    // With Price {10, 20}, level 1 asks 20 and level 2 gives 0.
    return level >= 0 && size_t(level) < Price.size() ? Price[size_t(level)] : 0.0f;
}

void ResearchData::DoLevelUp() const {
    if (size_t(CurLevel()) >= Price.size()) return;  // nothing left to buy
    SetCurLevel(CurLevel() + 1);
    EventManager::Instance().Send<EventID::RefreshResearchUI>();
}
