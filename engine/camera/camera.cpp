/*
 * Converts points between world, viewport and screen space, and picks an engine's main camera.
 * Enabling and disabling keep a per-engine list of cameras, which main() searches. The conversions
 * go through viewport space: HalfExtentsAt gives the size of the view at a distance, and the
 * screen versions add pixel scaling and a y flip. Rays start from a converted point on the near
 * plane, and ScreenPointToPlane extends them to a height.
 */
#include "engine/camera/camera.h"

#include <cmath>
#include <vector>

#include "engine/core/json_fields.h"
#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// Enabled cameras of one engine, so that Camera::main() needs no scene walk.
class CameraList : public EngineModule {
  public:
    explicit CameraList(Engine& /*engine*/) {}
    std::vector<Camera*> cameras;
};

}  // namespace

void Camera::OnEnable() {
    // The list holds plain pointers, so a camera must pass through OnDisable before it is
    // destroyed.
    engine().Module<CameraList>().cameras.push_back(this);
}

void Camera::OnDisable() {
    if (auto* list = engine().FindModule<CameraList>()) std::erase(list->cameras, this);
}

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    return engine ? main(*engine) : nullptr;
}

Camera* Camera::main(Engine& engine) {
    auto* list = engine.FindModule<CameraList>();
    if (!list) return nullptr;
    // The tag beats depth, hence two passes. The strict comparison in the second gives equal
    // depths to the camera enabled first.
    Camera* best = nullptr;
    for (Camera* c : list->cameras)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    for (Camera* c : list->cameras)
        if (!best || c->depth < best->depth) best = c;
    return best;
}

float Camera::pixelWidth() const {
    return float(engine().Module<Screen>().width());
}
float Camera::pixelHeight() const {
    return float(engine().Module<Screen>().height());
}
float Camera::aspect() const {
    return engine().Module<Screen>().aspect();
}

Vec2 Camera::HalfExtentsAt(float z) const {
    // An orthographic view has the same size at any z, while a perspective one grows with it: a
    // fieldOfView of 60 at z = 10 gives 10 * tan(30°), about 5.77.
    const float halfHeight = orthographic ? orthographicSize : z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const GameObject& o = *gameObject();
    // Undoes the camera's position and rotation, so local.z is the distance along its forward
    // axis, negative behind it.
    const Vec3 local = o.rotation().Inverse() * (world - o.position());
    const Vec2 half = HalfExtentsAt(local.z);
    // A perspective view has no extent at z = 0; the centre is returned instead of dividing by
    // zero.
    if (half.x == 0 || half.y == 0) return {0.5f, 0.5f, local.z};
    // With half extents (10, 5), a local point (5, 2.5) maps to (0.75, 0.75).
    return {0.5f + local.x / (2 * half.x), 0.5f + local.y / (2 * half.y), local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const GameObject& o = *gameObject();
    const Vec2 half = HalfExtentsAt(viewport.z);
    const Vec3 local{(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z};
    return o.position() + o.rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    // Viewport y runs up and screen y down: 0.75 on a 1080-pixel screen becomes 270 from the top.
    return {v.x * pixelWidth(), (1 - v.y) * pixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint({screen.x / pixelWidth(), 1 - screen.y / pixelHeight(), screen.z});
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const GameObject& o = *gameObject();
    const Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are all parallel to forward; perspective ones fan out from the camera's
    // position. The latter need a non-zero nearClipPlane, or onNear coincides with that position
    // and leaves no direction.
    if (orthographic) return {onNear, o.forward()};
    return {onNear, Normalized(onNear - o.position())};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay({screen.x / pixelWidth(), 1 - screen.y / pixelHeight()});
}

bool Camera::ScreenPointToPlane(const Vec2& screen, float height, Vec3& out) const {
    const Ray ray = ScreenPointToRay(screen);
    // A nearly level ray would divide by almost zero and put the hit absurdly far away.
    if (std::fabs(ray.direction.y) < 1e-6f) return false;
    // From y = 10 with direction.y = -0.5 and height 0, t is 20. A negative t means the plane lies
    // behind the ray's start; `out` is then left untouched.
    const float t = (height - ray.origin.y) / ray.direction.y;
    if (t < 0) return false;
    out = ray.GetPoint(t);
    return true;
}

// For cullingMask, keeping the low 32 bits turns -1 into 0xFFFFFFFF, with every layer bit set; a
// value that is not an integer leaves the mask unchanged.
void Camera::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "orthographic", orthographic);
    ReadField(fields, "orthographicSize", orthographicSize);
    ReadField(fields, "fieldOfView", fieldOfView);
    ReadField(fields, "nearClipPlane", nearClipPlane);
    ReadField(fields, "farClipPlane", farClipPlane);
    ReadField(fields, "backgroundColor", backgroundColor);
    ReadField(fields, "depth", depth);
    // Editors write "everything" as -1.
    if (auto it = fields.find("cullingMask"); it != fields.end() && it->is_number_integer())
        cullingMask = LayerMask(uint32_t(int64_t(it->get<int64_t>()) & 0xFFFFFFFF));
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Camera, "Camera")
