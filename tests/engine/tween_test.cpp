// Tween library: eases, timing, time scale, loops, kill, sequences, targets that die.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/tween/tween_manager.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Vec3;

// Absolute tolerance for positions and scales, which gather small float errors over several
// frames.
constexpr float kTol = 1e-3f;

// Members are built in the order they are declared: the tween manager and the box both come from
// the engine, so it has to stay first. Each test gets a new fixture, with the box at the origin.
class TweenTest : public testing::Test {
  protected:
    eng::Engine engine;
    eng::TweenManager& tweens = eng::Tweens(engine);
    eng::GameObject* obj = engine.CreateObject("Box");

    float x() const { return obj->localPosition().x; }
    // Frames never longer than the engine's maximum game delta (1/3 s).
    void Run(double seconds, double step = 0.05) {
        // Repeated subtraction can leave a tiny rest in place of zero; without the margin it would
        // cost one extra frame.
        while (seconds > 1e-9) {
            // The last frame is cut to what is left, so the total is exact: Run(0.12) makes frames
            // of 0.05, 0.05 and 0.02.
            const double dt = std::min(step, seconds);
            engine.Frame(dt);
            seconds -= dt;
        }
    }
};

TEST(Ease, EndsAndMiddles) {
    struct Case {
        Ease ease;
        float middle;  // at t = 0.5 (OutElastic at 0.1, where it overshoots with the default amplitude)
    };
    // An In ease and its Out twin add up to 1 at the middle: OutBounce gives 0.765625 and InBounce
    // 0.234375. The Back and Elastic values lie outside 0 to 1 on purpose, so clamping the result
    // would fail here.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InSine, 0.29289f},    {Ease::OutSine, 0.70711f},
        {Ease::InOutSine, 0.5f},      {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},     {Ease::InBack, -0.08770f},   {Ease::OutBack, 1.08770f},
        {Ease::OutBounce, 0.765625f}, {Ease::InBounce, 0.234375f}, {Ease::OutElastic, 1.84614f},
        {Ease::InOutBack, 0.5f},      {Ease::OutExpo, 0.96875f},   {Ease::InOutElastic, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EaseName(c.ease));
        // Both ends must be met exactly even where the plain formula misses: OutExpo as 1 -
        // 2^(-10t) would stop at about 0.999 and leave a tween just short of its target.
        EXPECT_FLOAT_EQ(eng::Evaluate(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(eng::Evaluate(c.ease, 1), 1);
        const float t = c.ease == Ease::OutElastic ? 0.1f : 0.5f;
        EXPECT_NEAR(eng::Evaluate(c.ease, t), c.middle, 1e-4f);
    }
}

TEST(Ease, NamesAndNumbersRoundTrip) {
    // Walks the enum by number, so it relies on the eases running without a gap from 0 to
    // InOutBounce.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        // Starting from Unset shows up a call that answers true without writing its result.
        Ease byName = Ease::Unset, byNumber = Ease::Unset;
        ASSERT_TRUE(eng::EaseFromName(eng::EaseName(Ease(i)), byName));
        ASSERT_TRUE(eng::EaseFromName(std::to_string(i), byNumber));
        EXPECT_EQ(byName, Ease(i));
        EXPECT_EQ(byNumber, Ease(i));
    }
    Ease e;
    EXPECT_FALSE(eng::EaseFromName("OutWobble", e));
    // Digits are accepted as an ease, but a number past the last one is refused like an unknown
    // name.
    EXPECT_FALSE(eng::EaseFromName("99", e));
}

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
    int completes = 0, updates = 0;
    tweens.LocalMove(obj, {10, 0, 0}, 1).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
    });
    EXPECT_FLOAT_EQ(x(), 0) << "nothing moves before the first tween update";
    const float expected[] = {2.5f, 5, 7.5f, 10};
    for (float e : expected) {
        engine.Frame(0.25);
        EXPECT_NEAR(x(), e, kTol);
    }
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 4);
    // Another second of frames must neither complete the tween again nor keep it on the active
    // list.
    Run(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweens.SetTweensCapacity(500, 125);
    tweens.Scale(obj, 0.0f, 1);
    // Halfway, a linear ease would leave the scale at 0.5, so 0.25 tells the default apart from
    // it.
    Run(0.5, 0.25);
    EXPECT_NEAR(obj->localScale().x, 0.25f, kTol);  // 1 - OutQuad(0.5)
}

