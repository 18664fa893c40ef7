/*
 * Ties click handlers named in scene data to live components, and animates the press. Registered
 * methods go into one process-wide table; Deserialize stores the entries it reads, and Start looks
 * each one up there and turns it into an ordinary click listener. The pressed flag, set on press
 * and cleared on exit or release, decides whether a drag-mode release runs its handler.
 */
#include "framework/my_button.h"

#include <map>
#include <utility>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "framework/audio_manager.h"

ENG_REGISTER_COMPONENT_AS(MyButton, "MyButton")

namespace {
constexpr float kPressedScale = 1.2f;
constexpr float kScaleTime = 0.2f;
}  // namespace

namespace {
// Built on first use, because MY_BUTTON_METHOD registers from static initialisers in other source
// files, whose order relative to this one is not fixed.
std::map<std::pair<std::string, std::string>, MyButton::Method>& Methods() {
    static std::map<std::pair<std::string, std::string>, MyButton::Method> methods;
    return methods;
}
}  // namespace

bool MyButton::RegisterMethod(const std::string& componentType, const std::string& method, Method call) {
    // Registering the same type and method again replaces the earlier call. The constant result
    // lets the macro run this as the initialiser of a bool.
    Methods()[{componentType, method}] = std::move(call);
    return true;
}

void MyButton::Deserialize(const nlohmann::json& fields) {
    eng::Button::Deserialize(fields);
    eng::ReadField(fields, "IsDragButton", IsDragButton);
    if (auto it = fields.find("onClick"); it != fields.end() && it->is_array()) {
        persistentCalls_.clear();
        for (const auto& call : *it) {
            PersistentCall c;
            eng::ReadField(call, "target", c.target);
            eng::ReadField(call, "component", c.component);
            eng::ReadField(call, "method", c.method);
            persistentCalls_.push_back(std::move(c));
        }
    }
}

void MyButton::Start() {
    eng::Button::Start();
    BindPersistentCalls();
}

void MyButton::BindPersistentCalls() {
    for (const PersistentCall& call : persistentCalls_) {
        eng::GameObject* target = nullptr;
        // Empty is tested first, so target[0] has a character to read. "/Root/Path" is looked up
        // through the engine as "Root/Path", other paths from this object.
        if (call.target.empty() || call.target == ".")
            target = gameObject();
        else if (call.target[0] == '/')
            target = engine().Find(call.target.substr(1), true);
        else
            target = gameObject()->Find(call.target);
        // The type name must match exactly, and with several matches the last component wins.
        eng::Component* component = nullptr;
        if (target)
            for (const auto& c : target->components())
                if (c->TypeName() == call.component) component = c.get();
        auto method = Methods().find({call.component, call.method});
        if (!component || method == Methods().end()) {
            eng::Log::Warning("按钮事件无法绑定:" + gameObject()->Path() + " -> " + call.target + " " +
                              call.component + "." + call.method);
            continue;
        }
        // The listener may outlive the component, so it keeps a handle and does nothing once that
        // is dead.
        eng::Handle<eng::Component> handle(component);
        const Method fn = method->second;
        onClick.AddListener([handle, fn] {
            if (eng::Component* c = handle.Get()) fn(*c);
        });
    }
    // Emptied so that binding again would not add the same listeners twice.
    persistentCalls_.clear();
}

void MyButton::Awake() {
    eng::Button::Awake();
    // A click event is never empty: code that tests for "has a handler" sees the button as wired.
    onClick.AddListener([] {});
}

// The mode at the time of the call decides where the handler goes; changing IsDragButton later
// does not move it.
void MyButton::AddListener(std::function<void()> handler) {
    if (IsDragButton)
        _action = std::move(handler);
    else
        onClick.AddListener(std::move(handler));
}

void MyButton::RemoveAllListeners() {
    onClick.RemoveAllListeners();
}

void MyButton::OnPointerDown(const eng::PointerEventData& event) {
    ScaleTweener.Kill();
    ScaleTweener = eng::Tweens(engine()).Scale(gameObject(), kPressedScale, kScaleTime);
    _isClick = true;
    eng::Button::OnPointerDown(event);
    AudioManager::Instance().PlaySound("YX_button");
}

void MyButton::OnPointerExit(const eng::PointerEventData& event) {
    eng::Button::OnPointerExit(event);
    _isClick = false;
}

void MyButton::OnPointerUp(const eng::PointerEventData& event) {
    ScaleTweener.Kill();
    ScaleTweener = eng::Tweens(engine()).Scale(gameObject(), 1.0f, kScaleTime);
    eng::Button::OnPointerUp(event);
    if (_isClick && IsDragButton && _action) _action();
    _isClick = false;
}
