// Reference fields of the factory's components as the scene writes them: a path "A/B" below the object that
// carries the component, "." for that object itself, "/Root/A/B" from a scene root. The scene is built in one
// piece before anything wakes, so the components keep the paths and resolve them at set-up.
// Way points are looked up by their exact name under the scene's "PointManager" object.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace eng {
class GameObject;
}

// The object the path names, inactive ones included; nullptr for an empty path or no match.
eng::GameObject* ResolveSceneRef(const eng::GameObject& self, std::string_view path);
std::vector<eng::GameObject*> ResolveSceneRefs(const eng::GameObject& self,
                                               const std::vector<std::string>& paths);

// Reads a list of reference paths (an array of texts); other values leave `out` as it is.
void ReadRefList(const nlohmann::json& fields, const char* name, std::vector<std::string>& out);

// The way point of that exact name (inactive included), or nullptr without a log.
eng::GameObject* FindWayPoint(std::string_view name);
