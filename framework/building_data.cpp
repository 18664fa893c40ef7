/*
 * Reads and writes a building's level in the saved store, where an unsaved level is 0, meaning
 * locked.
 */
#include "framework/building_data.h"

#include "framework/saved_value.h"
#include "framework/user_data.h"

int BuildingData::Level() const {
    return saved::GetCount(UserData::BuildLevel + ID, 0);
}
void BuildingData::SetLevel(int level) const {
    saved::SetInt(UserData::BuildLevel + ID, level);
}
