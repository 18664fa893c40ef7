// A puzzle level file ("MiniGame/Lv" + n + ".json"): the board's layers and trays. Tray contents and
// seasonings are drawn again at every generation; whatever seasonings a file holds are not read.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/math.h"

enum class GridType : int { None = 0, Grid3 = 1, Grid5 = 2, Grid9 = 3, Number = 4, Grid2 = 5, Grid4 = 6 };

struct FlavoringData;

struct GridData {
    ::GridType GridType = ::GridType::None;
    std::vector<float> GridValues;
    eng::Vec3 Pos;
    int LayerIndex = 0;
    // Filled by the generator with the shared table records.
    std::vector<FlavoringData*> Flavorings;
};

struct LvData {
    int Id = 0;
    int Height = 0;
    int HardLv = 0;
    int TargetCount = 0;
    std::vector<GridData> GridDatas;
};

void from_json(const nlohmann::json& j, GridData& grid);
void from_json(const nlohmann::json& j, LvData& level);
