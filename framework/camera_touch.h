// Whether the player may drag and pinch the world camera (CameraManager::IsEnableCameraTouch). Open panels
// switch it off while they are open, the camera switches it off during glides. The flag lives here, in the
// framework, so panels can lock it without knowing the world; CameraManager reads and writes it through
// eng::Engine::Module<CameraTouch>() (or installs its own accessors with Bind).
#pragma once

#include <functional>
#include <utility>

#include "engine/engine.h"

class CameraTouch : public eng::EngineModule {
  public:
    explicit CameraTouch(eng::Engine&) {}

    bool IsEnabled() const { return get_ ? get_() : enabled_; }
    void SetEnabled(bool on) {
        if (set_)
            set_(on);
        else
            enabled_ = on;
    }
    // Hands the switch to its owner (the world camera); nullptr accessors give it back to the plain flag.
    void Bind(std::function<bool()> get, std::function<void(bool)> set) {
        get_ = std::move(get);
        set_ = std::move(set);
    }

    // The switch of the current engine.
    static CameraTouch& Current() { return eng::Engine::Current()->Module<CameraTouch>(); }

  private:
    bool enabled_ = true;
    std::function<bool()> get_;
    std::function<void(bool)> set_;
};
