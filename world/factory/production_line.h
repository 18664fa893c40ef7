// A production line (its object is "Equipments_传送带_" + line number): the equipment whose five machines
// make one family of chips, its album entry and the staff walker working on it.
#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "framework/record_ids.h"
#include "world/factory/equipment_base.h"

class LineStaffWalker;
struct StaffData;

class Equipments_传送带 : public EquipmentBase {
  public:
    // Set in the scene: the album entry made available when the line is bought.
    ::AlbumID AlbumID = ::AlbumID::None;
    // The way points record ID + "员工点" + 1 and 2 (an entry is empty where the point is missing).
    std::vector<eng::Handle<eng::GameObject>> StaffPoint;

    LineStaffWalker* CurStaff() const;

    void Init(BuildingBase* building, EquipmentData* record) override;
    void DoEvent(int eventID, const EventParams& param) override;
    // Puts that staff member's walker on the line (the one there leaves).
    void SetStaff(StaffData* staff);

    void Deserialize(const nlohmann::json& fields) override;

  private:
    StaffData* AssignedStaff() const;
    void FireCurStaff();

    eng::Handle<eng::Component> curStaff_;
};
