// Animators, clip players, particle effects and material values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/material_values.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/simple_animation.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween_manager.h"

namespace {

// Receives animation events the way game components do: by method name.
class EventProbe : public eng::Component {
  public:
    int hits = 0;
    std::vector<float> stamps;  // game time of each hit
    std::string lastString;
    int lastInt = 0;
    void AnimProbeHit() {
        ++hits;
        stamps.push_back(float(engine().time().time()));
    }
    void AnimProbeParam(const eng::AnimationEvent& e) {
        lastString = e.stringParameter;
        lastInt = e.intParameter;
    }
    // Registered below for both probe types, to see which handler the animator picks for a derived
    // component.
    virtual void AnimProbeVirtual() { ++baseCalls; }
    int baseCalls = 0;
};

// The override does not call the base method. Since either registration ends up in it, running
// both handlers would show as derivedCalls 2, not as a base call.
class DerivedProbe : public EventProbe {
  public:
    void AnimProbeVirtual() override { ++derivedCalls; }
    int derivedCalls = 0;
};

}  // namespace

// Handlers are registered per type and method name; the name is what an event's function string is
// matched with. AnimProbeHit and AnimProbeParam are registered for the base only, so DerivedProbe
// has to get them through its base class.
ENG_ANIMATION_EVENT(EventProbe, AnimProbeHit)
ENG_ANIMATION_EVENT(EventProbe, AnimProbeParam)
ENG_ANIMATION_EVENT(EventProbe, AnimProbeVirtual)
ENG_ANIMATION_EVENT(DerivedProbe, AnimProbeVirtual)

namespace {

// An empty next means no state to hand over to. Speed is left at its default, and a test that
// needs another sets it on the result.
eng::AnimationClipInfo State(std::string name, float length, bool loop,
                             std::vector<eng::AnimationEvent> events = {}, std::string next = "") {
    eng::AnimationClipInfo s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.events = std::move(events);
    s.next = std::move(next);
    return s;
}

eng::AnimationEvent At(float time, std::string function = "AnimProbeHit") {
    eng::AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    return e;
}

// The members are initialised in the order they are declared, so engine has to stay above obj and
// probe, which are made from it. Each test gets a new fixture and so its own engine and a probe
// with no hits.
class AnimTest : public testing::Test {
  protected:
    eng::Engine engine;
    eng::GameObject* obj = engine.CreateObject("Arm");
    EventProbe* probe = obj->AddComponent<EventProbe>();

    // The first state is started at time 0, so states must not be empty.
    eng::Animator* MakeAnimator(std::vector<eng::AnimationClipInfo> states) {
        auto* a = obj->AddComponent<eng::Animator>();
        a->states = std::move(states);
        a->Play(a->states.front().name, 0);
        return a;
    }
    // Cuts the time into frames of at most step and shortens the last one, so the frames add up to
    // the time asked for: Run(0.12) makes 0.05, 0.05 and 0.02. The 1e-9 limit keeps a rounding
    // remainder from adding a further tiny frame.
    void Run(double seconds, double step = 0.05) {
        while (seconds > 1e-9) {
            const double dt = std::min(step, seconds);
            engine.Frame(dt);
            seconds -= dt;
        }
    }
};

// The looping rows count crossings: 3.2 s passes the event at 0.5, 1.5 and 2.5, and 2.1 s passes
// an event at 0 at 0, 1 and 2, three hits each. The 0.45 s row ends one frame short of its event.
TEST_F(AnimTest, EventsFireOnceAtTheirTime) {
    struct Case {
        const char* name;
        bool loop;
        float eventTime;
        double run;
        int hits;
    };
    // A 1 s state with one event, run in 0.05 s frames.
    const Case cases[] = {
        {"before its time", false, 0.5f, 0.45, 0}, {"at its time", false, 0.5f, 0.5, 1},
        {"once only", false, 0.5f, 3, 1},          {"at the start", false, 0, 0.05, 1},
        {"at the very end", false, 1, 3, 1},       {"looping: once a pass", true, 0.5f, 3.2, 3},
        {"looping event at 0", true, 0, 2.1, 3},
    };
    // A new engine for each row keeps hits and elapsed time from carrying over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine e;
        eng::GameObject* o = e.CreateObject("o");
        auto* p = o->AddComponent<EventProbe>();
        auto* a = o->AddComponent<eng::Animator>();
        a->states = {State("work", 1, c.loop, {At(c.eventTime)})};
        a->Play("work", 0);
        double left = c.run;
        while (left > 1e-9) {
            e.Frame(std::min(0.05, left));
            // The full step is taken off even after a shortened frame; left then falls to zero or
            // below and the loop ends.
            left -= 0.05;
        }
        EXPECT_EQ(p->hits, c.hits);
    }
}

