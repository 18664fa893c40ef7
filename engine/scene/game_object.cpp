/*
 * Implements the object tree with its two inherited states, activity and world pose. Activity is
 * pushed down at once by RefreshActivity, which runs component hooks on the way. The pose is lazy:
 * setters change local values and mark the subtree dirty, and a world-space read recomputes it
 * through the parents. World setters convert into the parent's space and then use the local
 * setters. Reparenting touches both states, so SetParent ends by refreshing them.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Takes this object off the engine's list of changed transforms, which would otherwise keep a
    // dangling entry.
    if (transformReported_) engine_->ForgetTransformChange(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivity();
}

void GameObject::RefreshActivity() {
    const bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : IsRootInScene());
    // Descendants depend on this flag and their own activeSelf_, so an unchanged result means the
    // subtree below needs no visit.
    if (now == activeInHierarchy_) return;
    // Written before the hooks run, so they see the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = now;
    if (now) {
        // Components may add components or children from Awake; walk by index so they are seen too.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            engine_->Activate(*c);
            if (!activeInHierarchy_) return;  // a hook deactivated us again
        }
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity();
    } else {
        for (size_t i = 0; i < components_.size(); ++i) engine_->Deactivate(*components_[i]);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity();
    }
}

bool GameObject::IsRootInScene() const {
    for (const auto& r : engine_->roots_)
        if (r.get() == this) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // An earlier GetComponent may have remembered a miss for this type, which would hide the new
    // component.
    ForgetLookups();
    if (activeInHierarchy_) engine_->Activate(*raw);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Moving an object below itself or its own descendant would make a cycle, so such calls are
    // ignored.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before unlinking, because the world pose is computed through the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        engine_->DetachRoot(this, self);
    }
    if (!self) return;  // not in the scene: nothing owns it, refuse rather than leak
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        engine_->roots_.push_back(std::move(self));

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Local scale is the per-axis ratio: world scale 6 under a parent scale of 2 gives 3. A
        // zero parent scale gives 0 instead of dividing.
        const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    // The setters skip equal values, so without this call a move that leaves the local values
    // alone would keep the old cached pose.
    MarkTransformChanged();  // the chain the world pose is computed from is a different one now
    RefreshActivity();
}

size_t GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    const size_t from = GetSiblingIndex();
    if (from >= list.size()) return;
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    // The index means the position after removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D. An index of SIZE_MAX was clamped to 3 and appends.
    list.erase(list.begin() + long(from));
    list.insert(list.begin() + long(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    // The walk starts at the object itself, so an object counts as its own child.
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first sibling that matches is taken without backtracking: "a/b" fails if the first
        // "a" has no "b", even if a second "a" has one. An empty path returns this object.
        for (const auto& c : at->children_)
            if (c->name_ == part && !c->pendingDestroy_) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name && !c->pendingDestroy_) return c.get();
        if (GameObject* hit = c->FindDeep(name)) return hit;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::MarkTransformChanged() {
    if (worldDirty_) return;
    worldDirty_ = true;
    // Counts changes from clean to dirty, not setter calls: from version 4, two moves with no
    // world read between them give 5, and a move after a read gives 6.
    ++transformVersion_;
    if (transformWatchers_ > 0 && !transformReported_) engine_->ReportTransformChange(*this);
    for (const auto& c : children_) c->MarkTransformChanged();
}

void GameObject::RefreshWorld() const {
    if (!worldDirty_) return;
    World& w = world_;
    const Vec3 local[3] = {localRotation_ * Vec3{localScale_.x, 0, 0},
                           localRotation_ * Vec3{0, localScale_.y, 0},
                           localRotation_ * Vec3{0, 0, localScale_.z}};
    if (parent_) {
        // Climbs until it meets a clean ancestor. With an unrotated parent at (10,0,0) and scale
        // 2, a local position of (3,0,0) gives the origin (16,0,0).
        parent_->RefreshWorld();
        const World& p = parent_->world_;
        auto linear = [&p](const Vec3& v) { return p.axis[0] * v.x + p.axis[1] * v.y + p.axis[2] * v.z; };
        w.origin = p.origin + linear(localPosition_);
        for (int i = 0; i < 3; ++i) w.axis[i] = linear(local[i]);
        w.rotation = p.rotation * localRotation_;
        w.scale = eng::Scale(p.scale, localScale_);
    } else {
        w.origin = localPosition_;
        for (int i = 0; i < 3; ++i) w.axis[i] = local[i];
        w.rotation = localRotation_;
        w.scale = localScale_;
    }
    worldDirty_ = false;
}

Vec3 GameObject::position() const {
    RefreshWorld();
    return world_.origin;
}

void GameObject::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat GameObject::rotation() const {
    RefreshWorld();
    return world_.rotation;
}

void GameObject::SetRotation(const Quat& world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vec3 GameObject::lossyScale() const {
    RefreshWorld();
    return world_.scale;
}

Vec3 GameObject::TransformPoint(const Vec3& local) const {
    RefreshWorld();
    return world_.origin + world_.axis[0] * local.x + world_.axis[1] * local.y + world_.axis[2] * local.z;
}

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
    // Invert the cached world axes; only a flattened chain (a zero scale somewhere) takes the long way,
    // where a flattened axis reads 0.
    RefreshWorld();
    const Vec3 *a = world_.axis, c12 = Cross(a[1], a[2]), c20 = Cross(a[2], a[0]), c01 = Cross(a[0], a[1]);
    // The determinant of the matrix whose columns are the axes; the cross products divided by it
    // form the inverse. For an unrotated scale of 2 it is 8 and c12 is (4,0,0), so an offset of
    // (6,0,0) gives x = 24 / 8 = 3. A uniform scale below about 1e-4 also falls under the limit.
    const float det = Dot(a[0], c12);
    if (std::fabs(det) > 1e-12f) {
        const Vec3 d = world - world_.origin;
        return Vec3{Dot(d, c12), Dot(d, c20), Dot(d, c01)} / det;
    }
    // Undoes one level at a time: the parents first, then this object's translation, rotation and
    // scale.
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 r = localRotation_.Inverse() * (inParent - localPosition_);
    return {localScale_.x != 0 ? r.x / localScale_.x : 0, localScale_.y != 0 ? r.y / localScale_.y : 0,
            localScale_.z != 0 ? r.z / localScale_.z : 0};
}

void GameObject::LookAt(const Vec3& worldTarget) {
    const Vec3 d = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (Length(d) > 1e-6f) SetRotation(Quat::LookRotation(d));
}

}  // namespace eng
