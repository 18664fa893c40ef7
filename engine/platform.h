// Where the game's platform services live for one engine: the preference store, the read-only data folder and
// the assets folder. The app (or a test) fills it before the first scene loads.
#pragma once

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
    // player may be about to switch it off); quitting syncs when the store closes.
    void FrameEnd() override { prefs_.Tick(engine_.time().unscaledTime()); }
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
    FileRoot data_;
    AssetStore assets_;
};

}  // namespace eng
