// The event bus: delivery order, the fixed handler set of one send, nested sends, ids as text, payload reads.
#include "framework/event_manager.h"

#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

using game_test::EngineTest;

class EventManagerTest : public EngineTest {
  protected:
    EventManager& bus() { return EventManager::Instance(); }
    // A handler with its own identity that records its name when called.
    EventHandler Recorder(const std::string& name, uintptr_t key) {
        // A handler's identity is the owner and the key, not the function. That is why other tests
        // can remove one by passing the same pair with a null function.
        return EventHandler(this, key, [this, name](int, const EventParams&) { calls.push_back(name); });
    }
    std::vector<std::string> calls;
};

// The third recorder sits on another id and must stay silent, which shows that the order is
// checked within a single id.
TEST_F(EventManagerTest, DeliversInRegistrationOrderBeforeSendReturns) {
    bus().Register(EventID::RefreshDataUI, Recorder("a", 1));
    bus().Register(EventID::RefreshDataUI, Recorder("b", 2));
    bus().Register(EventID::RefreshTaskUI, Recorder("other id", 3));
    bus().Send<EventID::RefreshDataUI>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, HandlerSetIsFixedWhenTheSendStarts) {
    // "first" removes "second" and adds "third" while the send runs: this send still reaches "second" and not
    // "third"; the next send is the other way round.
    bus().Register(EventID::CarCanGo, EventHandler(this, 1, [this](int, const EventParams&) {
                       calls.push_back("first");
                       // The null function is never called; owner and key 2 are enough to find the
                       // registered handler.
                       bus().UnRegister(EventID::CarCanGo, EventHandler(this, 2, nullptr));
                       bus().Register(EventID::CarCanGo, Recorder("third", 3));
                   }));
    bus().Register(EventID::CarCanGo, Recorder("second", 2));
    bus().Send<EventID::CarCanGo>();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // "first" has to go before the second send, or it would run again and register "third" once
    // more. What remains on the id is "third" alone.
    bus().UnRegister(EventID::CarCanGo, EventHandler(this, 1, nullptr));
    bus().Send<EventID::CarCanGo>();
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

// A send inside a handler does not queue: "inner" runs between the two marks of the outer handler,
// and the outer send then goes on to its second handler. A handler must therefore expect other
// handlers to have run by the time its own send returns.
TEST_F(EventManagerTest, NestedSendIsDeliveredCompletelyFirst) {
    bus().Register(EventID::FinishGuide, EventHandler(this, 1, [this](int, const EventParams&) {
                       calls.push_back("outer 1 start");
                       bus().Send<EventID::RefreshTaskUI>();
                       calls.push_back("outer 1 end");
                   }));
    bus().Register(EventID::FinishGuide, Recorder("outer 2", 2));
    bus().Register(EventID::RefreshTaskUI, Recorder("inner", 3));
    bus().Send<EventID::FinishGuide>();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 1 start", "inner", "outer 1 end", "outer 2"}));
}

// The handler sends again at depths 0 and 1 and stops at 2, so three sends are open at once. Each
// one reaches "tail" only after its first handler returns, so the three tails come last, innermost
// send first. Without the depth limit the recursion would not end.
TEST_F(EventManagerTest, SameIdSentFromItsOwnHandlerNests) {
    int depth = 0;
    bus().Register(EventID::RefreshDataUI, EventHandler(this, 1, [&](int, const EventParams&) {
                       std::string name = "d";
                       name += std::to_string(depth);
                       calls.push_back(name);
                       if (depth++ < 2) bus().Send<EventID::RefreshDataUI>();
                   }));
    bus().Register(EventID::RefreshDataUI, Recorder("tail", 2));
    bus().Send<EventID::RefreshDataUI>();
    EXPECT_EQ(calls, (std::vector<std::string>{"d0", "d1", "d2", "tail", "tail", "tail"}));
}

TEST_F(EventManagerTest, IdAsDecimalTextReachesThatId) {
    const CurrencyGainPayload* got = nullptr;
    double amount = 0;
    // The amount is copied inside the handler because the payload passed to SendById below is a
    // temporary that ends with that statement. Afterwards the pointer is only compared with null.
    bus().Register(EventID::AddDiaOrMonVfx, EventHandler(this, 1, [&](int id, const EventParams& p) {
                       EXPECT_EQ(id, 23);
                       got = EventArgs<EventID::AddDiaOrMonVfx>(p);
                       if (got) amount = got->amount;
                   }));
    bus().SendById("23", EventParams::Of<EventID::AddDiaOrMonVfx>({CurrencyType::Money, 150.5}));
    EXPECT_NE(got, nullptr);
    EXPECT_EQ(amount, 150.5);
}

TEST_F(EventManagerTest, IdTextThatIsNoNumberSendsNothing) {
    // Listening on None catches a parser that turns bad text into a default id instead of refusing
    // it.
    bus().Register(EventID::None, Recorder("none", 1));
    // The whole text must be a number: trailing letters, as in "2x", and a leading space, as in "
    // 3", are refused like text with no digits.
    for (const char* text : {"", "abc", "2x", " 3"}) bus().SendById(std::string_view(text));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(game_test::LoggedExactly("事件ID不是整数:abc", eng::LogLevel::Warning));
}

// A send by number cannot be checked when compiled, so id and payload are compared as it runs. A
// missing payload, a foreign one, one on an id that carries none, and an id outside 0 to 65 are
// each dropped before a handler sees them.
TEST_F(EventManagerTest, RunTimeSendWithAPayloadOfAnotherIdIsLoggedAndDropped) {
    // Cleared so that the count below starts from zero.
    eng::Log::ClearRing();
    bus().Register(EventID::FinishOneGuide, Recorder("step", 1));
    bus().Register(EventID::RefreshDataUI, Recorder("refresh", 2));
    struct Case {
        int id;
        EventParams payload;
    };
    const Case bad[] = {
        {int(EventID::FinishOneGuide), EventParams()},  // its step is missing
        {int(EventID::FinishOneGuide), EventParams::Of<EventID::UpgradeEquipSkill>({"流水线0打包效率"})},
        {int(EventID::RefreshDataUI), EventParams::Of<EventID::FinishOneGuide>({3})},  // carries nothing
        {kEventIDCount, EventParams()},
        {-1, EventParams()},
    };
    for (const Case& c : bad) bus().SendById(c.id, c.payload);
    EXPECT_TRUE(calls.empty());
    // Exactly one warning per bad row: more would mean double reports, fewer a silent drop.
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), std::size(bad));
    EXPECT_TRUE(game_test::LoggedExactly("事件ID超出范围:66", eng::LogLevel::Warning));

    // The same two ids with fitting payloads still get through, so the rows above were refused for
    // their payloads and not for lack of a handler.
    bus().SendById(int(EventID::FinishOneGuide), EventParams::Of<EventID::FinishOneGuide>({3}));
    bus().SendById(int(EventID::RefreshDataUI));
    EXPECT_EQ(calls, (std::vector<std::string>{"step", "refresh"}));
}

