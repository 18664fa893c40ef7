#include "framework/game_boot.h"

#include "engine/core/log.h"
#include "engine/platform.h"
#include "engine/scene/scene_loader.h"
#include "framework/game_entry.h"

namespace {
bool HasComponent(const eng::Json& node, const std::string& type) {
    if (node.is_object()) {
        if (auto it = node.find("type"); it != node.end() && it->is_string() && *it == type) return true;
        for (const auto& [key, value] : node.items())
            if ((value.is_array() || value.is_object()) && HasComponent(value, type)) return true;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (HasComponent(value, type)) return true;
    }
    return false;
}

eng::SceneLoader MakeLoader(eng::Engine& engine) {
    eng::AssetStore& assets = engine.Module<eng::Platform>().assets();
    return eng::SceneLoader(engine, [&assets](const std::string& name) -> const eng::Json* {
        return assets.LoadJson("Prefabs/" + name + ".json").get();  // the store's cache keeps it alive
    });
}
}  // namespace

void GameBoot::OpenPlatform() {
    eng::Platform& platform = engine_.Module<eng::Platform>();
    platform.OpenPrefs(options_.storePath.empty() ? ":memory:" : options_.storePath);
    platform.SetDataFolder(eng::FileRoot(options_.dataRoot));
    platform.SetAssetsFolder(eng::FileRoot(options_.assetsRoot));
}

void GameBoot::ReadScene() {
    // Read straight from the file and kept by this boot only: the asset cache would hold the whole document
    // for the rest of the run.
    const std::string scenePath = options_.isEditor ? "Scenes/LevelEditor.json" : "Scenes/Game.json";
    const eng::FileRoot& root = engine_.Module<eng::Platform>().assets().root();
    if (options_.assetsRoot.empty() || !root.Exists(scenePath)) return;
    std::optional<std::string> text = root.ReadText(scenePath);
    if (!text) {
        eng::Log::Warning("资源不存在:" + scenePath);
        return;
    }
    eng::Json doc = eng::Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        eng::Log::Error("资源格式错误:" + scenePath);
        return;
    }
    scene_.emplace(std::move(doc));
}

void GameBoot::StartUp() {
    // Start-up runs before anything else of the scene wakes: the root that carries the scene's GameEntry is
    // brought up on its own first (a scene without one, or no scene, gets a lone "GameEntry" object), and the
    // rest of the scene is loaded only when start-up succeeded.
    if (scene_ && scene_->is_object()) {
        if (auto roots = scene_->find("objects"); roots != scene_->end() && roots->is_array()) {
            for (size_t i = 0; i < roots->size(); ++i) {
                if (!HasComponent((*roots)[i], "GameEntry")) continue;
                MakeLoader(engine_).Instantiate((*roots)[i], nullptr, false);
                roots->erase(i);
                entry_ = engine_.FindObjectOfType<GameEntry>(true);
                break;
            }
        }
    }
    if (!entry_) {
        eng::GameObject* object = engine_.CreateInactiveObject("GameEntry");
        entry_ = object->AddComponent<GameEntry>();
        entry_->IsEditor = options_.isEditor;
        object->SetActive(true);
    }
}

void GameBoot::BuildScene() {
    if (scene_ && !GameEntry::StartupFailed()) MakeLoader(engine_).LoadScene(std::move(*scene_));
    scene_.reset();
}

GameBootResult GameBoot::Finish() {
    GameBootResult result;
    result.entry = entry_;
    result.ok = !GameEntry::StartupFailed();
    result.error = GameEntry::StartupError();
    return result;
}

GameBootResult BootGame(eng::Engine& engine, const GameBootOptions& options) {
    GameBoot boot(engine, options);
    boot.OpenPlatform();
    boot.ReadScene();
    boot.StartUp();
    boot.BuildScene();
    return boot.Finish();
}
