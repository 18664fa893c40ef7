/*
 * Moves an orthographic camera over a flat ground plane by comparing two ground points. Pan
 * projects the two ends of a drag, Zoom projects one screen point before and after the size
 * changes, and both shift the camera in x and z by the difference, then finish with ClampPosition.
 * ZoomWheel turns notches into a factor for Zoom. Deserialize sets the limits without applying
 * them, so they take effect at the next accepted Pan or Zoom.
 */
#include "engine/camera/touch_camera_controller.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

Camera* TouchCameraController::camera() const {
    return gameObject()->GetComponent<Camera>();
}

namespace {
// Where the line through a screen point meets the ground, behind the near plane too: a long drag may start
// rays below the ground, and the orthographic lines still tell how far the ground moved.
bool GroundPoint(const Camera& cam, const Vec2& screen, float height, Vec3& out) {
    const Ray ray = cam.ScreenPointToRay(screen);
    // A ray almost parallel to the ground would make the division below blow up.
    if (std::fabs(ray.direction.y) < 1e-6f) return false;
    out = ray.GetPoint((height - ray.origin.y) / ray.direction.y);
    return true;
}
}  // namespace

void TouchCameraController::ClampPosition() {
    GameObject& o = *gameObject();
    Vec3 p = o.position();
    // The corners are sorted because std::clamp needs low <= high, so bounds may be given in
    // either order.
    p.x = std::clamp(p.x, std::min(boundsMin.x, boundsMax.x), std::max(boundsMin.x, boundsMax.x));
    p.z = std::clamp(p.z, std::min(boundsMin.y, boundsMax.y), std::max(boundsMin.y, boundsMax.y));
    o.SetPosition(p);
}

void TouchCameraController::Pan(const Vec2& screenDelta) {
    Camera* cam = camera();
    if (!cam || !isActiveAndEnabled()) return;
    // Orthographic rays are parallel, so the ground shift depends on the delta alone and the
    // screen centre can stand for the finger.
    const Vec2 from{cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f};
    Vec3 a, b;
    if (!GroundPoint(*cam, from, groundHeight, a) || !GroundPoint(*cam, from + screenDelta, groundHeight, b))
        return;
    GameObject& o = *gameObject();
    const Vec3 move = a - b;
    o.SetPosition(o.position() + Vec3{move.x, 0, move.z});
    ClampPosition();
}

void TouchCameraController::Zoom(float factor, const Vec2& screenPoint) {
    Camera* cam = camera();
    // The negated test refuses a NaN factor as well as zero and negatives.
    if (!cam || !isActiveAndEnabled() || !(factor > 0)) return;
    Vec3 before, after;
    const bool anchored = GroundPoint(*cam, screenPoint, groundHeight, before);
    const float lo = std::min(minZoom, maxZoom), hi = std::max(minZoom, maxZoom);
    // With a range of 20 to 75, size 40 and factor 4 give 10, which is held at 20.
    cam->orthographicSize = std::clamp(cam->orthographicSize / factor, lo, hi);
    // Projected again with the clamped size, so the shift matches the zoom that really happened.
    if (anchored && GroundPoint(*cam, screenPoint, groundHeight, after)) {
        GameObject& o = *gameObject();
        const Vec3 move = before - after;
        o.SetPosition(o.position() + Vec3{move.x, 0, move.z});
    }
    ClampPosition();
}

void TouchCameraController::ZoomWheel(float notches, const Vec2& screenPoint) {
    // As a power, notches multiply up: with step 0.1, two give 1.21 and minus one gives about
    // 0.91, which undoes one notch in.
    Zoom(std::pow(1 + wheelZoomStep, notches), screenPoint);
}

void TouchCameraController::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "minZoom", minZoom);
    ReadField(fields, "maxZoom", maxZoom);
    ReadField(fields, "boundsMin", boundsMin);
    ReadField(fields, "boundsMax", boundsMax);
    ReadField(fields, "groundHeight", groundHeight);
    ReadField(fields, "wheelZoomStep", wheelZoomStep);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::TouchCameraController, "TouchCameraController")
