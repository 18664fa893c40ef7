/*
 * Builds panels and keeps open_, the handles of those it holds open, in order of opening. Open
 * creates the object, settles which component drives it, records it and only then runs OnInit and
 * OnOpen; Close takes the record out before OnClose. Lookups and bulk operations work on the
 * filtered copy from openPanels, not on open_ itself.
 */
#include "framework/ui_kit.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/singleton.h"

std::string UIKit::DemangledName(const std::type_info& type) {
    return SingletonTypeName(type);
}

eng::GameObject* UIKit::MakePanelObject(const std::string& className, UILevel level) {
    eng::UiModule& ui = engine_.Module<eng::UiModule>();
    // Converted by number, so UILevel and the engine's CanvasLevel must keep matching values:
    // PopUp becomes canvas level 2.
    const auto canvasLevel = static_cast<eng::CanvasLevel>(static_cast<int>(level));
    // A template that exists but yields no panel also falls through to the empty one below.
    if (engine_.Module<eng::Platform>().assets().root().Exists("UI/" + className + ".json"))
        if (eng::GameObject* panel = ui.InstantiatePanel(className, canvasLevel)) return panel;
    eng::Log::Warning("界面模板不存在,打开空界面:" + className);
    eng::GameObject* panel = engine_.CreateObject(className, ui.CanvasFor(canvasLevel)->gameObject());
    panel->AddComponent<eng::RectTransform>()->Stretch();
    return panel;
}

UIBase* UIKit::Open(const std::string& className, UILevel level, const std::shared_ptr<UIDataBase>& data,
                    const Attach& attach) {
    eng::GameObject* root = MakePanelObject(className, level);
    UIBase* panel = nullptr;
    if (attach) {
        panel = attach(*root);
    } else if (!(panel = root->GetComponent<UIBase>())) {
        // Tried only when the template's root carries no UIBase. A registered component of another
        // kind is discarded with made, and a plain UIBase is added instead.
        std::unique_ptr<eng::Component> made = eng::ComponentRegistry::Instance().Create(className);
        if (made && dynamic_cast<UIBase*>(made.get()))
            panel = static_cast<UIBase*>(root->AddComponent(std::move(made)));
        else
            panel = root->AddComponent<UIBase>();
    }
    if (!panel) {
        // The object was created before attach ran, so it must be removed or an ownerless panel
        // would stay on the canvas.
        engine_.Destroy(root);
        return nullptr;
    }
    panel->className_ = className;
    panel->level_ = level;
    // Name, level and record are set before OnInit, so code called from there can already find or
    // close this panel.
    open_.emplace_back(panel);
    eng::Handle<UIBase> alive(panel);
    panel->OnInit(data);
    // Either callback may destroy the panel: one gone after OnInit gets no OnOpen, and the caller
    // receives nullptr rather than a dangling pointer.
    if (alive) panel->OnOpen(data);
    return alive.Get();
}

void UIKit::Close(UIBase* panel) {
    if (!panel) return;
    auto it = std::find_if(open_.begin(), open_.end(),
                           [panel](const eng::Handle<UIBase>& h) { return h == panel; });
    if (it == open_.end()) return;
    // Erased before OnClose, so a nested Close of the same panel finds no record and returns, and
    // OnClose runs once.
    open_.erase(it);
    panel->OnClose();
    engine_.Destroy(panel->gameObject());
}

std::vector<UIBase*> UIKit::openPanels() const {
    std::vector<UIBase*> out;
    // Destruction waits for the end of the frame, so a live handle is not enough; the pending
    // marks of both component and object are checked.
    for (const auto& h : open_)
        if (UIBase* p = h.Get(); p && !p->IsPendingDestroy() && !p->gameObject()->IsPendingDestroy())
            out.push_back(p);
    return out;
}

UIBase* UIKit::Find(const std::string& className) const {
    for (UIBase* p : openPanels())
        if (p->className() == className) return p;
    return nullptr;
}

void UIKit::Hide(UIBase* panel) {
    if (panel) panel->OnHide();
}

void UIKit::Show(UIBase* panel) {
    if (panel) panel->OnShow();
}

void UIKit::HideAll() {
    for (UIBase* p : openPanels()) Hide(p);
}

void UIKit::CloseAll() {
    // Close erases from open_, so the loop needs the copy. A panel already closed by another's
    // OnClose is no longer recorded and is skipped.
    for (UIBase* p : openPanels()) Close(p);
}

eng::GameObject* UIKit::root() {
    return engine_.Module<eng::UiModule>().root();
}
eng::CanvasGroup* UIKit::rootGroup() {
    return engine_.Module<eng::UiModule>().rootGroup();
}
