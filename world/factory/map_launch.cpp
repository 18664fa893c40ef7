#include "world/factory/map_launch.h"

#include "engine/engine.h"
#include "world/factory/map_manager.h"
#include "world/factory/processing_area.h"

void InitMapRegistry() {
    eng::Engine* engine = eng::Engine::Current();
    // The scene loader wakes its roots one after another, and the start-up root comes first: at launch the
    // map's root may not be built yet. Then the map sets itself up as soon as it wakes.
    if (engine && !engine->FindObjectOfType<MapManager>(true)) {
        engine->Module<MapManager::PendingInit>().pending = true;
        return;
    }
    MapManager::Instance().Init();
}

std::vector<bool> ProcessingAreaBuiltLines() {
    // Without a map (a test of the formulas alone) the factory is as fresh as it comes: line 0 only.
    const MapManager* map = MapManager::Existing();
    if (!map) return {true};
    for (const auto& building : map->AllBuilding)
        if (auto* area = dynamic_cast<Building_加工区*>(building.Get());
            area && !area->AllCreatLine_List.empty())
            return area->BuiltLines();
    return {true};
}
