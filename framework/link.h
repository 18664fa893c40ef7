// A call that a lower layer makes into a higher one, which the lower one cannot include: the higher side's
// function is given to the link at composition (app/composition_root.cpp) and the lower side calls the link.
// A required link left empty stops the start-up with its name (GameEntry checks MissingRequired); calling an
// empty link logs a warning naming it and answers the default value, so nothing silently does nothing.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class LinkBase {
  public:
    enum class Need { Required, Optional };

    LinkBase(const char* name, Need need);
    LinkBase(const LinkBase&) = delete;
    LinkBase& operator=(const LinkBase&) = delete;

    const char* name() const { return name_; }
    Need need() const { return need_; }
    virtual bool Provided() const = 0;

    // The names of the required links nobody provided, in declaration order.
    static std::vector<std::string> MissingRequired();

  protected:
    ~LinkBase() = default;
    void WarnEmpty() const;

  private:
    const char* name_;
    Need need_;
};

template <class Signature>
class Link;

template <class R, class... Args>
class Link<R(Args...)> final : public LinkBase {
  public:
    using LinkBase::LinkBase;

    void Provide(std::function<R(Args...)> fn) { fn_ = std::move(fn); }
    bool Provided() const override { return bool(fn_); }

    R operator()(Args... args) const {
        if (!fn_) {
            WarnEmpty();
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return fn_(std::forward<Args>(args)...);
    }

  private:
    std::function<R(Args...)> fn_;
};
