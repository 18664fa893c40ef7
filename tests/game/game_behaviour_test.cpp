// Event-aware scene components: registered from creation to destruction, deliveries only while active.
#include "framework/game_behaviour.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "framework/event_manager.h"
#include "framework/game_manager.h"
#include "game_fixture.h"

namespace {

// Records each delivered id in order, so the tests can check both what arrived and what did not.
class Listener : public GameBehaviour {
  public:
    void DoEvent(int eventID, const EventParams& param) override {
        received.push_back(eventID);
        // The step is read only for the id whose payload carries it, and only if the typed view of
        // the parameters is not null.
        if (eventID == int(EventID::FinishOneGuide))
            if (const auto* args = EventArgs<EventID::FinishOneGuide>(param)) lastStep = args->step;
    }
    std::vector<int> received;
    int lastStep = 0;
    bool awakeRan = false;

  protected:
    void OnAwake() override { awakeRan = true; }
};

using game_test::EngineTest;

class GameBehaviourTest : public EngineTest {
  protected:
    // Without a parent the object stands at the root; with one, the tests can deactivate it from
    // above.
    Listener* Make(eng::GameObject* parent = nullptr) {
        return engine->CreateObject("listener", parent)->AddComponent<Listener>();
    }
    // Each id with its payload type's default value.
    template <EventID Id>
    static void SendDefault() {
        // The choice must be made at compile time, because an id without a payload has no argument
        // to build from the empty braces.
        if constexpr (kEventHasPayload<Id>)
            EventManager::Instance().Send<Id>({});
        else
            EventManager::Instance().Send<Id>();
    }
    // The comma fold sends from left to right, so ids go out in ascending order and the received
    // list runs from 0 to 65.
    template <size_t... I>
    static void SendEveryId(std::index_sequence<I...>) {
        (SendDefault<EventID(I)>(), ...);
    }
};

// The count of 66 shows that each id arrives once: a doubled registration would give more. Step 17
// is sent separately because it cannot be confused with the initial 0.
TEST_F(GameBehaviourTest, RegistersForEveryIdAtCreation) {
    Listener* l = Make();
    EXPECT_TRUE(l->awakeRan);
    EXPECT_NE(l->resLoader(), nullptr);
    EXPECT_EQ(GameManager::Instance().EventLength, 66);
    SendEveryId(std::make_index_sequence<kEventIDCount>());
    ASSERT_EQ(l->received.size(), 66u);
    EXPECT_EQ(l->received.front(), 0);
    EXPECT_EQ(l->received.back(), 65);
    EventManager::Instance().Send<EventID::FinishOneGuide>({17});
    EXPECT_EQ(l->lastStep, 17);
}

// Both drops are checked together at the end, after the last activation, so an event queued while
// inactive would show up in the list.
TEST_F(GameBehaviourTest, InactiveObjectsGetNothingAndNothingIsReplayed) {
    eng::GameObject* parent = engine->CreateObject("parent");
    Listener* l = Make(parent);
    // Inactive itself, then through a parent: dropped both ways, and activation brings nothing back.
    l->gameObject()->SetActive(false);
    SendDefault<EventID::RefreshDataUI>();
    l->gameObject()->SetActive(true);
    parent->SetActive(false);
    SendDefault<EventID::RefreshTaskUI>();
    parent->SetActive(true);
    EXPECT_TRUE(l->received.empty());
    // Still registered: deactivation does not unsubscribe.
    SendDefault<EventID::RefreshStaffUI>();
    EXPECT_EQ(l->received, (std::vector<int>{int(EventID::RefreshStaffUI)}));
}

// The handler count is compared with its own earlier value, so other subscribers to the same id do
// not matter. The frame after Destroy lets the removal finish before the count is read again.
TEST_F(GameBehaviourTest, DestroyedComponentsLeaveTheBus) {
    Listener* l = Make();
    const size_t withOne = EventManager::Instance().HandlerCount(EventID::RefreshDataUI);
    engine->Destroy(l->gameObject());
    engine->Frame(1.0 / 60);
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventID::RefreshDataUI), withOne - 1);
    SendDefault<EventID::RefreshDataUI>();  // must not reach freed memory
}

// Adding a component to an inactive object does not run OnAwake, and it is not registered yet
// either. Of the two sends only the one after activation arrives, hence a count of 1.
TEST_F(GameBehaviourTest, ObjectCreatedInactiveRegistersWhenFirstActive) {
    eng::GameObject* o = engine->CreateInactiveObject("late");
    Listener* l = o->AddComponent<Listener>();
    SendDefault<EventID::RefreshDataUI>();
    EXPECT_FALSE(l->awakeRan);
    o->SetActive(true);
    SendDefault<EventID::RefreshDataUI>();
    EXPECT_EQ(l->received.size(), 1u);
}

}  // namespace
