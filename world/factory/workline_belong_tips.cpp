/*
 * Guides the player to a building that can still be bought. Start finds the building by BID,
 * LateUpdate turns the hint to the camera and hides it once the building is unlocked, and OnClick
 * moves the camera to the purchase widget. Hiding is one-way: nothing in this class shows the hint
 * again.
 */
#include "world/factory/workline_belong_tips.h"

#include <string>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/enum_names.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"
#include "framework/my_button.h"
#include "puzzle/mini_game_manager.h"
#include "tutorial/guide_manager.h"
#include "world/agents/camera_manager.h"
#include "world/factory/building_base.h"
#include "world/factory/face_camera.h"
#include "world/factory/line_purchase_widget.h"
#include "world/factory/map_manager.h"

ENG_REGISTER_COMPONENT_AS(WorklineBelongTips, "WorklineBelongTips")
MY_BUTTON_METHOD(WorklineBelongTips, OnClick)

void WorklineBelongTips::Deserialize(const nlohmann::json& fields) {
    eng::Component::Deserialize(fields);
    std::string id;
    eng::ReadField(fields, "BID", id);
    // An empty or unknown name leaves BID unchanged, which is None by default.
    if (!id.empty())
        if (auto value = EnumFromName<BuildingID>(id)) BID = *value;
}

bool WorklineBelongTips::Bought() const {
    const BuildingBase* building = Building.Get();
    // A building that was not found counts as unbought, so its hint stays visible.
    return building && building->IsUnlocked();
}

void WorklineBelongTips::Start() {
    Building = MapManager::Instance().GetBuilding(BID);
    if (Bought()) gameObject()->SetActive(false);
    // The corn-field tutorial waits for a field hint to exist, hidden or not.
    if (!GuideManager::Instance().IsGuideClear(GuideID::玉米地解锁引导)) {
        // Set before CheckGuide, so that the check already sees the flag.
        GameDataManager::Instance().SetBool("YumiUnlockGuide", true);
        GuideManager::Instance().CheckGuide();
    }
}

void WorklineBelongTips::LateUpdate() {
    FaceMainCamera(*gameObject());
    if (Bought()) gameObject()->SetActive(false);
}

void WorklineBelongTips::OnClick() {
    // A tap must not move the map camera while a puzzle level is loaded.
    if (const MiniGameManager* puzzle = MiniGameManager::Existing(); puzzle && puzzle->LevelLoaded()) return;
    const BuildingBase* building = Building.Get();
    const auto* widget =
        building ? dynamic_cast<const ModelUi_CreatNewCreatLine*>(building->ModelUi_CreatNewCreatLine())
                 : nullptr;
    // A missing building, or a widget of another type, makes the tap do nothing.
    if (!widget) return;
    const eng::Vec3 p = widget->gameObject()->position();
    GameEntry::Camera().GuideNoSizeMove2Pos(p.x, p.y, p.z);
}
