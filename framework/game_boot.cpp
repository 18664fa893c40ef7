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
    platform.SetDataFolder(eng::FileRoot(options.dataRoot));
    platform.SetAssetsFolder(eng::FileRoot(options.assetsRoot));

    // The whole scene is built before anything wakes, so start-up finds the managers placed in it (the
    // camera, the map, the points) rather than making copies of them. The root that carries the scene's
    // GameEntry wakes first and the others wake only when start-up succeeded; a scene without one (or no
    // scene) gets a lone "GameEntry" object.
    const std::string scenePath = options.isEditor ? "Scenes/LevelEditor.json" : "Scenes/Game.json";
    std::shared_ptr<const eng::Json> scene;
    if (!options.assetsRoot.empty() && platform.assets().root().Exists(scenePath))
        scene = platform.assets().LoadJson(scenePath);
    eng::AssetStore& assets = platform.assets();
    eng::SceneLoader loader(engine, [&assets](const std::string& name) -> const eng::Json* {
        return assets.LoadJson("Prefabs/" + name + ".json").get();  // the store's cache keeps it alive
    });
    eng::Json rest = scene ? *scene : eng::Json();
    bool entryInScene = false;
    if (scene && rest.contains("objects") && rest["objects"].is_array()) {
        eng::Json& roots = rest["objects"];
        for (size_t i = 0; i < roots.size(); ++i) {
            if (!HasComponent(roots[i], "GameEntry")) continue;
            eng::Json entryRoot = std::move(roots[i]);
            roots.erase(i);
            roots.insert(roots.begin(), std::move(entryRoot));
            entryInScene = true;
            break;
        }
    }
    if (!entryInScene) {
        eng::GameObject* object = engine.CreateInactiveObject("GameEntry");
        result.entry = object->AddComponent<GameEntry>();
        result.entry->IsEditor = options.isEditor;
        object->SetActive(true);
        if (scene && !GameEntry::StartupFailed()) loader.LoadScene(rest);
    } else {
        loader.LoadScene(rest, [] { return !GameEntry::StartupFailed(); });
        result.entry = engine.FindObjectOfType<GameEntry>(true);
    }
    result.ok = !GameEntry::StartupFailed();
    result.error = GameEntry::StartupError();
    return result;
}
