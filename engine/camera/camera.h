// A camera on a scene object: it looks along the object's forward axis, its up is the object's up.
// Orthographic (the world view) or perspective. Screen points are pixels from the top-left corner of the
// Screen, y down (as the input module reports the pointer); a screen point's z is the distance from the
// camera along its forward axis. Viewport points run from (0, 0) at the bottom-left to (1, 1) at the
// top-right.
//   { "type": "Camera", "orthographic": true, "orthographicSize": 60, "nearClipPlane": 0.3,
//     "farClipPlane": 1000, "cullingMask": -1, "backgroundColor": "#8fb37a", "depth": 0 }
#pragma once

#include "engine/core/math.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace eng {

class Engine;

class Camera : public Component {
  public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view's height in world units
    float fieldOfView = 60;      // vertical, degrees (perspective only)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    LayerMask cullingMask = kAllLayers;  // layers it draws; 0 draws nothing
    Color backgroundColor = {0.19f, 0.30f, 0.47f, 1};
    float depth = 0;  // cameras draw in increasing depth

    // The camera tagged "MainCamera" (active and enabled) of the current engine, else the enabled camera of
    // the lowest depth, else nullptr.
    static Camera* main();
    static Camera* main(Engine& engine);

    float aspect() const;
    float pixelWidth() const;
    float pixelHeight() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    // Starts on the near plane and points into the scene.
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    // Where the ray through a screen point meets the horizontal plane y = height; false when it runs parallel
    // to the plane or points away from it.
    bool ScreenPointToPlane(const Vec2& screen, float height, Vec3& out) const;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Half extents of the view at distance z: world units per half viewport.
    Vec2 HalfExtentsAt(float z) const;
};

}  // namespace eng
