// The panel kit under UIManager: opens a panel class on a canvas level from its template "UI/<Class>.json"
// (named after the class, under the level's canvas), with panel data; closes (OnClose, then the object is
// destroyed at the end of the frame); finds the open panel of a class; hides and shows. Game code goes
// through UIManager, which adds the list of open pop-up panels; the kit alone does not touch that list.
//
// A class whose template is not authored yet opens as an empty panel (logged as a warning), so flows that
// open it still run. The panel component is the one on the template's root, else one is added: the class
// itself (OpenUI<T>), the component registered under the class name, or a plain UIBase.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/object.h"
#include "framework/ui_base.h"
#include "framework/ui_level.h"

namespace eng {
class CanvasGroup;
class GameObject;
}  // namespace eng

class UIKit : public eng::EngineModule {
  public:
    explicit UIKit(eng::Engine& engine) : engine_(engine) {}

    using Attach = std::function<UIBase*(eng::GameObject& root)>;

    // A new panel (every opening builds one); nullptr only when `attach` gives none.
    UIBase* Open(const std::string& className, UILevel level, const std::shared_ptr<UIDataBase>& data,
                 const Attach& attach = nullptr);
    // Runs OnClose and destroys the panel; a panel the kit does not hold open is left alone.
    void Close(UIBase* panel);
    // The open panel of that class (the first opened), or nullptr.
    UIBase* Find(const std::string& className) const;
    template <class T>
    T* Find() const {
        for (UIBase* p : openPanels())
            if (auto* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }
    void Hide(UIBase* panel);
    void Show(UIBase* panel);
    void HideAll();
    void CloseAll();

    // Open panels (not closed, not destroyed), in order of opening.
    std::vector<UIBase*> openPanels() const;

    eng::GameObject* root();
    eng::CanvasGroup* rootGroup();

    // The class name a panel type opens by: T::kClassName when it has one, else its C++ name.
    template <class T>
    static std::string ClassNameOf() {
        if constexpr (requires { T::kClassName; })
            return T::kClassName;
        else
            return DemangledName(typeid(T));
    }
    static std::string DemangledName(const std::type_info& type);

    static UIKit& Current() { return eng::Engine::Current()->Module<UIKit>(); }

  private:
    eng::GameObject* MakePanelObject(const std::string& className, UILevel level);

    eng::Engine& engine_;
    std::vector<eng::Handle<UIBase>> open_;
};
