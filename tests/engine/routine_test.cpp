// Routine semantics: when each wait resumes, and how routines end.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/engine.h"

namespace {

// Steps coroutine routines through engine frames and checks when each wait lets go and what ends a
// routine early. A test starts a routine on a component, and the body appends numbers to a vector
// or sets a flag, so its progress can be read back between frames. The first step runs inside the
// start call, and later steps need the engine to be stepped. The routine bodies hold references to
// test locals, so those locals must outlive the last frame that can resume them.
struct Host : eng::Component {};

struct Rig {
    eng::Engine engine;
    // Built from engine, so engine must stay declared above go and host: members are initialized
    // in declaration order.
    eng::GameObject* go = engine.CreateObject("host");
    Host* host = go->AddComponent<Host>();
    std::vector<int> steps;
};

class RoutineTest : public testing::Test, public Rig {};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsBeforeStartReturns) {
    auto r = [](std::vector<int>& s) -> eng::Routine {
        s.push_back(1);
        co_await eng::NextFrame();
        s.push_back(2);
    };
    eng::RoutineHandle h = host->StartRoutine(r(steps));
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_TRUE(h.IsRunning());
    engine.Frame(0.016);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    // The second step runs off the end of the body, which finishes the routine within that same
    // frame.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(h.empty()) << "the handle stays until its owner resets it";
}

TEST_F(RoutineTest, RoutineEndingInFirstStepLeavesNoHandle) {
    auto r = [](std::vector<int>& s) -> eng::Routine {
        s.push_back(1);
        // With no co_await in the body, this statement is what makes the lambda a coroutine.
        co_return;
    };
    eng::RoutineHandle h = host->StartRoutine(r(steps));
    EXPECT_TRUE(h.empty());
    EXPECT_EQ(steps, std::vector<int>{1});
}

// Each case: a wait, the frames to run (delta, time scale) and the frame on which the routine resumes
// (1-based; 0 = not within the frames).
struct WaitCase {
    const char* name;
    std::function<eng::Routine(int&)> make;
    std::vector<std::pair<double, float>> frames;
    int resumesOnFrame;
};

