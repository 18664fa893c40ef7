// The payload of one send: the id it was made for and a value of that id's payload type (event_payloads.h).
// Senders build it through EventManager::Send<EventID::X>; receivers read it with EventArgs<EventID::X>. A
// payload that does not fit the read is a sender's fault, so it is logged at each read and the receiver skips
// the event instead of crashing.
#pragma once

#include <any>
#include <typeinfo>
#include <utility>

#include "framework/event_payloads.h"

class EventParams {
  public:
    // Carries nothing: the payload of every id whose type is NoPayload.
    EventParams() = default;

    template <EventID Id>
    static EventParams Of(EventPayload<Id> value) {
        EventParams p;
        p.id_ = int(Id);
        if constexpr (kEventHasPayload<Id>) p.value_ = std::move(value);
        return p;
    }

    // The id it was made for; -1 when it carries nothing.
    int id() const { return id_; }
    bool empty() const { return !value_.has_value(); }
    const std::type_info& type() const { return value_.type(); }

    // Exactly a T, or nullptr.
    template <class T>
    const T* As() const {
        return std::any_cast<T>(&value_);
    }

  private:
    int id_ = -1;
    std::any value_;
};

namespace event_detail {
void LogBadArgs(int wanted, const EventParams& params);
}  // namespace event_detail

// Id's payload in `params`, or nullptr (and a warning in the log) when params was made for another id.
template <EventID Id>
const EventPayload<Id>* EventArgs(const EventParams& params) {
    static_assert(kEventHasPayload<Id>, "this id carries no payload");
    if (params.id() == int(Id))
        if (const auto* value = params.As<EventPayload<Id>>()) return value;
    event_detail::LogBadArgs(int(Id), params);
    return nullptr;
}