// Two near misses: the right id with an unused key, and the right key on an id where it was not
// registered. Neither may remove "a".
TEST_F(EventManagerTest, UnRegisterOfAHandlerNeverRegisteredChangesNothing) {
    bus().Register(EventID::RefreshDataUI, Recorder("a", 1));
    bus().UnRegister(EventID::RefreshDataUI, EventHandler(this, 99, nullptr));
    bus().UnRegister(EventID::RefreshTaskUI, EventHandler(this, 1, nullptr));
    bus().Send<EventID::RefreshDataUI>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

// Object and method both count. Removing OnA of one must leave OnB of the same object and OnA of
// the other, so the counters end at 0, 1 and 1.
TEST_F(EventManagerTest, MemberHandlersAreEqualBySameObjectAndOperation) {
    struct Listener {
        int a = 0, b = 0;
        void OnA(int, const EventParams&) { ++a; }
        void OnB(int, const EventParams&) { ++b; }
    } one, two;
    bus().Register(EventID::RefreshDataUI, EventHandler::Member(&one, &Listener::OnA));
    bus().Register(EventID::RefreshDataUI, EventHandler::Member(&one, &Listener::OnB));
    bus().Register(EventID::RefreshDataUI, EventHandler::Member(&two, &Listener::OnA));
    // The handler is built anew for the removal; equality is by content, so callers need not keep
    // the one they registered.
    bus().UnRegister(EventID::RefreshDataUI, EventHandler::Member(&one, &Listener::OnA));
    bus().Send<EventID::RefreshDataUI>();
    EXPECT_EQ(one.a, 0);
    EXPECT_EQ(one.b, 1);
    EXPECT_EQ(two.a, 1);
}

// Without a handler argument, UnRegister clears that one id and leaves the others. After
// UnRegisterAll the last send adds nothing, so the size stays at 1.
TEST_F(EventManagerTest, UnRegisterByIdAndAll) {
    bus().Register(EventID::RefreshDataUI, Recorder("a", 1));
    bus().Register(EventID::RefreshTaskUI, Recorder("b", 2));
    bus().UnRegister(EventID::RefreshDataUI);
    bus().Send<EventID::RefreshDataUI>();
    bus().Send<EventID::RefreshTaskUI>();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    bus().UnRegisterAll();
    bus().Send<EventID::RefreshTaskUI>();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventManagerTest, AFreshEngineHasAFreshBus) {
    bus().Register(EventID::RefreshDataUI, Recorder("old engine", 1));
    // The old engine is destroyed before the next is built. Assigning straight away would
    // construct the second one while the first still existed.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventID::RefreshDataUI), 0u);
}

// The numbers matter as well as the names, because SendById accepts plain integers and decimal
// text. An id inserted in the middle would shift those after it and break such senders.
TEST(EventIDTest, SixtySixIdsWithTheirNames) {
    EXPECT_EQ(EnumMemberCount<EventID>(), 66u);
    EXPECT_EQ(EnumName(EventID::None), "None");
    EXPECT_EQ(EnumName(EventID::Reserved14), "Reserved14");
    EXPECT_EQ(int(EventID::AddDiaOrMonVfx), 23);
    EXPECT_EQ(int(EventID::NewFlavoring), 65);
    EXPECT_EQ(EnumFromName<EventID>("UpgradeEquipSkill"), EventID::UpgradeEquipSkill);
    // Values run 0..65 in declaration order.
    int expected = 0;
    // Equality with a running counter rules out gaps, duplicates and reordering in one pass.
    for (const auto& e : EnumEntries<EventID>()) EXPECT_EQ(int(e.value), expected++) << e.name;
}

TEST(EventArgsTest, ReadsTheIdsOwnPayload) {
    eng::Log::ClearRing();
    const EventParams clear = EventParams::Of<EventID::ClearFlavoring>({"胡椒", eng::Vec3{1, 2, 3}});
    const auto* args = EventArgs<EventID::ClearFlavoring>(clear);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->seasoningID, "胡椒");
    EXPECT_EQ(args->position, eng::Vec3(1, 2, 3));
    // A matching read must be silent, so a warning always stands for a real mismatch.
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), 0u);
}

