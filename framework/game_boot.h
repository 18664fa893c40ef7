// Boots the game into an engine: fills eng::Platform (store, data folder, assets folder) and brings up the
// GameEntry object - from assets/Scenes/Game.json when the assets have it, else as a lone "GameEntry" object.
// Used by the app, the headless driver and the tests.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/scene/scene_text.h"

class GameEntry;
namespace eng {
class SceneLoader;
}

struct GameBootOptions {
    std::string storePath = ":memory:";
    std::filesystem::path dataRoot;
    std::filesystem::path assetsRoot;
    // Builds the level-editor set-up (no launch) instead of the game.
    bool isEditor = false;
};

struct GameBootResult {
    GameEntry* entry = nullptr;
    // False when start-up failed: `error` names the broken file (the log has it too), or says that the save
    // is open in another running game.
    bool ok = false;
    std::string error;
};

// The scene part of the boot in its stages, in this order (read, build, start up), once the platform is
// filled (BootGame runs them all; the start-up benchmark times each). The scene file is read once; each root
// is parsed when it is built and dropped after, so the scene is never whole in memory as JSON.
class GameBoot {
  public:
    GameBoot(eng::Engine& engine, GameBootOptions options);
    ~GameBoot();

    void ReadScene();
    // Builds every root, inactive, the one carrying GameEntry first.
    void BuildScene();
    // Wakes the GameEntry root (or a lone "GameEntry" object): start-up runs here; the rest of the scene
    // wakes only when start-up succeeded.
    void StartUp();
    GameBootResult Finish();

  private:
    // The root's JSON (parsed now unless start-up already did); null, logged, when it is malformed.
    eng::Json TakeRoot(size_t index);
    void BuildRest();

    eng::Engine& engine_;
    GameBootOptions options_;
    std::unique_ptr<eng::SceneLoader> loader_;
    std::string scenePath_;
    eng::SceneText scene_;
    bool haveScene_ = false;
    std::vector<std::optional<eng::Json>> parsed_;  // roots start-up parsed before finding its own
    size_t entryRoot_ = SIZE_MAX;
    GameEntry* entry_ = nullptr;
};

GameBootResult BootGame(eng::Engine& engine, const GameBootOptions& options);
