/*
 * Computes positions and sizes for an object's children, as a row, a column or a grid. Each
 * SetLayout collects the children that take part, measures them against the group's own rectangle
 * less its padding, and hands every result to PlaceChild, which alone writes to the child's
 * transform. PreferredSize answers the reverse question, how much room the children need, without
 * moving anything. Offsets are worked out from the top-left corner with y down and are turned into
 * y-up anchored positions only in PlaceChild.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// --- LayoutGroup
// --------------------------------------------------------------------------------------------

void LayoutGroup::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    if (auto it = fields.find("padding"); it != fields.end()) {
        // Array order is left, right, top, bottom. An array of another length leaves the padding
        // as it was, while the object form sets a missing side to 0.
        if (it->is_array() && it->size() == 4 && (*it)[0].is_number()) {
            padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                       (*it)[3].get<float>()};
        } else if (it->is_object()) {
            padding = {it->value("left", 0.0f), it->value("right", 0.0f), it->value("top", 0.0f),
                       it->value("bottom", 0.0f)};
        }
    }
    if (auto it = fields.find("childAlignment"); it != fields.end() && it->is_string())
        TextAnchorFromName(it->get<std::string>(), childAlignment);
}

RectTransform* LayoutGroup::self() const {
    return gameObject()->GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject()->children()) {
        // Tests the child's own active flag, so children can be measured even while a parent is
        // inactive. Objects waiting to be destroyed give up their place at once.
        if (!child->activeSelf() || child->IsPendingDestroy()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (rt && !LayoutElement::Ignored(*rt)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, float left, float top, float width, float height,
                             bool setWidth, bool setHeight) {
    // Read before the anchors change, because an axis the group does not control must keep the
    // size it had under its old anchors.
    const Vec2 current = child.CurrentSize();
    const float w = setWidth ? width : current.x;
    const float h = setHeight ? height : current.y;
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    // With both anchors on the same point, sizeDelta is the size itself.
    child.sizeDelta = {w, h};
    // The group decides where its children go: a move made from outside is dropped, not kept.
    const Vec3 local = child.gameObject()->localPosition();
    child.written_ = {local.x, local.y};
    // The pivot is measured from the bottom left, hence 1 - pivot.y for the distance from the top.
    // Left 10, top 20, size 100 x 40 and a centred pivot give (60, -40).
    child.anchoredPosition = {left + child.pivot.x * w, -(top + (1 - child.pivot.y) * h)};
}

// --- Horizontal / vertical
// ----------------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Deserialize(const nlohmann::json& fields) {
    LayoutGroup::Deserialize(fields);
    ReadField(fields, "spacing", spacing);
    ReadField(fields, "childControlWidth", childControlWidth);
    ReadField(fields, "childControlHeight", childControlHeight);
    ReadField(fields, "childForceExpandWidth", childForceExpandWidth);
    ReadField(fields, "childForceExpandHeight", childForceExpandHeight);
    ReadField(fields, "reverseArrangement", reverseArrangement);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const auto children = LayoutChildren();
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    // Along the main axis sizes add up, with spacing only between children: widths 100 and 50,
    // spacing 10 and padding 5 + 5 need 170. Across it the largest child decides.
    if (axis == mainAxis_) {
        for (const RectTransform* c : children) total += LayoutElement::PreferredSize(*c, axis);
        // Without the check, size() - 1 would wrap around to a huge unsigned number for an empty
        // group.
        if (!children.empty()) total += spacing * float(children.size() - 1);
    } else {
        for (const RectTransform* c : children)
            total = std::max(total, LayoutElement::PreferredSize(*c, axis));
    }
    return pad + total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = self();
    if (!rt) return;
    auto children = LayoutChildren();
    if (children.empty()) return;
    // Only the order is reversed; the alignment still refers to the same edges.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const UiRect r = rt->rect();
    const int main = mainAxis_, cross = 1 - mainAxis_;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const float avail[2] = {r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const Vec2 align = TextAnchorFraction(childAlignment);
    // Fractions measured from the left and from the top.
    const float alignFrom[2] = {align.x, 1 - align.y};

    std::vector<float> pref(children.size()), flex(children.size());
    float sumPref = 0, sumFlex = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        pref[i] = LayoutElement::PreferredSize(*children[i], main);
        flex[i] = LayoutElement::FlexibleSize(*children[i], main);
        // Force expand gives each child a weight of at least 1, so children without a flexible
        // size share the spare space too.
        if (expand[main]) flex[i] = std::max(flex[i], 1.0f);
        sumPref += pref[i];
        sumFlex += flex[i];
    }
    const float used = sumPref + spacing * float(children.size() - 1);
    // With 300 available, preferred sizes 100 and 50 and spacing 10, extra is 140; equal weights
    // then make slots of 170 and 120. If extra is negative, slots keep their preferred size and
    // run past the far edge.
    const float extra = avail[main] - used;
    float pos = main == 0 ? padding.left : padding.top;
    // With no weights to absorb the spare space, the whole run is shifted by the alignment
    // instead: centred, an extra of 140 moves the start by 70.
    if (extra > 0 && sumFlex <= 0) pos += extra * alignFrom[main];

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const float slot = pref[i] + (extra > 0 && sumFlex > 0 ? extra * flex[i] / sumFlex : 0);
        const Vec2 current = c.CurrentSize();
        const float currentMain = main == 0 ? current.x : current.y;
        const float currentCross = cross == 0 ? current.x : current.y;
        const float mainSize = control[main] ? slot : currentMain;
        // Force expand across the main axis takes effect only when the group controls that size.
        const float crossSize = control[cross]
                                    ? (expand[cross] ? avail[cross] : LayoutElement::PreferredSize(c, cross))
                                    : currentCross;
        // A child whose size is not controlled keeps it and is aligned inside its slot: 100 wide
        // in a slot of 170, centred, it starts 35 in.
        const float mainOffset = pos + (slot - mainSize) * alignFrom[main];
        const float crossOffset =
            (cross == 0 ? padding.left : padding.top) + (avail[cross] - crossSize) * alignFrom[cross];
        // PlaceChild takes left before top and width before height, so a column swaps its main and
        // cross values.
        if (main == 0)
            PlaceChild(c, mainOffset, crossOffset, mainSize, crossSize, control[0], control[1]);
        else
            PlaceChild(c, crossOffset, mainOffset, crossSize, mainSize, control[0], control[1]);
        // Advances by the slot, not by the child's size, so the next child starts after any room
        // left beside this one.
        pos += slot + spacing;
    }
}

// --- Grid
// ---------------------------------------------------------------------------------------------------

void GridLayoutGroup::Deserialize(const nlohmann::json& fields) {
    LayoutGroup::Deserialize(fields);
    ReadField(fields, "cellSize", cellSize);
    if (auto it = fields.find("spacing"); it != fields.end()) {
        // A single number sets the gap on both axes.
        if (it->is_number())
            spacing = {it->get<float>(), it->get<float>()};
        else
            ReadField(fields, "spacing", spacing);
    }
    if (auto it = fields.find("startCorner"); it != fields.end() && it->is_string()) {
        const auto& c = it->get_ref<const std::string&>();
        startCorner = c == "upperRight"   ? Corner::UpperRight
                      : c == "lowerLeft"  ? Corner::LowerLeft
                      : c == "lowerRight" ? Corner::LowerRight
                                          : Corner::UpperLeft;
    }
    if (auto it = fields.find("startAxis"); it != fields.end() && it->is_string())
        startAxis = it->get<std::string>() == "vertical" ? Axis::Vertical : Axis::Horizontal;
    if (auto it = fields.find("constraint"); it != fields.end() && it->is_string()) {
        const auto& c = it->get_ref<const std::string&>();
        constraint = c == "fixedColumnCount" ? Constraint::FixedColumnCount
                     : c == "fixedRowCount"  ? Constraint::FixedRowCount
                                             : Constraint::Flexible;
    }
    ReadField(fields, "constraintCount", constraintCount);
}

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    // Keeps a zero or negative count from JSON from becoming a divisor below.
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Division rounded up: 7 children in 3 columns need 3 rows. At least one row remains with
        // no children, so an empty grid still asks for room for a cell.
        rows = std::max(1, (n + columns - 1) / columns);
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = std::max(1, (n + rows - 1) / rows);
        return;
    }
    const RectTransform* rt = self();
    const UiRect r = rt ? rt->rect() : UiRect{};
    if (startAxis == Axis::Horizontal) {
        const float width = r.width - padding.left - padding.right;
        // One spacing is added because the last column has none after it: width 320, cells of 100
        // and spacing 10 give 330 / 110 = 3. The small constant stops float rounding from dropping
        // a column that fits exactly.
        columns = std::max(1, int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        // Without this cap, unused columns would count in the width and throw off the alignment of
        // a short row.
        columns = std::min(columns, std::max(1, n));
        rows = std::max(1, (n + columns - 1) / columns);
    } else {
        const float height = r.height - padding.top - padding.bottom;
        rows = std::max(1, int(std::floor((height + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
        rows = std::min(rows, std::max(1, n));
        columns = std::max(1, (n + rows - 1) / rows);
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int n = int(LayoutChildren().size());
    int columns = 1, rows = 1;
    // In a flexible grid that fills horizontally, the row count follows from the current width, so
    // the width must be settled before the preferred height is asked for.
    GridShape(n, columns, rows);
    if (axis == 0)
        return padding.left + padding.right + float(columns) * cellSize.x + float(columns - 1) * spacing.x;
    return padding.top + padding.bottom + float(rows) * cellSize.y + float(rows - 1) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = self();
    if (!rt) return;
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const int n = int(children.size());
    int columns = 1, rows = 1;
    GridShape(n, columns, rows);
    const UiRect r = rt->rect();
    const float needW = float(columns) * cellSize.x + float(columns - 1) * spacing.x;
    const float needH = float(rows) * cellSize.y + float(rows - 1) * spacing.y;
    const Vec2 align = TextAnchorFraction(childAlignment);
    // The grid is aligned as one block; when it is larger than the room inside the padding, the
    // difference is negative and the overflow is split by the same fraction.
    const float x0 = padding.left + (r.width - padding.left - padding.right - needW) * align.x;
    const float y0 = padding.top + (r.height - padding.top - padding.bottom - needH) * (1 - align.y);
    for (int i = 0; i < n; ++i) {
        // Index 4 in a grid of 3 columns and 2 rows lands at column 1, row 1 when filling
        // horizontally, and at column 2, row 0 when filling vertically.
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Starting from the right or the bottom mirrors the index, so with 3 columns the first
        // child goes to column 2 and an incomplete row leaves its gap on the left.
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) col = columns - 1 - col;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) row = rows - 1 - row;
        // Every child is forced to the cell size, so preferred and flexible sizes have no effect
        // in a grid.
        PlaceChild(*children[size_t(i)], x0 + float(col) * (cellSize.x + spacing.x),
                   y0 + float(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y, true, true);
    }
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::HorizontalLayoutGroup, "HorizontalLayoutGroup")
ENG_REGISTER_COMPONENT_AS(eng::VerticalLayoutGroup, "VerticalLayoutGroup")
ENG_REGISTER_COMPONENT_AS(eng::GridLayoutGroup, "GridLayoutGroup")
