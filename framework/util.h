// The utility object (a plain object, made first at start-up): its own resource loader, the name-keyed asset
// cache (the shared gray material "gray_mat" lives there), reads from the read-only data folder, the number
// and clock texts, the panel animations, coordinate conversions, vibration and the network check.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/assets/asset_store.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "framework/singleton.h"
#include "framework/util_anim.h"
#include "framework/util_text.h"
#include "framework/vibrate_type.h"

namespace eng {
class Camera;
class Device;
class RectTransform;
}  // namespace eng

// A material asset: the interface draws materials by name ("gray_mat"); its fields come from
// "Materials/<name>.json" when the assets have one.
struct MaterialAsset {
    std::string name;
    eng::Json fields;
};

class Util : public Singleton<Util> {
  public:
    static constexpr const char* kGrayMaterial = "gray_mat";

    void OnSingletonInit() override;

    // --- data folder
    // ------------------------------------------------------------------------------------------- The whole
    // text of a file of the read-only data folder; nothing when it is missing or outside the folder.
    std::optional<std::string> ReadFromStreamAssets(const std::string& relative) const;
    // The data folder's path joined with the relative path (no existence check).
    std::string GetStreamingAssetsPath(const std::string& relative) const;

    // --- asset cache
    // ------------------------------------------------------------------------------------------- The cached
    // asset when the name is cached (none when it was cached as another type); else loads it by name through
    // Util's loader and caches the result under the name, none included (a missing asset is not tried again).
    // T is eng::Json (name = path under the assets folder without ".json") or MaterialAsset
    // ("Materials/<name>.json"; a material the assets lack is made plain, since the game ships no art).
    template <class T>
    std::shared_ptr<const T> LoadAsset(const std::string& name);
    // The gray material into the cache; start-up calls it last.
    void LoadBaseAsset() { LoadAsset<MaterialAsset>(kGrayMaterial); }
    void LoadMaterialToCache(const std::string& name) { LoadAsset<MaterialAsset>(name); }
    // Whether the cache holds a loaded asset under the name (without loading it).
    bool IsCached(const std::string& name) const;
    // The cached asset of any type under the name, without loading; nullptr when none.
    std::shared_ptr<const void> GetCachedAsset(const std::string& name) const;

    // --- texts (UtilText)
    // --------------------------------------------------------------------------------------
    static std::string Num2String(double value) { return UtilText::Num2String(value); }
    static std::string Num2String2(double value) { return UtilText::Num2String2(value); }
    static std::string Second2TimesFull2(int s) { return UtilText::Second2TimesFull2(s); }
    static std::string Second4Times(int s) { return UtilText::Second4Times(s); }
    static std::string Second2TimesFull(int s) { return UtilText::Second2TimesFull(s); }
    static std::string Second2Min(int s) { return UtilText::Second2Min(s); }
    static std::string Second2Times(int s) { return UtilText::Second2Times(s); }
    static int Second2Diamond(int s) { return UtilText::Second2Diamond(s); }

    // --- panel animations (UtilAnim; timings and clocks there)
    // ------------------------------------------------
    using Callback = UtilAnim::Callback;
    eng::Sequence DoScale(eng::GameObject* panel, Callback onUpdate = nullptr,
                          Callback onComplete = nullptr) {
        return UtilAnim::DoScale(panel, std::move(onUpdate), std::move(onComplete));
    }
    eng::Sequence DoYScale(eng::GameObject* panel, Callback onUpdate = nullptr,
                           Callback onComplete = nullptr) {
        return UtilAnim::DoYScale(panel, std::move(onUpdate), std::move(onComplete));
    }
    eng::Sequence DoScaleWithMask(eng::Image* mask, eng::GameObject* panel, float maskAlpha,
                                  Callback onUpdate = nullptr, Callback onComplete = nullptr) {
        return UtilAnim::DoScaleWithMask(mask, panel, maskAlpha, std::move(onUpdate), std::move(onComplete));
    }
    eng::Tween DoHide(eng::GameObject* panel, Callback onComplete = nullptr) {
        return UtilAnim::DoHide(panel, std::move(onComplete));
    }
    eng::Tween DoHideWithMask(eng::Image* mask, eng::GameObject* panel, Callback onComplete = nullptr) {
        return UtilAnim::DoHideWithMask(mask, panel, std::move(onComplete));
    }
    eng::Sequence DoRectMoveUp(eng::RectTransform* rect, Callback onComplete = nullptr) {
        return UtilAnim::DoRectMoveUp(rect, std::move(onComplete));
    }
    eng::Sequence DoRectMoveDown(eng::RectTransform* rect, Callback onComplete = nullptr) {
        return UtilAnim::DoRectMoveDown(rect, std::move(onComplete));
    }
    eng::Tween DoAnimInstudyCome(eng::RectTransform* rect, Callback onComplete = nullptr) {
        return UtilAnim::DoAnimInstudyCome(rect, std::move(onComplete));
    }
    void DoAnimInstudyHide(eng::RectTransform* rect, Callback onComplete = nullptr) {
        UtilAnim::DoAnimInstudyHide(rect, std::move(onComplete));
    }
    eng::Sequence DoMoveUp(eng::GameObject* panel, Callback onComplete = nullptr) {
        return UtilAnim::DoMoveUp(panel, std::move(onComplete));
    }
    eng::Sequence DoMoveUpWithMask(eng::Image* mask, eng::GameObject* panel, float maskAlpha,
                                   Callback onComplete = nullptr) {
        return UtilAnim::DoMoveUpWithMask(mask, panel, maskAlpha, std::move(onComplete));
    }
    eng::Tween DoMoveUpBack(eng::GameObject* panel, Callback onComplete = nullptr) {
        return UtilAnim::DoMoveUpBack(panel, std::move(onComplete));
    }
    eng::Tween DoMoveUpBackWithMask(eng::Image* mask, eng::GameObject* panel, Callback onComplete = nullptr) {
        return UtilAnim::DoMoveUpBackWithMask(mask, panel, std::move(onComplete));
    }

