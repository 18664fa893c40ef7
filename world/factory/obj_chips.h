// Chips of line product K at the stages the line machines carry them: sliced (A), fried (B), seasoned (C).
// Templates without behaviour of their own; the class names are the pool names.
#pragma once

#include "world/factory/obj_crops_base.h"

class Obj_Chip1_StateA : public Obj_CropsBase {};
class Obj_Chip1_StateB : public Obj_CropsBase {};
class Obj_Chip1_StateC : public Obj_CropsBase {};
class Obj_Chip2_StateA : public Obj_CropsBase {};
class Obj_Chip2_StateB : public Obj_CropsBase {};
class Obj_Chip2_StateC : public Obj_CropsBase {};
class Obj_Chip3_StateA : public Obj_CropsBase {};
class Obj_Chip3_StateB : public Obj_CropsBase {};
class Obj_Chip3_StateC : public Obj_CropsBase {};
class Obj_Chip4_StateA : public Obj_CropsBase {};
class Obj_Chip4_StateB : public Obj_CropsBase {};
class Obj_Chip4_StateC : public Obj_CropsBase {};
class Obj_Chip5_StateA : public Obj_CropsBase {};
class Obj_Chip5_StateB : public Obj_CropsBase {};
class Obj_Chip5_StateC : public Obj_CropsBase {};
class Obj_Chip6_StateA : public Obj_CropsBase {};
class Obj_Chip6_StateB : public Obj_CropsBase {};
class Obj_Chip6_StateC : public Obj_CropsBase {};
class Obj_Chip7_StateA : public Obj_CropsBase {};
class Obj_Chip7_StateB : public Obj_CropsBase {};
class Obj_Chip7_StateC : public Obj_CropsBase {};
