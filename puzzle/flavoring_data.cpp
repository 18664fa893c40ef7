/*
 * Keeps a seasoning's state in the saved store under keys ending in ID, not in the record. Copies
 * of a record therefore share it, and the setters can be const.
 */
#include "puzzle/flavoring_data.h"

#include "framework/event_manager.h"
#include "framework/saved_value.h"

int FlavoringData::Count() const {
    return saved::GetCount("FlavoringCount" + ID, 0);
}
void FlavoringData::SetCount(int count) const {
    saved::SetInt("FlavoringCount" + ID, count);
    // Sent after the write, so listeners read the new count.
    EventManager::Instance().Send<EventID::RefreshFlavoringCount>({ID});
}
bool FlavoringData::IsUnlock() const {
    return saved::GetFlag("FlavoringIsUnlock" + ID);
}
void FlavoringData::SetIsUnlock(bool value) const {
    saved::SetFlag("FlavoringIsUnlock" + ID, value);
}
bool FlavoringData::IsReady2Unlock() const {
    return saved::GetFlag("FlavoringIsReady2Unlock" + ID);
}
void FlavoringData::SetIsReady2Unlock(bool value) const {
    saved::SetFlag("FlavoringIsReady2Unlock" + ID, value);
}
