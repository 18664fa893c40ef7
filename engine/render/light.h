// A light the world painter shades by: the first shining directional light sets the direction faces are lit
// from and how strongly; a point light is drawn as a soft glow on the ground around it. Plain data, like
// ShapeRenderer, so any layer can switch a light on and off by its object.
//   { "type": "Light", "lightType": "directional", "intensity": 1.0, "color": "#ffffff" }
//   { "type": "Light", "lightType": "point", "intensity": 1.0, "color": "#ffeb3b", "range": 3 }
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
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

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The lights that shine now (enabled, on active objects), in the order they were switched on, so the
// painter need not search the scene for them every frame.
class LightSet : public EngineModule {
  public:
    explicit LightSet(Engine& /*engine*/) {}
    const std::vector<Light*>& lights() const { return lights_; }
    void Add(Light* light);
    void Remove(Light* light);

  private:
    std::vector<Light*> lights_;
};

}  // namespace eng
