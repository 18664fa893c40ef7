/*
 * Stores run-time material values by name and fills them from JSON. The main texture and main
 * colour names are routed to the public fields textureOffset and tint, while other names go to the
 * maps, so access by name and by field see the same value. Deserialize uses the same setters and
 * therefore follows the same routing.
 */
#include "engine/anim/material_values.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(eng::MaterialValues, "MaterialValues")

namespace eng {

Vec2 MaterialValues::GetTextureOffset(std::string_view name) const {
    if (name == kMainTexture) return textureOffset;
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string; the setters need one for the key.
    const auto it = offsets_.find(name);
    return it == offsets_.end() ? Vec2{} : it->second;
}

void MaterialValues::SetTextureOffset(std::string_view name, const Vec2& offset) {
    if (name == kMainTexture)
        textureOffset = offset;
    else
        offsets_[std::string(name)] = offset;
}

Color MaterialValues::GetColor(std::string_view name, const Color& fallback) const {
    if (name == kMainColor) return tint;
    const auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

void MaterialValues::SetColor(std::string_view name, const Color& color) {
    if (name == kMainColor)
        tint = color;
    else
        colors_[std::string(name)] = color;
}

float MaterialValues::GetFloat(std::string_view name, float fallback) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

void MaterialValues::SetFloat(std::string_view name, float value) {
    floats_[std::string(name)] = value;
}

// The plain fields are read before the maps, so a "_Color" entry under "colors" overrides "tint",
// and "_MainTex" under "offsets" overrides "textureOffset". Entries of the wrong type are skipped
// one by one, and names already set but not listed keep their values.
void MaterialValues::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "material", material);
    ReadField(fields, "textureOffset", textureOffset);
    ReadField(fields, "tint", tint);
    if (auto it = fields.find("floats"); it != fields.end() && it->is_object())
        for (auto& [key, value] : it->items())
            if (value.is_number()) SetFloat(key, value.get<float>());
    if (auto it = fields.find("colors"); it != fields.end() && it->is_object())
        for (auto& [key, value] : it->items()) {
            Color c;
            if (ReadColor(value, c)) SetColor(key, c);
        }
    if (auto it = fields.find("offsets"); it != fields.end() && it->is_object())
        for (auto& [key, value] : it->items()) {
            Vec2 v;
            if (ReadVec2(value, v)) SetTextureOffset(key, v);
        }
}

}  // namespace eng
