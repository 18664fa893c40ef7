/*
 * Sets up the crop fields and handles their purchase. The potato field goes from level 0 to 1 at
 * set-up; the other two share BuyableField, which hands its purchase widget one callback for
 * buying and one for a tap while locked. Init hides the widget during the first guide, and the
 * FinishGuide event brings it back for a field not yet bought.
 */
#include "world/factory/field_buildings.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/tips_manager.h"
#include "world/agents/camera_manager.h"
#include "world/factory/eq_compontent_base.h"
#include "world/factory/map_links.h"
#include "world/factory/map_manager.h"

ENG_REGISTER_COMPONENT_AS(Building_土豆田, "Building_土豆田")
ENG_REGISTER_COMPONENT_AS(Building_小麦田, "Building_小麦田")
ENG_REGISTER_COMPONENT_AS(Building_玉米田, "Building_玉米田")

void Building_土豆田::Init() {
    CommonInit();
    // Set before RefreshModel, so the model is refreshed for level 1, not 0.
    if (Level() == 0) SetLevel(1);
    RefreshModel();
}

void BuyableField::Init() {
    CommonInit();
    if (LogsLevel()) eng::Log::Info("小麦田当前的等级为" + std::to_string(Level()));
    RefreshModel();
    // Cleared so that a repeated Init cannot keep an old widget when the search finds none.
    fieldWidget_.Reset();
    for (eng::Component* c : gameObject()->GetComponentsInChildren<eng::Component>(true)) {
        if (dynamic_cast<LinePurchaseWidget*>(c)) {
            fieldWidget_ = c;
            break;
        }
    }
    if (LinePurchaseWidget* widget = ModelUi_CreatNewCreatLine())
        widget->BuildInit(
            this, [this] { OnBought(); }, [this] { OnclickNoUnlockPart(); });
    if (!IsFirstGuideClear() || IsUnlocked()) SetWidgetActive(fieldWidget_.Get(), false);
}

// A field is bought once: its widget goes with the purchase and does not come back.
void BuyableField::OnBought() {
    // A repeated callback must not raise the level a second time.
    if (IsUnlocked()) return;
    DOLevelUp();
    SetWidgetActive(fieldWidget_.Get(), false);
}

void BuyableField::DoEvent(int eventID, const EventParams& param) {
    BuildingBase::DoEvent(eventID, param);
    if (eventID == int(EventID::FinishGuide) && IsFirstGuideClear() && !IsUnlocked())
        SetWidgetActive(fieldWidget_.Get(), true);
}

void BuyableField::OnclickNoUnlockPart() {
    TipsManager::Instance().ShowTips(LockedTipKey());
    // The toast has already been shown; only the camera move depends on finding the tank.
    BuildingBase* area = MapManager::Instance().GetBuilding(BuildingID::加工区);
    EqCompontentBase* gasTank = area ? area->GetNameEqcompont("EqCompontent_煤气罐_0") : nullptr;
    if (!gasTank) return;
    WorldCameraNoSizeChangeMove2Pos(gasTank->gameObject()->position(), nullptr);
}
