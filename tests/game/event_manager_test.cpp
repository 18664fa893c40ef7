// The event bus: delivery order, the fixed handler set of one send, nested sends, ids as text, payload reads.
#include <string>
#include <vector>

#include "framework/event_manager.h"
#include "game_fixture.h"

namespace {

using game_test::EngineTest;

class EventManagerTest : public EngineTest {
protected:
    EventManager& bus() { return EventManager::Instance(); }
    // A handler with its own identity that records its name when called.
    EventHandler Recorder(const std::string& name, uintptr_t key) {
        return EventHandler(this, key, [this, name](int, const EventParams&) { calls.push_back(name); });
    }
    std::vector<std::string> calls;
};

TEST_F(EventManagerTest, DeliversInRegistrationOrderBeforeSendReturns) {
    bus().Register(EventID::RefreshDataUI, Recorder("a", 1));
    bus().Register(EventID::RefreshDataUI, Recorder("b", 2));
    bus().Register(EventID::RefreshTaskUI, Recorder("other id", 3));
    bus().Send(EventID::RefreshDataUI);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, HandlerSetIsFixedWhenTheSendStarts) {
    // "first" removes "second" and adds "third" while the send runs: this send still reaches "second" and not
    // "third"; the next send is the other way round.
    bus().Register(EventID::CarCanGo, EventHandler(this, 1, [this](int, const EventParams&) {
                       calls.push_back("first");
                       bus().UnRegister(EventID::CarCanGo, EventHandler(this, 2, nullptr));
                       bus().Register(EventID::CarCanGo, Recorder("third", 3));
                   }));
    bus().Register(EventID::CarCanGo, Recorder("second", 2));
    bus().Send(EventID::CarCanGo);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    bus().UnRegister(EventID::CarCanGo, EventHandler(this, 1, nullptr));
    bus().Send(EventID::CarCanGo);
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

TEST_F(EventManagerTest, NestedSendIsDeliveredCompletelyFirst) {
    bus().Register(EventID::FinishGuide, EventHandler(this, 1, [this](int, const EventParams&) {
                       calls.push_back("outer 1 start");
                       bus().Send(EventID::RefreshTaskUI);
                       calls.push_back("outer 1 end");
                   }));
    bus().Register(EventID::FinishGuide, Recorder("outer 2", 2));
    bus().Register(EventID::RefreshTaskUI, Recorder("inner", 3));
    bus().Send(EventID::FinishGuide);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 1 start", "inner", "outer 1 end", "outer 2"}));
}

TEST_F(EventManagerTest, SameIdSentFromItsOwnHandlerNests) {
    int depth = 0;
    bus().Register(EventID::RefreshDataUI, EventHandler(this, 1, [&](int, const EventParams&) {
                       std::string name = "d";
                       name += std::to_string(depth);
                       calls.push_back(name);
                       if (depth++ < 2) bus().Send(EventID::RefreshDataUI);
                   }));
    bus().Register(EventID::RefreshDataUI, Recorder("tail", 2));
    bus().Send(EventID::RefreshDataUI);
    EXPECT_EQ(calls, (std::vector<std::string>{"d0", "d1", "d2", "tail", "tail", "tail"}));
}

TEST_F(EventManagerTest, IdAsDecimalTextReachesThatId) {
    double amount = 0;
    int kind = 0;
    bus().Register(EventID::AddDiaOrMonVfx, EventHandler(this, 1, [&](int id, const EventParams& p) {
                       EXPECT_EQ(id, 23);
                       EventArg(p, 0, kind);
                       EventArg(p, 1, amount);
                   }));
    bus().Send("23", {2, 150.5});
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(amount, 150.5);
}

TEST_F(EventManagerTest, IdTextThatIsNoNumberSendsNothing) {
    bus().Register(EventID::None, Recorder("none", 1));
    for (const char* text : {"", "abc", "2x", " 3"}) bus().Send(std::string_view(text));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(game_test::LoggedExactly("事件ID不是整数:abc", eng::LogLevel::Warning));
}

TEST_F(EventManagerTest, UnRegisterOfAHandlerNeverRegisteredChangesNothing) {
    bus().Register(EventID::RefreshDataUI, Recorder("a", 1));
    bus().UnRegister(EventID::RefreshDataUI, EventHandler(this, 99, nullptr));
    bus().UnRegister(EventID::RefreshTaskUI, EventHandler(this, 1, nullptr));
    bus().Send(EventID::RefreshDataUI);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, MemberHandlersAreEqualBySameObjectAndOperation) {
    struct Listener {
        int a = 0, b = 0;
        void OnA(int, const EventParams&) { ++a; }
        void OnB(int, const EventParams&) { ++b; }
    } one, two;
    bus().Register(EventID::RefreshDataUI, EventHandler::Member(&one, &Listener::OnA));
    bus().Register(EventID::RefreshDataUI, EventHandler::Member(&one, &Listener::OnB));
    bus().Register(EventID::RefreshDataUI, EventHandler::Member(&two, &Listener::OnA));
    bus().UnRegister(EventID::RefreshDataUI, EventHandler::Member(&one, &Listener::OnA));
    bus().Send(EventID::RefreshDataUI);
    EXPECT_EQ(one.a, 0);
    EXPECT_EQ(one.b, 1);
    EXPECT_EQ(two.a, 1);
}

TEST_F(EventManagerTest, UnRegisterByIdAndAll) {
    bus().Register(EventID::RefreshDataUI, Recorder("a", 1));
    bus().Register(EventID::RefreshTaskUI, Recorder("b", 2));
    bus().UnRegister(EventID::RefreshDataUI);
    bus().Send(EventID::RefreshDataUI);
    bus().Send(EventID::RefreshTaskUI);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    bus().UnRegisterAll();
    bus().Send(EventID::RefreshTaskUI);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventManagerTest, AFreshEngineHasAFreshBus) {
    bus().Register(EventID::RefreshDataUI, Recorder("old engine", 1));
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    EXPECT_EQ(EventManager::Instance().HandlerCount(EventID::RefreshDataUI), 0u);
}

TEST(EventIDTest, SixtySixIdsWithTheirNames) {
    EXPECT_EQ(EnumMemberCount<EventID>(), 66u);
    EXPECT_EQ(EnumName(EventID::None), "None");
    EXPECT_EQ(EnumName(EventID::Reserved14), "Reserved14");
    EXPECT_EQ(int(EventID::AddDiaOrMonVfx), 23);
    EXPECT_EQ(int(EventID::NewFlavoring), 65);
    EXPECT_EQ(EnumFromName<EventID>("UpgradeEquipSkill"), EventID::UpgradeEquipSkill);
    // Values run 0..65 in declaration order.
    int expected = 0;
    for (const auto& e : EnumEntries<EventID>()) EXPECT_EQ(int(e.value), expected++) << e.name;
}

TEST(EventArgTest, ReadsByPositionAndKind) {
    eng::Log::ClearRing();
    const EventParams p{2, 100.0, std::string("流水线0打包效率"), true, eng::Vec3{1, 2, 3}, "literal"};
    int i = 0;
    double d = 0;
    float f = 0;
    std::string s;
    bool b = false;
    eng::Vec3 v;
    EXPECT_TRUE(EventArg(p, 0, i) && i == 2);
    EXPECT_TRUE(EventArg(p, 1, d) && d == 100.0);
    EXPECT_TRUE(EventArg(p, 0, d) && d == 2.0) << "an int reads as a double";
    EXPECT_TRUE(EventArg(p, 1, f) && f == 100.0f);
    EXPECT_TRUE(EventArg(p, 2, s) && s == "流水线0打包效率");
    EXPECT_TRUE(EventArg(p, 3, b) && b);
    EXPECT_TRUE(EventArg(p, 4, v) && v == eng::Vec3(1, 2, 3));
    EXPECT_TRUE(EventArg(p, 5, s) && s == "literal") << "a literal is boxed as a string";
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), 0u);
}

TEST(EventArgTest, AWrongPayloadIsLoggedAndLeavesTheTargetAlone) {
    eng::Log::ClearRing();
    const EventParams p{std::string("text"), 1.5};
    int i = 7;
    std::string s = "kept";
    EXPECT_FALSE(EventArg(p, 0, i));
    EXPECT_FALSE(EventArg(p, 1, i)) << "a double does not read as an int";
    EXPECT_FALSE(EventArg(p, 1, s));
    EXPECT_FALSE(EventArg(p, 5, i)) << "past the end";
    EXPECT_EQ(i, 7);
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(eng::Log::Count(eng::LogLevel::Warning), 4u);
}

}  // namespace
