// The world's data table: EquipSkill (the facility skills).
#pragma once

// Registers its reader and checks with the table registry (called by the composition root).
void RegisterWorldTables();
