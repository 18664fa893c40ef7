// A scene object: name, activity, layer, tag, transform, children and components. The engine owns root
// objects; every object owns its children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {

class Engine;

class GameObject final : public Object {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under `parent` (nullptr: a root). With worldPositionStays the world pose is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    // Child by relative path "a/b/c", inactive objects included.
    GameObject* Find(std::string_view path) const;
    // First descendant (depth first, this object excluded) with that name, inactive objects included.
    GameObject* FindDeep(std::string_view name) const;
    // "Root/Child/This".
    std::string Path() const;

    // Transform. Setting a value a transform already holds changes nothing (billboards set theirs every
    // frame).
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        if (localPosition_ == p) return;
        localPosition_ = p;
        MarkTransformChanged();
    }
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        if (localRotation_ == q) return;
        localRotation_ = q;
        MarkTransformChanged();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        if (localScale_ == s) return;
        localScale_ = s;
        MarkTransformChanged();
    }
    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    void LookAt(const Vec3& worldTarget);
    // Changes whenever the world pose of this object may have changed (its own transform, an ancestor's, or
    // its parent), so caches of world-space data (collider shapes) know when to recompute.
    uint32_t transformVersion() const { return transformVersion_; }
    // A module that follows this object's world pose (the physics, for its colliders) watches it; while
    // watched, the first change after each engine's collection is reported (Engine::TakeTransformChanges).
    void AddTransformWatcher() { ++transformWatchers_; }
    void RemoveTransformWatcher() {
        if (transformWatchers_ > 0) --transformWatchers_;
    }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Panels, billboards and managers ask for the same types every frame: remember each answer (null
        // too) until the component list changes.
        const size_t slot = TypeSlot<T>();
        if (slot < kMissBits && (missing_[slot / 64] >> (slot % 64) & 1)) return nullptr;
        for (const Lookup& l : lookups_)
            if (l.slot == slot) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                found = t;
                break;
            }
        if (!found && slot < kMissBits)
            missing_[slot / 64] |= uint64_t(1) << (slot % 64);
        else
            lookups_.push_back({slot, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void ForgetLookups() const {
        lookups_.clear();
        missing_[0] = missing_[1] = 0;
    }
    bool IsRootInScene() const;
    // Recomputes activeInHierarchy for this subtree and runs the activation hooks that follow from it.
    void RefreshActivity();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        size_t slot;  // TypeSlot of the asked type
        void* found;  // the answer as that type's pointer
    };
    mutable std::vector<Lookup> lookups_;
    // Types known to be absent, one bit per type slot: a search of a whole subtree for a manager leaves a
    // miss on every object it passes, and these cost no allocation.
    static constexpr size_t kMissBits = 128;
    mutable uint64_t missing_[2] = {0, 0};
    // The world pose is cached and recomputed on demand. A clean object always has a clean parent, so
    // marking stops at the first object already dirty: its subtree is dirty too.
    void MarkTransformChanged();
    void RefreshWorld() const;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    struct World {
        Vec3 origin;
        Vec3 axis[3];  // the local unit axes, scaled and rotated into the world
        Quat rotation;
        Vec3 scale;
    };
    mutable World world_;
    mutable bool worldDirty_ = true;
    uint32_t transformVersion_ = 0;
    uint32_t transformWatchers_ = 0;
    bool transformReported_ = false;  // in the engine's list of changed transforms
};

}  // namespace eng
