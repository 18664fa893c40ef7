// The interface runtime for one engine: the canvases, the screen and its scale to the reference canvas, the
// layout pass, hit tests, pointer routing from the input module, the focused input field, and panel
// templates.
//
// Scale: the reference canvas is 1080 x 1920. In Expand mode (the default) the whole reference canvas fits
// the screen: scale = min(screenW / 1080, screenH / 1920) and the canvas grows along the other axis; in
// MatchWidthOrHeight mode the scale blends the two ratios by `match` (0 width, 1 height) in log space.
// Canvas units: origin bottom-left, y up. Screen: pixels, origin top-left, y down.
//
// The interface root "UIRoot" (a CanvasGroup over the whole interface) holds one canvas per level, made on
// first use: "Canvas_Background", "Canvas_Common", "Canvas_PopUp", "Canvas_Top". Panels are instantiated
// under them from "UI/<Class>.json" (the scene-loader object format; nested { "template": ... } entries look
// in "UI/" then "Prefabs/"), named after their class.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_fields.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_types.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Graphic;
class InputField;
class Input;
struct PointerEvent;
class RectTransform;
enum class KeyCode;

struct UiRaycastResult {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;  // the sort root it was drawn under
    int depth = 0;             // 0 = topmost
};

class UiModule : public EngineModule {
  public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    enum class ScaleMode { Expand, MatchWidthOrHeight };

    explicit UiModule(Engine& engine);
    ~UiModule() override;

    // --- screen and scale
    // -------------------------------------------------------------------------------------- The screen is
    // the engine's Screen module (engine/core/screen.h); setting it here sets that too.
    void SetScreenSize(float width, float height);
    Vec2 screenSize() const;
    void SetScaleMode(ScaleMode mode, float match = 0.5f);
    float scaleFactor() const;  // screen pixels per canvas unit
    Vec2 canvasSize() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    UiRect CanvasToScreen(const UiRect& canvasRect) const;

    // --- canvases and panels
    // -----------------------------------------------------------------------------------
    GameObject* root();                    // "UIRoot", made on first use
    CanvasGroup* rootGroup();              // the group over the whole interface
    Canvas* CanvasFor(CanvasLevel level);  // the level's canvas under the root
    // Sort roots (root canvases and override-sorting ones), active ones, bottom to top.
    std::vector<Canvas*> SortedCanvases() const;
    // Instantiates "UI/<className>.json" on the level's canvas (its root gets a stretched RectTransform when
    // it has none), named className; nullptr with an error logged when the template is missing.
    GameObject* InstantiatePanel(const std::string& className, CanvasLevel level);
    // Instantiates a template document under any interface parent (rows of a list); name + "(Clone)" if
    // asked.
    GameObject* InstantiateTemplate(const Json& document, GameObject* parent, bool cloneName);

    // --- layout, hit tests, drawing
    // ----------------------------------------------------------------------------- Runs the layout pass
    // (fitters, layout groups) and syncs every rectangle. Hit tests and BuildDrawList call it; the module
    // also runs it over the overlay canvases at the end of each frame.
    void Refresh();
    // Graphics under a screen point, topmost first: the overlay canvases' hits, then those of the world-space
    // canvases as the main camera sees them (nearest first), since the world is drawn under the interface.
    std::vector<UiRaycastResult> RaycastAll(Vec2 screenPoint);
    // The topmost hit, or an empty result.
    UiRaycastResult Raycast(Vec2 screenPoint);
    // Whether the pointer (finger id; -1 = the mouse) is over a raycast target of the interface now. On a
    // world-space canvas only a target that something answers (a button) counts, so labels and tips standing
    // over the map do not swallow taps meant for the vehicles and machines under them.
    bool IsPointerOverUI(int fingerId = -1);
    bool IsPointOverUI(Vec2 screenPoint);
    UiDrawList BuildDrawList();

    // --- pointer routing
    // --------------------------------------------------------------------------------------- Feeds one
    // pointer event (the input module calls this during its FrameBegin; tests may call it directly).
    void HandlePointer(const PointerEvent& event);
    // The handler pressed by a finger now, if any.
    GameObject* pressedObject(int fingerId = 0) const;
    // The input field being typed into.
    InputField* focusedInputField() const;
    void SetFocusedInputField(InputField* field);

    void FrameEnd() override;

  private:
    void Refresh(bool worldCanvases);
    struct PointerState {
        int fingerId = 0;
        bool down = false;
        Vec2 position, pressPosition;
        Handle<Component> pressed;     // the IPointerHandler that got Down
        Handle<Component> hovered;     // the IPointerHandler under it (Enter sent)
        Handle<Component> dragTarget;  // the IDragHandler under the press (dragging once `dragging`)
        bool eligibleForClick = false;
        bool dragging = false;
    };
    PointerState& State(int fingerId);
    PointerEventData MakeEventData(const PointerState& state, Vec2 delta, GameObject* hit) const;
    void OnDown(PointerState& state, Vec2 p);
    void OnMove(PointerState& state, Vec2 p);
    void OnUp(PointerState& state, Vec2 p, bool cancel);
    void OnKey(KeyCode key, std::string_view text);
    void UpdateHover(PointerState& state, Component* handler, const PointerEventData& data);
    struct WalkState;
    // The world-space canvases' targets under a screen point through the main camera, nearest first.
    void RaycastWorld(Vec2 screenPoint, std::vector<UiRaycastResult>& hits);
    template <class Visit>
    void Walk(Canvas& sortRoot, Visit&& visit);
    void LayoutTree(GameObject& object, const UiRect* parentRect);
    float dragThreshold() const;
    // Takes the Screen module's size when it changed.
    void FollowScreen() const;

    Engine& engine_;
    class Screen* screenModule_;
    mutable Vec2 screen_{540, 960};
    ScaleMode mode_ = ScaleMode::Expand;
    float match_ = 0.5f;
    mutable float scale_ = 0.5f;
    Handle<GameObject> root_;
    Handle<Canvas> levelCanvases_[4];
    std::vector<PointerState> pointers_;
    Handle<InputField> focused_;
    int pointerListener_ = 0, textListener_ = 0;
    uint64_t nextWake_ = 1;

    friend class Canvas;
    std::vector<Handle<Canvas>> canvases_;
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
};

// The UI module of the engine that owns `component` (created on first use).
UiModule& UiOf(const class Component& component);

}  // namespace eng
