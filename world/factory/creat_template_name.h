// Pool templates a machine can be told to spawn (scene setting NeedCreatObjName). The member name is the pool
// name: EnumName(CreatTemplateName::Obj_Chip3_StateB) == "Obj_Chip3_StateB".
#pragma once

#include "framework/enum_names.h"

enum class CreatTemplateName : int {
    Obj_Potato_StateB = 0,
    Obj_Corn_StateB = 1,
    Obj_Chip1_StateA = 2,
    Obj_Chip1_StateB = 3,
    Obj_Chip1_StateC = 4,
    Obj_Chip2_StateA = 5,
    Obj_Chip2_StateB = 6,
    Obj_Chip2_StateC = 7,
    Obj_Chip3_StateA = 8,
    Obj_Chip3_StateB = 9,
    Obj_Chip3_StateC = 10,
    Obj_Chip4_StateA = 11,
    Obj_Chip4_StateB = 12,
    Obj_Chip4_StateC = 13,
    Obj_Chip5_StateA = 14,
    Obj_Chip5_StateB = 15,
    Obj_Chip5_StateC = 16,
    Obj_Chip6_StateA = 17,
    Obj_Chip6_StateB = 18,
    Obj_Chip6_StateC = 19,
    Obj_Chip7_StateA = 20,
    Obj_Chip7_StateB = 21,
    Obj_Chip7_StateC = 22,
    Obj_ChipBag1_StateA = 23,
    Obj_ChipBag2_StateA = 24,
    Obj_ChipBag3_StateA = 25,
    Obj_ChipBag4_StateA = 26,
    Obj_ChipBag5_StateA = 27,
    Obj_ChipBag6_StateA = 28,
    Obj_ChipBag7_StateA = 29,
};
template <>
std::span<const EnumEntry<CreatTemplateName>> EnumEntries<CreatTemplateName>();

// Stage of a product object; bags reach StateG when the line-end station fills them.
enum class CropCurState : int { StateA = 0, StateB, StateC, StateD, StateE, StateF, StateG };
template <>
std::span<const EnumEntry<CropCurState>> EnumEntries<CropCurState>();
