/*
 * Turns the compile-time payload table into an array indexed by event id, so that ids known only
 * as integers can be checked for a payload and named in logs. The row for id n comes from
 * EventID(n), and both the checks and the mismatch warning read these rows.
 */
#include "framework/event_params.h"

#include <array>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/log.h"
#include "framework/singleton.h"

namespace {

struct PayloadInfo {
    bool has = false;
    const std::type_info* type = nullptr;
};

template <size_t... I>
constexpr std::array<PayloadInfo, kEventIDCount> MakeTable(std::index_sequence<I...>) {
    return {PayloadInfo{kEventHasPayload<EventID(I)>, &typeid(EventPayload<EventID(I)>)}...};
}
const std::array<PayloadInfo, kEventIDCount> kPayloads = MakeTable(std::make_index_sequence<kEventIDCount>());

std::string Describe(int id) {
    // Params that carry nothing have id -1 and end up here.
    if (id < 0 || id >= kEventIDCount) return "空";
    return EnumName(EventID(id)) + "的" + SingletonTypeName(*kPayloads[size_t(id)].type);
}

}  // namespace

bool EventHasPayload(int id) {
    return id >= 0 && id < kEventIDCount && kPayloads[size_t(id)].has;
}

const char* EventPayloadName(int id) {
    // Built once, on the first call, and kept in static storage, so the returned pointers stay
    // valid after the call.
    static const std::array<std::string, kEventIDCount> names = [] {
        std::array<std::string, kEventIDCount> out;
        for (int i = 0; i < kEventIDCount; ++i)
            out[size_t(i)] = SingletonTypeName(*kPayloads[size_t(i)].type);
        return out;
    }();
    return id >= 0 && id < kEventIDCount ? names[size_t(id)].c_str() : "?";
}

namespace event_detail {

void LogBadArgs(int wanted, const EventParams& params) {
    eng::Log::Warning("事件参数不符: 应为" + Describe(wanted) + ",实际为" + Describe(params.id()) +
                      ",已忽略");
}

}  // namespace event_detail
