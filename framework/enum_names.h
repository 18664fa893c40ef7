// Member names of the game's enumerations. Every enumeration whose member names are also record IDs, save
// keys or analytics names has one name table next to it (specialising EnumEntries), and these two helpers are
// the only way between a member and its name.
//   EnumName(BuildingID::加工区) == "加工区";  EnumFromName<BuildingID>("加工区") == BuildingID::加工区
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised once per enumeration, in its own .cpp; entries are in declaration order.
template <class E>
std::span<const EnumEntry<E>> EnumEntries();

// The member's name; a value that is no member gives its decimal digits (which match no record ID).
template <class E>
std::string EnumName(E value) {
    for (const auto& e : EnumEntries<E>())
        if (e.value == value) return std::string(e.name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumEntries<E>())
        if (e.name == name) return e.value;
    return std::nullopt;
}

template <class E>
size_t EnumMemberCount() {
    return EnumEntries<E>().size();
}
