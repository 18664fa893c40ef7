/*
 * Registers the docks and the field vehicles as components and sets up the two docks. Both dock
 * Init overrides go through InitDock in place of the base class set-up and ignore the skill ID.
 */
#include "world/factory/docks.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_卸货处, "EqCompontent_卸货处")
ENG_REGISTER_COMPONENT_AS(EqCompontent_订单卸货处, "EqCompontent_订单卸货处")
ENG_REGISTER_COMPONENT_AS(EqCompontent_挖土豆车, "EqCompontent_挖土豆车")
ENG_REGISTER_COMPONENT_AS(EqCompontent_挖小麦车, "EqCompontent_挖小麦车")
ENG_REGISTER_COMPONENT_AS(EqCompontent_挖玉米车, "EqCompontent_挖玉米车")
ENG_REGISTER_COMPONENT_AS(EqCompontent_土豆运输车, "EqCompontent_土豆运输车")
ENG_REGISTER_COMPONENT_AS(EqCompontent_小麦运输车, "EqCompontent_小麦运输车")
ENG_REGISTER_COMPONENT_AS(EqCompontent_玉米运输车, "EqCompontent_玉米运输车")

void InitDock(EqCompontentBase& dock, BuildingBase* building) {
    dock.SetBelongBuild(building);
    dock.initialised_ = true;
    // The way point is found by name, the dock object's own name plus this suffix, so renaming
    // either one in the scene breaks the link.
    dock.ActionPos = FindWayPoint(dock.gameObject()->name() + "交互点");
}

void EqCompontent_卸货处::Init(BuildingBase* building, const std::optional<std::string>& /*skillID*/) {
    InitDock(*this, building);
}

void EqCompontent_订单卸货处::Init(BuildingBase* building, const std::optional<std::string>& /*skillID*/) {
    InitDock(*this, building);
}
