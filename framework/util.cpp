/*
 * Connects the framework to the current engine's modules: it loads assets, converts points between
 * world, screen and canvas space, and drives vibration and the network check. OnSingletonInit has
 * to run before the first load, since m_loader is null until then. LoadAsset in the header looks
 * in the cache first and calls the two loaders here only on a miss. Conversions between world and
 * interface meet in screen space, so they chain one camera step and one canvas step.
 */
#include "framework/util.h"

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/game_data_manager.h"
#include "framework/user_data.h"

namespace {
eng::Engine& CurrentEngine() {
    return *eng::Engine::Current();
}
eng::Platform& CurrentPlatform() {
    return CurrentEngine().Module<eng::Platform>();
}
}  // namespace

void Util::OnSingletonInit() {
    m_loader = std::make_unique<eng::ResLoader>(CurrentPlatform().assets());
    // Entries left from an earlier init would otherwise keep answering lookups in place of the new
    // loader.
    _cache.clear();
    // A borrowed pointer: the engine owns the module and has to outlive its use here.
    vibrator_ = &CurrentEngine().Module<eng::Device>();
}

std::optional<std::string> Util::ReadFromStreamAssets(const std::string& relative) const {
    return CurrentPlatform().dataFolder().ReadText(relative);
}

std::string Util::GetStreamingAssetsPath(const std::string& relative) const {
    return (CurrentPlatform().dataFolder().root() / relative).string();
}

// A failed load stays in the cache as an entry with a null asset, so finding the name is not
// enough to count as cached.
bool Util::IsCached(const std::string& name) const {
    auto it = _cache.find(name);
    return it != _cache.end() && it->second.asset != nullptr;
}

std::shared_ptr<const void> Util::GetCachedAsset(const std::string& name) const {
    auto it = _cache.find(name);
    return it == _cache.end() ? nullptr : it->second.asset;
}

std::shared_ptr<const eng::Json> Util::LoadJsonAsset(const std::string& name) {
    const std::string path = name + ".json";
    if (!CurrentPlatform().assets().root().Exists(path)) return nullptr;
    return m_loader->LoadJson(path);
}

// Never returns null: without a document the material gets plain gray fields, so after
// LoadBaseAsset "gray_mat" counts as cached either way. The document is read past the cache and
// copied, so only the material itself ends up cached.
std::shared_ptr<const MaterialAsset> Util::LoadMaterialAsset(const std::string& name) {
    auto material = std::make_shared<MaterialAsset>();
    material->name = name;
    if (auto doc = LoadJsonAsset("Materials/" + name))
        material->fields = *doc;
    else
        material->fields = eng::Json{{"name", name}, {"tint", "#8C8C8C"}, {"grayscale", true}};
    return material;
}

// --- conversions
// ----------------------------------------------------------------------------------------------

eng::Camera* Util::WorldCamera() const {
    // An unset hook and a hook that returns null both fall through to the main camera.
    if (puzzleCamera)
        if (eng::Camera* camera = puzzleCamera()) return camera;
    return eng::Camera::main(CurrentEngine());
}

eng::Vec2 Util::WorldPointToScreenPoint(const eng::Vec3& world) const {
    eng::Camera* camera = WorldCamera();
    // Without a camera the result is (0, 0), which a caller cannot tell from a real point there.
    if (!camera) return {};
    const eng::Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

eng::Vec3 Util::ScreenPointToWorldPoint(const eng::Vec2& screen, float depth) const {
    eng::Camera* camera = WorldCamera();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, depth}) : eng::Vec3{};
}

eng::Vec2 Util::UIPointToScreenPoint(const eng::Vec3& uiWorld) const {
    return CurrentEngine().Module<eng::UiModule>().CanvasToScreen(eng::Vec2{uiWorld.x, uiWorld.y});
}

// The depth is fixed at 0; a caller that needs another one has to chain the two conversions
// itself.
eng::Vec3 Util::UIPointToWorldPoint(const eng::Vec3& uiWorld) const {
    return ScreenPointToWorldPoint(UIPointToScreenPoint(uiWorld), 0);
}

// The rectangle is ignored, so null is fine and the result is in canvas units, not local to it.
eng::Vec3 Util::ScreenPointToUIPoint(const eng::RectTransform*, const eng::Vec2& screen) const {
    // Screen canvases lie in the screen's plane, so the ray always meets the rectangle's plane.
    const eng::Vec2 canvas = CurrentEngine().Module<eng::UiModule>().ScreenToCanvas(screen);
    return {canvas.x, canvas.y, 0};
}

eng::Vec3 Util::WorldPointToUIPoint(const eng::Vec3& world, const eng::RectTransform* rect) const {
    return ScreenPointToUIPoint(rect, WorldPointToScreenPoint(world));
}

eng::Vec2 Util::ScreenPointToUILocalPoint(const eng::RectTransform* parent, const eng::Vec2& screen) const {
    if (!parent) return {};
    eng::Vec2 local;
    const eng::Vec2 canvas = CurrentEngine().Module<eng::UiModule>().ScreenToCanvas(screen);
    // A failed conversion gives (0, 0), the same answer as a null parent.
    return parent->CanvasToLocal(canvas, local) ? local : eng::Vec2{};
}

// --- device
// ---------------------------------------------------------------------------------------------------

void Util::Vibrate(VibrateType type) const {
    // The switch is read on each call, so SetEnableVibrate takes effect from the next vibration.
    if (IsEnableVibrate() && vibrator_) vibrator_->Vibrate(static_cast<int>(type));
}

bool Util::IsEnableVibrate() const {
    return GameDataManager::Instance().GetBool(UserData::Vibrate, true);
}

void Util::SetEnableVibrate(bool on) const {
    GameDataManager::Instance().SetBool(UserData::Vibrate, on);
}

bool Util::IsNetworkReachability() const {
    switch (CurrentEngine().Module<eng::Device>().reachability()) {
        case eng::NetworkReachability::ReachableViaCarrierDataNetwork:
            eng::Log::Info("当前网络环境:移动数据");
            return true;
        case eng::NetworkReachability::ReachableViaLocalAreaNetwork:
            eng::Log::Info("当前网络环境:WIFI");
            return true;
        // Any state other than the two above counts as offline.
        default:
            eng::Log::Info("当前网络环境:无网络");
            return false;
    }
}
