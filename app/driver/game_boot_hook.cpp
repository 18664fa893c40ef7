// Connects the driver to the game's start-up.
#include <string>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene/scene_loader.h"

// The platform's assets folder must be set beforehand, because the scene and the prefabs are both
// read through it. The caller may pass a null error.
bool BootGameInto(eng::Engine& engine, std::string* error) {
    auto& platform = engine.Module<eng::Platform>();
    auto scene = platform.assets().LoadJson("Scenes/Game.json");
    if (!scene) {
        if (error) *error = "找不到游戏场景 Scenes/Game.json";
        return false;
    }
    // A prefab named Truck is looked up as Prefabs/Truck.json; the loader gets null if that yields
    // no document.
    eng::SceneLoader loader(engine, [&platform](const std::string& name) -> const nlohmann::json* {
        auto doc = platform.assets().LoadJson("Prefabs/" + name + ".json");
        return doc.get();  // the asset store keeps it alive
    });
    if (!loader.LoadScene(*scene)) {
        if (error) *error = "游戏场景格式错误";
        return false;
    }
    return true;
}
