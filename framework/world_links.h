// What the framework needs of the production world, which is built on top of it (world/factory defines these).
// They are weak so that the framework links, and its tests run, in a build without the world: the launcher
// then skips the map set-up and the income formulas see only line 0 built (as a fresh factory has it).
#pragma once

#include <vector>

// MapManager::Init: every building initialises its equipment and machine components from the tables.
[[gnu::weak]] void InitMapRegistry();

// The processing area's production lines in scene order (AllCreatLine_List of 加工区): true where the line's
// object is active, i.e. the line is built.
[[gnu::weak]] std::vector<bool> ProcessingAreaBuiltLines();