TEST_F(AnimTest, EventTimeFollowsSpeedsAndTimeScale) {
    struct Case {
        float animatorSpeed, stateSpeed, timeScale;
        bool unscaled;
        float firstHitAt;  // game seconds; <0: never within 2 s of frames
    };
    // The two speeds multiply: 2 x 2 brings the event at 0.5 forward to 0.5 / 4 = 0.125 s, which
    // is five frames of 0.025 s. The time scale changes the frames needed but not the game time of
    // the hit. In the unscaled row the game clock never leaves 0, so the stamp is 0.
    const Case cases[] = {
        {1, 1, 1, false, 0.5f},   {2, 1, 1, false, 0.25f}, {1, 2, 1, false, 0.25f},
        {2, 2, 1, false, 0.125f}, {0, 1, 1, false, -1},    {1, 1, 2, false, 0.5f},  // after 0.25 s of frames
        {1, 1, 0, false, -1},     {1, 1, 0, true, 0},  // real time while the game stands still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.animatorSpeed << " x " << c.stateSpeed << " scale " << c.timeScale);
        eng::Engine e;
        eng::GameObject* o = e.CreateObject("o");
        auto* p = o->AddComponent<EventProbe>();
        auto* a = o->AddComponent<eng::Animator>();
        auto s = State("work", 1, false, {At(0.5f)});
        // Has to come before the state goes into the list below, which takes a copy.
        s.speed = c.stateSpeed;
        a->states = {s};
        a->speed = c.animatorSpeed;
        a->unscaledTime = c.unscaled;
        a->Play("work", 0);
        e.time().SetTimeScale(c.timeScale);
        // Stops at the first hit or after 80 x 0.025 = 2 s, the limit behind the rows that expect
        // no hit.
        for (int i = 0; i < 80 && p->hits == 0; ++i) e.Frame(0.025);
        if (c.firstHitAt < 0) {
            EXPECT_EQ(p->hits, 0);
        } else {
            ASSERT_EQ(p->hits, 1);
            EXPECT_NEAR(p->stamps[0], c.firstHitAt, 1e-3);
        }
    }
}

TEST_F(AnimTest, StatesPlayHandOverAndRestart) {
    auto* a = MakeAnimator({State("idle", 1, true), State("work", 1, false, {At(0.5f)}, "idle")});
    EXPECT_EQ(a->currentState(), "idle");
    ASSERT_TRUE(a->Play("work"));
    Run(0.5);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-3);
    // Had this rewound, the next 0.5 s would fire the event a second time and end at the middle of
    // "work", not in "idle".
    a->Play("work");  // already running: carries on
    Run(0.5);
    EXPECT_EQ(a->currentState(), "idle") << "a finished state hands over to its next one";
    EXPECT_EQ(probe->hits, 1);
    a->Play("work");
    Run(0.25);
    // The two runs total 0.55 s, so without the rewind the event at 0.5 would have fired. With it
    // the state stands at 0.3 and hits stays 1.
    a->Play("work", 0);  // an explicit start rewinds
    Run(0.3);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_NEAR(a->normalizedTime(), 0.3f, 1e-3);
}

