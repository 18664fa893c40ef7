// The sprite atlases, one per member, loaded by the member's name ("Atlases/UIAtlas.json").
#pragma once

#include "framework/enum_names.h"

enum class AtlasType : int {
    UIAtlas = 0,
    IconAtlas = 1,
    RewardAtlas = 2,
    OrderAtlas = 3,
    ChipsIconAtlas = 4,
    StaffAtlas = 5,
    TaskActivity = 6,
    MiniGameAtlas = 7,
};

template <>
std::span<const EnumEntry<AtlasType>> EnumEntries<AtlasType>();
