// Lays out the active children of an object (those without ignoreLayout) in a row, a column or a grid,
// inside its padding, in sibling order. Children are placed by anchoring them to the top-left corner and
// setting their anchored position; sizes are set along an axis only when the group controls it.
// The UI module runs the layout before hit tests and drawing, so positions are current when read.
//
// JSON: { "type": "VerticalLayoutGroup", "padding": [left, right, top, bottom], "spacing": 10,
//         "childAlignment": "UpperCenter", "childControlWidth": false, "childControlHeight": false,
//         "childForceExpandWidth": false, "childForceExpandHeight": false, "reverseArrangement": false }
//       { "type": "GridLayoutGroup", "padding": [...], "cellSize": [100, 100], "spacing": [0, 0],
//         "childAlignment": "UpperLeft", "startCorner": "upperLeft", "startAxis": "horizontal",
//         "constraint": "flexible"|"fixedColumnCount"|"fixedRowCount", "constraintCount": 2 }
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_types.h"

namespace eng {

class RectTransform;

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    UiPadding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Deserialize(const nlohmann::json& fields) override;

    // Places the children now.
    virtual void SetLayout() = 0;
    // The size the children need along an axis (0 x, 1 y), padding included.
    virtual float PreferredSize(int axis) const = 0;

  protected:
    RectTransform* self() const;
    std::vector<RectTransform*> LayoutChildren() const;
    // Places a child with its top-left corner at (left, top) measured from the parent's top-left (y down),
    // and sets its size along the axes given.
    static void PlaceChild(RectTransform& child, float left, float top, float width, float height,
                           bool setWidth, bool setHeight);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void Deserialize(const nlohmann::json& fields) override;
    void SetLayout() override;
    float PreferredSize(int axis) const override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

  private:
    int mainAxis_;  // 0 horizontal, 1 vertical
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Deserialize(const nlohmann::json& fields) override;
    void SetLayout() override;
    float PreferredSize(int axis) const override;

  private:
    // Columns and rows for n children in the current width.
    void GridShape(int n, int& columns, int& rows) const;
};

}  // namespace eng
