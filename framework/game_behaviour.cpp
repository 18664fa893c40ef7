#include "framework/game_behaviour.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"

GameBehaviour::~GameBehaviour() {
    // Normally OnDestroy has retired the forwarders; a component freed without it must not leave them live.
    if (life_) *life_ = false;
}

void GameBehaviour::Awake() {
    if (!m_ResLoader)
        m_ResLoader = std::make_unique<eng::ResLoader>(engine().Module<eng::Platform>().assets());
    const int count = GameManager::Instance().EventLength;
    _events.clear();
    _events.reserve(size_t(count));
    for (int i = 0; i < count; ++i) _events.push_back(EventID(i));
    EventManager& bus = EventManager::Instance();
    // The forwarder holds a weak handle: a delivery can never reach a freed component.
    eng::Handle<GameBehaviour> self(this);
    life_ = std::make_shared<bool>(true);
    for (EventID id : _events)
        bus.Register(id, EventHandler(
                             this, 0,
                             [self](int eventID, const EventParams& param) {
                                 if (GameBehaviour* me = self.Get()) me->Forward(eventID, param);
                             },
                             life_));
    OnAwake();
}

void GameBehaviour::Forward(int eventID, const EventParams& param) {
    if (gameObject()->activeInHierarchy()) DoEvent(eventID, param);
}

void GameBehaviour::OnDestroy() {
    OnDestroyed();
    if (m_ResLoader) {
        m_ResLoader->Release();
        m_ResLoader.reset();
    }
    // Unsubscribes the forwarder from every id of _events in one step (see EventHandler's life token).
    if (life_) {
        *life_ = false;
        life_.reset();
    }
}
