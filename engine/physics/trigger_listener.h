// Implemented by components that want trigger contacts. A component derives from both Component and this:
//   class Trap : public eng::Component, public eng::TriggerListener { void OnTriggerEnter(eng::Collider&) ...
//   };
// A contact is delivered to the enabled listeners on the collider's own object; when that object has none,
// to those of its nearest ancestor that has some (a child trigger volume reports to the body it belongs to).
#pragma once

namespace eng {

class Collider;

class TriggerListener {
  public:
    virtual ~TriggerListener() = default;
    // `other` is the collider on the other side of the contact; its tag is other.tag().
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace eng
