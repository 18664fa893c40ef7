/*
 * Reads levels and their grids from JSON. Absent numbers become 0 and absent lists empty.
 */
#include "puzzle/lv_data.h"

#include "engine/core/json_fields.h"

void from_json(const nlohmann::json& j, GridData& grid) {
    grid.GridType = ::GridType(j.value("GridType", 0));
    grid.GridValues = j.value("GridValues", std::vector<float>{});
    // Without a "Pos" field the grid keeps the position it had.
    if (auto it = j.find("Pos"); it != j.end()) eng::ReadVec3(*it, grid.Pos);
    grid.LayerIndex = j.value("LayerIndex", 0);
    // Not read from the JSON, so a reused grid starts empty.
    grid.Flavorings.clear();
}

void from_json(const nlohmann::json& j, LvData& level) {
    level.Id = j.value("Id", 0);
    level.Height = j.value("Height", 0);
    level.HardLv = j.value("HardLv", 0);
    level.TargetCount = j.value("TargetCount", 0);
    level.GridDatas = j.value("GridDatas", std::vector<GridData>{});
}
