/*
 * Reads a drawable's settings and works out on request, through the objects above it, the colour
 * it has now and whether a canvas point hits it.
 */
#include "engine/ui/graphic.h"

#include "engine/core/json_fields.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Graphic::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    ReadField(fields, "color", color);
    ReadField(fields, "material", material);
    ReadField(fields, "raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    // A colour alpha of 0.5 with a tint alpha of 1, under a group alpha of 0.5, draws at 0.25.
    const float a = CanvasGroup::Resolve(gameObject()).alpha;
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * a};
}

bool Graphic::Raycast(Vec2 canvasPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsCanvasPoint(canvasPoint)) return false;
    if (!CanvasGroup::Resolve(gameObject()).blocksRaycasts) return false;
    // The walk starts at the parent, so a mask on this object does not clip its own hits. A single
    // enabled mask that excludes the point is enough to reject it.
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent()) {
        const auto* mask = o->GetComponent<RectMask2D>();
        const auto* mrt = o->GetComponent<RectTransform>();
        if (mask && mask->enabled() && mrt && !mrt->ContainsCanvasPoint(canvasPoint)) return false;
    }
    return true;
}

}  // namespace eng