TEST_F(TweenTest, GameTimeFreezesAtTimeScaleZeroRealTimeDoesNot) {
    struct Case {
        bool unscaled;
        float after;
    };
    // Five frames of 0.1 s are half the duration, so the unscaled tween stands at 5 while the one
    // on game time has not left 0.
    for (const Case c : {Case{false, 0}, Case{true, 5}}) {
        SCOPED_TRACE(c.unscaled ? "unscaled" : "game time");
        // A new engine for each case, so the stopped time scale and the running tween do not reach
        // the next one.
        eng::Engine e;
        eng::GameObject* o = e.CreateObject("o");
        e.time().SetTimeScale(0);
        eng::Tweens(e).LocalMoveX(o, 10, 1).SetEase(Ease::Linear).SetUpdate(c.unscaled);
        for (int i = 0; i < 5; ++i) e.Frame(0.1);
        EXPECT_NEAR(o->localPosition().x, c.after, kTol);
    }
}

TEST_F(TweenTest, TimeScaleSpeedsGameTimeTweensUp) {
    engine.time().SetTimeScale(5);
    tweens.LocalMoveX(obj, 10, 1).SetEase(Ease::Linear);
    // 0.05 s of frame time at scale 5 is 0.25 s of game time, a quarter of the way to 10.
    engine.Frame(0.05);
    EXPECT_NEAR(x(), 2.5f, kTol);
}

TEST_F(TweenTest, KillStopsWhereItStandsKillCompleteJumpsToTheEnd) {
    struct Case {
        bool complete;
        bool byTarget;
        float x;
        int completes;
    };
    // Every case is killed after 0.5 s, when x is 5. A plain kill leaves it there; a completing
    // kill puts it at 10 and runs OnComplete once. Killing by handle or by target must give the
    // same result.
    const Case cases[] = {
        {false, false, 5, 0}, {false, true, 5, 0}, {true, false, 10, 1}, {true, true, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "complete " << c.complete << " by target " << c.byTarget);
        // The box is shared by the cases, so it goes back to the origin before each one.
        obj->SetLocalPosition({});
        int completes = 0, kills = 0;
        eng::Tween t =
            tweens.LocalMoveX(obj, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
                ++kills;
            });
        engine.Frame(0.25);
        engine.Frame(0.25);
        if (c.byTarget)
            EXPECT_EQ(tweens.Kill(obj, c.complete), 1);
        else
            t.Kill(c.complete);
        EXPECT_NEAR(x(), c.x, kTol);
        EXPECT_EQ(completes, c.completes);
        // OnKill runs once in all four cases, whether or not the tween was completed on the way
        // out.
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsActive());
        Run(1);
        EXPECT_NEAR(x(), c.x, kTol) << "a killed tween must not move again";
        // A dead handle is harmless.
        t.SetEase(Ease::OutBack).SetLoops(3).Kill(true);
        // The handle was told to complete again, and the count must not move: a dead tween takes
        // no more orders.
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenItEnds) {
    tweens.LocalMoveX(obj, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    engine.Frame(0.25);
    obj->SetLocalPosition({6, 0, 0});  // moved by someone else during the delay
    engine.Frame(0.25);
    EXPECT_NEAR(x(), 6, kTol);
    // A quarter of the way from 6 to 10 gives 7. A start value read when the tween was made would
    // give 2.5.
    engine.Frame(0.25);
    EXPECT_NEAR(x(), 7, kTol) << "starts from where the object stood when the delay ended";
    Run(1);
    EXPECT_NEAR(x(), 10, kTol);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // Seconds of play, with one loop lasting one second; steps then counts the loops finished
        // by that time.
        double at;
        float x;
        int steps;
    };
    // LocalMoveX relative by +2 over 1 s, linear.
    const Case cases[] = {
        {"restart mid second loop", 2, LoopType::Restart, 1.5, 1, 1},
        {"restart done", 2, LoopType::Restart, 3, 2, 2},
        {"yoyo at the turn", 2, LoopType::Yoyo, 1.0, 2, 1},
        {"yoyo on the way back", 2, LoopType::Yoyo, 1.5, 1, 1},
        {"yoyo twice ends where it began", 2, LoopType::Yoyo, 3, 0, 2},
        {"incremental mid third loop", 3, LoopType::Incremental, 2.5, 5, 2},
        {"incremental done", 3, LoopType::Incremental, 5, 6, 3},
        {"endless yoyo still going", -1, LoopType::Yoyo, 10.5, 1, 10},
        {"endless incremental", -1, LoopType::Incremental, 4.5, 9, 4},
    };
    // Incremental at 2.5 s has two full loops, worth 4, and half of a third, worth 1, so x is 5.
    // The endless yoyo at 10.5 s has finished ten loops, an even number, so it is going forward
    // again and stands at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine e;
        eng::GameObject* o = e.CreateObject("o");
        int steps = 0;
        eng::Tween t =
            eng::Tweens(e).LocalMoveX(o, 2, 1).SetRelative().SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        t.OnStepComplete([&] { ++steps; });
        double left = c.at;
        while (left > 1e-9) {
            // Quarter seconds are exact in binary, so the frames land right on the turn of a loop:
            // the yoyo at 1.0 s must show 2 with one step counted.
            const double dt = std::min(0.25, left);
            e.Frame(dt);
            left -= dt;
        }
        EXPECT_NEAR(o->localPosition().x, c.x, kTol);
        EXPECT_EQ(steps, c.steps);
        // An endless tween stays active; a counted one does until its loops, at one second each,
        // have run out.
        EXPECT_EQ(t.IsActive(), c.loops < 0 || c.at < c.loops);
    }
}

