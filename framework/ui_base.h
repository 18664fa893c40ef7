// Base of every panel. A panel lives from one opening to its close (UIManager::OpenUI / CloseUI): the panel
// kit makes it from its template "UI/<Class>.json", runs OnInit then OnOpen with the opener's panel data, may
// hide and show it, and at close runs OnClose and destroys it. While open (from OnInit to OnClose) it owns a
// resource loader, hears every event of the bus through DoEvent while its object is active, and - when it
// found the world camera's touch on at OnInit - keeps camera touch off until it closes.
//
// m_HandleAble is the input latch of the two close calls: on after OnInit and OnShow, off after OnHide and
// OnClose and after either close call ran, so a double tap on a close button cannot close twice.
//
// Panel data: every panel X has a record XData : UIDataBase that the opener may pass; a panel opened without
// one makes a default record:
//   struct Page_SettingData : UIDataBase {};
//   class Page_Setting : public UIBase {
//       void OnInit(const std::shared_ptr<UIDataBase>& data) override {
//           UIBase::OnInit(data);
//           mPrivateData = TakeData<Page_SettingData>(data);
//           ...
//       }
//       Page_SettingData& mData() { return EnsureData(mPrivateData); }
//       std::shared_ptr<Page_SettingData> mPrivateData;
//   };
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "framework/event_id.h"
#include "framework/event_params.h"
#include "framework/ui_level.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

// The kit's panel-data base: what an opener hands a panel.
struct UIDataBase {
    virtual ~UIDataBase() = default;
};

// The component T on the first descendant of `root` named `name` (inactive ones included): how panels bind
// the widgets of their template. Empty when there is no such widget.
template <class T>
eng::Handle<T> FindWidget(const eng::GameObject* root, const char* name) {
    eng::GameObject* o = root ? root->FindDeep(name) : nullptr;
    return eng::Handle<T>(o ? o->template GetComponent<T>() : nullptr);
}

// The first descendant of `root` named `name` itself (inactive ones included); empty when there is none.
inline eng::Handle<eng::GameObject> FindNode(const eng::GameObject* root, const char* name) {
    return eng::Handle<eng::GameObject>(root ? root->FindDeep(name) : nullptr);
}

// Shows or hides a bound template part; an unbound one is left alone.
inline void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class T>
void SetShown(const eng::Handle<T>& widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}

class UIBase : public eng::Component {
  public:
    ~UIBase() override;

    // Slots in this order; every panel overrides OnInit, OnOpen and OnClose and calls the UIBase body first
    // in OnInit and OnClose.
    virtual void OnShow();
    virtual void OnHide();
    // Drops the panel's widget references and its panel data (after the panel is destroyed).
    virtual void ClearUIComponents() {}
    virtual void OnInit(const std::shared_ptr<UIDataBase>& data);
    virtual void OnOpen(const std::shared_ptr<UIDataBase>& data) {}
    virtual void OnClose();
    virtual void DoEvent(int eventID, const EventParams& param) {}

    // Once per opening (see m_HandleAble): runs `action`, which usually closes the panel through UIManager;
    // closes nothing itself.
    void CloseUI(const std::function<void()>& action = nullptr);
    // Once per opening: the masked hide animation on `mask` and `background`, then UIManager::CloseUI of this
    // panel, then `action`.
    void CloseUIByScale(eng::Image* mask, eng::GameObject* background,
                        const std::function<void()>& action = nullptr);
    // The plain hide animation on `main` (none without one), then `afterHide`, then, once per opening,
    // UIManager::CloseUI of this panel.
    void HideThenClose(eng::GameObject* main, std::function<void()> afterHide = nullptr);

    bool handleAble() const { return m_HandleAble; }
    bool isInit() const { return m_IsInit; }
    bool needLockCameraTouch() const { return _needLockCameraTouch; }
    const std::string& className() const { return className_; }
    UILevel level() const { return level_; }
    eng::ResLoader* resLoader() const { return m_ResLoader.get(); }

    // The kit's data slot.
    const std::shared_ptr<UIDataBase>& panelData() const { return panelData_; }

  protected:
    // The passed record when it is a TData, else a new default one; kept in the kit's slot too.
    template <class TData>
    std::shared_ptr<TData> TakeData(const std::shared_ptr<UIDataBase>& data) {
        auto own = std::dynamic_pointer_cast<TData>(data);
        if (!own) own = std::make_shared<TData>();
        panelData_ = own;
        return own;
    }
    // The record in `slot`, made default when there is none.
    template <class TData>
    static TData& EnsureData(std::shared_ptr<TData>& slot) {
        if (!slot) slot = std::make_shared<TData>();
        return *slot;
    }

    void OnDestroy() override;

    bool m_HandleAble = false;
    std::unique_ptr<eng::ResLoader> m_ResLoader;
    std::vector<EventID> _events;
    bool m_IsInit = false;
    bool _needLockCameraTouch = false;

  private:
    friend class UIKit;
    void OnBusEvent(int eventID, const EventParams& param);
    void UnregisterAll();

    std::string className_;
    UILevel level_ = UILevel::PopUp;
    std::shared_ptr<UIDataBase> panelData_;
    bool registered_ = false;
};
