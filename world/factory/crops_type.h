// The crops of the three fields, as passed between the field cars and the machines. Only line 6's slicer
// tells them apart; every other receiver is handed None.
#pragma once

enum class CropsType : int { None = 0, Corns = 1, Potato = 2, Wheat = 3 };
