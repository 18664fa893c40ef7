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
}  // namespace

GameBootResult BootGame(eng::Engine& engine, const GameBootOptions& options) {
    GameBootResult result;
    eng::Platform& platform = engine.Module<eng::Platform>();
    platform.OpenPrefs(options.storePath.empty() ? ":memory:" : options.storePath);
    // Two games on one save would undo each other's progress: the second one does not start.
    if (platform.prefs().status() == eng::PrefStore::Status::Locked) {
        result.error = platform.prefs().problem();
        return result;
    }
    platform.SetDataFolder(eng::FileRoot(options.dataRoot));
    platform.SetAssetsFolder(eng::FileRoot(options.assetsRoot));

    // Start-up runs before anything else of the scene wakes: the root that carries the scene's GameEntry is
    // brought up on its own first (a scene without one, or no scene, gets a lone "GameEntry" object), and the
    // rest of the scene is loaded only when start-up succeeded.
    const std::string scenePath = options.isEditor ? "Scenes/LevelEditor.json" : "Scenes/Game.json";
    std::shared_ptr<const eng::Json> scene;
    if (!options.assetsRoot.empty() && platform.assets().root().Exists(scenePath))
        scene = platform.assets().LoadJson(scenePath);
    eng::AssetStore& assets = platform.assets();
    eng::SceneLoader loader(engine, [&assets](const std::string& name) -> const eng::Json* {
        return assets.LoadJson("Prefabs/" + name + ".json").get();  // the store's cache keeps it alive
    });
    eng::Json rest = scene ? *scene : eng::Json();
    if (scene && rest.contains("objects") && rest["objects"].is_array()) {
        eng::Json& roots = rest["objects"];
        for (size_t i = 0; i < roots.size(); ++i) {
            if (!HasComponent(roots[i], "GameEntry")) continue;
            loader.Instantiate(roots[i], nullptr, false);
            roots.erase(i);
            result.entry = engine.FindObjectOfType<GameEntry>(true);
            break;
        }
    }
    if (!result.entry) {
        eng::GameObject* object = engine.CreateInactiveObject("GameEntry");
        result.entry = object->AddComponent<GameEntry>();
        result.entry->IsEditor = options.isEditor;
        object->SetActive(true);
    }
    if (scene && !GameEntry::StartupFailed()) loader.LoadScene(rest);
    result.ok = !GameEntry::StartupFailed();
    result.error = GameEntry::StartupError();
    return result;
}
