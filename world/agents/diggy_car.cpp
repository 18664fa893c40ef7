/*
 * Drives a digger along its field's numbered points in an endless chain of tweens: each finished
 * move advances the index and starts the next move. CurPathIndex is the point being driven to, so
 * an odd index is a digging leg down a column and an even one is the way to a column's start. The
 * harvest collider, the effects and IsTurning all follow from that parity. Whoever wants the
 * digger to stop has to kill MoveTween; clearing CanWork does not halt it by itself.
 */
#include "world/agents/diggy_car.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/json_fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/enum_names.h"
#include "framework/record_ids.h"
#include "world/agents/point_manager.h"
#include "world/factory/building_base.h"
#include "world/factory/crop_field_manager.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(DiggyCar, "DiggyCar")
ENG_REGISTER_COMPONENT_AS(DiggCar_Potato, "DiggCar_Potato")
ENG_REGISTER_COMPONENT_AS(DiggCar_Wheat, "DiggCar_Wheat")
ENG_REGISTER_COMPONENT_AS(DiggyCar_Corn, "DiggyCar_Corn")

namespace {

// The yaw in degrees is measured from +z toward +x, hence x before z in atan2: a target straight
// along +x gives 90, one along +z gives 0.
float YawToward(const eng::Vec3& from, const eng::Vec3& to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 180.0f / 3.14159265f;
}

}  // namespace

void DiggyCar::Deserialize(const nlohmann::json& fields) {
    CarBase::Deserialize(fields);
    eng::ReadField(fields, "Collider_GetCrops", colliderPath_);
    eng::ReadField(fields, "CanWork", CanWork);
}

void DiggyCar::Init(BuildingBase& Outbuild) {
    BelongBuild = &Outbuild;
    DiggyAnimator = gameObject()->GetComponentInChildren<eng::Animator>(true);
    if (!Collider_GetCrops && !colliderPath_.empty())
        Collider_GetCrops = ResolveSceneRef(*gameObject(), colliderPath_);
}

void DiggyCar::Start() {
    // Init and Start may come in either order; whichever runs first resolves the path and the
    // other leaves it alone.
    if (!Collider_GetCrops && !colliderPath_.empty())
        Collider_GetCrops = ResolveSceneRef(*gameObject(), colliderPath_);
    CurPathIndex = 1;
}

void DiggCar_Potato::Start() {
    DiggyCar::Start();
    // Has to follow the base Start, which leaves 1. Index 0 makes the first leg a drive to the
    // first column's start with the collider off.
    CurPathIndex = 0;
    CarBase::OnCreate("Test");
    CurColumIndex = 0;
}
void DiggCar_Wheat::Start() {
    DiggyCar::Start();
    CurPathIndex = 0;
    CarBase::OnCreate("Test");
    CurColumIndex = 0;
}
void DiggyCar_Corn::Start() {
    DiggyCar::Start();
    CurPathIndex = 0;
    CarBase::OnCreate("Test");
    CurColumIndex = 0;
}

int DiggyCar::PathPointCount() const {
    return BelongBuild ? BelongBuild->PathPointNodeCount() : 0;
}

void DiggyCar::PlayDiggyAnim(const char* state) {
    if (DiggyAnimator) DiggyAnimator->Play(state);
}

void DiggyCar::PlayPoatoCollectVfx(bool Play) {
    eng::GameObject* vfx = VFX.Get();
    if (!vfx) return;
    // The child counts are checked because an effect object may have fewer children; child 0 is
    // never switched.
    if (vfx->childCount() > 1) vfx->GetChild(1)->SetActive(Play);
    if (vfx->childCount() > 2) vfx->GetChild(2)->SetActive(Play);
}

void DiggyCar::RunPathStep(BuildingBase* building) {
    if (!building) building = BelongBuild.Get();
    const bool digging = CurPathIndex % 2 == 1;
    if (Collider_GetCrops) Collider_GetCrops->SetActive(digging);
    PlayPoatoCollectVfx(digging);
    IsTurning = !digging;
    // Only one move at a time: a second loop would count every point twice.
    MoveTween.Kill();
    if (!building) return;
    PointNode* point = PointManager::Instance().FindNode(EnumName(building->ID) + "挖掘路径点" +
                                                         std::to_string(CurPathIndex));
    if (!point) return;  // a field without this point: the digger stays where it is
    const eng::Vec3 target = point->Position();
    eng::GameObject* self = gameObject();
    eng::Handle<BuildingBase> field(building);
    // The speed-based tween reads kDigSpeed as units per second, so a leg of 21 units takes 3
    // seconds whatever the field's size.
    MoveTween =
        eng::Tweens(engine())
            .Move(self, target, kDigSpeed)
            .SetSpeedBased()
            .SetEase(eng::Ease::Linear)
            .OnUpdate([self, target] {
                const eng::Vec3 p = self->position();
                // Close to the target the direction becomes meaningless, so the last yaw is kept.
                if (std::abs(target.x - p.x) + std::abs(target.z - p.z) > 1e-3f)
                    self->SetEulerAngles({0, YawToward(p, target), 0});
            })
            .OnComplete([this, field] {
                if (Collider_GetCrops) Collider_GetCrops->SetActive(false);
                const int count = PathPointCount();
                // The last point has no successor to turn to: with 6 points, index 5 skips this,
                // and the next leg's own update turns the digger toward point 0.
                if (count != CurPathIndex + 1 && field) {
                    PointNode* next = PointManager::Instance().FindNode(EnumName(field->ID) + "挖掘路径点" +
                                                                        std::to_string(CurPathIndex + 1));
                    if (next)
                        eng::Tweens(engine()).Rotate(
                            gameObject(), {0, YawToward(gameObject()->position(), next->Position()), 0},
                            kTurnSeconds);
                }
                AddPathIndex();
                // The index is already advanced here. An odd one means a column's start was
                // reached, so the permission is withdrawn before the digging leg begins and a new
                // one is needed.
                if (CurPathIndex % 2 == 1) CanWork = false;
                if (CurPathIndex == 0) IsTurning = true;
                RunPathStep(field.Get());
            });
}

void DiggyCar::AddPathIndex() {
    // Runs before the index moves on, while CurColumIndex still names the column just dug.
    // Arrivals at a column's start regrow nothing.
    if (CurPathIndex % 2 == 1 && BelongBuild && BelongBuild->MyCropFieldManager)
        BelongBuild->MyCropFieldManager->CropFieldItem_GrowUp(CurColumIndex);
    // With 6 points the index runs 0 to 5 and then back to 0, and the column is 0, 0, 1, 1, 2, 2.
    // A count of 0 keeps both at 0.
    CurPathIndex = CurPathIndex < PathPointCount() - 1 ? CurPathIndex + 1 : 0;
    CurColumIndex = CurPathIndex / 2;
}

void DiggyCar::OnTriggerEnter(eng::Collider& other) {
    // The plain digger has an empty tag and hides nothing.
    const std::string tag = CropTag();
    if (!tag.empty() && other.CompareTag(tag)) other.gameObject()->SetActive(false);
}
