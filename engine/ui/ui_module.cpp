/*
 * Runs the interface: scaling between screen pixels and canvas units, canvas bookkeeping, layout,
 * hit tests, the draw list and the routing of pointer and key events to widgets. Drawing and hit
 * testing share one path: Refresh lays the canvases out and fills cached rectangles,
 * SortedCanvases orders the canvases bottom to top, and Walk visits their graphics with the
 * inherited alpha, blocking and masks. Pointer events work on one PointerState per finger, in
 * which OnDown, OnMove and OnUp remember the pressed, hovered and dragged widgets between events.
 * Those widgets are held through handles, as callbacks may destroy them.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

UiModule& UiOf(const Component& component) {
    return component.engine().Module<UiModule>();
}

// The callbacks capture this, so the destructor has to take them out of Input again.
UiModule::UiModule(Engine& engine) : engine_(engine), screenModule_(&engine.Module<Screen>()) {
    Input& input = engine.Module<Input>();
    pointerListener_ = input.AddPointerListener([this](const PointerEvent& e) { HandlePointer(e); });
    textListener_ = input.AddTextListener([this](KeyCode key, std::string_view text) { OnKey(key, text); });
    input.SetOverUiTest([this](Vec2 p, int) { return IsPointOverUI(p); });
    screen_ = {0, 0};
    FollowScreen();
}

UiModule::~UiModule() {
    if (Input* input = engine_.FindModule<Input>()) {
        input->RemovePointerListener(pointerListener_);
        input->RemoveTextListener(textListener_);
        input->SetOverUiTest({});
    }
}

// --- screen
// -------------------------------------------------------------------------------------------------

void UiModule::SetScreenSize(float width, float height) {
    screenModule_->SetSize(int(std::lround(width)), int(std::lround(height)));
    FollowScreen();
}

// Pulled, not pushed: the getters and conversions call this first, so a resize of Screen takes
// effect at the next query. An unchanged size returns early and keeps scale_.
void UiModule::FollowScreen() const {
    const Vec2 now{float(screenModule_->width()), float(screenModule_->height())};
    if (now == screen_) return;
    screen_ = now;
    const float sx = screen_.x / kReferenceWidth, sy = screen_.y / kReferenceHeight;
    if (mode_ == ScaleMode::Expand)
        scale_ = std::min(sx, sy);
    else
        scale_ = std::exp2(Lerp(std::log2(sx), std::log2(sy), std::clamp(match_, 0.0f, 1.0f)));
}

void UiModule::SetScaleMode(ScaleMode mode, float match) {
    mode_ = mode;
    match_ = match;
    // Forgetting the size defeats FollowScreen's early return, so the new mode takes effect
    // without a resize.
    screen_ = {0, 0};
    FollowScreen();
}

Vec2 UiModule::screenSize() const {
    FollowScreen();
    return screen_;
}

float UiModule::scaleFactor() const {
    FollowScreen();
    return scale_;
}

Vec2 UiModule::canvasSize() const {
    FollowScreen();
    return screen_ / scale_;
}

// Screen y runs down from the top, canvas y up from the bottom. With height 1000 and scale 2, the
// screen point (100, 200) is (50, 400) on the canvas.
Vec2 UiModule::ScreenToCanvas(Vec2 s) const {
    FollowScreen();
    return {s.x / scale_, (screen_.y - s.y) / scale_};
}
Vec2 UiModule::CanvasToScreen(Vec2 c) const {
    FollowScreen();
    return {c.x * scale_, screen_.y - c.y * scale_};
}
UiRect UiModule::CanvasToScreen(const UiRect& r) const {
    FollowScreen();
    // The canvas rectangle's top edge becomes the screen rectangle's y: at height 1000 and scale
    // 2, y 100 with height 50 has yMax 150 and lands at 700, 100 pixels high.
    return {r.x * scale_, screen_.y - r.yMax() * scale_, r.width * scale_, r.height * scale_};
}

// --- canvases
// -----------------------------------------------------------------------------------------------

GameObject* UiModule::root() {
    if (GameObject* r = root_.Get(); r && !r->IsPendingDestroy()) return r;
    GameObject* r = engine_.Find("UIRoot", true);
    if (!r || r->parent()) r = engine_.CreateObject("UIRoot");
    if (!r->GetComponent<CanvasGroup>()) r->AddComponent<CanvasGroup>();
    root_ = r;
    return r;
}

CanvasGroup* UiModule::rootGroup() {
    return root()->GetComponent<CanvasGroup>();
}

Canvas* UiModule::CanvasFor(CanvasLevel level) {
    Handle<Canvas>& slot = levelCanvases_[int(level)];
    if (Canvas* c = slot.Get(); c && !c->gameObject()->IsPendingDestroy()) return c;
    GameObject* r = root();
    for (const auto& child : r->children())
        if (Canvas* c = child->GetComponent<Canvas>(); c && c->level == level && !child->IsPendingDestroy()) {
            slot = c;
            return c;
        }
    // Kept inactive until the transform and the level are in place, so activation finds a complete
    // canvas.
    GameObject* go = engine_.CreateInactiveObject(std::string("Canvas_") + CanvasLevelName(level), r);
    go->AddComponent<RectTransform>();
    Canvas* c = go->AddComponent<Canvas>();
    c->level = level;
    go->SetActive(true);
    slot = c;
    return c;
}

void UiModule::AddCanvas(Canvas* canvas) {
    // The last tie-break in SortedCanvases: of otherwise equal canvases, the one added later lies
    // on top.
    canvas->wakeOrder_ = nextWake_++;
    canvases_.emplace_back(canvas);
}

void UiModule::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.Get() == canvas; });
}

// Bottom canvas first. Nested canvases that sort on their own are in the list too; Walk leaves
// them out of the enclosing canvas.
std::vector<Canvas*> UiModule::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled() && c->isSortRoot()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // World-space canvases belong to the world picture: every screen canvas lies over them.
        const bool aWorld = a->renderMode == CanvasRenderMode::World,
                   bWorld = b->renderMode == CanvasRenderMode::World;
        if (aWorld != bWorld) return aWorld;
        if (a->level != b->level) return a->level < b->level;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->wakeOrder() < b->wakeOrder();
    });
    return out;
}

GameObject* UiModule::InstantiateTemplate(const Json& document, GameObject* parent, bool cloneName) {
    // The loader receives raw pointers, so the documents are kept alive here. Declared before the
    // loader, the list also outlives it.
    std::vector<std::shared_ptr<const Json>> held;
    AssetStore& assets = engine_.Module<Platform>().assets();
    SceneLoader loader(engine_, [&](const std::string& name) -> const Json* {
        // UI/ wins over Prefabs/ when both have the name; a file there that fails to load still
        // leaves the second folder to try.
        for (const char* folder : {"UI/", "Prefabs/"}) {
            const std::string path = folder + name + ".json";
            if (!assets.root().Exists(path)) continue;
            if (auto doc = assets.LoadJson(path)) {
                held.push_back(doc);
                return doc.get();
            }
        }
        return nullptr;
    });
    return loader.Instantiate(document, parent, cloneName);
}

GameObject* UiModule::InstantiatePanel(const std::string& className, CanvasLevel level) {
    AssetStore& assets = engine_.Module<Platform>().assets();
    const std::string path = "UI/" + className + ".json";
    std::shared_ptr<const Json> doc = assets.root().Exists(path) ? assets.LoadJson(path) : nullptr;
    if (!doc) {
        Log::Error("界面模板不存在:" + className);
        return nullptr;
    }
    // Fetched after the template is known to exist, so a wrong name creates no empty canvas.
    Canvas* canvas = CanvasFor(level);
    GameObject* panel = InstantiateTemplate(*doc, canvas->gameObject(), false);
    if (!panel) return nullptr;
    panel->SetName(className);
    if (!panel->GetComponent<RectTransform>()) panel->AddComponent<RectTransform>()->Stretch();
    return panel;
}

// --- layout
// -------------------------------------------------------------------------------------------------

void UiModule::LayoutTree(GameObject& object, const UiRect* parentRect) {
    // Sizes bottom-up (fitters read their children), then positions top-down.
    struct Fit {
        static void Run(GameObject& o) {
            if (!o.activeInHierarchy()) return;
            // Children first, so a nested fitter has set its size before the outer one measures.
            for (const auto& c : o.children()) Run(*c);
            if (auto* f = o.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
        }
    };
    Fit::Run(object);
    struct Place {
        static void Run(GameObject& o, const UiRect& parent) {
            if (!o.activeInHierarchy()) return;
            UiRect mine = parent;
            if (const auto* rt = o.GetComponent<RectTransform>()) {
                // Brings cachedRect_ up to date against the parent's rectangle; hit tests and the
                // draw list read it later. An object without a RectTransform hands its parent's
                // rectangle on.
                rt->SyncWith(parent);
                mine = rt->cachedRect_;
            }
            // Runs once this object's rectangle is known and before the children are synced, so
            // they pick up what the group sets.
            if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
            for (const auto& c : o.children()) Run(*c, mine);
        }
    };
    Place::Run(object, parentRect ? *parentRect : UiRect{});
}

void UiModule::Refresh() {
    Refresh(true);
}

void UiModule::Refresh(bool worldCanvases) {
    for (const auto& h : canvases_) {
        Canvas* c = h.Get();
        if (!c || (!worldCanvases && c->renderMode == CanvasRenderMode::World)) continue;
        // Canvases that are not roots are reached through the tree of the one above them.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        LayoutTree(*c->gameObject(), nullptr);
    }
}

// The map carries hundreds of world-space labels and tips; their layout only matters to what is drawn and
// hit, and drawing and hit tests lay everything out first, so the frame's own pass covers the overlay
// canvases.
void UiModule::FrameEnd() {
    Refresh(false);
}

// --- walking the canvases in draw order
// ---------------------------------------------------------------------

struct UiModule::WalkState {
    float alpha = 1;
    bool blocks = true;
    // Outermost first; a hit has to lie inside all of them.
    std::vector<const RectTransform*> masks;
};

// Visits the enabled graphics of one sort root in draw order: an object's own graphics, then its
// children in order, so children lie over their parent. The visitor gets the state by reference,
// valid for that one call.
template <class Visit>
void UiModule::Walk(Canvas& sortRoot, Visit&& visit) {
    WalkState state;
    GameObject* start = sortRoot.gameObject();
    // What the groups and masks above the sort root give it.
    if (GameObject* p = start->parent()) {
        const CanvasGroup::Effect e = CanvasGroup::Resolve(p);
        state.alpha = e.alpha;
        state.blocks = e.blocksRaycasts;
        // Climbing meets the inner masks first, so inserting at the front leaves the outermost
        // first.
        for (const GameObject* o = p; o; o = o->parent())
            if (const auto* m = o->GetComponent<RectMask2D>(); m && m->enabled())
                if (const auto* rt = o->GetComponent<RectTransform>())
                    state.masks.insert(state.masks.begin(), rt);
    }
    struct Rec {
        static void Run(GameObject& o, bool isStart, WalkState& s, Visit& v) {
            if (!o.activeInHierarchy() || o.IsPendingDestroy()) return;
            // SortedCanvases lists such a canvas by itself; going in here would visit its graphics
            // twice.
            if (!isStart)
                if (const auto* c = o.GetComponent<Canvas>(); c && c->enabled() && c->isSortRoot()) return;
            // The mask list is not copied: objects below only append to it, so cutting it back to
            // the old length restores it.
            const WalkState saved{s.alpha, s.blocks, {}};
            const size_t maskCount = s.masks.size();
            // Groups are applied before graphics are visited, so component order on the object
            // does not matter. With 0.5 from above and an own alpha of 0.8 the result is 0.4, or
            // 0.8 when ignoreParentGroups resets it first.
            for (const auto& comp : o.components()) {
                const auto* g = dynamic_cast<const CanvasGroup*>(comp.get());
                if (!g || !g->enabled()) continue;
                if (g->ignoreParentGroups) {
                    s.alpha = 1;
                    s.blocks = true;
                }
                s.alpha *= g->alpha;
                s.blocks = s.blocks && g->blocksRaycasts;
            }
            for (const auto& comp : o.components())
                if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled()) v(*g, s);
            // Added after the object's own graphics, so a mask clips its descendants and not
            // itself.
            if (const auto* m = o.GetComponent<RectMask2D>(); m && m->enabled())
                if (const auto* rt = o.GetComponent<RectTransform>()) s.masks.push_back(rt);
            for (size_t i = 0; i < o.children().size(); ++i) Run(*o.children()[i], false, s, v);
            s.masks.resize(maskCount);
            s.alpha = saved.alpha;
            s.blocks = saved.blocks;
        }
    };
    Rec::Run(*start, true, state, visit);
}

// --- hit tests
// ----------------------------------------------------------------------------------------------

std::vector<UiRaycastResult> UiModule::RaycastAll(Vec2 screenPoint) {
    // The tests below read cached rectangles, so layout has to come first, world canvases
    // included.
    Refresh();
    const Vec2 p = ScreenToCanvas(screenPoint);
    std::vector<UiRaycastResult> hits;
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->renderMode != CanvasRenderMode::Overlay) continue;
        Walk(*canvas, [&](Graphic& g, const WalkState& s) {
            if (!s.blocks || !g.raycastTarget) return;
            const RectTransform* rt = g.gameObject()->GetComponent<RectTransform>();
            Vec2 local;
            if (!rt || !rt->CanvasToLocalCached(p, local) || !rt->cachedRect_.Contains(local)) return;
            for (const RectTransform* m : s.masks)
                if (!m->CanvasToLocalCached(p, local) || !m->cachedRect_.Contains(local)) return;
            hits.push_back({&g, g.gameObject(), canvas, 0});
        });
    }
    // Walk delivers bottom to top, while the result is topmost first. World hits are appended
    // after the turn, so they come behind the overlay ones.
    std::reverse(hits.begin(), hits.end());
    RaycastWorld(screenPoint, hits);
    for (size_t i = 0; i < hits.size(); ++i) hits[i].depth = int(i);
    return hits;
}

namespace {

// Whether a screen point lies inside the (convex, either winding) quad of projected corners.
bool InsideQuad(const Vec3 (&q)[4], Vec2 p) {
    // The point is inside when it lies on the same side of the four edges. For the square (0,0),
    // (0,10), (10,10), (10,0), the point (5,5) gives -50 four times; (15,5) gives -150, -50, then
    // +50, and is out.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3& a = q[i];
        const Vec3& b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line takes no side, so the border counts as inside.
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

// The rectangle's corners on screen; false when any of them is behind the camera.
bool ProjectRect(const Camera& camera, const GameObject& object, const UiRect& r, Vec3 (&out)[4]) {
    const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
    for (int i = 0; i < 4; ++i) {
        out[i] = camera.WorldToScreenPoint(object.TransformPoint(local[i]));
        // One corner behind rules out the whole rectangle, as its projection no longer forms a
        // usable quad.
        if (out[i].z <= 0) return false;
    }
    return true;
}

}  // namespace

void UiModule::RaycastWorld(Vec2 screenPoint, std::vector<UiRaycastResult>& hits) {
    const Camera* camera = Camera::main(engine_);
    if (!camera) return;
    struct WorldHit {
        UiRaycastResult hit;
        float distance;
        size_t order;
    };
    std::vector<WorldHit> found;
    size_t order = 0;
    for (Canvas* canvas : SortedCanvases()) {
        if (canvas->renderMode != CanvasRenderMode::World) continue;
        Walk(*canvas, [&](Graphic& g, const WalkState& s) {
            // Counted before the filters, so it is the draw position across the world canvases.
            ++order;
            if (!s.blocks || !g.raycastTarget) return;
            const RectTransform* rt = g.gameObject()->GetComponent<RectTransform>();
            Vec3 corners[4];
            if (!rt || !ProjectRect(*camera, *rt->gameObject(), rt->cachedRect_, corners) ||
                !InsideQuad(corners, screenPoint))
                return;
            for (const RectTransform* m : s.masks) {
                Vec3 mask[4];
                if (!ProjectRect(*camera, *m->gameObject(), m->cachedRect_, mask) ||
                    !InsideQuad(mask, screenPoint))
                    return;
            }
            const float distance = (corners[0].z + corners[1].z + corners[2].z + corners[3].z) / 4;
            found.push_back({{&g, g.gameObject(), canvas, 0}, distance, order});
        });
    }
    // Nearest first; on one canvas plane the one drawn later is on top.
    std::stable_sort(found.begin(), found.end(), [](const WorldHit& a, const WorldHit& b) {
        if (std::fabs(a.distance - b.distance) > 1e-3f) return a.distance < b.distance;
        return a.order > b.order;
    });
    for (const WorldHit& w : found) hits.push_back(w.hit);
}

UiRaycastResult UiModule::Raycast(Vec2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? UiRaycastResult{} : hits.front();
}

bool UiModule::IsPointerOverUI(int fingerId) {
    Vec2 p;
    Input* input = engine_.FindModule<Input>();
    if (!input || !input->PointerPosition(fingerId, p)) return false;
    return IsPointOverUI(p);
}

// --- drawing
// ------------------------------------------------------------------------------------------------

UiDrawList UiModule::BuildDrawList() {
    Refresh();
    UiDrawList list;
    for (Canvas* canvas : SortedCanvases()) {
        Walk(*canvas, [&](Graphic& g, const WalkState& s) {
            const RectTransform* rt = g.gameObject()->GetComponent<RectTransform>();
            if (!rt) return;
            UiDrawItem item;
            item.graphic = &g;
            item.image = dynamic_cast<const Image*>(&g);
            item.text = dynamic_cast<const Text*>(&g);
            item.object = g.gameObject();
            item.renderMode = canvas->renderMode;
            item.level = canvas->level;
            item.alpha = s.alpha;
            item.color = {g.color.r * g.tint.r, g.color.g * g.tint.g, g.color.b * g.tint.b,
                          g.color.a * g.tint.a * s.alpha};
            item.material = g.material.c_str();
            const UiRect r = rt->cachedRect_;
            const GameObject* go = g.gameObject();
            const Vec3 local[4] = {
                {r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
            // Taken without sign, so a mirrored object keeps a positive pixelScale.
            const float objectScale = std::fabs(go->lossyScale().y);
            if (canvas->renderMode == CanvasRenderMode::World) {
                for (int i = 0; i < 4; ++i) item.worldCorners[i] = go->TransformPoint(local[i]);
                item.pixelScale = objectScale;
            } else {
                Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
                for (int i = 0; i < 4; ++i) {
                    const Vec3 w = go->TransformPoint(local[i]);
                    item.worldCorners[i] = w;
                    item.corners[i] = CanvasToScreen(Vec2{w.x, w.y});
                    lo = {std::min(lo.x, item.corners[i].x), std::min(lo.y, item.corners[i].y)};
                    hi = {std::max(hi.x, item.corners[i].x), std::max(hi.y, item.corners[i].y)};
                }
                item.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
                // From bottom left to bottom right. Screen y points down, so an edge of (0, 100)
                // gives 90 degrees, a clockwise quarter turn; an edge of no length has no angle
                // and gets 0.
                const Vec2 edge = item.corners[3] - item.corners[0];
                item.rotation = edge.Length() > 1e-6f ? std::atan2(edge.y, edge.x) * kRad2Deg : 0;
                item.pixelScale = scale_ * objectScale;
                if (!s.masks.empty()) {
                    item.clipped = true;
                    // The clip is what the masks have in common: spans of 0 to 100 and 50 to 200
                    // leave 50 to 100.
                    UiRect clip = CanvasToScreen(s.masks.front()->CanvasRect());
                    for (size_t i = 1; i < s.masks.size(); ++i)
                        clip = UiRect::Intersect(clip, CanvasToScreen(s.masks[i]->CanvasRect()));
                    item.clip = clip;
                }
            }
            list.push_back(item);
        });
    }
    return list;
}

// --- pointer routing
// ----------------------------------------------------------------------------------------

namespace {

// Climbs from the hit object to the nearest component that implements I, which is how a press on a
// button's label reaches the button. Disabled ones are skipped and the climb goes on; a null start
// gives null.
template <class I>
Component* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsPendingDestroy())
                return c.get();
    return nullptr;
}

// Asked anew before each callback, because an earlier callback may have destroyed the widget; the
// handle is then empty.
IPointerHandler* AsPointer(const Handle<Component>& h) {
    return h ? dynamic_cast<IPointerHandler*>(h.Get()) : nullptr;
}
IDragHandler* AsDrag(const Handle<Component>& h) {
    return h ? dynamic_cast<IDragHandler*>(h.Get()) : nullptr;
}

}  // namespace

bool UiModule::IsPointOverUI(Vec2 screenPoint) {
    for (const UiRaycastResult& hit : RaycastAll(screenPoint)) {
        // A hit on an overlay canvas counts even when nothing there handles it; on a world canvas
        // the hit must lead to a pointer handler, so plain labels in the scene do not count as UI.
        if (hit.canvas && hit.canvas->renderMode == CanvasRenderMode::World &&
            !FindHandler<IPointerHandler>(hit.object))
            continue;
        return true;
    }
    return false;
}

float UiModule::dragThreshold() const {
    const Input* input = engine_.FindModule<Input>();
    return input ? input->dragThreshold : 10.0f;
}

UiModule::PointerState& UiModule::State(int fingerId) {
    fingerId = fingerId < 0 ? 0 : fingerId;
    for (PointerState& s : pointers_)
        if (s.fingerId == fingerId) return s;
    pointers_.push_back({});
    pointers_.back().fingerId = fingerId;
    return pointers_.back();
}

GameObject* UiModule::pressedObject(int fingerId) const {
    fingerId = fingerId < 0 ? 0 : fingerId;
    for (const PointerState& s : pointers_)
        if (s.fingerId == fingerId && s.down) return s.pressed ? s.pressed->gameObject() : nullptr;
    return nullptr;
}

// Copies the state at the time of the call, so later changes to it do not reach an event already
// built.
PointerEventData UiModule::MakeEventData(const PointerState& s, Vec2 delta, GameObject* hit) const {
    PointerEventData d;
    d.fingerId = s.fingerId;
    d.position = s.position;
    d.pressPosition = s.pressPosition;
    d.delta = delta;
    d.canvasPosition = ScreenToCanvas(s.position);
    // ScreenToCanvas has just brought scale_ up to date. The y sign turns as well: at scale 2 a
    // screen move of (10, 20) is (5, -10).
    d.canvasDelta = {delta.x / scale_, -delta.y / scale_};
    d.pressedObject = s.pressed ? s.pressed->gameObject() : nullptr;
    d.hitObject = hit;
    d.eligibleForClick = s.eligibleForClick;
    d.dragging = s.dragging;
    return d;
}

void UiModule::HandlePointer(const PointerEvent& e) {
    PointerState& s = State(e.fingerId);
    switch (e.kind) {
        case PointerEventKind::Down:
            OnDown(s, e.position);
            break;
        case PointerEventKind::Move:
            OnMove(s, e.position);
            break;
        case PointerEventKind::Up:
            OnUp(s, e.position, false);
            break;
        case PointerEventKind::Cancel:
            OnUp(s, e.position, true);
            break;
    }
}

void UiModule::UpdateHover(PointerState& s, Component* handler, const PointerEventData& data) {
    // Moving between parts of one widget sends no exit and enter.
    if (s.hovered.Get() == handler) return;
    if (IPointerHandler* old = AsPointer(s.hovered)) {
        // Leaving the pressed widget cancels its click, even if the pointer comes back.
        if (s.hovered.Get() == s.pressed.Get()) s.eligibleForClick = false;
        old->OnPointerExit(data);
    }
    s.hovered = handler;
    if (IPointerHandler* now = AsPointer(s.hovered)) now->OnPointerEnter(data);
}

void UiModule::OnDown(PointerState& s, Vec2 p) {
    // A second press without a release cancels the first, so its widget still gets its
    // OnPointerUp.
    if (s.down) OnUp(s, s.position, true);
    s.down = true;
    s.position = s.pressPosition = p;
    s.dragging = false;
    const UiRaycastResult hit = Raycast(p);
    Component* handler = FindHandler<IPointerHandler>(hit.object);
    // Done before OnPointerDown, so a focus taken there is not undone by leaving the old field.
    if (InputField* field = focused_.Get(); field && field != handler) field->DeactivateInputField();
    s.pressed = handler;
    s.eligibleForClick = handler != nullptr;
    // May differ from the pressed widget; OnMove settles who keeps the pointer once the threshold
    // is passed.
    s.dragTarget = FindHandler<IDragHandler>(hit.object);
    const PointerEventData data = MakeEventData(s, {}, hit.object);
    UpdateHover(s, handler, data);
    if (IPointerHandler* h = AsPointer(s.pressed)) h->OnPointerDown(MakeEventData(s, {}, hit.object));
}

void UiModule::OnMove(PointerState& s, Vec2 p) {
    // Without a press just the position is tracked, so a pointer that is merely moving enters no
    // widget.
    if (!s.down) {
        s.position = p;
        return;
    }
    const Vec2 delta = p - s.position;
    s.position = p;
    const UiRaycastResult hit = Raycast(p);
    UpdateHover(s, FindHandler<IPointerHandler>(hit.object), MakeEventData(s, delta, hit.object));

    // Measured from the press, not from the last move, so many small moves add up. The move that
    // starts the drag also delivers the first OnDrag below.
    if (!s.dragging && s.dragTarget && (p - s.pressPosition).Length() >= dragThreshold()) {
        s.dragging = true;
        if (IDragHandler* d = AsDrag(s.dragTarget)) d->OnBeginDrag(MakeEventData(s, delta, hit.object));
        // A drag taken by another widget (the scroll view under a button) ends the press.
        if (s.pressed && s.pressed.Get() != s.dragTarget.Get()) {
            const PointerEventData data = MakeEventData(s, delta, hit.object);
            s.eligibleForClick = false;
            if (IPointerHandler* h = AsPointer(s.pressed)) h->OnPointerUp(data);
            if (s.hovered.Get() == s.pressed.Get()) {
                if (IPointerHandler* h = AsPointer(s.hovered)) h->OnPointerExit(data);
                // Cleared along with pressed, so OnUp sends the widget no second exit or release.
                s.hovered = nullptr;
            }
            s.pressed = nullptr;
        }
    }
    if (s.dragging)
        if (IDragHandler* d = AsDrag(s.dragTarget)) d->OnDrag(MakeEventData(s, delta, hit.object));
}

void UiModule::OnUp(PointerState& s, Vec2 p, bool cancel) {
    if (!s.down) return;
    // The last stretch is handled as a move first, so lifting outside the widget loses the click
    // and a drag sees its final position.
    if (p.x != s.position.x || p.y != s.position.y) OnMove(s, p);
    const UiRaycastResult hit = cancel ? UiRaycastResult{} : Raycast(p);
    // Built before the fields are cleared, so the handlers still see the pressed object and
    // whether a drag was on.
    const PointerEventData data = MakeEventData(s, {}, hit.object);
    const Handle<Component> pressed = s.pressed;
    // Decided before OnPointerUp runs. A drag by the pressed widget itself does not rule out a
    // click, as OnMove ends a press just for another drag target.
    const bool click = !cancel && s.eligibleForClick && pressed && s.hovered.Get() == pressed.Get();
    // Reset before the callbacks, in which pressedObject() therefore answers null for this finger.
    s.down = false;
    s.pressed = nullptr;
    s.eligibleForClick = false;
    if (IPointerHandler* h = AsPointer(pressed)) h->OnPointerUp(data);
    if (click)
        if (IPointerHandler* h = AsPointer(pressed)) h->OnPointerClick(data);
    if (s.dragging)
        if (IDragHandler* d = AsDrag(s.dragTarget)) d->OnEndDrag(data);
    s.dragging = false;
    s.dragTarget = nullptr;
    // A finger that lifts is no longer over anything.
    if (IPointerHandler* h = AsPointer(s.hovered)) h->OnPointerExit(data);
    s.hovered = nullptr;
}

// --- typing
// -------------------------------------------------------------------------------------------------

void UiModule::SetFocusedInputField(InputField* field) {
    focused_ = field;
}
InputField* UiModule::focusedInputField() const {
    return focused_.Get();
}

void UiModule::OnKey(KeyCode key, std::string_view text) {
    InputField* field = focused_.Get();
    // An inactive field keeps the focus but receives nothing.
    if (!field || !field->isActiveAndEnabled()) return;
    if (!text.empty())
        field->Type(text);
    else
        field->PressKey(key);
}

}  // namespace eng
