/*
 * Adds two things to the kit: a gate that refuses unbuilt panels opened by name, and the AllPopUI
 * list. Opening goes through the kit first and Track second; closing a single panel drops its list
 * entry first and then lets the kit run OnClose. The list holds handles, so readers must skip the
 * empty ones.
 */
#include "framework/ui_manager.h"

#include "engine/core/log.h"
#include "engine/platform.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(UIManager, "UIManager")

void UIManager::Track(UIBase* panel, UILevel level) {
    // Tried at every opening, since the entry object may not exist yet when the first panel opens;
    // once the root has a parent this returns early.
    HangUnderEntry();
    if (panel && level == UILevel::PopUp) AllPopUI.emplace_back(panel);
}

void UIManager::HangUnderEntry() const {
    // Steps and tips look panels up by class name under the start-up object:
    // GameEntry/UIRoot/Canvas_*/<Class>.
    eng::GameObject* root = kit().root();
    if (!root || root->parent()) return;
    if (eng::GameObject* entry = root->engine().Find(kEntryObject, true); entry && !entry->parent())
        root->SetParent(entry, false);
}

eng::GameObject* UIManager::FindPanelObject(const std::string& panelClass) const {
    UIBase* panel = GetUI(panelClass);
    return panel ? panel->gameObject() : nullptr;
}

bool UIManager::IsPanelBuilt(const std::string& panelClass) const {
    // Both the class and the template are required, and without a platform module the panel counts
    // as not built.
    if (!eng::ComponentRegistry::Instance().Has(panelClass)) return false;
    eng::Platform* platform = engine().FindModule<eng::Platform>();
    return platform && platform->assets().root().Exists("UI/" + panelClass + ".json");
}

UIBase* UIManager::OpenUI(const std::string& panelClass, UILevel level, std::shared_ptr<UIDataBase> data) {
    // A panel without its class or its template would be an empty, invisible page that never closes and holds
    // the pop-up list: its openers get nothing until it is built.
    if (!IsPanelBuilt(panelClass)) {
        // Callers may retry often, so each refused class is remembered and warned about once.
        if (std::find(refused_.begin(), refused_.end(), panelClass) == refused_.end()) {
            refused_.push_back(panelClass);
            eng::Log::Warning("界面尚未制作,不打开:" + panelClass);
        }
        return nullptr;
    }
    UIBase* panel = kit().Open(panelClass, level, data);
    // The panel is listed only after Open returns, so it is not yet counted during its own OnInit
    // and OnOpen.
    Track(panel, level);
    return panel;
}

void UIManager::CloseUI(UIBase* panel) {
    // The null test keeps a null argument from matching an entry whose panel is already gone.
    auto it = std::find_if(AllPopUI.begin(), AllPopUI.end(),
                           [panel](const eng::Handle<UIBase>& h) { return panel && h == panel; });
    // Removed before the kit closes it: with two pop-ups open, the closing panel's OnClose sees a
    // count of 1.
    if (it != AllPopUI.end()) AllPopUI.erase(it);
    kit().Close(panel);
}

void UIManager::CloseUI(const std::string& panelClass) {
    auto it = std::find_if(AllPopUI.begin(), AllPopUI.end(),
                           [&](const eng::Handle<UIBase>& h) { return h && h->className() == panelClass; });
    // A panel on another level has no entry here, yet the kit still closes it.
    if (it != AllPopUI.end()) AllPopUI.erase(it);
    kit().Close(kit().Find(panelClass));
}

int UIManager::GetAllTopUICount() const {
    // Entries of destroyed panels remain as empty handles: three entries with one destroyed count
    // as 2.
    return int(std::count_if(AllPopUI.begin(), AllPopUI.end(),
                             [](const eng::Handle<UIBase>& h) { return bool(h); }));
}

void UIManager::CloseAllUI() {
    kit().CloseAll();
    // Cleared after the panels have closed, which also drops entries left by panels destroyed
    // elsewhere.
    AllPopUI.clear();
}

std::vector<UIManager::OpenRecord> UIManager::openPanels() const {
    std::vector<OpenRecord> out;
    // Name and level are copied, so the records stay usable after the panels close.
    for (UIBase* p : kit().openPanels()) out.push_back({p->className(), p->level()});
    return out;
}
