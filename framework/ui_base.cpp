/*
 * Takes a panel through its shared set-up and teardown. OnInit creates the loader, subscribes to
 * the bus and switches camera touch off, and OnClose undoes these. Events pass through OnBusEvent,
 * which filters them before DoEvent. The close helpers take the m_HandleAble latch and end in
 * UIManager, which leads back to OnClose.
 */
#include "framework/ui_base.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "framework/camera_touch.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "framework/ui_manager.h"
#include "framework/util_anim.h"

ENG_REGISTER_COMPONENT_AS(UIBase, "UIBase")

namespace {
// The bus handler's key: one forwarder per panel.
constexpr uintptr_t kBusKey = 0x55494241;  // "UIBA"
}  // namespace

UIBase::~UIBase() {
    // A panel freed without OnDestroy (the engine cleared) must still leave no handler behind.
    if (registered_)
        if (auto* bus = EventManager::Existing()) bus->UnRegisterOwner(this);
}

void UIBase::OnShow() {
    gameObject()->SetActive(true);
    m_HandleAble = true;
}

void UIBase::OnHide() {
    gameObject()->SetActive(false);
    m_HandleAble = false;
}

void UIBase::OnInit(const std::shared_ptr<UIDataBase>&) {
    m_HandleAble = true;
    m_ResLoader = std::make_unique<eng::ResLoader>(engine().Module<eng::Platform>().assets());
    const int count = GameManager::Instance().EventLength;
    _events.clear();
    // Event ids are taken as the unbroken range from 0: a length of 3 gives 0, 1 and 2. The list
    // is kept so that UnregisterAll goes through the same ids.
    for (int i = 0; i < count; ++i) _events.push_back(EventID(i));
    EventManager& bus = EventManager::Instance();
    eng::Handle<UIBase> self(this);
    for (EventID id : _events)
        bus.Register(id, EventHandler(this, kBusKey, [self](int eventID, const EventParams& param) {
                         if (UIBase* me = self.Get()) me->OnBusEvent(eventID, param);
                     }));
    registered_ = true;
    m_IsInit = true;

    // Only the panel that found touch on remembers to restore it. If A opens and then B, A sets
    // the flag and B finds touch already off; closing B leaves it off, closing A turns it on
    // again.
    CameraTouch& touch = CameraTouch::Current();
    if (touch.IsEnabled()) {
        _needLockCameraTouch = true;
        touch.SetEnabled(false);
    } else if (_needLockCameraTouch) {
        touch.SetEnabled(false);
    }
}

void UIBase::OnClose() {
    m_HandleAble = false;
    // A panel that never ran OnInit has no loader, handlers or touch lock to give back.
    if (!m_IsInit) return;
    if (m_ResLoader) {
        m_ResLoader->Release();
        m_ResLoader.reset();
    }
    UnregisterAll();
    if (_needLockCameraTouch) CameraTouch::Current().SetEnabled(true);
}

void UIBase::UnregisterAll() {
    if (!registered_) return;
    EventManager& bus = EventManager::Instance();
    // Owner and key must match those used in OnInit; the callback is not needed for removal.
    for (EventID id : _events) bus.UnRegister(id, EventHandler(this, kBusKey, nullptr));
    registered_ = false;
}

void UIBase::OnDestroy() {
    UnregisterAll();
    ClearUIComponents();
}

void UIBase::OnBusEvent(int eventID, const EventParams& param) {
    // A hidden panel stays subscribed but drops its events; they are not replayed when it is shown
    // again.
    if (gameObject()->activeInHierarchy()) DoEvent(eventID, param);
}

void UIBase::CloseUI(const std::function<void()>& action) {
    if (!m_HandleAble) return;
    // Cleared before the action runs, so a nested close call from inside it returns at once.
    m_HandleAble = false;
    if (action) action();
}

void UIBase::HideThenClose(eng::GameObject* main, std::function<void()> afterHide) {
    eng::Handle<UIBase> self(this);
    const auto finish = [self, afterHide = std::move(afterHide)] {
        if (!self) return;
        if (afterHide) afterHide();
        // afterHide is free to destroy the panel, so the handle is tested again before CloseUI.
        if (!self) return;
        self->CloseUI([self] {
            if (self) UIManager::Instance().CloseUI(self.Get());
        });
    };
    if (main)
        UtilAnim::DoHide(main, finish);
    else
        finish();
}

void UIBase::CloseUIByScale(eng::Image* mask, eng::GameObject* background,
                            const std::function<void()>& action) {
    if (!m_HandleAble) return;
    // Taken before the animation starts, so a second tap while it plays is ignored.
    m_HandleAble = false;
    eng::Handle<UIBase> self(this);
    // A panel without a separate background shrinks as a whole.
    UtilAnim::DoHideWithMask(mask, background ? background : gameObject(), [self, action] {
        // The action still runs if the panel went away during the animation, whereas HideThenClose
        // drops its callback in that case.
        if (UIBase* me = self.Get()) UIManager::Instance().CloseUI(me);
        if (action) action();
    });
}
