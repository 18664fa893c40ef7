// What the framework asks of the world (framework/world_links.h), given to its links by the composition root:
// the launcher's map set-up and the built lines the income formulas sum over.
#pragma once

#include <vector>

// MapManager::Init, or at the map's wake when its root is not built yet.
void InitMapRegistry();
// The processing area's lines in scene order, true where built; line 0 only when there is no map.
std::vector<bool> ProcessingAreaBuiltLines();
