/*
 * Keeps one shared handler list per event id and passes each payload to the handlers on that id's
 * list. A send holds its own reference to the list, and code that edits a list's contents gets it
 * from Writable, which clones it while a send still refers to it, so the running loop's vector
 * never changes under it. Retired handlers are skipped on delivery and erased later by Compact.
 */
#include "framework/event_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"

// The id must already be in range. The first change during a lone send sees a use count of 2 and
// clones; the next sees 1 and edits that clone in place.
EventManager::List& EventManager::Writable(int id) {
    auto& slot = lists_[size_t(id)];
    if (!slot)
        slot = std::make_shared<List>();
    else if (slot.use_count() > 1)
        slot = std::make_shared<List>(*slot);  // a send holds the old one
    return *slot;
}

void EventManager::SendById(int id, const EventParams& param) {
    if (id < 0 || id >= kEventIDCount) {
        eng::Log::Warning("事件ID超出范围:" + std::to_string(id));
        return;
    }
    const bool fits = EventHasPayload(id) ? param.id() == id && !param.empty() : param.empty();
    if (!fits) {
        event_detail::LogBadArgs(id, param);
        return;
    }
    Deliver(id, param);
}

void EventManager::Deliver(int id, const EventParams& param) {
    std::shared_ptr<List> handlers = lists_[size_t(id)];  // this send's fixed set
    if (!handlers) return;
    size_t retired = 0;
    for (const EventHandler& h : *handlers) {
        // Tested at call time, so a handler whose life token turns false earlier in this send is
        // skipped.
        if (h.retired())
            ++retired;
        else
            h(id, param);
    }
    // The size is read before the reset clears the pointer, and the reset precedes Compact so that
    // this send's reference forces no clone. With 17 retired, a list of 33 is compacted (34 > 33),
    // one of 34 is not.
    const size_t size = handlers->size();
    handlers.reset();
    if (retired > 16 && retired * 2 > size) Compact(id);
}

void EventManager::Compact(int id) {
    if (!lists_[size_t(id)]) return;
    List& list = Writable(id);
    list.erase(std::remove_if(list.begin(), list.end(), [](const EventHandler& h) { return h.retired(); }),
               list.end());
}

void EventManager::SendById(std::string_view id, const EventParams& param) {
    int value = 0;
    const char* end = id.data() + id.size();
    auto [ptr, ec] = std::from_chars(id.data(), end, value);
    // "23a" yields 23 but leaves ptr short of end, so it is refused; "-1" passes here and fails
    // the int overload's range check.
    if (ec != std::errc() || ptr != end || id.empty()) {
        eng::Log::Warning("事件ID不是整数:" + std::string(id));
        return;
    }
    SendById(value, param);
}

// Duplicates are kept: a handler registered twice is called twice per send.
void EventManager::Register(EventID id, EventHandler handler) {
    const int i = int(id);
    if (i < 0 || i >= kEventIDCount) return;
    List& list = Writable(i);
    // Retired handlers go when the list would have to grow anyway: memory stays bounded, cost amortised.
    if (list.size() == list.capacity()) Compact(i);
    Writable(i).push_back(std::move(handler));
}

void EventManager::UnRegister(EventID id, const EventHandler& handler) {
    const int i = int(id);
    if (i < 0 || i >= kEventIDCount || !lists_[size_t(i)]) return;
    auto live = [&handler](const EventHandler& h) { return !h.retired() && h == handler; };
    const List& current = *lists_[size_t(i)];
    // Testing first avoids a needless clone. The search is repeated below because Writable may
    // return a clone, where positions in the old list mean nothing.
    if (std::none_of(current.begin(), current.end(), live)) return;
    List& list = Writable(i);
    list.erase(std::find_if(list.begin(), list.end(), live));
}

void EventManager::UnRegister(EventID id) {
    const int i = int(id);
    // A send in progress finishes on the list it holds.
    if (i >= 0 && i < kEventIDCount) lists_[size_t(i)].reset();
}

void EventManager::UnRegisterAll() {
    for (auto& l : lists_) l.reset();
}

void EventManager::UnRegisterOwner(const void* owner) {
    for (int i = 0; i < kEventIDCount; ++i) {
        if (!lists_[size_t(i)]) continue;
        const List& current = *lists_[size_t(i)];
        auto mine = [owner](const EventHandler& h) { return h.owner() == owner; };
        if (std::none_of(current.begin(), current.end(), mine)) continue;
        List& list = Writable(i);
        list.erase(std::remove_if(list.begin(), list.end(), mine), list.end());
    }
}

size_t EventManager::HandlerCount(EventID id) const {
    const int i = int(id);
    if (i < 0 || i >= kEventIDCount || !lists_[size_t(i)]) return 0;
    const List& list = *lists_[size_t(i)];
    return size_t(
        std::count_if(list.begin(), list.end(), [](const EventHandler& h) { return !h.retired(); }));
}