TEST_F(TweenTest, ZeroLengthCompletesAtTheNextUpdate) {
    float v = 3;
    int completes = 0;
    // Even with no duration it waits for the next update and does not finish inside the call,
    // which leaves room to attach OnComplete afterwards.
    eng::Tween::To([&] { return v; }, [&](float n) { v = n; }, 0.0f, 0).OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(v, 3);
    EXPECT_EQ(completes, 0);
    engine.time().SetTimeScale(0);  // even a frozen game gets there
    engine.Frame(0.016);
    EXPECT_FLOAT_EQ(v, 0);
    EXPECT_EQ(completes, 1);
    // A speed-based move with nowhere to go is zero-length too.
    bool arrived = false;
    // The target is where the box already stands, so the length is 0 and the time at 30 units per
    // second is 0 as well.
    tweens.Move(obj, obj->position(), 30).SetSpeedBased().OnComplete([&] { arrived = true; });
    engine.Frame(0.016);
    EXPECT_TRUE(arrived);
}

TEST_F(TweenTest, TargetDestroyedMidTweenDiesQuietly) {
    int completes = 0, kills = 0;
    eng::Tween move =
        tweens.Move(obj, {10, 0, 0}, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // A generic tween keyed on a component of the object dies with it too.
    auto* probe = obj->AddComponent<eng::Component>();
    float alpha = 1;
    eng::Tween fade = tweens.To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1).SetTarget(probe);
    engine.Frame(0.25);
    const float alphaBefore = alpha;
    engine.Destroy(obj);
    engine.Frame(0.25);  // destroyed at the end of this frame
    engine.Frame(0.25);
    Run(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // A target's death ends its tweens without OnComplete and also without OnKill, unlike an
    // explicit Kill, which runs OnKill.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_LT(alpha, alphaBefore);  // it ran while the object lived
    EXPECT_GT(alpha, 0.0f);         // and never finished after
    EXPECT_EQ(tweens.activeCount(), 0u);
    move.Kill(true);  // handles stay safe
}

TEST_F(TweenTest, PauseHoldsPlayResumes) {
    eng::Tween t = tweens.LocalMoveX(obj, 10, 1).SetEase(Ease::Linear);
    engine.Frame(0.25);
    t.Pause();
    // The paused second must not count: after Play the tween goes on from 0.25 s, so one more
    // frame brings it to 5 and not to its end.
    Run(1);
    EXPECT_NEAR(x(), 2.5f, kTol);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    engine.Frame(0.25);
    EXPECT_NEAR(x(), 5, kTol);
    EXPECT_EQ(tweens.Pause(obj), 1);
    // A paused tween still counts as tweening its target unless the second argument asks for
    // playing ones.
    EXPECT_TRUE(tweens.IsTweening(obj));
    EXPECT_FALSE(tweens.IsTweening(obj, true)) << "paused";
    EXPECT_EQ(tweens.Play(obj), 1);
    EXPECT_TRUE(tweens.IsTweening(obj, true));
}

TEST_F(TweenTest, FromShowsTheGivenValueAtOnceAndReturns) {
    obj->SetLocalScale({1, 1, 1});
    // From turns the tween round: the given 0 becomes the start and is applied at once, and the
    // scale the box had, 1, becomes the end.
    tweens.Scale(obj, 0.0f, 0.5f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(obj->localScale().x, 0);
    engine.Frame(0.25);
    EXPECT_NEAR(obj->localScale().x, 0.5f, kTol);
    engine.Frame(0.25);
    EXPECT_NEAR(obj->localScale().x, 1, kTol);
}

TEST_F(TweenTest, SpeedBasedPathFollowsLengthAndLooksAhead) {
    // With SetSpeedBased the 10 is units per second, not seconds. The first leg runs from the box
    // at the origin to the first point, so both legs are 10 units long and the corner is reached
    // after one second.
    tweens.Path(obj, {{0, 0, 10}, {10, 0, 10}}, 10).SetSpeedBased().SetEase(Ease::Linear).SetLookAt(0.01f);
    Run(0.5, 0.25);
    EXPECT_NEAR(obj->position().z, 5, kTol);
    EXPECT_NEAR(obj->forward().z, 1, kTol) << "facing along the first leg";
    Run(0.5, 0.25);
    EXPECT_NEAR(obj->position().z, 10, kTol);
    Run(0.5, 0.25);
    EXPECT_NEAR(obj->position().x, 5, kTol);
    EXPECT_NEAR(obj->forward().x, 1, kTol) << "turned along the second leg";
    Run(0.5, 0.25);
    EXPECT_NEAR(obj->position().x, 10, kTol);
    EXPECT_EQ(tweens.activeCount(), 0u) << "20 units at 10 per second is 2 s";
}

TEST_F(TweenTest, JumpArcsAndLands) {
    // The height follows 4 * h * t * (1 - t) with h = 2, so it peaks at 2 halfway and is back at 0
    // on landing, while x moves evenly.
    tweens.Jump(obj, {10, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
    engine.Frame(0.25);
    EXPECT_NEAR(obj->position().y, 1.5f, kTol);  // 2 * 4 * 0.25 * 0.75
    engine.Frame(0.25);
    EXPECT_NEAR(obj->position().x, 5, kTol);
    EXPECT_NEAR(obj->position().y, 2, kTol);
    Run(0.5, 0.25);
    EXPECT_NEAR(obj->position().x, 10, kTol);
    EXPECT_NEAR(obj->position().y, 0, kTol);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayRound) {
    obj->SetLocalEulerAngles({0, 350, 0});
    tweens.LocalRotate(obj, {0, 10, 0}, 1).SetEase(Ease::Linear);
    engine.Frame(0.25);
    // From 350 to 10 the short way is 20 degrees forward, and a quarter of that gives 355.
    // Blending the plain numbers would give 265.
    EXPECT_NEAR(obj->localEulerAngles().y, 355, 0.01f);
    // Relative turns add up loop after loop: a steady spin.
    eng::GameObject* beacon = engine.CreateObject("Beacon");
    tweens.LocalRotate(beacon, {0, 0, 36}, 0.15f, eng::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // One frame covers two whole loops of 0.15 s, and both must be counted: 2 * 36 = 72.
    engine.Frame(0.3);
    EXPECT_NEAR(beacon->localEulerAngles().z, 72, 0.01f);
}

TEST_F(TweenTest, SequenceStartDelaysLengthenTheLeadIn) {
    obj->SetLocalScale({0, 0, 0});
    bool done = false;
    auto seq = tweens.NewSequence();
    // The delay is set on the sequence, not on the step being appended. The three calls add up to
    // 0.03 s ahead of the first step, with no pause between steps.
    seq.SetDelay(0.01f).Append(tweens.Scale(obj, 1.1f, 0.25f).SetEase(Ease::Linear));
    seq.SetDelay(0.01f).Append(tweens.Scale(obj, 0.96f, 0.3f).SetEase(Ease::Linear));
    seq.SetDelay(0.01f).Append(tweens.Scale(obj, 1.0f, 0.2f).SetEase(Ease::Linear));
    seq.SetUpdate(true).OnComplete([&] { done = true; });
    // 0.25 + 0.3 + 0.2; the lead-in is not part of the duration.
    EXPECT_NEAR(seq.Duration(), 0.75f, kTol);
    engine.time().SetTimeScale(0);  // real time: runs anyway
    engine.Frame(0.03);
    EXPECT_NEAR(obj->localScale().x, 0, kTol) << "still in the 0.03 s lead-in";
    engine.Frame(0.25);
    EXPECT_NEAR(obj->localScale().x, 1.1f, kTol);
    // Halfway through the second step, between 1.1 and 0.96, which is 1.03.
    engine.Frame(0.15);
    EXPECT_NEAR(obj->localScale().x, 1.03f, kTol) << "the second step starts where the first ended";
    engine.Frame(0.15);
    // The frames now add up to 0.77 s, just short of the 0.78 s end; the next 0.011 s carries the
    // sequence over it.
    engine.Frame(0.19);
    EXPECT_FALSE(done);
    engine.Frame(0.011);
    EXPECT_TRUE(done) << "0.03 + 0.75 = 0.78 s";
    EXPECT_NEAR(obj->localScale().x, 1, kTol);
}

TEST_F(TweenTest, SequenceLayout) {
    std::vector<std::string> log;
    // Makes a callback that adds its name to the log, so the order of the entries shows the order
    // of events.
    auto mark = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    eng::GameObject* b = engine.CreateObject("B");
    eng::GameObject* c = engine.CreateObject("C");
    auto seq = tweens.NewSequence();
    // Before the prepend, A and B run from 0 to 1, C from 0.25 to 0.75, and the callback sits at
    // 1.5 behind the interval. PrependInterval moves everything a second later: A and B 1 to 2, C
    // 1.25 to 1.75, callback and end at 2.5.
    seq.Append(tweens.LocalMoveX(obj, 1, 1).SetEase(Ease::Linear).OnStart(mark("A")))
        .Join(tweens.LocalMoveX(b, 1, 1).SetEase(Ease::Linear).OnStart(mark("B")))
        .AppendInterval(0.5f)
        .AppendCallback(mark("callback"))
        .Insert(0.25f, tweens.LocalMoveX(c, 1, 0.5f).SetEase(Ease::Linear).OnStart(mark("C")))
        .PrependInterval(1)
        .OnComplete(mark("done"));
    EXPECT_NEAR(seq.Duration(), 2.5f, kTol);
    struct Step {
        double dt;
        float a, b, c;
        size_t logged;
    };
    // A tween's OnStart runs in the frame that reaches its start, before it has moved: at 1.0 s
    // two entries are logged with x still 0. At 2.5 s the callback and the completion fall into
    // the same frame, which takes the log from 3 to 5.
    const Step steps[] = {
        {0.25, 0, 0, 0, 0},         {0.25, 0, 0, 0, 0},         {0.25, 0, 0, 0, 0},
        {0.25, 0, 0, 0, 2},         {0.25, 0.25f, 0.25f, 0, 3}, {0.25, 0.5f, 0.5f, 0.5f, 3},
        {0.25, 0.75f, 0.75f, 1, 3}, {0.25, 1, 1, 1, 3},         {0.25, 1, 1, 1, 3},
        {0.25, 1, 1, 1, 5},
    };
    for (const Step& s : steps) {
        engine.Frame(s.dt);
        EXPECT_NEAR(obj->localPosition().x, s.a, kTol);
        EXPECT_NEAR(b->localPosition().x, s.b, kTol);
        EXPECT_NEAR(c->localPosition().x, s.c, kTol);
        EXPECT_EQ(log.size(), s.logged);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "callback", "done"}));
}

TEST_F(TweenTest, SequenceLoops) {
    struct Case {
        LoopType type;
        double at;
        float x;
    };
    // Two steps: x to 1 in 1 s, then to 3 in 1 s; two loops.
    const Case cases[] = {
        {LoopType::Restart, 2.5, 0.5f}, {LoopType::Restart, 4, 3}, {LoopType::Yoyo, 2.5, 2},
        {LoopType::Yoyo, 3.5, 0.5f},    {LoopType::Yoyo, 4, 0},
    };
    // One pass lasts 2 s. At 2.5 s Restart is half a second into the first step again, at 0.5,
    // while Yoyo plays the second step backwards from 3 and stands at 2. At 3.5 s Yoyo is halfway
    // back through the first step.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at);
        eng::Engine e;
        auto& tw = eng::Tweens(e);
        eng::GameObject* o = e.CreateObject("o");
        int loops = 0;
        tw.NewSequence()
            .Append(tw.LocalMoveX(o, 1, 1).SetEase(Ease::Linear))
            .Append(tw.LocalMoveX(o, 3, 1).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++loops; });
        double left = c.at;
        while (left > 1e-9) {
            const double dt = std::min(0.25, left);
            e.Frame(dt);
            left -= dt;
        }
        EXPECT_NEAR(o->localPosition().x, c.x, kTol);
        // Whole passes finished by then: 2.5 / 2 is cut to 1, and 4 / 2 gives 2.
        EXPECT_EQ(loops, int(c.at / 2));
    }
}

TEST_F(TweenTest, KillByTargetReachesSequencesAndTheirDeadChildren) {
    auto seq = tweens.NewSequence();
    int completes = 0;
    seq.Append(tweens.Scale(obj, 2.0f, 1)).OnComplete([&] { ++completes; });
    engine.Frame(0.25);
    EXPECT_TRUE(tweens.IsTweening(obj));
    // The target belongs to the child, yet the whole sequence is killed and counted as one.
    EXPECT_EQ(tweens.Kill(obj), 1);
    EXPECT_FALSE(seq.IsActive());

    eng::GameObject* other = engine.CreateObject("Other");
    auto second = tweens.NewSequence();
    second.Append(tweens.Scale(other, 2.0f, 1)).AppendInterval(1).OnComplete([&] { ++completes; });
    engine.Frame(0.25);
    engine.Destroy(other);
    // Longer than the sequence's 2 s, so it would have completed by now had the death of its
    // child's target not ended it.
    Run(3);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, CallbacksMayChainAndKillTweens) {
    std::vector<int> order;
    eng::Tween second;
    // The next tween is created while the manager is in the middle of an update, so adding to its
    // tweens there must not upset the pass under way.
    tweens.LocalMoveX(obj, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        order.push_back(1);
        second =
            tweens.LocalMoveX(obj, 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] { order.push_back(2); });
    });
    eng::Tween self;
    // The lambda captures self by reference, and the variable is filled by this same statement
    // before an update can read it.
    self = tweens.DelayedCall(0.25f, [&] { order.push_back(0); }).OnUpdate([&] {
        // The first 0.25 s frame also uses up the delay, so update and completion fall together;
        // the kill in the update wins and 0 is never added to the order.
        if (self.Elapsed() > 0.2f) self.Kill();  // killed by its own update: no completion
    });
    Run(1.25, 0.25);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_NEAR(x(), 0, kTol);
}

