// The shorthands panels call on values and widgets: translations, number texts, icons, greying, delayed
// calls.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "framework/enum_names.h"

namespace eng {
class Button;
class Graphic;
class Image;
}  // namespace eng

namespace UtilExtension {

// The key's text in the current language (a missing key is logged and comes back as itself).
std::string AsLocalization(const std::string& key);

std::string double2String(double value);
std::string float2String(float value);
std::string int2String(int value);
// Five decimals at most: the skill values of the upgrade rows.
std::string double2String2(double value);

// The image shows the icon atlas's sprite of that name (nothing when the atlas has none).
void SetIcon(eng::Image* image, const std::string& iconName);

// The shared gray material ("gray_mat" from Util's cache) on a graphic, or on it and every descendant's
// graphic, inactive ones included; Reset gives them their default material again.
void SetGray(eng::Graphic* graphic, bool includeChildren = false);
void Reset(eng::Graphic* graphic, bool includeChildren = false);
// On a button: its target graphic, or every graphic of the button and its active descendants.
void SetGray(eng::Button* button, bool includeChildren = false);
void Reset(eng::Button* button, bool includeChildren = false);

// Runs `callback` after `delay` seconds of game time; kill the returned tween to cancel. The first argument
// is the caller, kept for the call's shape only.
eng::Tween Delay2Do(const void* caller, float delay, std::function<void()> callback);

template <class T>
T* GetOrAddComponent(eng::GameObject* object) {
    if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
}

// The member of E with exactly that name.
template <class E>
std::optional<E> string2Enum(const std::string& text) {
    return EnumFromName<E>(text);
}

}  // namespace UtilExtension
