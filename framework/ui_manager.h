// The panel manager: all game code opens, finds and closes panels here. On top of the panel kit (UIKit) it
// keeps AllPopUI, the panels opened on the pop-up level in order of opening, which the tutorial and the
// factory consult (GetAllTopUICount) before they show something of their own. An entry leaves the list when
// its panel is closed through the manager; a panel destroyed another way stays listed but no longer counts.
//
//   auto* page = GameEntry::UI().OpenUI<Page_Levelup>(UILevel::PopUp,
//   std::make_shared<Page_LevelupData>(...)); GameEntry::UI().OpenUI("Page_Loading", UILevel::PopUp);      //
//   by class name GameEntry::UI().CloseUI<Page_Levelup>();
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "framework/singleton.h"
#include "framework/ui_base.h"
#include "framework/ui_kit.h"
#include "framework/ui_level.h"

namespace eng {
class Camera;
class CanvasGroup;
}  // namespace eng

class UIManager : public eng::Component, public MonoSingleton<UIManager> {
  public:
    static constexpr const char* kObjectName = "UIManager";
    // The root object the interface hangs under once the game scene has it.
    static constexpr const char* kEntryObject = "GameEntry";

    std::vector<eng::Handle<UIBase>> AllPopUI;

    // Opens a new panel of type T (template "UI/<T's class name>.json") with the data, or a default record.
    template <class T>
    T* OpenUI(UILevel level, std::shared_ptr<UIDataBase> data = nullptr) {
        UIBase* panel =
            kit().Open(UIKit::ClassNameOf<T>(), level, data, [](eng::GameObject& root) -> UIBase* {
                if (T* placed = root.GetComponent<T>()) return placed;
                return root.AddComponent<T>();
            });
        Track(panel, level);
        return dynamic_cast<T*>(panel);
    }
    // By class name: the panel registered under the name, built from its template. A panel not built yet (no
    // registered class or no template) opens nothing: nullptr, logged once per class.
    UIBase* OpenUI(const std::string& panelClass, UILevel level, std::shared_ptr<UIDataBase> data = nullptr);
    // The class is registered and its template ships.
    bool IsPanelBuilt(const std::string& panelClass) const;

    void CloseUI(UIBase* panel);
    template <class T>
    void CloseUI() {
        auto it = std::find_if(AllPopUI.begin(), AllPopUI.end(), [](const eng::Handle<UIBase>& h) {
            return dynamic_cast<T*>(h.Get()) != nullptr;
        });
        if (it != AllPopUI.end()) AllPopUI.erase(it);
        kit().Close(kit().Find<T>());
    }
    void CloseUI(const std::string& panelClass);

    template <class T>
    T* GetUI() const {
        return kit().Find<T>();
    }
    UIBase* GetUI(const std::string& panelClass) const { return kit().Find(panelClass); }
    bool IsOpen(const std::string& panelClass) const { return GetUI(panelClass) != nullptr; }

    // Pop-up panels opened through the manager whose panel still exists.
    int GetAllTopUICount() const;

    template <class T>
    void HideUI() {
        kit().Hide(kit().Find<T>());
    }
    template <class T>
    void ShowUI() {
        kit().Show(kit().Find<T>());
    }
    void HideUI(const std::string& panelClass) { kit().Hide(kit().Find(panelClass)); }
    void ShowUI(const std::string& panelClass) { kit().Show(kit().Find(panelClass)); }
    void HideAllUI() { kit().HideAll(); }
    void CloseAllUI();

    // The interface root and the group over the whole interface.
    eng::GameObject* GetUIRoot() const { return kit().root(); }
    eng::CanvasGroup* GetUIRootGroup() const { return kit().rootGroup(); }
    // The interface draws on screen canvases without a camera of their own: none. Conversions between the
    // interface and the screen go through Util, which knows the canvas scale.
    eng::Camera* GetUICamera() const { return nullptr; }

    struct OpenRecord {
        std::string panelClass;
        UILevel level;
    };
    // The open panel's object, named after its class under GameEntry/UIRoot/Canvas_<level>; nullptr when
    // closed.
    eng::GameObject* FindPanelObject(const std::string& panelClass) const;

    // Open panels in order of opening.
    std::vector<OpenRecord> openPanels() const;

  private:
    UIKit& kit() const { return UIKit::Current(); }
    void Track(UIBase* panel, UILevel level);
    void HangUnderEntry() const;
    std::vector<std::string> refused_;  // unbuilt panels already logged
};
