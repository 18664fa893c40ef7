/*
 * Holds optional sizes for one child and answers the layout groups' questions about it through
 * static helpers, which also work for children that have no LayoutElement. A disabled element
 * counts as absent.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void LayoutElement::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    ReadField(fields, "ignoreLayout", ignoreLayout);
    ReadField(fields, "preferredWidth", preferredWidth);
    ReadField(fields, "preferredHeight", preferredHeight);
    ReadField(fields, "flexibleWidth", flexibleWidth);
    ReadField(fields, "flexibleHeight", flexibleHeight);
}

float LayoutElement::PreferredSize(const RectTransform& child, int axis) {
    const GameObject* go = child.gameObject();
    if (const auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        const float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // Zero is a real setting and only negatives mean unset: for a child 80 wide,
        // preferredWidth 0 returns 0 and -1 returns 80.
        if (v >= 0) return v;
    }
    const Vec2 size = child.CurrentSize();
    return axis == 0 ? size.x : size.y;
}

float LayoutElement::FlexibleSize(const RectTransform& child, int axis) {
    if (const auto* e = child.gameObject()->GetComponent<LayoutElement>(); e && e->enabled()) {
        const float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // The result is a weight, not a length: a row or column shares its spare space in
        // proportion to it.
        if (v >= 0) return v;
    }
    return 0;
}

bool LayoutElement::Ignored(const RectTransform& child) {
    const auto* e = child.gameObject()->GetComponent<LayoutElement>();
    return e && e->enabled() && e->ignoreLayout;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::LayoutElement, "LayoutElement")
