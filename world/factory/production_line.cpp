/*
 * Keeps the walker on a production line in step with the staff data: the line's record ID finds
 * the assigned staff member, whose template name picks the walker. Init gathers the way points
 * first, because SetStaff hands them to the walker. After that, RefreshWorkStaff events bring in,
 * swap or dismiss it.
 */
#include "world/factory/production_line.h"

#include <nlohmann/json.hpp>

#include "economy/staff_data.h"
#include "economy/staff_manager.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/equipment_data.h"
#include "world/factory/map_links.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Equipments_传送带, "Equipments_传送带")

void Equipments_传送带::Deserialize(const nlohmann::json& fields) {
    EquipmentBase::Deserialize(fields);
    auto it = fields.find("AlbumID");
    if (it != fields.end() && it->is_string())
        AlbumID = EnumFromName<::AlbumID>(it->get<std::string>()).value_or(::AlbumID::None);
}

LineStaffWalker* Equipments_传送带::CurStaff() const {
    return dynamic_cast<LineStaffWalker*>(curStaff_.Get());
}

void Equipments_传送带::Init(BuildingBase* building, EquipmentData* record) {
    EquipmentBase::Init(building, record);
    StaffPoint.clear();
    const std::string id = record ? record->ID : std::string();
    // Both entries are added even when a point is missing, so index 0 stays point 1 and index 1
    // stays point 2.
    for (int n = 1; n <= 2; ++n) StaffPoint.emplace_back(FindWayPoint(id + "员工点" + std::to_string(n)));
    if (StaffData* staff = AssignedStaff()) SetStaff(staff);
}

StaffData* Equipments_传送带::AssignedStaff() const {
    if (!Data) return nullptr;
    return StaffManager::Instance().GetStaffDataByWorkLineId(Data->ID);
}

void Equipments_传送带::FireCurStaff() {
    if (LineStaffWalker* walker = CurStaff()) walker->Fire();
    curStaff_.Reset();
}

void Equipments_传送带::SetStaff(StaffData* staff) {
    LineStaffWalker* current = CurStaff();
    // Without this return, each refresh event would dismiss and replace a walker that already
    // belongs to the right staff member.
    if (current && current->Staff() == staff) return;
    if (current) FireCurStaff();
    if (!staff) return;
    LineStaffWalker* walker = map_links::TakeStaffWalker(staff->TemplateName);
    curStaff_ = dynamic_cast<eng::Component*>(walker);
    if (walker) walker->Init(StaffPoint, staff);
}

void Equipments_传送带::DoEvent(int eventID, const EventParams& param) {
    if (eventID != int(EventID::RefreshWorkStaff)) return;
    if (StaffData* staff = AssignedStaff()) {
        SetStaff(staff);
        return;
    }
    // Nobody is assigned to this line now. The walker leaves only if the event names its own staff
    // member.
    const auto* args = EventArgs<EventID::RefreshWorkStaff>(param);
    if (!args) return;
    LineStaffWalker* current = CurStaff();
    if (current && current->Staff() == args->staff) FireCurStaff();
}
