// Per-child overrides for layout groups: leave the child out, or give it preferred / flexible sizes other
// than its current size. -1 = not set.
// JSON: { "type": "LayoutElement", "ignoreLayout": false, "preferredWidth": -1, "preferredHeight": -1,
//         "flexibleWidth": -1, "flexibleHeight": -1 }
#pragma once

#include "engine/scene/component.h"

namespace eng {

class RectTransform;

class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    void Deserialize(const nlohmann::json& fields) override;

    // A child's preferred size along an axis (0 x, 1 y): its LayoutElement's, a layout group's own preferred
    // size when it has one, else its current rectangle size.
    static float PreferredSize(const RectTransform& child, int axis);
    static float FlexibleSize(const RectTransform& child, int axis);
    static bool Ignored(const RectTransform& child);
};

}  // namespace eng
