// Boots the game into an engine: fills eng::Platform (store, data folder, assets folder) and brings up the
// GameEntry object - from assets/Scenes/Game.json when the assets have it, else as a lone "GameEntry" object.
// Used by the app, the headless driver and the tests.
#pragma once

#include <filesystem>
#include <string>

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
    // False when start-up failed: `error` names the broken file (the log has it too), or says that the save is
    // open in another running game.
    bool ok = false;
    std::string error;
};

GameBootResult BootGame(eng::Engine& engine, const GameBootOptions& options);
