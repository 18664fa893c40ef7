// Base of the game's scene components. At creation it takes its own resource loader and registers for every
// EventID; deliveries reach DoEvent only while its scene object is active in the hierarchy (itself and every
// parent); a delivery to an inactive object is dropped, not queued. It stays registered until destroyed.
// Subclasses put their creation work in OnAwake and their teardown in OnDestroyed (Awake and OnDestroy are
// sealed so the registration can never be skipped).
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/scene/component.h"
#include "framework/event_id.h"
#include "framework/event_params.h"

class GameBehaviour : public eng::Component {
  public:
    ~GameBehaviour() override;

    // Called by the bus while the object is active; empty here.
    virtual void DoEvent(int eventID, const EventParams& param) {}

    eng::ResLoader* resLoader() const { return m_ResLoader.get(); }

  protected:
    void Awake() final;
    void OnDestroy() final;
    // Creation hook: runs inside Awake, after the registration.
    virtual void OnAwake() {}
    // Destruction hook: runs inside OnDestroy, before the loader is released and the handlers removed.
    virtual void OnDestroyed() {}

    std::unique_ptr<eng::ResLoader> m_ResLoader;
    std::vector<EventID> _events;

  private:
    void Forward(int eventID, const EventParams& param);
    // Shared by this component's forwarders; cleared at destruction to retire all of them at once.
    std::shared_ptr<bool> life_;
};
