// Base of building equipment: the unit the player taps and upgrades (a production line, a washer, the
// grinder, the peeler, a field's or the office's facility, the forklift station). It belongs to a building,
// carries its table record and sets up the machine components under it with the skills the record lists by
// position.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "framework/game_behaviour.h"

namespace eng {
class GameObject;
}
class BuildingBase;
class EqCompontentBase;
struct EquipmentData;

class EquipmentBase : public GameBehaviour {
  public:
    // Set in the scene: order within the building; a production line's number is Index - 5.
    int Index = 0;
    EquipmentData* Data = nullptr;
    eng::Handle<eng::GameObject> VFX;
    std::vector<eng::Handle<EqCompontentBase>> MyEqCompontentsList;

    BuildingBase* BelongBuilding() const;

    virtual void Init(BuildingBase* building, EquipmentData* record);

    // Plays or stops the effect under child n of "VFX" (nothing when "VFX" has no children).
    void PlayVFX(int n, bool play) const;
    EqCompontentBase* GetMyEqCompontent(std::string_view objectName) const;

    void Deserialize(const nlohmann::json& fields) override;

  private:
    eng::Handle<BuildingBase> belongBuilding_;
};

// Equipment without behaviour of its own; the class says what the scene object stands for.
class Equipment_土豆田 : public EquipmentBase {};
class Equipment_小麦田 : public EquipmentBase {};
class Equipment_玉米田 : public EquipmentBase {};
class Equipment_办公室 : public EquipmentBase {};
class Equipment_土豆清洗装置 : public EquipmentBase {};
class Equipment_大麦碾粉装置 : public EquipmentBase {};
class Equipment_玉米清洗装置 : public EquipmentBase {};
class Equipment_刮皮机器 : public EquipmentBase {};
class Equipments_叉车处 : public EquipmentBase {};
