/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle around the object's
 * pivot and a local position for the object. Queries and setters go through Sync, which walks the
 * chain of parent rectangles top-down and lets SyncWith place each one inside the rectangle cached
 * for the one above. The cached rectangle and the last written position are mutable, so const
 * queries can refresh them. Corner, bounds and hit queries then use the object's transform, which
 * is only right after that sync.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_module.h"

namespace eng {

void RectTransform::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    ReadField(fields, "anchorMin", anchorMin);
    ReadField(fields, "anchorMax", anchorMax);
    ReadField(fields, "pivot", pivot);
    ReadField(fields, "anchoredPosition", anchoredPosition);
    ReadField(fields, "sizeDelta", sizeDelta);
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // The first Sync folds any outside move into the old anchored position, which the assignment
    // then replaces. Without it the second Sync would add that move on top of p. The other setters
    // bracket their changes for the same reason: a pending move is measured against the position
    // written under the old values.
    Sync();
    anchoredPosition = p;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    Sync();
    sizeDelta = s;
    Sync();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin = min;
    anchorMax = max;
    Sync();
}

void RectTransform::Stretch() {
    Sync();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {};
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const UiRect parent = ParentRect();
    // Inverts the size formula in SyncWith. With a parent 200 wide, anchors 0.25 to 0.75 and a
    // wanted size of 150, the anchors span 100, so sizeDelta.x becomes 50. Any axis other than 0
    // means height.
    if (axis == 0)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    Sync();
}

// Looks at the direct parent only: a plain object in between ends the chain of rectangles.
RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::isCanvasRoot() const {
    // An overlay canvas nested under another rectangle is laid out by its anchors like any other
    // child.
    if (parentRect()) return false;
    const Canvas* c = gameObject()->GetComponent<Canvas>();
    return c && c->renderMode == CanvasRenderMode::Overlay;
}

UiRect RectTransform::ParentRect() const {
    const RectTransform* p = parentRect();
    return p ? p->rect() : UiRect{};
}

void RectTransform::SyncWith(const UiRect& parent) const {
    auto* self = const_cast<RectTransform*>(this);
    GameObject* go = gameObject();
    const Vec3 local = go->localPosition();
    if (isCanvasRoot()) {
        // A screen canvas covers the whole (scaled) canvas; its parent is the untransformed interface root.
        const Vec2 size = UiOf(*this).canvasSize();
        cachedRect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        written_ = {size.x * pivot.x, size.y * pivot.y};
    } else {
        // Someone else moved the object since we last placed it: keep that move.
        if (synced_ && (local.x != written_.x || local.y != written_.y))
            self->anchoredPosition += Vec2{local.x - written_.x, local.y - written_.y};
        // The parent rectangle is relative to the parent's pivot, so these anchor points are
        // already in the parent's local space. For a parent {-100, -50, 200, 100} with anchors 0
        // to 1 and sizeDelta.x of -20, the anchors run from -100 to 100 and w is 180.
        const Vec2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
        const Vec2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
        const float w = aMax.x - aMin.x + sizeDelta.x;
        const float h = aMax.y - aMin.y + sizeDelta.y;
        cachedRect_ = {-pivot.x * w, -pivot.y * h, w, h};
        written_ = Vec2{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y} +
                   anchoredPosition;
    }
    // Until this is set, the position the object already had is ignored and the anchors decide.
    // Afterwards written_ must match what is stored in the object, or the next sync would take the
    // difference for an outside move. Depth is passed through unchanged.
    synced_ = true;
    go->SetLocalPosition({written_.x, written_.y, local.z});
}

void RectTransform::Sync() const {
    // Top-down along the chain of interface parents, so each sees its parent's current rectangle.
    const RectTransform* chain[64];
    int n = 0;
    for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
    // The topmost rectangle, unless it is a canvas root, gets an empty parent: its anchors all
    // fall on the origin and its size is just sizeDelta.
    UiRect parent{};
    for (int i = n - 1; i >= 0; --i) {
        chain[i]->SyncWith(parent);
        parent = chain[i]->cachedRect_;
    }
}

Vec2 RectTransform::CurrentSize() const {
    if (isCanvasRoot()) return rect().size();
    const RectTransform* p = parentRect();
    // Only the parent's size is taken from the cache; the object's own anchors and size delta are
    // read as they are now, even if not synced yet.
    const UiRect parent = p ? (p->synced_ ? p->cachedRect_ : p->rect()) : UiRect{};
    return {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

UiRect RectTransform::rect() const {
    Sync();
    return cachedRect_;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const UiRect r = rect();
    const GameObject* go = gameObject();
    out[0] = go->TransformPoint({r.x, r.y, 0});
    out[1] = go->TransformPoint({r.x, r.yMax(), 0});
    out[2] = go->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = go->TransformPoint({r.xMax(), r.y, 0});
}

UiRect RectTransform::CanvasRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    // Rotation or negative scale can put any corner at an extreme, so all four are compared. A 100
    // by 100 square turned by 45 degrees gives bounds about 141 wide.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

UiRect RectTransform::ScreenRect() const {
    return UiOf(*this).CanvasToScreen(CanvasRect());
}

bool RectTransform::CanvasToLocalCached(Vec2 canvasPoint, Vec2& local) const {
    const GameObject* go = gameObject();
    const Vec3 s = go->lossyScale();
    // A flattened axis has no inverse. The output is left untouched in that case, so callers must
    // check the result.
    if (s.x == 0 || s.y == 0) return false;
    const Vec3 l = go->InverseTransformPoint({canvasPoint.x, canvasPoint.y, go->position().z});
    local = {l.x, l.y};
    return true;
}

bool RectTransform::CanvasToLocal(Vec2 canvasPoint, Vec2& local) const {
    Sync();
    return CanvasToLocalCached(canvasPoint, local);
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    Vec2 local;
    // The conversion has to come first, since it also syncs cachedRect_. Testing in local space is
    // what makes rotated rectangles hit correctly.
    return CanvasToLocal(canvasPoint, local) && cachedRect_.Contains(local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    return ContainsCanvasPoint(UiOf(*this).ScreenToCanvas(screenPoint));
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* top = nullptr;
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) top = c;
    return top;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::RectTransform, "RectTransform")
