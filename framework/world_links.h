// What the framework needs of the production world, which is built on top of it. The world's functions
// (world/factory/map_launch.h) are given to these links by the composition root.
#pragma once

#include <vector>

#include "framework/link.h"

namespace world_links {

// MapManager::Init: every building initialises its equipment and machine components from the tables.
inline Link<void()> InitMapRegistry{"InitMapRegistry", LinkBase::Need::Required};

// The processing area's production lines in scene order (AllCreatLine_List of 加工区): true where the line's
// object is active, i.e. the line is built.
inline Link<std::vector<bool>()> ProcessingAreaBuiltLines{"ProcessingAreaBuiltLines",
                                                          LinkBase::Need::Required};

}  // namespace world_links
