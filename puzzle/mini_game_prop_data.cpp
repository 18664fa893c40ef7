/*
 * Stores the count before sending RefreshPropCount, so a listener calling CurCount on the event
 * gets the new number.
 */
#include "puzzle/mini_game_prop_data.h"

#include "framework/event_manager.h"
#include "framework/saved_value.h"

int MiniGamePropData::CurCount() const {
    return saved::GetCount("Prop" + ID, DefaultCount);
}
void MiniGamePropData::SetCurCount(int count) const {
    saved::SetInt("Prop" + ID, count);
    EventManager::Instance().Send<EventID::RefreshPropCount>({ID});
}
