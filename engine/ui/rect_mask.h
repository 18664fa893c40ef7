// Clips its descendants to its rectangle: outside it they are neither drawn nor hit (scroll view viewports).
// JSON: { "type": "RectMask2D" } (also registered as "Mask").
#pragma once

#include "engine/scene/component.h"

namespace eng {

class RectMask2D : public Component {};

}  // namespace eng
