// A surface the interface draws on. A root canvas (no interface parent) covers the screen at the reference
// canvas size; canvases draw and are hit in order of level, then sorting order, then the order they woke in.
// A canvas nested inside another one is drawn inline unless overrideSorting is set, in which case it sorts by
// its own level and order (a panel that must sit above its neighbours).
// A world-space canvas lives in the 3D world (head tips, labels over vehicles, purchase bubbles): it draws
// through the camera and its targets are hit where the main camera shows them, below every overlay canvas.
//
// JSON: { "type": "Canvas", "level": "PopUp", "sortingOrder": 0, "overrideSorting": false,
//         "renderMode": "overlay" | "world" }
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_types.h"

namespace eng {

enum class CanvasRenderMode { Overlay, World };

class Canvas : public Component {
  public:
    CanvasLevel level = CanvasLevel::Common;
    int sortingOrder = 0;
    bool overrideSorting = false;
    CanvasRenderMode renderMode = CanvasRenderMode::Overlay;

    void Deserialize(const nlohmann::json& fields) override;

    bool isRootCanvas() const;
    // Sorts by itself (a root canvas, or a nested one with overrideSorting).
    bool isSortRoot() const { return overrideSorting || isRootCanvas(); }
    uint64_t wakeOrder() const { return wakeOrder_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class UiModule;
    uint64_t wakeOrder_ = 0;
};

}  // namespace eng