TEST_F(AnimTest, UnknownStateIsRefusedWithAWarning) {
    auto* a = MakeAnimator({State("idle", 1, true)});
    // Taken before the call, so the search below sees only lines logged from here on.
    const uint64_t mark = eng::Log::NextSequence();
    EXPECT_FALSE(a->Play("fly"));
    EXPECT_EQ(a->currentState(), "idle");
    bool warned = false;
    for (const auto& line : eng::Log::Since(mark))
        warned |= line.level == eng::LogLevel::Warning && line.message.find("fly") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(AnimTest, HandlersTakeParametersAndPreferTheExactType) {
    eng::GameObject* o = engine.CreateObject("Lift");
    auto* derived = o->AddComponent<DerivedProbe>();
    auto* a = o->AddComponent<eng::Animator>();
    eng::AnimationEvent param = At(0.1f, "AnimProbeParam");
    param.stringParameter = "up";
    param.intParameter = 7;
    // Each event tests one thing: passing the event itself to a handler, choosing between two
    // registrations of one name, and reaching a handler registered for the base class.
    a->states = {State("work", 1, false, {param, At(0.2f, "AnimProbeVirtual"), At(0.3f, "AnimProbeHit")})};
    a->Play("work", 0);
    Run(0.5);
    EXPECT_EQ(derived->lastString, "up");
    EXPECT_EQ(derived->lastInt, 7);
    EXPECT_EQ(derived->derivedCalls, 1) << "called once, through the override";
    EXPECT_EQ(derived->baseCalls, 0);
    EXPECT_EQ(derived->hits, 1) << "a base-class handler reaches derived components";
}

TEST_F(AnimTest, EventWithoutReceiverIsLogged) {
    auto* a = MakeAnimator({State("work", 1, false, {At(0.1f, "NobodyListens")})});
    const uint64_t mark = eng::Log::NextSequence();
    Run(0.2);
    bool warned = false;
    for (const auto& line : eng::Log::Since(mark))
        warned |= line.message.find("NobodyListens") != std::string::npos;
    EXPECT_TRUE(warned);
    // Only 0.2 s of the 1 s state has run: an event nobody receives does not end the state.
    EXPECT_TRUE(a->finished() == false);
}

TEST_F(AnimTest, ReactivationStartsOverInTheDefaultState) {
    auto* a = MakeAnimator({State("open", 1, false), State("close", 1, false)});
    a->defaultState = "open";
    // Leaves a state other than the default running, so that starting over can be told from
    // resuming "close".
    a->Play("close");
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(a->currentState(), "open");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
}

TEST_F(AnimTest, ComponentsComeFromTemplateData) {
    // Event B at 1.5 is written before A at 0.5 on purpose: finding A at index 0 below shows that
    // reading sorts them.
    const auto fields = nlohmann::json::parse(R"({
        "defaultState": "idle", "speed": 2,
        "states": [ { "name": "idle", "length": 1, "loop": true },
                    { "name": "work", "length": 2, "next": "idle",
                      "events": [ { "time": 1.5, "function": "B" }, { "time": 0.5, "function": "A", "int": 3 } ] } ] })");
    auto animator = eng::ComponentRegistry::Instance().Create("Animator");
    ASSERT_NE(animator, nullptr);
    animator->Deserialize(fields);
    auto* a = dynamic_cast<eng::Animator*>(animator.get());
    // Asserted, not just expected, because the lines after it use the pointer.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->defaultState, "idle");
    EXPECT_FLOAT_EQ(a->speed, 2);
    ASSERT_EQ(a->states.size(), 2u);
    EXPECT_TRUE(a->states[0].loop);
    EXPECT_EQ(a->states[1].next, "idle");
    ASSERT_EQ(a->states[1].events.size(), 2u);
    EXPECT_EQ(a->states[1].events[0].function, "A") << "events are kept in time order";
    EXPECT_EQ(a->states[1].events[0].intParameter, 3);

    for (const char* type : {"SimpleAnimation", "ParticleEffect", "MaterialValues"})
        EXPECT_TRUE(eng::ComponentRegistry::Instance().Has(type)) << type;
    auto fx = eng::ComponentRegistry::Instance().Create("ParticleEffect");
    fx->Deserialize(
        nlohmann::json::parse(R"({ "duration": 2, "loop": false, "playOnAwake": false, "lifetime": 0.5 })"));
    auto* p = dynamic_cast<eng::ParticleEffect*>(fx.get());
    EXPECT_FLOAT_EQ(p->duration, 2);
    EXPECT_FALSE(p->loop);
    EXPECT_FALSE(p->playOnAwake);
    EXPECT_FLOAT_EQ(p->lifetime, 0.5f);

    auto mat = eng::ComponentRegistry::Instance().Create("MaterialValues");
    mat->Deserialize(nlohmann::json::parse(
        R"({ "textureOffset": [0.25, 0], "tint": "#ff0000", "floats": { "_Glow": 2 }, "colors": { "_TintColor": [1, 1, 1, 0.5] } })"));
    auto* m = dynamic_cast<eng::MaterialValues*>(mat.get());
    EXPECT_FLOAT_EQ(m->GetTextureOffset().x, 0.25f);
    // The "tint" field is read back as the property "_Color"; pure red has no green.
    EXPECT_FLOAT_EQ(m->GetColor("_Color").g, 0);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glow"), 2);
    EXPECT_FLOAT_EQ(m->GetColor("_TintColor").a, 0.5f);
    // A name that was never set gives back the caller's fallback; -1 cannot be mistaken for a
    // stored 0.
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing", -1), -1);
}

TEST_F(AnimTest, SimpleAnimationPlaysClipsByName) {
    auto* anim = obj->AddComponent<eng::SimpleAnimation>();
    EXPECT_FALSE(anim->IsPlaying());
    anim->clips = {State("slice", 1, false, {At(0.5f)}), State("animation", 0.5f, true)};
    EXPECT_TRUE(anim->Play("slice"));
    EXPECT_TRUE(anim->IsPlaying("slice"));
    Run(0.6);
    EXPECT_EQ(probe->hits, 1);
    // Brings the total to 1.1 s, past the end of the 1 s clip.
    Run(0.5);
    EXPECT_FALSE(anim->IsPlaying()) << "a clip that does not loop ends";
    EXPECT_TRUE(anim->Play("slice")) << "and plays again from its start";
    // The second play has to start from 0 to pass the event at 0.5 again and bring hits to 2.
    Run(0.6);
    EXPECT_EQ(probe->hits, 2);
    anim->Play("animation");
    // Four passes of the 0.5 s clip, so still playing here means that it loops.
    Run(2);
    EXPECT_TRUE(anim->IsPlaying("animation"));
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->Play("missing"));
    // Clips that play themselves start with each activation.
    anim->defaultClip = "animation";
    // Setting defaultClip starts nothing by itself; the object has to go off and on again for the
    // clip to play.
    obj->SetActive(false);
    EXPECT_FALSE(anim->IsPlaying());
    obj->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("animation"));
}

