/*
 * Shows and hides the level models of pooled products. Creation looks the models up by name and
 * shows them up to the current level; Init sets a new level and shows again; recycling stops the
 * path move and hides them. ModelList is shared by these steps and its index is the level, so an
 * absent model keeps its slot as an empty handle that the loops skip.
 */
#include "world/factory/obj_crops_base.h"

#include <random>

#include "engine/core/json_fields.h"
#include "engine/core/math.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

ENG_REGISTER_COMPONENT_AS(Obj_CropsBase, "Obj_CropsBase")
ENG_REGISTER_COMPONENT_AS(Obj_Potato_StateA, "Obj_Potato_StateA")
ENG_REGISTER_COMPONENT_AS(Obj_Corn_StateA, "Obj_Corn_StateA")
ENG_REGISTER_COMPONENT_AS(Obj_Wheat_StateA, "Obj_Wheat_StateA")
ENG_REGISTER_COMPONENT_AS(Obj_Potato_StateB, "Obj_Potato_StateB")
ENG_REGISTER_COMPONENT_AS(Obj_Corn_StateB, "Obj_Corn_StateB")
ENG_REGISTER_COMPONENT_AS(Obj_Potato, "Obj_Potato")
ENG_REGISTER_COMPONENT_AS(Obj_Corn, "Obj_Corn")
ENG_REGISTER_COMPONENT_AS(Obj_Wheat, "Obj_Wheat")

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
// The upper bound is left out: RandomInt(0, 100) gives 0 to 99. hiExclusive must be greater than
// lo.
int RandomInt(int lo, int hiExclusive) {
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(Rng());
}
float RandomFloat(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(Rng());
}
// Gathers children at all depths but not the node itself, so the random draw leaves the top
// model's own object switched on.
void CollectDescendants(eng::GameObject& node, std::vector<eng::GameObject*>& out) {
    for (size_t i = 0; i < node.childCount(); ++i) {
        eng::GameObject* c = node.GetChild(i);
        out.push_back(c);
        CollectDescendants(*c, out);
    }
}
}  // namespace

void Obj_CropsBase::Deserialize(const nlohmann::json& fields) {
    PoolObj::Deserialize(fields);
    eng::ReadField(fields, "BoolNeedRanDomShow", BoolNeedRanDomShow);
}

void Obj_CropsBase::FindModels() {
    ModelList.clear();
    for (int i = 0; i < kModelLevels; ++i)
        ModelList.emplace_back(gameObject()->Find("ObjModel/Lv" + std::to_string(i)));
}

void Obj_CropsBase::OnCreate(const std::string& poolName) {
    PoolObj::OnCreate(poolName);
    FindModels();
    CurState = CropCurState::StateA;
    gameObject()->SetEulerAngles({0, 0, 0});
    ChangeModelByLevel();
}

void Obj_CropsBase::OnRecycle() {
    PoolObj::OnRecycle();
    // Stopped here so that the old move can't go on shifting an object that is back in its pool.
    DoPathTweener.Kill();
    for (const auto& m : ModelList)
        if (m) m->SetActive(false);
}

void Obj_CropsBase::Init(int level) {
    InCurLevelShow = level;
    ChangeModelByLevel();
}

void Obj_CropsBase::ChangeModel() {
    const int state = int(CurState);
    for (size_t i = 0; i < ModelList.size(); ++i)
        if (ModelList[i]) ModelList[i]->SetActive(int(i) == state);
}

void Obj_CropsBase::ChangeModelByLevel() {
    if (ModelList.empty()) FindModels();
    for (const auto& m : ModelList)
        if (m) m->SetActive(false);
    // Cumulative: level 2 shows Lv0, Lv1 and Lv2. A level past the last model shows them all, a
    // negative one none.
    for (int i = 0; i <= InCurLevelShow && size_t(i) < ModelList.size(); ++i)
        if (ModelList[size_t(i)]) ModelList[size_t(i)]->SetActive(true);

    if (!BoolNeedRanDomShow || InCurLevelShow < 0 || size_t(InCurLevelShow) >= ModelList.size()) return;
    eng::GameObject* top = ModelList[size_t(InCurLevelShow)].Get();
    if (!top) return;
    std::vector<eng::GameObject*> parts;
    CollectDescendants(*top, parts);
    if (parts.empty()) return;
    for (eng::GameObject* part : parts) {
        part->SetActive(false);
        // Draws 51 to 99 pass, so each part has a 49 in 100 chance of being switched on and
        // turned.
        if (RandomInt(0, 100) >= 51) {
            part->SetActive(true);
            part->SetEulerAngles({RandomFloat(0, 50), RandomFloat(0, 50), RandomFloat(0, 50)});
        }
    }
    // At least one part shows, whatever the draws said.
    parts[size_t(RandomInt(0, int(parts.size())))]->SetActive(true);
}
