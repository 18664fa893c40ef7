// What the guide steps reach in the running game: the camera, the named lookups of the steps, camera touch.
#pragma once

#include <string>
#include <string_view>

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng
class CameraManager;
class UIBase;

namespace guide_world {
// The scene's camera manager, or nullptr (never a new one).
CameraManager* Camera();
void CameraTouch(bool on);
// The first active descendant (or the object itself) named `name`, logged when found.
eng::RectTransform* RectLookup(eng::GameObject* start, std::string_view name);
// The same over all descendants, inactive ones included.
eng::GameObject* TransformLookup(eng::GameObject* start, std::string_view name);
// The open panel of that class: its object is named after the class.
UIBase* Panel(const std::string& className);
// A scene object by name or path, inactive ones included.
eng::GameObject* SceneObject(const std::string& name);
}  // namespace guide_world
