/*
 * Hands delivered goods straight on to the station and runs the looks of packing. Init finds the
 * neighbours, effects and materials that the other methods use through handles, each of which may
 * be empty. A delivery credits the station first, then starts effects and chip streams if the gas
 * tank still holds goods; StopPackUpModelShow later ends the looping. The film scroll and the
 * flavour texture are separate, driven by calls to ChangeUV and by the flavour event.
 */
#include "world/factory/packer.h"

#include <nlohmann/json.hpp>

#include "economy/album_manager.h"
#include "engine/anim/material_values.h"
#include "engine/anim/particle_effect.h"
#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/data_manager.h"
#include "framework/enum_names.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/equipment_base.h"
#include "world/factory/gas_tank.h"
#include "world/factory/line_end_station.h"
#include "world/factory/line_machine_links.h"
#include "world/factory/map_manager.h"
#include "world/factory/packer_stream.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_打包机, "EqCompontent_打包机")

using namespace line_machines;

void EqCompontent_打包机::Deserialize(const nlohmann::json& fields) {
    EqCompontentBase::Deserialize(fields);
    eng::ReadField(fields, "Obj_CreatChipsVfx", vfx1Path_);
    eng::ReadField(fields, "GetObj_CreatChipsVfx2", vfx2Path_);
    eng::ReadField(fields, "Transform_BaoZhuang", filmPath_);
    eng::ReadField(fields, "TexRenderer", texPath_);
    std::string work;
    eng::ReadField(fields, "WorkId", work);
    // An unknown name gives None; an empty or absent one leaves WorkId as it was.
    if (!work.empty()) WorkId = EnumFromName<EquipmentID>(work).value_or(EquipmentID::None);
}

EqCompontent_传送带* EqCompontent_打包机::Station() const {
    return dynamic_cast<EqCompontent_传送带*>(NextEqCompontent.Get());
}

const EquipSkillData* EqCompontent_打包机::PackingSkill() {
    // The record is looked up once; its value follows the saved level on every read.
    if (packingLooked_) return packingSkill_;
    // Both early returns leave packingLooked_ unset, so a call made before the line can be found
    // is tried again next time.
    if (!MyEquipSkillData) return nullptr;
    EquipmentBase* line = MapManager::Instance().GetEquip(std::string_view(MyEquipSkillData->BelongEquip));
    if (!line) return nullptr;
    // From here the result is kept even if it is null. The skill name is numbered from the line's
    // Index less 5: Index 7 asks for 流水线2打包效率.
    packingLooked_ = true;
    packingSkill_ =
        DataManager::Instance().GetEquipSkillData("流水线" + std::to_string(line->Index - 5) + "打包效率");
    return packingSkill_;
}

float EqCompontent_打包机::CurEfficen() {
    const EquipSkillData* skill = PackingSkill();
    return skill ? float(skill->curValue()) : EqCompontentBase::CurEfficen();
}

void EqCompontent_打包机::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    eng::GameObject& self = *gameObject();
    // Cleared first so that a repeated Init doesn't list a stream twice. Each stream is given its
    // owner, whose name later selects the chip variant.
    BaoZhuang_List.clear();
    for (auto* stream : self.GetComponentsInChildren<Obj_BaoZhuang>(true)) {
        stream->Init(this);
        BaoZhuang_List.emplace_back(stream);
    }
    EqCompontentBase::Init(building, skillID);
    NextEqCompontent = Sibling<EqCompontent_传送带>(self, kStation);
    LastEqcompontent = Sibling<EqCompontent_煤气罐>(self, kGasTank);
    auto ref = [&self](const std::string& path) {
        return path.empty() ? nullptr : ResolveSceneRef(self, path);
    };
    Obj_CreatChipsVfx = ref(vfx1Path_);
    GetObj_CreatChipsVfx2 = ref(vfx2Path_);
    Transform_BaoZhuang = ref(filmPath_);
    if (eng::GameObject* film = Transform_BaoZhuang.Get())
        Material_Package = film->GetComponent<eng::MaterialValues>();
    if (eng::GameObject* tex = ref(texPath_)) TexRenderer = tex->GetComponent<eng::MaterialValues>();
    auto collect = [](eng::GameObject* group, std::vector<eng::Handle<eng::ParticleEffect>>& out) {
        out.clear();
        if (!group) return;
        for (auto* fx : group->GetComponentsInChildren<eng::ParticleEffect>(true)) out.emplace_back(fx);
    };
    collect(Obj_CreatChipsVfx.Get(), ChipsVfx1_List);
    collect(GetObj_CreatChipsVfx2.Get(), ChipsVfx2_List);
    // Needs TexRenderer, so it runs after the references are resolved.
    SetFlavourTexture();
}