// Adds a one-shot effect of 1 s to the "Arm" object, stopped and cleared before each test starts.
class ParticleTest : public AnimTest {
  protected:
    eng::ParticleEffect* fx = nullptr;
    void SetUp() override {
        fx = obj->AddComponent<eng::ParticleEffect>();
        fx->duration = 1;
        fx->loop = false;
        // An effect may already have started when it was added, so it is cleared here to give the
        // tests a stopped one.
        fx->Stop(false, true);
    }
};

TEST_F(ParticleTest, PlaysForItsDurationAndDiesOutAfterStop) {
    // Counted relative to this value, as the effect may have played before SetUp stopped it.
    const int before = fx->playCount();
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->playCount(), before + 1);
    fx->Play();  // already emitting: no restart
    EXPECT_EQ(fx->playCount(), before + 1);
    Run(1.05);
    EXPECT_FALSE(fx->isPlaying()) << "a one-shot ends after its duration";

    fx->loop = true;
    fx->lifetime = 0.5f;
    fx->Play();
    // Three times the duration, which only a looping effect outlasts.
    Run(3);
    EXPECT_TRUE(fx->isPlaying());
    // Without a clear, emission ends but the particles already out live on for up to their 0.5 s
    // lifetime. The effect therefore counts as playing until the 0.55 s run below has outlasted
    // them.
    fx->Stop();
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying()) << "the last particles still live";
    Run(0.55);
    EXPECT_TRUE(fx->isStopped());
    fx->Play();
    fx->Stop(true, true);
    EXPECT_TRUE(fx->isStopped()) << "a clear stops at once";
}

