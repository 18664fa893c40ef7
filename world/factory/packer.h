// The fourth machine of a production line. It keeps no goods: whatever the gas tank delivers goes on to the
// station at once. It carries the line's packing pace (the station's pause between bags) and the looks of
// packing: two chip-stream effects that loop while the gas tank still holds goods, the film that scrolls with
// every bag, the flavour texture of the line's current recipe and the small chip streams flowing in.
//   { "type": "EqCompontent_打包机", "WorkId": "流水线3", "Obj_CreatChipsVfx": "CreatChipsVfx",
//     "GetObj_CreatChipsVfx2": "CreatChipsVfx2", "Transform_BaoZhuang": "BaoZhuang", "TexRenderer":
//     "FlavourTex" }
#pragma once

#include <string>
#include <vector>

#include "world/factory/eq_compontent_base.h"

namespace eng {
class MaterialValues;
class ParticleEffect;
}  // namespace eng
class EqCompontent_煤气罐;
class EqCompontent_传送带;
class Obj_BaoZhuang;

class EqCompontent_打包机 : public EqCompontentBase {
  public:
    // Each bag scrolls the film by this many texture lengths, over one second.
    static constexpr float kFilmScroll = 3.0f;

    eng::Handle<EqCompontent_煤气罐> LastEqcompontent;
    eng::Handle<eng::GameObject> Obj_CreatChipsVfx;
    eng::Handle<eng::GameObject> GetObj_CreatChipsVfx2;
    std::vector<eng::Handle<eng::ParticleEffect>> ChipsVfx1_List;
    std::vector<eng::Handle<eng::ParticleEffect>> ChipsVfx2_List;
    std::vector<eng::Handle<Obj_BaoZhuang>> BaoZhuang_List;
    eng::Handle<eng::GameObject> Transform_BaoZhuang;
    eng::Handle<eng::MaterialValues> Material_Package;
    eng::Tween UiTweener;
    eng::Handle<eng::MaterialValues> TexRenderer;
    EquipmentID WorkId = EquipmentID::None;

    void DoEvent(int eventID, const EventParams& param) override;
    // Seconds between two bags at the station: the line's packing-efficiency skill.
    float CurEfficen() override;
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
    void AddGetNum(float amount, CropsType type = CropsType::None) override;

    // Lets the chip streams run out (the gas tank is empty).
    void StopPackUpModelShow();
    // One film scroll; the station calls it for every bag it starts.
    void ChangeUV();
    // The flavour texture of the line's current recipe.
    void SetFlavourTexture();
    EqCompontent_传送带* Station() const;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;

  private:
    const EquipSkillData* PackingSkill();

    std::string vfx1Path_, vfx2Path_, filmPath_, texPath_;
    const EquipSkillData* packingSkill_ = nullptr;
    bool packingLooked_ = false;
};
