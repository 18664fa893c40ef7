/*
 * Forwards short calls on values and widgets to the code that does the work: UtilText,
 * LocalizationManager, AtlasManager and Util's cache. SetGray and Reset share the SetMaterial
 * overloads and differ only in the material name they write; the previous name is not kept. Null
 * widgets are ignored.
 */
#include "framework/util_extension.h"

#include "engine/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "framework/atlas_manager.h"
#include "framework/localization_manager.h"
#include "framework/util.h"
#include "framework/util_text.h"

namespace UtilExtension {

std::string AsLocalization(const std::string& key) {
    return LocalizationManager::Instance().GetValue(key, SystemLanguage::Unknown);
}

// Below 1000 the value is rounded up to a whole number, so 2.1 gives "3"; from 1000 on it is cut,
// not rounded, so 1239 gives "1.23K".
std::string double2String(double value) {
    return UtilText::Num2String(value);
}
std::string float2String(float value) {
    return UtilText::Num2String(double(value));
}
std::string int2String(int value) {
    return UtilText::Num2String(double(value));
}
// The cut comes after five decimals here: 1234.567 gives "1.23456K".
std::string double2String2(double value) {
    return UtilText::Num2String2(value);
}

namespace {
// Fetched by name on every call, as the buttons' greying expects the cache to hold it from start-up on.
std::string GrayMaterial() {
    // Asks the cache without triggering a load, so the gray material applies only once
    // LoadBaseAsset has run.
    return Util::Instance().IsCached(Util::kGrayMaterial) ? Util::kGrayMaterial : "";
}

void SetMaterial(eng::Graphic* graphic, bool includeChildren, const std::string& material) {
    if (!graphic) return;
    if (!includeChildren) {
        graphic->material = material;
        return;
    }
    for (eng::Graphic* g : graphic->gameObject()->GetComponentsInChildren<eng::Graphic>(true))
        g->material = material;
}

void SetMaterial(eng::Button* button, bool includeChildren, const std::string& material) {
    if (!button) return;
    if (!includeChildren) {
        // A button without a target graphic is left unchanged.
        if (eng::Graphic* target = button->targetGraphic()) target->material = material;
        return;
    }
    for (eng::Graphic* g : button->gameObject()->GetComponentsInChildren<eng::Graphic>(false))
        g->material = material;
}
}  // namespace

void SetIcon(eng::Image* image, const std::string& iconName) {
    if (!image) return;
    const eng::Sprite* sprite = AtlasManager::Instance().LoadSprite(AtlasType::IconAtlas, iconName);
    image->atlas = EnumName(AtlasType::IconAtlas);
    // The sprite only proves that the name exists, as the image stores names. An unknown icon
    // clears the image instead of leaving the previous one showing.
    image->sprite = sprite ? iconName : "";
}

void SetGray(eng::Graphic* graphic, bool includeChildren) {
    SetMaterial(graphic, includeChildren, GrayMaterial());
}
void Reset(eng::Graphic* graphic, bool includeChildren) {
    SetMaterial(graphic, includeChildren, "");
}
void SetGray(eng::Button* button, bool includeChildren) {
    SetMaterial(button, includeChildren, GrayMaterial());
}
void Reset(eng::Button* button, bool includeChildren) {
    SetMaterial(button, includeChildren, "");
}

eng::Tween Delay2Do(const void*, float delay, std::function<void()> callback) {
    eng::TweenManager& tweens = eng::Tweens(*eng::Engine::Current());
    // The setter is empty, so the tween serves purely as a timer. It gets no target, so killing
    // the tweens of the caller's object does not cancel the pending call.
    return tweens.Value(delay, 0, delay, [](float) {})
        .SetEase(eng::Ease::Linear)
        .OnComplete(std::move(callback));
}

}  // namespace UtilExtension
