// The economy's data tables: Album, DailyReward, OnlineReward, Research, Staff, Task and TaskActivity.
#pragma once

// Registers their readers and checks with the table registry (called by the composition root).
void RegisterEconomyTables();
