// The payload of an event: an array of boxed values. Senders box what their id's layout says (ints, doubles,
// floats, bools, texts, eng::Vec3, enum members, record pointers such as AlbumData*, weak handles to scene
// components). Receivers read with EventArg<T>: a payload that does not fit is a sender's fault, so it is
// logged once per read and the receiver skips the event instead of crashing.
#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class EventValue {
public:
    EventValue() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, EventValue>>>
    EventValue(T&& value) : value_(Box(std::forward<T>(value))) {}

    const std::any& any() const { return value_; }
    bool empty() const { return !value_.has_value(); }
    const std::type_info& type() const { return value_.type(); }

    // Exactly a T (no conversion), or nullptr.
    template <class T>
    const T* As() const {
        return std::any_cast<T>(&value_);
    }

private:
    template <class T>
    static std::any Box(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) return std::string(value);
        else if constexpr (std::is_same_v<D, std::string_view>) return std::string(value);
        else return std::any(std::forward<T>(value));
    }
    std::any value_;
};

using EventParams = std::vector<EventValue>;

namespace event_detail {
void LogBadArg(size_t index, const char* wanted, const EventParams& params);
bool ReadNumber(const EventValue& v, double& out);
bool ReadInteger(const EventValue& v, long long& out);
}  // namespace event_detail

// Reads element `index` as a T into `out`; false (and a warning in the log) when it is missing or of another
// kind. Numbers convert among int, float, double and enum members (integers only into integers and enums);
// everything else must be exactly a T.
template <class T>
bool EventArg(const EventParams& params, size_t index, T& out) {
    if (index < params.size()) {
        const EventValue& v = params[index];
        if (const T* exact = v.As<T>()) {
            out = *exact;
            return true;
        }
        if constexpr (std::is_floating_point_v<T>) {
            double d;
            if (event_detail::ReadNumber(v, d)) {
                out = static_cast<T>(d);
                return true;
            }
        } else if constexpr ((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>) {
            long long i;
            if (event_detail::ReadInteger(v, i)) {
                out = static_cast<T>(i);
                return true;
            }
        }
    }
    event_detail::LogBadArg(index, typeid(T).name(), params);
    return false;
}
