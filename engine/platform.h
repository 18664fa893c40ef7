// Where the game's platform services live for one engine: the preference store, the read-only data folder and
// the assets folder. The app (or a test) fills it before the first scene loads.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/assets/file_root.h"
#include "engine/engine.h"
#include "engine/store/pref_store.h"

namespace eng {

class Platform : public EngineModule {
  public:
    explicit Platform(Engine& engine) : engine_(engine) { prefs_.Open(":memory:"); }

    PrefStore& prefs() { return prefs_; }
    // Opens the store file; a bad file is set aside (see PrefStore::Open).
    bool OpenPrefs(const std::string& path) { return prefs_.Open(path); }
    // The store syncs at most once a second from the frame loop, and at once when the game loses focus (the
    // player may be about to switch it off); quitting syncs when the store closes. The second is a real one:
    // a headless run plays minutes of game time in one, and a power cut can only take what a real second
    // wrote, so the bound holds at any speed without a disk flush per game second.
    void FrameEnd() override { prefs_.Tick(syncClock_()); }
    // The clock of that second, in seconds (a steady clock unless a test gives its own).
    void SetSyncClock(std::function<double()> now) { syncClock_ = std::move(now); }
    void FocusChanged(bool hasFocus) override {
        if (!hasFocus) prefs_.Sync();
    }

    const FileRoot& dataFolder() const { return data_; }
    void SetDataFolder(FileRoot root) { data_ = std::move(root); }
    AssetStore& assets() { return assets_; }
    void SetAssetsFolder(FileRoot root) { assets_.SetRoot(std::move(root)); }

    Engine& engine() { return engine_; }

  private:
    Engine& engine_;
    PrefStore prefs_;
    std::function<double()> syncClock_ = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    FileRoot data_;
    AssetStore assets_;
};

}  // namespace eng
