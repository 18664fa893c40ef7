// A light the world painter shades by: the first active directional light sets the direction faces are lit
// from and how strongly; a point light is drawn as a soft glow on the ground around it. Plain data, like
// ShapeRenderer, so any layer can switch a light on and off by its object.
//   { "type": "Light", "lightType": "directional", "intensity": 1.0, "color": "#ffffff" }
//   { "type": "Light", "lightType": "point", "intensity": 1.0, "color": "#ffeb3b", "range": 3 }
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

enum class LightKind { Directional, Point };

class Light : public Component {
  public:
    LightKind kind = LightKind::Directional;
    Color color = Color::White();
    float intensity = 1;  // 0..8
    float range = 3;      // point lights: glow radius in world units, 0..100

    // Unit vector from the lit surface towards a directional light (against the object's forward).
    Vec3 DirectionToLight() const;
    void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace eng