    // --- coordinate conversions
    // -------------------------------------------------------------------------------- The world side goes
    // through the main camera, or the puzzle's camera while the puzzle installs one here. The interface draws
    // on screen canvases, so "interface world points" are canvas units (z 0).
    std::function<eng::Camera*()> puzzleCamera;
    eng::Vec2 WorldPointToScreenPoint(const eng::Vec3& world) const;
    eng::Vec3 ScreenPointToWorldPoint(const eng::Vec2& screen, float depth) const;
    eng::Vec2 UIPointToScreenPoint(const eng::Vec3& uiWorld) const;
    eng::Vec3 UIPointToWorldPoint(const eng::Vec3& uiWorld) const;
    eng::Vec3 ScreenPointToUIPoint(const eng::RectTransform* rect, const eng::Vec2& screen) const;
    eng::Vec3 WorldPointToUIPoint(const eng::Vec3& world, const eng::RectTransform* rect) const;
    eng::Vec2 ScreenPointToUILocalPoint(const eng::RectTransform* parent, const eng::Vec2& screen) const;

    // --- device
    // ------------------------------------------------------------------------------------------------
    // Vibrates for the type's milliseconds while the saved switch "Vibrate" (default on) is set.
    void Vibrate(VibrateType type) const;
    bool IsEnableVibrate() const;
    void SetEnableVibrate(bool on) const;
    // Mobile data or local network; logs which.
    bool IsNetworkReachability() const;

    template <class T>
    static T* GetOrAddComponent(eng::GameObject* object) {
        if (T* found = object->GetComponent<T>()) return found;
        return object->AddComponent<T>();
    }

    eng::ResLoader* resLoader() const { return m_loader.get(); }
    eng::Device* vibrator() const { return vibrator_; }

  private:
    struct Cached {
        std::type_index type;
        std::shared_ptr<const void> asset;  // none for a missing asset
    };
    std::shared_ptr<const eng::Json> LoadJsonAsset(const std::string& name);
    std::shared_ptr<const MaterialAsset> LoadMaterialAsset(const std::string& name);
    eng::Camera* WorldCamera() const;

    std::unique_ptr<eng::ResLoader> m_loader;
    std::map<std::string, Cached> _cache;
    eng::Device* vibrator_ = nullptr;
};

template <class T>
std::shared_ptr<const T> Util::LoadAsset(const std::string& name) {
    static_assert(std::is_same_v<T, eng::Json> || std::is_same_v<T, MaterialAsset>,
                  "an asset kind Util can load");
    if (auto it = _cache.find(name); it != _cache.end()) {
        if (it->second.type != typeid(T)) return nullptr;
        return std::static_pointer_cast<const T>(it->second.asset);
    }
    std::shared_ptr<const T> loaded;
    if constexpr (std::is_same_v<T, eng::Json>)
        loaded = LoadJsonAsset(name);
    else
        loaded = LoadMaterialAsset(name);
    _cache.emplace(name, Cached{typeid(T), loaded});
    return loaded;
}
