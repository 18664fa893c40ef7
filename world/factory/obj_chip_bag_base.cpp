/*
 * Prepares pooled chip bags, switches them between a thin and a fat shape, and prints a flavour on
 * both. Creation runs from the base outwards: the shapes are found and reset first, then the
 * flavour is set on them, and one bag type finally adds its own rotation. Recycling hides both
 * shapes, so each creation has to show the thin one again.
 */
#include "world/factory/obj_chip_bag_base.h"

#include <random>

#include "economy/album_manager.h"
#include "engine/anim/material_values.h"
#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/enum_names.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Obj_ChipBag1_StateA, "Obj_ChipBag1_StateA")
ENG_REGISTER_COMPONENT_AS(Obj_ChipBag2_StateA, "Obj_ChipBag2_StateA")
ENG_REGISTER_COMPONENT_AS(Obj_ChipBag3_StateA, "Obj_ChipBag3_StateA")
ENG_REGISTER_COMPONENT_AS(Obj_ChipBag4_StateA, "Obj_ChipBag4_StateA")
ENG_REGISTER_COMPONENT_AS(Obj_ChipBag5_StateA, "Obj_ChipBag5_StateA")
ENG_REGISTER_COMPONENT_AS(Obj_ChipBag6_StateA, "Obj_ChipBag6_StateA")
ENG_REGISTER_COMPONENT_AS(Obj_ChipBag7_StateA, "Obj_ChipBag7_StateA")

void Obj_ChipBagBase::Deserialize(const nlohmann::json& fields) {
    Obj_CropsBase::Deserialize(fields);
    eng::ReadField(fields, "Transform_Thin", thinPath_);
    eng::ReadField(fields, "Transform_Fat", fatPath_);
}

// Shapes already found are kept, so a reused bag does not search the scene again.
void Obj_ChipBagBase::ResolveShapes() {
    if (!Transform_Thin && !thinPath_.empty()) Transform_Thin = ResolveSceneRef(*gameObject(), thinPath_);
    if (!Transform_Fat && !fatPath_.empty()) Transform_Fat = ResolveSceneRef(*gameObject(), fatPath_);
}

void Obj_ChipBagBase::OnCreate(const std::string& poolName) {
    Obj_CropsBase::OnCreate(poolName);
    ResolveShapes();
    // The pulse must stop before the scale is set back to 1, or it could go on changing the scale
    // of the reused bag.
    DoScaleTweener.Kill();
    if (Transform_Thin) Transform_Thin->SetActive(true);
    if (Transform_Fat) Transform_Fat->SetActive(false);
    gameObject()->SetLocalScale({1, 1, 1});
}

void Obj_ChipBagBase::ChangeFat() {
    if (Transform_Thin) Transform_Thin->SetActive(false);
    if (Transform_Fat) Transform_Fat->SetActive(true);
}

void Obj_ChipBagBase::RecycleSelf(bool includeChild) {
    Obj_CropsBase::RecycleSelf(includeChild);
    if (Transform_Thin) Transform_Thin->SetActive(false);
    if (Transform_Fat) Transform_Fat->SetActive(false);
}

void Obj_ChipBagBase_StateA::Deserialize(const nlohmann::json& fields) {
    Obj_ChipBagBase::Deserialize(fields);
    std::string line;
    eng::ReadField(fields, "EquipmentID", line);
    // A missing or unknown name leaves the default production line in place.
    if (auto id = EnumFromName<::EquipmentID>(line)) EquipmentID = *id;
}

namespace {
void SetFlavour(eng::GameObject* shape, float u) {
    // The material sits on the shape's first child, so a shape that is null or has no children is
    // left alone.
    if (!shape || shape->childCount() == 0) return;
    eng::GameObject* rendered = shape->GetChild(0);
    auto* material = rendered->GetComponent<eng::MaterialValues>();
    // The component is added on first use and found again on later ones. Only u varies; v stays 0.
    if (!material) material = rendered->AddComponent<eng::MaterialValues>();
    material->SetTextureOffset(eng::MaterialValues::kMainTexture, {u, 0});
}
}  // namespace

void Obj_ChipBagBase_StateA::OnCreate(const std::string& poolName) {
    // The base call must come first because it resolves the two shapes painted below. The offset
    // is asked for at every creation, so a reused bag takes the album's current value.
    Obj_ChipBagBase::OnCreate(poolName);
    flavourU_ = AlbumManager::Instance().GetUVPos(EnumName(EquipmentID));
    SetFlavour(Transform_Fat.Get(), flavourU_);
    SetFlavour(Transform_Thin.Get(), flavourU_);
}

void Obj_ChipBag2_StateA::OnCreate(const std::string& poolName) {
    Obj_ChipBagBase_StateA::OnCreate(poolName);
    // The generator is static, seeded once and shared by all bags of this type, so successive bags
    // draw different angles between -15 and 15 degrees.
    static std::mt19937 rng{std::random_device{}()};
    const float yaw = std::uniform_real_distribution<float>(-15.0f, 15.0f)(rng);
    gameObject()->SetLocalEulerAngles({90, yaw, 0});
}
