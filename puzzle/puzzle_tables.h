// The puzzle's data tables: Flavoring (the seasonings), MiniGameProp and MiniGameReward.
#pragma once

// Registers their readers and checks with the table registry (called by the composition root).
void RegisterPuzzleTables();
