/*
 * Scrolls by changing the content's anchored position, whether from drags, the glide after release
 * or a normalised position set by code. Bounds measures content and viewport in the viewport's
 * local space, and both clamping and normalised positions are worked out from that. Corrections
 * are then converted to the units of the content's parent before they are applied. Drag events
 * collect movement during a frame, and LateUpdate turns it into a velocity that carries the
 * content on once the drag ends.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_find.h"

namespace eng {

void ScrollRect::Deserialize(const nlohmann::json& fields) {
    Component::Deserialize(fields);
    ReadField(fields, "content", contentName_);
    ReadField(fields, "viewport", viewportName_);
    ReadField(fields, "horizontal", horizontal);
    ReadField(fields, "vertical", vertical);
    if (auto it = fields.find("movementType"); it != fields.end() && it->is_string()) {
        const auto& m = it->get_ref<const std::string&>();
        // Any other string falls back to clamped.
        movementType = m == "unrestricted" ? MovementType::Unrestricted
                       : m == "elastic"    ? MovementType::Elastic
                                           : MovementType::Clamped;
    }
    ReadField(fields, "inertia", inertia);
    ReadField(fields, "decelerationRate", decelerationRate);
    ReadField(fields, "scrollSensitivity", scrollSensitivity);
    // Makes the next access look up the children again under the names just read.
    resolved_ = false;
}

RectTransform* ScrollRect::content() const {
    if (!resolved_) {
        // Set before the lookups, so names that are not found are not searched for again on each
        // call. Both handles are filled together, which is why viewport() calls content() first.
        resolved_ = true;
        content_ = FindNamedBelow<RectTransform>(*gameObject(), contentName_);
        viewport_ = FindNamedBelow<RectTransform>(*gameObject(), viewportName_);
    }
    return content_.Get();
}

void ScrollRect::SetContent(RectTransform* c) {
    // Forces the lookup by name to happen now; otherwise a later first access would overwrite the
    // content given here.
    content();
    content_ = c;
}

RectTransform* ScrollRect::viewport() const {
    content();
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(UiRect& contentBounds, UiRect& view) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    view = v->rect();
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Starts inverted so that the first corner sets both ends. All four corners are needed because
    // the content may be rotated or scaled relative to the viewport.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& w : corners) {
        Vec2 l;
        if (!v->CanvasToLocal({w.x, w.y}, l)) return false;
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    contentBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    UiRect c, v;
    if (!Bounds(c, v)) return {};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        const float range = cSize - vSize;
        // With nothing to scroll there is no range to divide by, so the result is 1 if the content
        // starts before the view and 0 otherwise.
        if (range <= 0.001f) return vMin > cMin ? 1.0f : 0.0f;
        // For a view from -100, 200 wide, and content from -250, 500 wide, the range is 300 and
        // the result is 150 / 300 = 0.5.
        return (vMin - cMin) / range;
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    UiRect c, v;
    RectTransform* vp = viewport();
    if (!Bounds(c, v) || !vp) return;
    Vec2 delta;  // in viewport space
    // Solves the formula of normalizedPosition for the content's start: p = 0.5 with a range of
    // 300 and a view from -100 gives -250. An axis where the content fits is left alone.
    if (c.width > v.width) delta.x = (v.x - p.x * (c.width - v.width)) - c.x;
    if (c.height > v.height) delta.y = (v.y - p.y * (c.height - v.height)) - c.y;
    const Vec3 s = vp->gameObject()->lossyScale();
    RectTransform* ct = content();
    const Vec3 ps = ct->gameObject()->parent() ? ct->gameObject()->parent()->lossyScale() : Vec3::One();
    if (ps.x == 0 || ps.y == 0) return;
    // The viewport's scale takes the offset to canvas units, and dividing by the scale of the
    // content's parent gives anchored position units. If the content sits directly under the
    // viewport the two cancel out.
    ct->SetAnchoredPosition(ct->anchoredPosition + Vec2{delta.x * s.x / ps.x, delta.y * s.y / ps.y});
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::MoveContent(Vec2 canvasDelta) {
    RectTransform* ct = content();
    if (!ct) return;
    if (!horizontal) canvasDelta.x = 0;
    if (!vertical) canvasDelta.y = 0;
    if (canvasDelta.x == 0 && canvasDelta.y == 0) return;
    const Vec3 ps = ct->gameObject()->parent() ? ct->gameObject()->parent()->lossyScale() : Vec3::One();
    if (ps.x == 0 || ps.y == 0) return;
    ct->SetAnchoredPosition(ct->anchoredPosition + Vec2{canvasDelta.x / ps.x, canvasDelta.y / ps.y});
    // Clamps before the event, so listeners get the position the content really ends up at.
    if (movementType != MovementType::Unrestricted) Clamp();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Clamp() {
    UiRect c, v;
    RectTransform* vp = viewport();
    RectTransform* ct = content();
    if (!Bounds(c, v) || !vp || !ct) return;
    // Content larger than the view must cover it; smaller content must stay inside it.
    auto fix = [](float cMin, float cSize, float vMin, float vSize) {
        // Gives the allowed range for the content's start. With a view from -100 to 100, content
        // 500 wide may start from -400 to -100, and content 100 wide from -100 to 0. Picking the
        // formulas by size keeps lo at or below hi, as std::clamp requires.
        const float lo = cSize > vSize ? vMin + vSize - cSize : vMin;
        const float hi = cSize > vSize ? vMin : vMin + vSize - cSize;
        return std::clamp(cMin, lo, hi) - cMin;
    };
    const Vec2 d{fix(c.x, c.width, v.x, v.width), fix(c.y, c.height, v.y, v.height)};
    if (d.x == 0 && d.y == 0) return;
    // Ends the glide on the axis that hit its limit while the other keeps going.
    if (d.x != 0) velocity_.x = 0;
    if (d.y != 0) velocity_.y = 0;
    const Vec3 s = vp->gameObject()->lossyScale();
    const Vec3 ps = ct->gameObject()->parent() ? ct->gameObject()->parent()->lossyScale() : Vec3::One();
    if (ps.x == 0 || ps.y == 0) return;
    ct->SetAnchoredPosition(ct->anchoredPosition + Vec2{d.x * s.x / ps.x, d.y * s.y / ps.y});
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
    dragThisFrame_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    const Vec2 d = event.canvasDelta * scrollSensitivity;
    MoveContent(d);
    // Adds up, since more than one drag event may arrive before LateUpdate.
    dragThisFrame_ += d;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    const float dt = engine().time().unscaledDeltaTime();
    // Also protects the division by dt below.
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed, so that the glide after release follows the last few frames of the drag.
        const Vec2 v = dragThisFrame_ / dt;
        // Holding still halves the velocity each frame, 800 to 400 to 200, so a pause before
        // release leaves little or no glide.
        velocity_ = velocity_ * 0.5f + v * 0.5f;
        dragThisFrame_ = {};
        return;
    }
    if (!inertia || (velocity_.x == 0 && velocity_.y == 0)) return;
    MoveContent(velocity_ * dt);
    // The power of dt makes the decay independent of frame rate: at a rate of 0.135, a velocity of
    // 1000 drops to 135 after one second however many frames that takes. The cut-off below 1 ends
    // a tail that would otherwise never reach zero.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    if (velocity_.Length() < 1) velocity_ = {};
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::ScrollRect, "ScrollRect")
