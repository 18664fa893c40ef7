// What the map registry and the buildings ask of their neighbours on the map: the vehicles, pickups, train
// and offer props the tap router hits, the purchase widgets and vehicle managers the buildings set up, and
// the staff walkers of the lines. The neighbours are scene components built on top of the factory, so the
// factory talks to them through these small interfaces (a component implements the one it answers to), and
// to the layers above the world through links (framework/link.h) that the composition root fills.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "framework/link.h"

namespace eng {
class GameObject;
}
class BuildingBase;
class EquipmentBase;
struct EquipSkillData;
struct StaffData;

// --- what the tap router hits -----------------------------------------------------------------------------

// A field transport car (layer 15): a press on it boosts it.
class MapTapCar {
  public:
    virtual ~MapTapCar() = default;
    virtual void OnClickMouseDown() = 0;
};

// A research-point pickup (layer 18).
class MapTapResPoint {
  public:
    virtual ~MapTapResPoint() = default;
    // Not yet collected (a collected pickup shrinks away and pays nothing more).
    virtual bool CanCollect() const = 0;
    virtual void OnClick() = 0;
    virtual int PointValue() const = 0;
};

// The order train (layer 20): only a train waiting at its stop opens the order panel.
class MapTapTrain {
  public:
    virtual ~MapTapTrain() = default;
    virtual bool IsReach() const = 0;
};

// An offer prop on the map (its collider on layer 21 is a child of the prop).
class MapAdsProp {
  public:
    virtual ~MapAdsProp() = default;
    // Hides the prop until the offer schedule shows it.
    virtual void Init() = 0;
    virtual void OnEnterAdsModel() = 0;
};

// --- what the buildings set up
// ------------------------------------------------------------------------------

// The buy-next-line widget of the processing area and the buy-field widgets of the wheat and corn fields.
class LinePurchaseWidget {
  public:
    virtual ~LinePurchaseWidget() = default;
    // Line mode: sells that production line, then runs `action`.
    virtual void Init(EquipmentBase* line, std::function<void()> action) = 0;
    // Field mode: sells the building, then runs `action`; `lockedAction` answers a tap on the locked bubble.
    virtual void BuildInit(BuildingBase* building, std::function<void()> action,
                           std::function<void()> lockedAction) = 0;
};

// The buy-a-vehicle marker of the office and of the forklift station.
class CarPurchaseWidget {
  public:
    virtual ~CarPurchaseWidget() = default;
    virtual void Init(EquipSkillData* skill, std::function<void()> action) = 0;
};

// A building's vehicle manager (on the building's own object).
class BuildingCarManager {
  public:
    virtual ~BuildingCarManager() = default;
    virtual void Init(BuildingBase& building) = 0;
    // The building's vehicles in their fixed order (owned ones first, then the ones still to buy).
    virtual std::vector<eng::GameObject*> CarObjects() const = 0;
    // Shows the vehicles the player owns now (after a vehicle or the building was bought).
    virtual void ShowOwned() = 0;
};

// A field's digger (the first under the building).
class BuildingDigger {
  public:
    virtual ~BuildingDigger() = default;
    virtual void Init(BuildingBase& building) = 0;
};

// A staff walker working on a production line.
class LineStaffWalker {
  public:
    virtual ~LineStaffWalker() = default;
    virtual void Init(const std::vector<eng::Handle<eng::GameObject>>& staffPoints, StaffData* staff) = 0;
    // Leaves the line and goes back to its pool.
    virtual void Fire() = 0;
    virtual StaffData* Staff() const = 0;
};

// --- what layers above the world give it at composition ---------------------------------------------------

namespace map_links {

// Opens the equipment upgrade panel (interface) for `equip` with the camera key that brought the view there.
inline Link<void(EquipmentBase*, const std::string&)> OpenEquipmentLevelupPage{"OpenEquipmentLevelupPage",
                                                                               LinkBase::Need::Required};
// Takes a staff walker from the pool named `templateName` (no parent); nullptr when there is none. Staff
// walkers are not built yet: until then a staff assigned to a line logs that the link is empty.
inline Link<LineStaffWalker*(const std::string&)> TakeStaffWalker{"TakeStaffWalker",
                                                                  LinkBase::Need::Optional};

}  // namespace map_links
