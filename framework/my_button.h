// The panels' button. Pressed it grows to 1.2 in 0.2 s (game time) and plays "YX_button"; released it shrinks
// back to 1 in 0.2 s. In drag-button mode (IsDragButton, set in the template) its one handler runs on
// release, and only if the pointer never left the button since the press; a normal button fires its click
// handlers as the engine button does. Press and release work even when the button is not interactable.
//
// Scene data may name click handlers as the editor stores them:
//   { "type": "MyButton", "IsDragButton": false,
//     "onClick": [ { "target": "/Root/Path" | "Child/Path" | ".",
//                    "component": "WorklineTips", "method": "OnClick" } ] }
// A component type makes its methods reachable that way once, in its .cpp:
//   MY_BUTTON_METHOD(WorklineTips, OnClick)
// They are bound when the button starts (every scene object exists by then); an entry whose target, component
// or method is not found is logged and skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"

class MyButton : public eng::Button {
  public:
    bool IsDragButton = false;

    void Deserialize(const nlohmann::json& fields) override;

    // Normal mode: one more click handler. Drag mode: replaces the stored handler.
    void AddListener(std::function<void()> handler);
    // Every click handler goes; a drag-mode handler stays.
    void RemoveAllListeners();
    // The drag-mode handler (the tutorial works a pointed-at drag button through it).
    const std::function<void()>& Action() const { return _action; }

    bool isClick() const { return _isClick; }

    // Handlers that scene data can name: (component type name, method) -> call on that component.
    using Method = std::function<void(eng::Component&)>;
    static bool RegisterMethod(const std::string& componentType, const std::string& method, Method call);

    void OnPointerDown(const eng::PointerEventData& event) override;
    void OnPointerUp(const eng::PointerEventData& event) override;
    void OnPointerExit(const eng::PointerEventData& event) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    struct PersistentCall {
        std::string target, component, method;
    };
    void BindPersistentCalls();
    std::vector<PersistentCall> persistentCalls_;

    bool _isClick = false;
    std::function<void()> _action;
    eng::Tween ScaleTweener;
};

#define MY_BUTTON_METHOD(Type, Name)                                                                       \
    namespace {                                                                                            \
    [[maybe_unused]] const bool ENG_REGISTRY_CONCAT(kButtonMethod_, __LINE__) =                            \
        MyButton::RegisterMethod(#Type, #Name, [](::eng::Component& c) { static_cast<Type&>(c).Name(); }); \
    }
