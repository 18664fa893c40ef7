// Base of the five buildings of the map (three fields, the office, the processing area). A building owns the
// equipment and machine components under it in the scene, its vehicle manager, crop-field manager and digger,
// and shows the level model of its saved level ("BuildLevel" + ID). The map registry sets it up once per
// launch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "framework/game_behaviour.h"
#include "framework/record_ids.h"

namespace eng {
class GameObject;
}
struct BuildingData;
class EquipmentBase;
class EqCompontentBase;
class CropFieldManager;
class BuildingCarManager;
class BuildingDigger;
class LinePurchaseWidget;

class BuildingBase : public GameBehaviour {
  public:
    static constexpr int kEnvLevels = 6;
    static constexpr int kFieldColumns = 30;

    BuildingID ID = BuildingID::None;
    BuildingData* Data = nullptr;
    std::vector<eng::Handle<EquipmentBase>> Equipments;
    std::vector<eng::Handle<EqCompontentBase>> EqComponts;
    bool NeedFindNode = false;
    // The digger's column points: per column its action point, then its leave point (those that exist).
    std::vector<eng::Handle<eng::GameObject>> BuildPathPoNodeList;
    eng::Handle<eng::GameObject> VFX;
    // "Env/Lv0" .. "Env/Lv5"; an entry is empty where the scene lacks the node.
    std::vector<eng::Handle<eng::GameObject>> EnvList;
    eng::Handle<CropFieldManager> MyCropFieldManager;

    int PathPointNodeCount() const { return int(BuildPathPoNodeList.size()); }
    // The saved level and whether it is above 0 (0 without a record).
    int Level() const;
    bool IsUnlocked() const { return Level() > 0; }

    virtual void Init();
    virtual void RefreshModel();
    virtual void DOLevelUp();
    // A purchase of one of the building's vehicles (its car-count skill went up) shows the new vehicle.
    void DoEvent(int eventID, const EventParams& param) override;

    EquipmentBase* GetNameEquip(std::string_view objectName) const;
    EqCompontentBase* GetNameEqcompont(std::string_view objectName) const;

    // Neighbours found at set-up (nullptr when the building has none).
    BuildingCarManager* MyCarManager() const;
    BuildingDigger* MyDiggyCar() const;
    // The field's purchase widget (wheat and corn fields).
    LinePurchaseWidget* ModelUi_CreatNewCreatLine() const;

    void Deserialize(const nlohmann::json& fields) override;

    // Guide 0 (the first tutorial) is done: the purchase widgets show from then on.
    static bool IsFirstGuideClear();

  protected:
    // Set-up shared by every building (the overrides call it in their own order).
    void CommonInit();
    void SetLevel(int level) const;
    // Hides or shows the object of a widget found through an interface.
    static void SetWidgetActive(eng::Component* widget, bool active);

    eng::Handle<eng::Component> carManager_;
    eng::Handle<eng::Component> digger_;
    eng::Handle<eng::Component> fieldWidget_;
};
