// The event bus. Send<EventID::X>(payload) takes exactly X's payload type (event_payloads.h), checked when it
// compiles; ids known only at run time go through SendById, which checks the payload when it runs. Send calls
// every handler registered for the id, in registration order, before it returns. The set of handlers of one
// send is fixed when it starts: handlers added or removed by a handler take effect from the next send (a
// handler removed mid-send still gets this one). Sends nest: a handler may send, and that inner send is
// delivered completely first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/event_id.h"
#include "framework/event_params.h"
#include "framework/singleton.h"

// A handler with an identity: two handlers are equal when they have the same owner and the same key (for
// member functions: the same object and the same operation), so UnRegister finds the one that was registered.
class EventHandler {
  public:
    using Fn = std::function<void(int eventID, const EventParams& param)>;

    EventHandler() = default;
    EventHandler(const void* owner, uintptr_t key, Fn fn) : owner_(owner), key_(key), fn_(std::move(fn)) {}
    // With a life token: once *life is false the handler counts as unregistered everywhere at once (a
    // component going away retires all its handlers in one step instead of searching every id's list).
    EventHandler(const void* owner, uintptr_t key, Fn fn, std::shared_ptr<const bool> life)
        : owner_(owner), key_(key), fn_(std::move(fn)), life_(std::move(life)) {}

    template <class C>
    static EventHandler Member(C* object, void (C::*method)(int, const EventParams&)) {
        return EventHandler(object, MethodKey(method),
                            [object, method](int id, const EventParams& p) { (object->*method)(id, p); });
    }

    bool operator==(const EventHandler& o) const { return owner_ == o.owner_ && key_ == o.key_; }
    void operator()(int id, const EventParams& p) const {
        if (fn_) fn_(id, p);
    }
    const void* owner() const { return owner_; }
    bool retired() const { return life_ && !*life_; }

  private:
    template <class M>
    static uintptr_t MethodKey(M method) {
        // Fold the member pointer's bytes: equal operations give equal keys.
        unsigned char bytes[sizeof(M)];
        __builtin_memcpy(bytes, &method, sizeof(M));
        uintptr_t h = 1469598103934665603ull;
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
        return h;
    }
    const void* owner_ = nullptr;
    uintptr_t key_ = 0;
    Fn fn_;
    std::shared_ptr<const bool> life_;
};

class EventManager : public Singleton<EventManager> {
  public:
    // An id that carries nothing.
    template <EventID Id>
    requires(!kEventHasPayload<Id>) void Send() { Deliver(int(Id), EventParams()); }
    template <EventID Id>
    requires kEventHasPayload<Id>
    void Send(EventPayload<Id> payload) { Deliver(int(Id), EventParams::Of<Id>(std::move(payload))); }
    // An id known only at run time: param must have been made for that id (or be empty for an id that carries
    // nothing); a mismatch or an id out of range is logged and sends nothing.
    void SendById(int id, const EventParams& param = {});
    // The id as decimal text ("23"); text that is not a whole decimal number is logged and sends nothing.
    void SendById(std::string_view id, const EventParams& param = {});

    void Register(EventID id, EventHandler handler);
    void UnRegister(EventID id, const EventHandler& handler);
    void UnRegister(EventID id);
    void UnRegisterAll();
    // Every handler of every id whose owner is `owner` (a component going away).
    void UnRegisterOwner(const void* owner);

    // Live handlers of one id.
    size_t HandlerCount(EventID id) const;

  private:
    void Deliver(int id, const EventParams& param);
    using List = std::vector<EventHandler>;
    // Copy on write: a send holds its list; a change during that send copies it first.
    List& Writable(int id);
    // Drops retired handlers from one id's list.
    void Compact(int id);
    std::vector<std::shared_ptr<List>> lists_ = std::vector<std::shared_ptr<List>>(kEventIDCount);
};
