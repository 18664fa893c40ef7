// Boots the game into an engine: fills eng::Platform (store, data folder, assets folder) and brings up the
// GameEntry object - from assets/Scenes/Game.json when the assets have it, else as a lone "GameEntry" object.
// Used by the app, the headless driver and the tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/json_fields.h"
#include "engine/engine.h"

class GameEntry;

struct GameBootOptions {
    std::string storePath = ":memory:";
    std::filesystem::path dataRoot;
    std::filesystem::path assetsRoot;
    // Builds the level-editor set-up (no launch) instead of the game.
    bool isEditor = false;
};

struct GameBootResult {
    GameEntry* entry = nullptr;
    // False when start-up failed; `error` names the file (the log has it too).
    bool ok = false;
    std::string error;
};

// The boot in its stages, in this order (BootGame runs them all; the start-up benchmark times each). The
// scene file is parsed once, its roots are moved out as they are built, and the document is gone once the
// scene is.
class GameBoot {
  public:
    GameBoot(eng::Engine& engine, GameBootOptions options) : engine_(engine), options_(std::move(options)) {}

    void OpenPlatform();
    void ReadScene();
    // Builds and wakes the root carrying GameEntry (or a lone "GameEntry" object): start-up runs here.
    void StartUp();
    // The rest of the scene, only when start-up succeeded.
    void BuildScene();
    GameBootResult Finish();

  private:
    eng::Engine& engine_;
    GameBootOptions options_;
    std::optional<eng::Json> scene_;
    GameEntry* entry_ = nullptr;
};

GameBootResult BootGame(eng::Engine& engine, const GameBootOptions& options);