// Both prop ids use RecordIDPayload, so comparing types alone would accept the wrong one; the id
// recorded by Of is what decides. Handlers must check the result of EventArgs for null before
// using it.
TEST(EventArgsTest, APayloadOfAnotherIdIsLoggedAndSkipped) {
    eng::Log::ClearRing();
    // Same payload type, other id: still a mismatch.
    const EventParams prop = EventParams::Of<EventID::RefreshPropCount>({"道具1"});
    EXPECT_EQ(EventArgs<EventID::RefreshFlavoringCount>(prop), nullptr);
    EXPECT_EQ(EventArgs<EventID::FinishOneGuide>(EventParams()), nullptr);
    EXPECT_NE(EventArgs<EventID::RefreshPropCount>(prop), nullptr);
    // Two failed reads give two warnings, and the correct read after them adds none.
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), 2u);
    EXPECT_TRUE(game_test::LoggedExactly(
        "事件参数不符: "
        "应为RefreshFlavoringCount的RecordIDPayload,实际为RefreshPropCount的RecordIDPayload,已忽略",
        eng::LogLevel::Warning));
}

TEST(EventPayloadTableTest, RefreshesCarryNothingAndPayloadIdsNameTheirType) {
    EXPECT_FALSE(EventHasPayload(int(EventID::RefreshDataUI)));
    EXPECT_FALSE(EventHasPayload(int(EventID::NewFlavoring)));
    EXPECT_TRUE(EventHasPayload(int(EventID::AddDiaOrMonVfx)));
    // kEventIDCount is one past the last id; the query answers false for it instead of reading
    // beyond the table.
    EXPECT_FALSE(EventHasPayload(kEventIDCount));
    EXPECT_STREQ(EventPayloadName(int(EventID::AddDiaOrMonVfx)), "CurrencyGainPayload");
    EXPECT_STREQ(EventPayloadName(int(EventID::RefreshDataUI)), "NoPayload");
    int withPayload = 0;
    // Each true adds 1, so the sum is the number of ids with data: 21 of 66, which leaves 45
    // without. Giving an id a payload, or taking one away, means changing this number too.
    for (int id = 0; id < kEventIDCount; ++id) withPayload += EventHasPayload(id);
    EXPECT_EQ(withPayload, 21);
}

}  // namespace