TEST_F(RoutineTest, WaitsResumeOnTheRightFrame) {
    const std::vector<WaitCase> cases = {
        {"seconds",
         [](int& d) -> eng::Routine {
             // Game time is 0.04 after two frames, still short of 0.05, and 0.06 after three, so
             // frame 3 resumes it.
             co_await eng::WaitForSeconds(0.05);
             d = 1;
         },
         {{0.02, 1}, {0.02, 1}, {0.02, 1}, {0.02, 1}},
         3},
        {"zero seconds waits a frame",
         [](int& d) -> eng::Routine {
             co_await eng::WaitForSeconds(0);
             d = 1;
         },
         {{0.02, 1}, {0.02, 1}},
         1},
        {"seconds frozen at time scale 0",
         [](int& d) -> eng::Routine {
             co_await eng::WaitForSeconds(0.05);
             d = 1;
         },
         {{0.02, 0}, {0.02, 0}, {0.02, 0}, {0.02, 0}},
         0},
        {"realtime ignores time scale",
         [](int& d) -> eng::Routine {
             co_await eng::WaitForSecondsRealtime(0.05);
             d = 1;
         },
         {{0.02, 0}, {0.02, 0}, {0.02, 0}, {0.02, 0}},
         3},
        {"seconds follow time scale 2",
         [](int& d) -> eng::Routine {
             // Each 0.02 frame counts double, giving 0.04 and then 0.08: reaching the length is
             // enough, it need not be passed.
             co_await eng::WaitForSeconds(0.08);
             d = 1;
         },
         {{0.02, 2}, {0.02, 2}, {0.02, 2}},
         2},
        {"next frame",
         [](int& d) -> eng::Routine {
             co_await eng::NextFrame();
             d = 1;
         },
         {{0.02, 1}, {0.02, 1}},
         1},
        {"fixed step needs game time",
         [](int& d) -> eng::Routine {
             // One fixed step is 0.02 long, so the first 0.01 frame runs none and the second
             // completes one.
             co_await eng::WaitForFixedUpdate();
             d = 1;
         },
         {{0.01, 1}, {0.01, 1}, {0.01, 1}},
         2},
    };
    for (const WaitCase& c : cases) {
        // A fresh engine per case keeps game time and time scale from carrying over into the next
        // one.
        eng::Engine e;
        auto* h = e.CreateObject("h")->AddComponent<Host>();
        int done = 0;
        h->StartRoutine(c.make(done));
        int resumed = 0;
        // Ends at the first resume, so resumed keeps the earliest frame, or stays 0 if the frames
        // run out.
        for (size_t i = 0; i < c.frames.size() && !resumed; ++i) {
            e.time().SetTimeScale(c.frames[i].second);
            e.Frame(c.frames[i].first);
            if (done) resumed = int(i) + 1;
        }
        EXPECT_EQ(resumed, c.resumesOnFrame) << c.name;
    }
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool flag = false;
    auto r = [](bool& f, std::vector<int>& s) -> eng::Routine {
        co_await eng::WaitUntil([&f] { return f; });
        s.push_back(1);
    };
    host->StartRoutine(r(flag, steps));
    engine.Frame(0.016);
    engine.Frame(0.016);
    EXPECT_TRUE(steps.empty());
    flag = true;
    engine.Frame(0.016);
    EXPECT_EQ(steps, std::vector<int>{1});
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    auto child = [](std::vector<int>& s) -> eng::Routine {
        s.push_back(2);
        co_await eng::NextFrame();
        s.push_back(3);
    };
    // The captured child lives in the closure, not in the coroutine's own frame, so parent must
    // stay alive until the routine has ended. Passing a temporary lambda here would leave child
    // dangling after the first wait.
    auto parent = [child](std::vector<int>& s) -> eng::Routine {
        s.push_back(1);
        co_await child(s);
        s.push_back(4);
    };
    host->StartRoutine(parent(steps));
    // Awaiting the child runs its first step at once, so 2 is there before any frame.
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    for (int i = 0; i < 3; ++i) engine.Frame(0.016);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, StoppingEndsRoutines) {
    auto loop = [](std::vector<int>& s) -> eng::Routine {
        for (;;) {
            s.push_back(1);
            co_await eng::NextFrame();
        }
    };
    struct Case {
        const char* name;
        std::function<void(Rig&, eng::RoutineHandle&)> stop;
    };
    const Case cases[] = {
        {"by handle", [](Rig& t, eng::RoutineHandle& h) { t.host->StopRoutine(h); }},
        {"all of the owner", [](Rig& t, eng::RoutineHandle&) { t.host->StopAllRoutines(); }},
        {"owner deactivated", [](Rig& t, eng::RoutineHandle&) { t.go->SetActive(false); }},
        {"owner destroyed", [](Rig& t, eng::RoutineHandle&) { t.engine.Destroy(t.go); }},
    };
    for (const Case& c : cases) {
        Rig t;
        eng::RoutineHandle h = t.host->StartRoutine(loop(t.steps));
        t.engine.Frame(0.016);
        c.stop(t, h);
        // Destroying the owner is deferred to the end of a frame, so this frame lets every kind of
        // stop take effect before the steps are counted.
        t.engine.Frame(0.016);
        const size_t count = t.steps.size();
        t.engine.Frame(0.016);
        // Reactivating the owner must not revive a stopped routine. The destroyed case is left out
        // because t.go no longer points to a live object.
        if (c.name != std::string("owner destroyed")) t.go->SetActive(true);
        t.engine.Frame(0.016);
        EXPECT_EQ(t.steps.size(), count) << c.name;
        EXPECT_FALSE(h.IsRunning()) << c.name;
        EXPECT_EQ(t.engine.routines().RunningCount(), 0u) << c.name;
    }
}

TEST_F(RoutineTest, StartOnInactiveObjectDoesNothing) {
    go->SetActive(false);
    auto r = [](std::vector<int>& s) -> eng::Routine {
        s.push_back(1);
        co_return;
    };
    EXPECT_TRUE(host->StartRoutine(r(steps)).empty());
    // Calling the lambda merely creates the routine; its body would first run inside StartRoutine,
    // which refuses here.
    EXPECT_TRUE(steps.empty());
}

TEST_F(RoutineTest, InvokeRunsAfterGameTime) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.1f);
    engine.Advance(0.09, 0.01);
    EXPECT_EQ(calls, 0);
    // Brings game time to 0.11, past the 0.1 delay; the further second below shows that the call
    // does not repeat.
    engine.Advance(0.02, 0.01);
    EXPECT_EQ(calls, 1);
    engine.Advance(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    auto r = [](Host* h, std::vector<int>& s) -> eng::Routine {
        s.push_back(1);
        co_await eng::NextFrame();
        // Called from inside the running routine, so the stop must not destroy the coroutine frame
        // that is still executing.
        h->StopAllRoutines();
        s.push_back(2);  // runs on to its next wait, then ends
        co_await eng::NextFrame();
        s.push_back(3);
    };
    host->StartRoutine(r(host, steps));
    for (int i = 0; i < 3; ++i) engine.Frame(0.016);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}
