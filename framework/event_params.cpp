#include "framework/event_params.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"
#include "framework/singleton.h"

namespace event_detail {

namespace {
template <class T>
bool Take(const EventValue& v, double& out) {
    if (const T* p = v.As<T>()) {
        out = double(*p);
        return true;
    }
    return false;
}
template <class T>
bool TakeInt(const EventValue& v, long long& out) {
    if (const T* p = v.As<T>()) {
        out = static_cast<long long>(*p);
        return true;
    }
    return false;
}
}  // namespace

bool ReadNumber(const EventValue& v, double& out) {
    return Take<double>(v, out) || Take<float>(v, out) || Take<int>(v, out) || Take<long long>(v, out) ||
           Take<long>(v, out) || Take<unsigned>(v, out) || Take<int64_t>(v, out);
}

bool ReadInteger(const EventValue& v, long long& out) {
    return TakeInt<int>(v, out) || TakeInt<long long>(v, out) || TakeInt<long>(v, out) ||
           TakeInt<unsigned>(v, out) || TakeInt<int64_t>(v, out) || TakeInt<short>(v, out);
}

void LogBadArg(size_t index, const char* wanted, const EventParams& params) {
    std::string got = index < params.size() ? SingletonTypeName(params[index].type()) : "nothing";
    int status = 0;
    char* want = abi::__cxa_demangle(wanted, nullptr, nullptr, &status);
    std::string wantName = status == 0 && want ? want : wanted;
    std::free(want);
    eng::Log::Warning("事件参数不符: 第" + std::to_string(index) + "项应为" + wantName + ",实际为" + got +
                      ",已忽略");
}

}  // namespace event_detail
