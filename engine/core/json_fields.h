// Reading component fields from scene and template JSON: a missing member leaves the field as it is, a member
// of the wrong type too (scene data is authored; a bad field must not take the game down).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

using Json = nlohmann::json;

// Both array readers test the length and the element types before assigning, so a rejected array
// leaves `out` untouched.
inline bool ReadVec3(const Json& j, Vec3& out) {
    if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        return true;
    }
    // The object form needs "x"; an absent y or z becomes 0 instead of keeping its old value, so
    // {"x": 2, "z": 5} gives (2, 0, 5).
    if (j.is_object() && j.contains("x")) {
        out = {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
        return true;
    }
    return false;
}

inline bool ReadVec2(const Json& j, Vec2& out) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    return false;
}

// Hex strings are scaled from bytes to 0..1 by ParseHexColor, while array numbers are taken as
// they are. Three numbers mean an opaque colour.
inline bool ReadColor(const Json& j, Color& out) {
    if (j.is_string()) return ParseHexColor(j.get_ref<const std::string&>().c_str(), out);
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const auto& v : j)
            if (!v.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
               j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    return false;
}

// The type of the field picks the conversion at compile time. A null counts as missing, and
// `fields` that is not an object has no members to find.
template <class T>
void ReadField(const Json& fields, const char* name, T& out) {
    auto it = fields.find(name);
    if (it == fields.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, Vec3>) {
        ReadVec3(*it, out);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        ReadVec2(*it, out);
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(*it, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        // This branch must come before the arithmetic one, since bool is arithmetic too. Numbers
        // are accepted, and nonzero means true.
        if (it->is_boolean())
            out = it->template get<bool>();
        else if (it->is_number())
            out = it->template get<double>() != 0;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        // Numbers pass through double, so 2.7 read into an int becomes 2, and an enum is given by
        // its number.
        if (it->is_number()) out = static_cast<T>(it->template get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else {
        // The assignment runs after the conversion has succeeded, so a throwing get leaves the old
        // value in place.
        try {
            out = it->template get<T>();
        } catch (const Json::exception&) {
        }
    }
}

}  // namespace eng
