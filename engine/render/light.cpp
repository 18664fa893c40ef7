/*
 * Reads a light's settings from scene data and keeps the engine's LightSet in step with which
 * lights are enabled. The set stores plain pointers and owns nothing, so a light has to leave it
 * through OnDisable before it is destroyed.
 */
#include "engine/render/light.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

Vec3 Light::DirectionToLight() const {
    return Normalized(-gameObject()->forward());
}

void Light::Deserialize(const nlohmann::json& fields) {
    // A missing, non-string or unknown type leaves the current kind as it is; just the unknown
    // name is logged.
    if (auto it = fields.find("lightType"); it != fields.end() && it->is_string()) {
        const std::string text = it->get<std::string>();
        if (text == "directional")
            kind = LightKind::Directional;
        else if (text == "point")
            kind = LightKind::Point;
        else
            Log::Warning("未知的灯光类型:" + text);
    }
    ReadField(fields, "color", color);
    ReadField(fields, "intensity", intensity);
    ReadField(fields, "range", range);
    // Scene values are data: keep them where the painter's arithmetic stays sane.
    intensity = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 8.0f) : 1.0f;
    // std::clamp would pass NaN through, hence the finite check first: 250 becomes 100, while NaN
    // or infinity becomes 3.
    range = std::isfinite(range) ? std::clamp(range, 0.0f, 100.0f) : 3.0f;
}

void Light::OnEnable() {
    engine().Module<LightSet>().Add(this);
}

void Light::OnDisable() {
    engine().Module<LightSet>().Remove(this);
}

void LightSet::Add(Light* light) {
    if (std::find(lights_.begin(), lights_.end(), light) == lights_.end()) lights_.push_back(light);
}

void LightSet::Remove(Light* light) {
    lights_.erase(std::remove(lights_.begin(), lights_.end(), light), lights_.end());
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Light, "Light")
