/*
 * Shows one model out of a list, chosen by index, on a pooled chip object. Creation finds the
 * models and hides them all, NewInit then picks the one to show, and recycling hides them again
 * for the next use.
 */
#include "world/factory/obj_chip_item.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Obj_ChipItem, "Obj_ChipItem")

void Obj_ChipItem::Deserialize(const nlohmann::json& fields) {
    Obj_CropsBase::Deserialize(fields);
    ReadRefList(fields, "AllChipModel_List", modelPaths_);
}

void Obj_ChipItem::ResolveModels() {
    // The paths are resolved once per object; later calls keep the list.
    if (resolved_) return;
    resolved_ = true;
    AllChipModel_List.clear();
    for (eng::GameObject* model : ResolveSceneRefs(*gameObject(), modelPaths_))
        AllChipModel_List.emplace_back(model);
}

void Obj_ChipItem::HideAll() {
    for (const auto& model : AllChipModel_List)
        if (model) model->SetActive(false);
}

void Obj_ChipItem::OnCreate(const std::string& poolName) {
    // Not the base's creation: this template has no level models.
    PoolObj::OnCreate(poolName);
    ResolveModels();
    HideAll();
}

void Obj_ChipItem::OnRecycle() {
    Obj_CropsBase::OnRecycle();
    CurIndex = 0;
    HideAll();
}

void Obj_ChipItem::NewInit(int k) {
    CurIndex = k;
    ChangeModel();
}

void Obj_ChipItem::ChangeModel() {
    ResolveModels();
    // An index outside the list shows nothing: with three models, 2 shows the last, while 3 or -1
    // leaves all as they were. This step only switches a model on; hiding is left to HideAll.
    if (CurIndex >= 0 && CurIndex < int(AllChipModel_List.size()) && AllChipModel_List[size_t(CurIndex)])
        AllChipModel_List[size_t(CurIndex)]->SetActive(true);
}
