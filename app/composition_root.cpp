#include "app/composition_root.h"

#include "framework/world_links.h"
#include "interface/page_levelup.h"
#include "world/factory/map_launch.h"
#include "world/factory/map_links.h"

void ComposeGame() {
    // framework <- world
    world_links::InitMapRegistry.Provide(&::InitMapRegistry);
    world_links::ProcessingAreaBuiltLines.Provide(&::ProcessingAreaBuiltLines);
    // world <- interface
    map_links::OpenEquipmentLevelupPage.Provide(&::OpenEquipmentLevelupPage);
    // map_links::TakeStaffWalker stays empty until the staff walkers are built.
}
