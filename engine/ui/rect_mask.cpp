/*
 * Registers the same component class under two type names, so either one creates it.
 */
#include "engine/ui/rect_mask.h"

#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(eng::RectMask2D, "RectMask2D")
ENG_REGISTER_COMPONENT_AS(eng::RectMask2D, "Mask")