TEST_F(ParticleTest, SimulateMovesAPausedEffectWhileTheGameIsPaused) {
    fx->loop = true;
    // Long enough to keep the simulated 0.5 s inside the first pass.
    fx->duration = 10;
    fx->Play();
    engine.time().SetTimeScale(0);
    Run(0.5);
    EXPECT_FLOAT_EQ(fx->time(), 0) << "game time stands still";
    // With the time scale at 0, only Simulate moves the effect: five steps of 0.1 s unscaled give
    // 0.5. Passing false as the last argument keeps each step from restarting at 0. Play(false)
    // then takes the effect out of the pause that Simulate leaves it in, without resetting its
    // time.
    for (int i = 0; i < 5; ++i) {
        engine.Frame(0.1);
        fx->Simulate(engine.time().unscaledDeltaTime(), false, false);
        fx->Play(false);
    }
    EXPECT_NEAR(fx->time(), 0.5f, 1e-4);
    EXPECT_TRUE(fx->isPlaying());
    // Were this added to the time reached above, the result would be 0.75.
    fx->Simulate(0.25f);
    EXPECT_TRUE(fx->isPaused()) << "a simulated effect waits, paused";
    EXPECT_NEAR(fx->time(), 0.25f, 1e-4) << "restarted by default";
}

TEST_F(ParticleTest, ChildrenFollowAndDeactivationStops) {
    eng::GameObject* child = engine.CreateObject("Spray", obj);
    auto* inner = child->AddComponent<eng::ParticleEffect>();
    // The child may have started on creation; stopping it makes the next two checks show what
    // Play(false) and Play() do to it.
    inner->Stop(false, true);
    fx->Play(false);
    EXPECT_TRUE(inner->isStopped());
    fx->Play();
    EXPECT_TRUE(inner->isPlaying());
    fx->Stop(true, true);
    EXPECT_TRUE(inner->isStopped());
    inner->playOnAwake = true;
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(inner->isPlaying()) << "play on awake: each activation";
    // The child is playing at this point and only its parent is switched off, so the stop must
    // have come down the hierarchy.
    obj->SetActive(false);
    EXPECT_TRUE(inner->isStopped());
}

TEST_F(AnimTest, MaterialValuesTakeTweensAndDieWithThem) {
    auto* mat = obj->AddComponent<eng::MaterialValues>();
    auto& tweens = eng::Tweens(engine);
    // The film scroll: the vertical offset from y to y - 3 in 1 s, linear.
    tweens.To([mat] { return mat->textureOffset.y; }, [mat](float y) { mat->textureOffset.y = y; }, -3.0f, 1)
        .SetTarget(mat)
        .SetEase(eng::Ease::Linear);
    tweens
        .To([mat] { return mat->tint; }, [mat](eng::Color c) { mat->tint = c; },
            eng::Color{0.77f, 0.36f, 0.36f, 1}, 2)
        .SetTarget(mat)
        .SetEase(eng::Ease::Linear);
    // After 1 s the offset tween is complete and the 2 s tint tween is halfway: green has gone
    // from 1 towards 0.36 and stands at 0.68.
    Run(1);
    EXPECT_NEAR(mat->textureOffset.y, -3, 1e-3);
    EXPECT_NEAR(mat->tint.g, (1 + 0.36f) / 2, 1e-3);
    // The tint tween still has 1 s to go and only 0.5 s follows, so it cannot have ended by
    // running out. Its functions hold a bare pointer to the material, which is why a tween must
    // not outlive its SetTarget object.
    engine.Destroy(mat);
    Run(0.5);
    EXPECT_EQ(tweens.activeCount(), 0u) << "the tint tween went with its material";
}

}  // namespace
