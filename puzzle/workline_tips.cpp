/*
 * Builds the save key from WorklineId at each call, so a bubble reads and writes the time of
 * whichever line Deserialize gave it.
 */
#include "puzzle/workline_tips.h"

#include <nlohmann/json.hpp>

#include "engine/scene/component_registry.h"
#include "framework/game_data_manager.h"
#include "framework/game_entry.h"

ENG_REGISTER_COMPONENT_AS(WorklineTips, "WorklineTips");

int WorklineTips::WorkTime() const {
    return GameEntry::GameData().GetInt("WorkTime" + EnumName(WorklineId), kDefaultWorkTime);
}

void WorklineTips::SetWorkTime(int seconds) const {
    GameEntry::GameData().SetInt("WorkTime" + EnumName(WorklineId), seconds);
}

void WorklineTips::Deserialize(const nlohmann::json& fields) {
    eng::Component::Deserialize(fields);
    // A missing, non-string or unknown name leaves WorklineId as it was, 流水线0 on a new component.
    if (auto it = fields.find("WorklineId"); it != fields.end() && it->is_string())
        if (auto id = EnumFromName<EquipmentID>(it->get<std::string>())) WorklineId = *id;
}
