// The player's control of a camera: drag to pan, pinch or wheel to zoom, within a zoom range (orthographic
// size) and world bounds. It knows no input device: the app's input wiring calls Pan and Zoom with what the
// pointer did. Switched off (SetEnabled(false)) it ignores them. Glides and tweens of the camera are not
// clamped; the limits apply only to the player's moves.
//   { "type": "TouchCameraController", "minZoom": 20, "maxZoom": 75, "boundsMin": [-320, -366],
//     "boundsMax": [385, 430], "groundHeight": 0 }
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class Camera;

class TouchCameraController : public Component {
  public:
    float minZoom = 1;    // smallest orthographic size (closest view)
    float maxZoom = 100;  // largest orthographic size
    // The camera's own position (x, z) stays inside this rectangle of the ground plane.
    Vec2 boundsMin = {-1000, -1000};
    Vec2 boundsMax = {1000, 1000};
    float groundHeight = 0;      // the plane that stays under the finger while dragging
    float wheelZoomStep = 0.1f;  // one wheel notch zooms by this fraction

    void SetZoomRange(float minimum, float maximum) {
        minZoom = minimum;
        maxZoom = maximum;
    }
    void SetBounds(const Vec2& minimum, const Vec2& maximum) {
        boundsMin = minimum;
        boundsMax = maximum;
    }

    // The finger moved by `screenDelta` pixels (y down, as the input module's DragDelta): the ground under it
    // follows the finger.
    void Pan(const Vec2& screenDelta);
    // factor > 1 zooms in (the input module's PinchScale: new finger distance / old), < 1 out; the ground
    // point under `screenPoint` stays where it is unless a limit stops it.
    void Zoom(float factor, const Vec2& screenPoint);
    // Wheel notches: positive zooms in.
    void ZoomWheel(float notches, const Vec2& screenPoint);

    void Deserialize(const nlohmann::json& fields) override;

  private:
    Camera* camera() const;
    void ClampPosition();
};

}  // namespace eng