TEST_F(TweenTest, DelayedCallAndValue) {
    bool called = false;
    eng::Tween cancelled = tweens.DelayedCall(0.5f, [&] { called = true; });
    // A value the tween never passes through, so reaching 0 shows that the setter was called.
    float seen = -1;
    tweens.Value(4, 0, 1, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    engine.Frame(0.25);
    // Killed at 0.25 s, half of its delay, so the second that follows must not run the call.
    cancelled.Kill();
    Run(1);
    EXPECT_FALSE(called);
    EXPECT_NEAR(seen, 0, kTol);
    tweens.DelayedCall(0.5f, [&] { called = true; });
    engine.Frame(0.25);
    EXPECT_FALSE(called);
    engine.Frame(0.25);
    EXPECT_TRUE(called);
}

TEST_F(TweenTest, AnchoredPositionThroughGetterAndSetter) {
    eng::Vec2 anchored{0, -100};
    auto get = [&] { return anchored; };
    auto set = [&](eng::Vec2 v) { anchored = v; };
    // The position is reached through the two functions; obj serves as the key under which Kill
    // finds the tween. Halfway from -100 to 100 is 0, and x must be written back unchanged.
    tweens.AnchorPosY(obj, get, set, 100, 0.2f).SetEase(Ease::Linear);
    engine.Frame(0.1);
    EXPECT_NEAR(anchored.y, 0, kTol);
    EXPECT_FLOAT_EQ(anchored.x, 0);
    EXPECT_EQ(tweens.Kill(obj), 1) << "the rect is the key";
}

}  // namespace
