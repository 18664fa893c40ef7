// Finding widgets named in template fields ("fillRect": "Fill"): the object itself when the name is its own,
// else its first descendant of that name; then that object's component.
#pragma once

#include <string>

#include "engine/scene/game_object.h"

namespace eng {

template <class T>
T* FindNamedBelow(const GameObject& from, const std::string& name) {
    if (name.empty()) return nullptr;
    const GameObject* o = from.name() == name ? &from : from.FindDeep(name);
    if (!o && name.find('/') != std::string::npos) o = from.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace eng
