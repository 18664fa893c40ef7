// The key a tween is filed under, so "kill every tween of this object" works and a tween whose object is gone
// dies quietly. A key is a scene object or component (alive while it is), or a plain address that never dies.
#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace eng {

class TweenTarget {
  public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const Object* object) {
        if (object) token_ = object->Token();
    }
    // A handle that already reads empty makes a key that is dead from the start.
    template <class T>
    TweenTarget(const Handle<T>& handle) : TweenTarget(static_cast<const Object*>(handle.Get())) {
        if (!handle) dead_ = true;
    }
    // Any other address as a key (a plain struct, a manager); such a key never dies.
    static TweenTarget Key(const void* address) {
        TweenTarget t;
        t.address_ = address;
        return t;
    }

    bool HasKey() const { return token_ || address_ || dead_; }
    bool Alive() const { return token_ ? token_->ptr != nullptr : !dead_; }
    // Identity for comparisons; the token outlives its object, so a new object at the same address is another
    // key.
    const void* id() const { return token_ ? static_cast<const void*>(token_.get()) : address_; }
    bool operator==(const TweenTarget& other) const {
        return HasKey() && other.HasKey() && id() == other.id();
    }

  private:
    std::shared_ptr<ObjectToken> token_;
    const void* address_ = nullptr;
    bool dead_ = false;
};

}  // namespace eng
