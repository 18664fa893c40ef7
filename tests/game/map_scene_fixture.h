// The factory map as the game loads it, without the start-up component (so nothing boots): the real scene,
// tables and assets on an in-memory store. A test sets saved values first, then launches the map.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/scene_loader.h"
#include "framework/game_manager.h"
#include "game_fixture.h"
#include "world/factory/map_manager.h"

namespace game_test {

class MapSceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform().SetDataFolder(eng::FileRoot(RealDataDir()));
        platform().SetAssetsFolder(eng::FileRoot(RealAssetsDir()));
        GameManager::Instance();
    }

    // Builds every root of Game.json but the start-up one.
    void LoadMap() {
        eng::AssetStore& assets = platform().assets();
        auto scene = assets.LoadJson("Scenes/Game.json");
        ASSERT_TRUE(scene) << "Scenes/Game.json";
        nlohmann::json copy = *scene;
        auto& roots = copy["objects"];
        for (auto it = roots.begin(); it != roots.end();) {
            if (it->value("name", "") == "GameEntry") {
                skippedRoots.push_back("GameEntry");
                it = roots.erase(it);
            } else
                ++it;
        }
        eng::SceneLoader loader(*engine, [&assets](const std::string& name) -> const eng::Json* {
            auto doc = assets.LoadJson("Prefabs/" + name + ".json");
            return doc.get();
        });
        ASSERT_TRUE(loader.LoadScene(copy));
    }
    // The launcher's first step.
    MapManager& Launch() {
        MapManager& map = MapManager::Instance();
        map.Init();
        return map;
    }
    // Roots of the scene file that LoadMap left out.
    std::vector<std::string> skippedRoots;
    eng::PrefStore& store() { return platform().prefs(); }
    eng::GameObject* Find(const std::string& path) { return engine->Find(path, true); }
};

}  // namespace game_test
