/*
 * Collects a field's columns at set-up and shows a dug column again after a delay. Init has to run
 * first, since a regrowth finds its column by index in the list built there.
 */
#include "world/factory/crop_field_manager.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/building_base.h"
#include "world/factory/crop_field_item.h"

ENG_REGISTER_COMPONENT_AS(CropFieldManager, "CropFieldManager")

namespace {
// Switches on every level below the column, because plants hidden one by one would stay hidden if
// only the column were activated.
void ActivateAll(eng::GameObject& object) {
    object.SetActive(true);
    for (const auto& child : object.children()) ActivateAll(*child);
}
}  // namespace

BuildingBase* CropFieldManager::MyBuildBase() const {
    return myBuildBase_.Get();
}

void CropFieldManager::Init() {
    // Cleared first, so a repeated Init does not list the columns twice.
    AllCropField_Item_List.clear();
    for (CropField_Item* item : gameObject()->GetComponentsInChildren<CropField_Item>(true))
        AllCropField_Item_List.emplace_back(item);
    myBuildBase_ = gameObject()->GetComponent<BuildingBase>();
}

void CropFieldManager::CropFieldItem_GrowUp(int column) {
    StartRoutine(GrowUp(column));
}

eng::Routine CropFieldManager::GrowUp(int column) {
    co_await eng::WaitForSeconds(kRegrowSeconds);
    if (AllCropField_Item_List.empty()) co_return;
    // Tested after the wait, against the list as it is then; a column number out of range ends the
    // routine quietly.
    if (column < 0 || column >= int(AllCropField_Item_List.size())) co_return;
    if (CropField_Item* item = AllCropField_Item_List[size_t(column)].Get()) ActivateAll(*item->gameObject());
}
