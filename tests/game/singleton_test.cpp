// Scene managers: which object the first access answers when the scene holds none, one or several, and that
// one on another engine or already torn down is never answered.
#include "framework/singleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace {

class Probe : public eng::Component, public MonoSingleton<Probe> {
  public:
    static constexpr const char* kObjectName = "Probe";
    void OnSingletonInit() override { ++inits; }
    int inits = 0;
};

class ProbeMore : public Probe {};

TEST(MonoSingletonTest, AnswersTheSceneObjectItFinds) {
    struct Case {
        const char* what;
        bool inactive;  // the manager's object sits below an inactive root
        int before;     // other Probes placed ahead of it in scene order
        bool derived;   // the scene carries a class derived from the manager
    };
    const Case cases[] = {
        {"an active object", false, 0, false},
        {"an inactive subtree", true, 0, false},
        {"a derived class", false, 0, true},
        {"the first of several in scene order", true, 1, false},
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        eng::GameObject* root =
            c.inactive ? engine.CreateInactiveObject("Root") : engine.CreateObject("Root");
        eng::GameObject* holder = engine.CreateObject("Holder", root);
        Probe* placed = c.derived ? holder->AddComponent<ProbeMore>() : holder->AddComponent<Probe>();
        // Made later but placed ahead of it: scene order decides, not the order of making.
        eng::GameObject* first = nullptr;
        for (int i = 0; i < c.before; ++i) {
            first = engine.CreateInactiveObject("Probe", root);
            first->AddComponent<Probe>();
            first->SetAsFirstSibling();
        }
        Probe& found = Probe::Instance();
        const eng::GameObject* expected = first ? first : holder;
        EXPECT_EQ(found.gameObject(), expected) << c.what;
        EXPECT_EQ(found.inits, 1) << c.what;
        EXPECT_EQ(&Probe::Instance(), &found) << c.what;
        if (!first) {
            EXPECT_EQ(&found, placed) << c.what;
        }
        EXPECT_EQ(engine.Find("Probe", true) == nullptr, c.before == 0) << c.what << ": no object was added";
    }
}

TEST(MonoSingletonTest, OneOnAnotherEngineOrTornDownIsNotAnswered) {
    auto other = std::make_unique<eng::Engine>();
    Probe* foreign = other->CreateObject("Elsewhere")->AddComponent<Probe>();
    {
        eng::Engine engine;  // current while it lives
        Probe& made = Probe::Instance();
        EXPECT_NE(&made, foreign) << "another engine's object is not this engine's manager";
        EXPECT_EQ(&made.gameObject()->engine(), &engine);
        EXPECT_EQ(made.gameObject()->name(), "Probe") << "a new object named after the class";

        engine.Destroy(made.gameObject());
        engine.Frame(1.0 / 60);
        Probe& again = Probe::Instance();
        EXPECT_EQ(&again.gameObject()->engine(), &engine);
        EXPECT_EQ(again.inits, 1) << "a fresh manager, initialised once";
    }
    EXPECT_EQ(foreign->inits, 0);
}

}  // namespace
