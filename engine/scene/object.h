// Base of everything the scene owns, and the weak handle that reads empty once its object is gone.
#pragma once

#include <memory>
#include <type_traits>

namespace eng {

class Object;

// Shared between an object and the handles to it; the object clears it when it dies.
struct ObjectToken {
    Object* ptr = nullptr;
};

class Object {
  public:
    Object() : token_(std::make_shared<ObjectToken>(ObjectToken{this})) {}
    virtual ~Object() { token_->ptr = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectToken>& Token() const { return token_; }
    // True between Destroy() and the end of the frame, when the object is actually freed.
    bool IsPendingDestroy() const { return pendingDestroy_; }

  protected:
    bool pendingDestroy_ = false;

  private:
    std::shared_ptr<ObjectToken> token_;
};

// A weak reference to a scene object or component. Never dangles: Get() answers nullptr once the target is
// freed.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) {
        if (target) token_ = static_cast<const Object*>(target)->Token();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return token_ && token_->ptr ? static_cast<T*>(token_->ptr) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { token_.reset(); }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    std::shared_ptr<ObjectToken> token_;
};

}  // namespace eng
