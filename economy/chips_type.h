// The chips of the production lines: line k (0-based) makes ChipsType k + 1.
#pragma once

enum class ChipsType : int {
    None = 0,
    Line1 = 1,
    Line2 = 2,
    Line3 = 3,
    Line4 = 4,
    Line5 = 5,
    Line6 = 6,
    Line7 = 7
};