void EqCompontent_打包机::OnEnable() {
    // Both effect groups are hidden on each enable, until a delivery that finds goods in the gas
    // tank shows them.
    if (eng::GameObject* g = Obj_CreatChipsVfx.Get()) g->SetActive(false);
    if (eng::GameObject* g = GetObj_CreatChipsVfx2.Get()) g->SetActive(false);
}

void EqCompontent_打包机::AddGetNum(float amount, CropsType /*type*/) {
    // Done before the gas tank check, so the station gets the full amount even when the tank is
    // empty or absent. The crop type is not passed on.
    if (EqCompontentBase* station = NextEqCompontent.Get()) station->AddGetNum(amount, CropsType::None);
    EqCompontent_煤气罐* gas = LastEqcompontent.Get();
    if (!gas || gas->CurGetNum <= 0) return;
    for (eng::GameObject* group : {Obj_CreatChipsVfx.Get(), GetObj_CreatChipsVfx2.Get()}) {
        if (!group) continue;
        group->SetActive(true);
        if (eng::GameObject* first = group->GetChild(0))
            if (auto* fx = first->GetComponent<eng::ParticleEffect>()) fx->Play();
    }
    // Turned on again for every delivery, because StopPackUpModelShow may have cleared it since.
    for (auto* list : {&ChipsVfx1_List, &ChipsVfx2_List})
        for (const auto& fx : *list)
            if (eng::ParticleEffect* f = fx.Get()) f->loop = true;
    // Inactive streams are skipped, and one already running ignores the call, so frequent
    // deliveries don't stack streams.
    for (const auto& stream : BaoZhuang_List)
        if (Obj_BaoZhuang* s = stream.Get(); s && s->gameObject()->activeInHierarchy())
            s->StarItemCreatCortine();
}

// Clears the loop flag instead of hiding the groups, so that particles already in the air can
// finish. The chip streams in BaoZhuang_List are left running.
void EqCompontent_打包机::StopPackUpModelShow() {
    for (auto* list : {&ChipsVfx1_List, &ChipsVfx2_List})
        for (const auto& fx : *list)
            if (eng::ParticleEffect* f = fx.Get()) f->loop = false;
}

void EqCompontent_打包机::ChangeUV() {
    // Ends a scroll still under way so that two tweens don't write the same offset. The new one
    // starts from wherever the film is: from 0 it runs to -3, but if restarted halfway, at -1.5,
    // it runs to -4.5.
    UiTweener.Kill();
    eng::MaterialValues* film = Material_Package.Get();
    if (!film) return;
    const eng::Vec2 offset = film->GetTextureOffset();
    eng::Handle<eng::MaterialValues> m(film);
    UiTweener = eng::Tweens(engine())
                    .Value(offset.y, offset.y - kFilmScroll, 1,
                           [m](float y) {
                               // The material is reached through a handle because it may be gone
                               // before the second is over. Its offset is read afresh so that only
                               // y changes.
                               if (eng::MaterialValues* v = m.Get()) {
                                   eng::Vec2 o = v->GetTextureOffset();
                                   o.y = y;
                                   v->SetTextureOffset(o);
                               }
                           })
                    .SetEase(eng::Ease::Linear)
                    .SetTarget(film);
}

void EqCompontent_打包机::SetFlavourTexture() {
    eng::MaterialValues* tex = TexRenderer.Get();
    if (!tex) return;
    // The flavour is picked by horizontal offset alone, looked up by the name of WorkId; y is set
    // to 0.
    tex->SetTextureOffset({AlbumManager::Instance().GetUVPos(EnumName(WorkId)), 0});
}

void EqCompontent_打包机::DoEvent(int eventID, const EventParams& param) {
    EqCompontentBase::DoEvent(eventID, param);
    if (eventID == int(EventID::RefreshFlavorUI)) SetFlavourTexture();
}
