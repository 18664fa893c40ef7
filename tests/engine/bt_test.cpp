// Behaviour trees: composites and decorators, running tasks, conditional aborts, shared variables, the runner
// component's lifecycle and trees loaded by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/bt/behavior_tree.h"
#include "engine/bt/decorators.h"
#include "engine/bt/task_registry.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene/scene_loader.h"

using eng::Json;
using eng::TaskStatus;

namespace {

// Points at the running fixture's journal and is null outside a BtTest. Note() drops the line when
// it is null, so a task hook that fires without a live journal writes nothing.
std::vector<std::string>* gJournal = nullptr;
void Note(const std::string& line) {
    if (gJournal) gJournal->push_back(line);
}

// Answers a scripted list of results (the last one repeats) and notes every hook.
class ProbeTask : public eng::Action {
  public:
    // Prefix of each journal line this task writes, as in "a.update"; Hooks() cuts it back out.
    std::string id;
    // Raw TaskStatus numbers: 1 is failure, 2 success, 3 running. The list must hold at least one
    // entry, because OnUpdate() indexes with size() - 1.
    std::vector<int> answers{2};
    // Counts updates over the task's whole life. OnStart() does not reset it, so a repeated task
    // moves on through its script instead of beginning it again.
    size_t updates = 0;

    void Deserialize(const Json& node) override {
        Read(node, "id", id);
        Read(node, "answers", answers);
    }

  protected:
    void OnAwake() override { Note(id + ".awake"); }
    void OnStart() override { Note(id + ".start"); }
    TaskStatus OnUpdate() override {
        Note(id + ".update");
        // With answers {3, 3, 2} the updates 0, 1 and 2 read 3, 3 and 2, and update 3 is held at
        // index 2 and reads 2 again.
        const int a = answers[std::min(updates, answers.size() - 1)];
        ++updates;
        return TaskStatus(a);
    }
    void OnEnd() override { Note(id + ".end"); }
    // Noted apart from OnEnd(), so a test can tell a branch that was interrupted ("abort" then
    // "end") from one that simply ended.
    void OnConditionalAbort() override { Note(id + ".abort"); }
    void OnRelease() override { Note(id + ".release"); }
};

// Succeeds while its shared bool holds.
class FlagCheck : public eng::Conditional {
  public:
    std::string id;
    // Bound to a variable of the tree, so a value set through SetFlag() is what the next check
    // reads.
    eng::Shared<bool> flag;

    void Deserialize(const Json& node) override {
        Read(node, "id", id);
        Bind(node, "flag", flag);
    }

  protected:
    TaskStatus OnUpdate() override {
        // Written on each evaluation, including those made only to watch for an abort; the abort
        // tests count these lines.
        Note(id + ".check");
        return flag.Get() ? TaskStatus::Success : TaskStatus::Failure;
    }
};

// A plain game object shared by pointer, the way queue slots are.
struct Slot {
    int index = 0;
};

// Reads and writes shared variables of every kind.
class BindingTask : public eng::Action {
  public:
    eng::Shared<int> count;
    // The default differs from the 7.5 in the JSON, so a binding that failed to read the literal
    // would show.
    eng::Shared<float> speed{10.0f};
    eng::Shared<std::string> label;
    eng::Shared<eng::Vec3> offset;
    eng::Shared<eng::Handle<eng::GameObject>> target;
    eng::Shared<std::shared_ptr<Slot>> slot;
    // Untyped parameters: each element may be a tree variable or a literal, and its type is found
    // out through Get<T>().
    std::vector<eng::SharedVariablePtr> params;
    // -1 means no slot was seen yet; it cannot be mistaken for a fresh Slot, whose index is 0.
    int seenSlotIndex = -1;

    void Deserialize(const Json& node) override {
        Bind(node, "Count", count);
        Bind(node, "Speed", speed);
        Bind(node, "Label", label);
        Bind(node, "Offset", offset);
        Bind(node, "Target", target);
        Bind(node, "Slot", slot);
        BindList(node, "Params", params);
    }

  protected:
    TaskStatus OnUpdate() override {
        // Goes through the binding, so the tree's own variable changes: a Count of 5 is 7 after
        // two ticks.
        count = count.Get() + 1;
        // The pointer stays null until game code sets the variable, since the tree declares it
        // without a value.
        if (slot.Get()) seenSlotIndex = slot.Get()->index;
        // Staying unfinished keeps the task updated on every tick, so one instance sees each
        // change made from outside.
        return TaskStatus::Running;
    }
};

// Swaps its own tree for another in the middle of a tick, as the tutorial does when a guide ends.
class SwitchTreeTask : public eng::Action {
  public:
    std::string next;
    void Deserialize(const Json& node) override { Read(node, "next", next); }

  protected:
    TaskStatus OnUpdate() override {
        Note("switch.update");
        // Called while this task is still inside its own update. The tree puts the exchange off
        // until the tick is over, so the code after this call still runs on a live task.
        tree()->LoadTree(next);
        // Leaves the task unfinished, so its OnEnd() has to come before OnRelease() when the old
        // tree is taken down.
        return TaskStatus::Running;
    }
    void OnEnd() override { Note("switch.end"); }
    void OnRelease() override { Note("switch.release"); }
};

}  // namespace

// These names are the "type" values that the JSON builders below and the variable lists write; a
// renamed entry must be changed there too.
ENG_REGISTER_TASK_AS(ProbeTask, "BtProbe")
ENG_REGISTER_TASK_AS(FlagCheck, "BtFlag")
ENG_REGISTER_TASK_AS(BindingTask, "BtBinding")
ENG_REGISTER_TASK_AS(SwitchTreeTask, "BtSwitchTree")
ENG_REGISTER_SHARED_TYPE(std::shared_ptr<Slot>, "BtSlot")

namespace {

// Without a script the probe succeeds on its first update.
Json P(const std::string& id, std::vector<int> answers = {2}) {
    return {{"type", "BtProbe"}, {"id", id}, {"answers", answers}};
}
// The {"shared": name} object binds the field to a tree variable; a plain value in its place would
// be the task's own literal.
Json Flag(const std::string& id, const std::string& variable) {
    return {{"type", "BtFlag"}, {"id", id}, {"flag", {{"shared", variable}}}};
}
Json N(const std::string& type, std::vector<Json> children, Json extra = Json::object()) {
    // Starts from the extra settings and then writes type and children over them, so extra can add
    // keys such as "abort" or "seed" but cannot replace the node's structure.
    Json node = extra;
    node["type"] = type;
    node["children"] = children;
    return node;
}
Json D(const std::string& type, Json child, Json extra = Json::object()) {
    Json node = extra;
    node["type"] = type;
    // Decorators take a single "child" object where composites take a "children" array. The case
    // of a decorator without a child is therefore built with N().
    node["child"] = std::move(child);
    return node;
}

// Owns an engine with one agent and collects the journal. Tests build a tree with Run(), move time
// with Tick() and then compare journal lines. The engine is declared first because the agent's
// initializer uses it, which also means it is destroyed last, after the journal.
class BtTest : public testing::Test {
  protected:
    eng::Engine engine;
    std::vector<std::string> journal;
    eng::GameObject* agent = engine.CreateObject("Agent");
    eng::BehaviorTree* tree = nullptr;

    BtTest() { gJournal = &journal; }
    // Runs before the members are destroyed. The engine outlives the journal, so hooks called
    // while it shuts down must find null here and not a dead vector.
    ~BtTest() override { gJournal = nullptr; }

    // Adds a new BehaviorTree to the agent on every call, so a test that calls it in a loop has to
    // destroy the previous one. The restart flag is set before the tree is handed over.
    eng::BehaviorTree* Run(const Json& root, const Json& variables = Json::array(), bool restart = false) {
        tree = agent->AddComponent<eng::BehaviorTree>();
        tree->restartWhenComplete = restart;
        tree->SetTree({{"root", root}, {"variables", variables}}, "test");
        // SetTree() already wakes the tasks. Clearing here drops those "awake" lines, so journals
        // start with the first tick; tests that look at waking set their tree up by hand.
        journal.clear();
        return tree;
    }
    // Each frame advances the engine by a fixed sixtieth of a second, and the tree is ticked once
    // per frame.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
    }
    // The journal lines that end with `hook`, in order, as task ids.
    std::vector<std::string> Hooks(const std::string& hook) const {
        std::vector<std::string> out;
        // For "a.update" and the hook "update" the last 6 of 8 characters match, and substr(0, 8 -
        // 6 - 1) leaves "a". The size test comes first so that the subtraction cannot wrap on a
        // short line.
        for (const auto& line : journal)
            if (line.size() > hook.size() && line.compare(line.size() - hook.size(), hook.size(), hook) == 0)
                out.push_back(line.substr(0, line.size() - hook.size() - 1));
        return out;
    }
    // Compares whole lines, so "work.start" does not count "work.update".
    size_t CountOf(const std::string& line) const {
        return size_t(std::count(journal.begin(), journal.end(), line));
    }
    // ASSERT_TRUE leaves only this helper on failure; the calling test is marked failed but goes
    // on.
    void SetFlag(const std::string& name, bool value) { ASSERT_TRUE(tree->SetVariable(name, value)); }
};

using Ids = std::vector<std::string>;

// ---- composites and decorators on one tick ----

struct OneTickCase {
    const char* what;
    Json root;
    TaskStatus result;
    // Ids in the order their updates ran; a child missing here was never reached.
    Ids updated;
};

TEST_F(BtTest, CompositesAnswerAndOrderOnOneTick) {
    // A composite stops as soon as its answer is certain. In "parallel one fails" a runs on, b
    // fails and c is not updated at all; in "nested" the first sequence fails at b, so the
    // selector goes on to c and d in the same tick.
    const OneTickCase cases[] = {
        {"sequence all succeed", N("Sequence", {P("a"), P("b")}), TaskStatus::Success, {"a", "b"}},
        {"sequence stops at failure",
         N("Sequence", {P("a"), P("b", {1}), P("c")}),
         TaskStatus::Failure,
         {"a", "b"}},
        {"empty sequence", N("Sequence", {}), TaskStatus::Success, {}},
        {"selector stops at success",
         N("Selector", {P("a", {1}), P("b"), P("c")}),
         TaskStatus::Success,
         {"a", "b"}},
        {"selector all fail", N("Selector", {P("a", {1}), P("b", {1})}), TaskStatus::Failure, {"a", "b"}},
        {"empty selector", N("Selector", {}), TaskStatus::Failure, {}},
        {"parallel one fails",
         N("Parallel", {P("a", {3}), P("b", {1}), P("c")}),
         TaskStatus::Failure,
         {"a", "b"}},
        {"parallel all succeed", N("Parallel", {P("a"), P("b")}), TaskStatus::Success, {"a", "b"}},
        {"parallel selector one succeeds",
         N("ParallelSelector", {P("a", {1}), P("b"), P("c")}),
         TaskStatus::Success,
         {"a", "b"}},
        {"parallel selector all fail",
         N("ParallelSelector", {P("a", {1}), P("b", {1})}),
         TaskStatus::Failure,
         {"a", "b"}},
        {"inverter of success", D("Inverter", P("a")), TaskStatus::Failure, {"a"}},
        {"inverter of failure", D("Inverter", P("a", {1})), TaskStatus::Success, {"a"}},
        {"inverter of running", D("Inverter", P("a", {3})), TaskStatus::Running, {"a"}},
        {"return success", D("ReturnSuccess", P("a", {1})), TaskStatus::Success, {"a"}},
        {"return failure", D("ReturnFailure", P("a")), TaskStatus::Failure, {"a"}},
        {"decorator without child", N("Inverter", {}), TaskStatus::Failure, {}},
        {"nested",
         N("Selector", {N("Sequence", {P("a"), P("b", {1})}), N("Sequence", {P("c"), P("d")})}),
         TaskStatus::Success,
         {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c.root);
        Tick();
        // The status is an optional, so it has to hold a value before the next line dereferences
        // it.
        ASSERT_TRUE(tree->status().has_value());
        EXPECT_EQ(*tree->status(), c.result);
        EXPECT_EQ(Hooks("update"), c.updated);
        // Takes this case's tree off the shared agent, so it is not ticked along with the next
        // one. What it journals on the way out is cleared by the next Run().
        engine.Destroy(tree);
        Tick();
    }
}

TEST_F(BtTest, RandomSelectorTriesEveryChildOnceInASeededOrder) {
    // All children fail, which forces the selector to go through its whole order before it
    // answers.
    Run(N("RandomSelector", {P("a", {1}), P("b", {1}), P("c", {1}), P("d", {1})}, {{"seed", 7}}));
    Tick();
    EXPECT_EQ(*tree->status(), TaskStatus::Failure);
    Ids order = Hooks("update");
    // The test does not fix the shuffled order itself. Comparing a sorted copy still proves that
    // no child was left out or tried twice.
    Ids sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Ids{"a", "b", "c", "d"}));
}

// ---- running tasks ----

TEST_F(BtTest, RunningTaskIsResumedNextTickWithoutStartingAgain) {
    // The script keeps a running for two ticks and lets it succeed on the third.
    Run(N("Sequence", {P("a", {3, 3, 2}), P("b")}));
    Tick();
    EXPECT_EQ(journal, (Ids{"a.start", "a.update"}));
    EXPECT_EQ(*tree->status(), TaskStatus::Running);
    journal.clear();
    Tick();
    EXPECT_EQ(journal, (Ids{"a.update"}));
    journal.clear();
    Tick();
    // When a succeeds, the sequence starts b within the same tick instead of waiting for the next
    // one.
    EXPECT_EQ(journal, (Ids{"a.update", "a.end", "b.start", "b.update", "b.end"}));
    EXPECT_EQ(*tree->status(), TaskStatus::Success);
    // The answer stays readable in status() after the tree has stopped running.
    EXPECT_FALSE(tree->isRunning());
    journal.clear();
    Tick();
    EXPECT_TRUE(journal.empty()) << "a finished tree stays finished without restartWhenComplete";
}

TEST_F(BtTest, ParallelTicksUnfinishedChildrenAndEndsTheRestOnFailure) {
    // After the first tick b is done while a and c are unfinished; the second answer of c is the
    // failure.
    Run(N("Parallel", {P("a", {3}), P("b", {2}), P("c", {3, 1})}));
    Tick();
    EXPECT_EQ(Hooks("update"), (Ids{"a", "b", "c"}));
    journal.clear();
    Tick();
    // b finished and is not ticked again; c fails and a, still running, is ended.
    EXPECT_EQ(Hooks("update"), (Ids{"a", "c"}));
    // The failing child ends first, then the parallel ends what it leaves behind.
    EXPECT_EQ(Hooks("end"), (Ids{"c", "a"}));
    EXPECT_EQ(*tree->status(), TaskStatus::Failure);
}

// ---- conditional aborts ----

// Selector[ Sequence(abort)[Open?, Work], Home ]: the forklift's "go home until there is work".
Json WorkOrHome(const char* abort) {
    // Both work and home keep answering Running, so neither gives way by itself and only the abort
    // setting can move the tree between them.
    Json work = P("work", {3});
    // The name is what FindTaskByName() looks up; it is separate from the id used in the journal.
    work["name"] = "work";
    return N("Selector", {N("Sequence", {Flag("open", "Open"), work}, {{"abort", abort}}), P("home", {3})});
}

TEST_F(BtTest, LowerPriorityAbortInterruptsARunningLowerBranch) {
    // With Open false the sequence fails at its gate and the selector settles on home.
    Run(WorkOrHome("LowerPriority"), Json::array({{{"name", "Open"}, {"value", false}}}));
    Tick(2);
    EXPECT_EQ(CountOf("home.start"), 1u);
    // One check comes from the first pass and one from watching the gate on the second tick.
    EXPECT_EQ(CountOf("open.check"), 2u) << "the gate is asked again each tick while home runs";
    journal.clear();
    SetFlag("Open", true);
    Tick();
    EXPECT_EQ(journal, (Ids{"open.check", "home.abort", "home.end", "work.start", "work.update"}))
        << "asked once, the lower branch ended, and the sequence resumed after its gate";
    journal.clear();
    Tick();
    EXPECT_EQ(journal, (Ids{"work.update"})) << "Self is not set: the gate is not asked while work runs";
}

TEST_F(BtTest, SelfAbortEndsTheRunningChildWhenItsGateCloses) {
    // With Open true the tree starts in work, the branch that owns the gate.
    Run(WorkOrHome("Self"), Json::array({{{"name", "Open"}, {"value", true}}}));
    Tick(2);
    EXPECT_EQ(CountOf("work.update"), 2u);
    journal.clear();
    SetFlag("Open", false);
    Tick();
    // The closing gate ends work and fails the sequence, and the selector falls through to home in
    // the same tick.
    EXPECT_EQ(journal, (Ids{"open.check", "work.abort", "work.end", "home.start", "home.update"}));
    journal.clear();
    SetFlag("Open", true);
    Tick();
    EXPECT_EQ(journal, (Ids{"home.update"})) << "Self only: the gate is not watched from the lower branch";
}

TEST_F(BtTest, BothAbortsSwitchBackAndForth) {
    Run(WorkOrHome("Both"), Json::array({{{"name", "Open"}, {"value", true}}}));
    Tick();
    // The tree starts in work, then goes home, work, home, work: three starts of work, two of
    // home, and one abort for each of the four switches.
    for (bool open : {false, true, false, true}) {
        SetFlag("Open", open);
        Tick();
    }
    EXPECT_EQ(CountOf("work.start"), 3u);
    EXPECT_EQ(CountOf("home.start"), 2u);
    EXPECT_EQ(CountOf("work.abort") + CountOf("home.abort"), 4u);
    // The lookup returns a general task pointer, and the cast gives null if another kind of task
    // bears the name.
    auto* work = dynamic_cast<ProbeTask*>(tree->FindTaskByName("work"));
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->id, "work");
}

TEST_F(BtTest, NoAbortLeavesTheLowerBranchRunning) {
    Run(WorkOrHome("None"), Json::array({{{"name", "Open"}, {"value", false}}}));
    Tick();
    SetFlag("Open", true);
    Tick(3);
    EXPECT_EQ(CountOf("open.check"), 1u);
    // One update from the first tick and three from the later ones, as opening the gate is never
    // noticed.
    EXPECT_EQ(CountOf("home.update"), 4u);
    EXPECT_EQ(CountOf("work.start"), 0u);
}

TEST_F(BtTest, LowerPriorityIgnoresChangesThatCannotLetTheSequenceThrough) {
    // The second gate failed; the first closing as well changes nothing, so home must not be restarted.
    Run(N("Selector",
          {N("Sequence", {Flag("a", "A"), Flag("b", "B"), P("work", {3})}, {{"abort", "LowerPriority"}}),
           P("home", {3})}),
        Json::array({{{"name", "A"}, {"value", true}}, {{"name", "B"}, {"value", false}}}));
    // The first pass asks a, which lets it through, then b, which fails, so home starts.
    Tick();
    SetFlag("A", false);
    Tick();
    // Opening B alone cannot help while A is closed, so home must keep running untouched.
    SetFlag("B", true);
    Tick();
    EXPECT_EQ(CountOf("home.start"), 1u);
    EXPECT_EQ(CountOf("home.abort"), 0u);
    EXPECT_EQ(CountOf("b.check"), 1u) << "behind a closed gate nothing is asked";
    // Only now do both gates pass, and home is interrupted once.
    SetFlag("A", true);
    Tick();
    EXPECT_EQ(CountOf("home.abort"), 1u);
    EXPECT_EQ(CountOf("work.start"), 1u);
}

// ---- repeaters ----

struct RepeatCase {
    const char* what;
    Json root;
    int ticks;
    TaskStatus result;
    // Total updates of the child over all ticks, which also count ticks on which it only kept
    // running.
    size_t childUpdates;
};

TEST_F(BtTest, RepeatersRunTheirChildOncePerTick) {
    // A run counts when the child finishes, not when it is updated. In "running child counts once"
    // the answers are 3, 2 and then 2 again: the first run takes two ticks and the second takes
    // one, so count 2 is reached on tick 3. UntilFailure answers Success when its child fails,
    // while a Repeater with endOnFailure passes the failure on.
    const RepeatCase cases[] = {
        {"count 3", D("Repeater", P("a"), {{"count", 3}}), 3, TaskStatus::Success, 3},
        {"count 3 answers the last run", D("Repeater", P("a", {2, 2, 1}), {{"count", 3}}), 3,
         TaskStatus::Failure, 3},
        {"count 3 not yet done", D("Repeater", P("a"), {{"count", 3}}), 2, TaskStatus::Running, 2},
        {"count 0 runs nothing", D("Repeater", P("a"), {{"count", 0}}), 1, TaskStatus::Success, 0},
        {"running child counts once", D("Repeater", P("a", {3, 2}), {{"count", 2}}), 3, TaskStatus::Success,
         3},
        {"forever", D("Repeater", P("a", {1}), {{"repeatForever", true}}), 10, TaskStatus::Running, 10},
        {"until failure", D("Repeater", P("a", {2, 2, 1}), {{"repeatForever", true}, {"endOnFailure", true}}),
         3, TaskStatus::Failure, 3},
        {"until success", D("UntilSuccess", P("a", {1, 1, 2})), 3, TaskStatus::Success, 3},
        {"until failure decorator", D("UntilFailure", P("a", {2, 1})), 2, TaskStatus::Success, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c.root);
        Tick(c.ticks);
        EXPECT_EQ(*tree->status(), c.result);
        EXPECT_EQ(CountOf("a.update"), c.childUpdates);
        // Each run starts the child once, so starts equal updates except where a run spans two
        // ticks: there 3 updates come from 2 starts. The comparison gives a bool that subtracts as
        // 0 or 1, and the std::string makes it compare text and not pointers.
        EXPECT_EQ(CountOf("a.start"), c.childUpdates - (c.what == std::string("running child counts once")));
        engine.Destroy(tree);
        Tick();
    }
}

// ---- shared variables ----

TEST_F(BtTest, SharedVariablesBoundInJsonReachTasksAndGameCode) {
    eng::GameObject* yard = engine.CreateObject("Yard");
    // Lies under Yard because the variable's value, "Yard/Home", is a path through the hierarchy.
    eng::GameObject* home = engine.CreateObject("Home", yard);
    Run(N("Sequence", {{{"type", "BtBinding"},
                        {"Count", {{"shared", "Count"}}},
                        {"Label", {{"shared", "Label"}}},
                        {"Offset", {{"shared", "Offset"}}},
                        {"Target", {{"shared", "Home"}}},
                        {"Slot", {{"shared", "Slot"}}},
                        {"Speed", 7.5},
                        {"Params", {{{"shared", "Count"}}, 3, "x"}}}}),
        Json::array({{{"name", "Count"}, {"type", "int"}, {"value", 5}},
                     {{"name", "Label"}, {"value", "hi"}},
                     {{"name", "Offset"}, {"type", "Vec3"}, {"value", {1, 2, 3}}},
                     {{"name", "Home"}, {"type", "GameObject"}, {"value", "Yard/Home"}},
                     {{"name", "Slot"}, {"type", "BtSlot"}}}));
    // Found by its C++ type, so the test can look at the bound fields directly.
    auto* task = tree->FindTask<BindingTask>();
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->count.IsShared());
    EXPECT_FALSE(task->speed.IsShared()) << "a literal is the task's own value";
    EXPECT_FLOAT_EQ(task->speed.Get(), 7.5f);
    EXPECT_EQ(task->label.Get(), "hi");
    EXPECT_EQ(task->offset.Get().y, 2.0f);
    // The first Get() reads the shared variable and yields a handle; the second turns the handle
    // into the object.
    EXPECT_EQ(task->target.Get().Get(), home);

    Tick(2);
    ASSERT_NE(tree->GetVariable<int>("Count"), nullptr);
    EXPECT_EQ(*tree->GetVariable<int>("Count"), 7) << "the task writes back through the binding";

    // Game code sets by name; the task sees it on its next tick.
    auto slot = std::make_shared<Slot>();
    // The task keeps the index in seenSlotIndex, where 4 differs from both the unseen mark -1 and
    // a default slot's 0.
    slot->index = 4;
    EXPECT_TRUE(tree->SetVariable("Slot", slot));
    // Replaces the 7 reached so far; the next tick adds one and leaves 101.
    EXPECT_TRUE(tree->SetVariable("Count", 100));
    Tick();
    EXPECT_EQ(task->seenSlotIndex, 4);
    EXPECT_EQ(*tree->GetVariable<int>("Count"), 101);

    // Generic parameters: the first is the tree's own variable, the literals are typed by their value.
    ASSERT_EQ(task->params.size(), 3u);
    // Compares pointers: the parameter is the tree's variable itself and not a copy with the same
    // value.
    EXPECT_EQ(task->params[0], tree->variables().Find("Count"));
    // Get<T>() gives null for a type the variable does not hold, so this is asserted before the
    // value is read.
    ASSERT_NE(task->params[1]->Get<int>(), nullptr);
    EXPECT_EQ(*task->params[1]->Get<int>(), 3);
    EXPECT_EQ(*task->params[2]->Get<std::string>(), "x");
}

TEST_F(BtTest, SharedVariableTypesAreKept) {
    // Two fields ask for the same int variable: Count matches its type, while Label is text and
    // must stay unbound.
    Run(N("Sequence",
          {{{"type", "BtBinding"}, {"Count", {{"shared", "Count"}}}, {"Label", {{"shared", "Count"}}}}}),
        Json::array(
            {{{"name", "Count"}, {"type", "int"}, {"value", 1}}, {{"name", "Odd"}, {"type", "NoSuchType"}}}));
    auto* task = tree->FindTask<BindingTask>();
    EXPECT_TRUE(task->count.IsShared());
    EXPECT_FALSE(task->label.IsShared()) << "a text field cannot bind to an int variable";
    EXPECT_TRUE(eng::Log::Contains("\"Count\" holds int, not string", eng::LogLevel::Error));
    // A float is refused and not rounded, which leaves the variable at 1.
    EXPECT_FALSE(tree->SetVariable("Count", 2.5f));
    EXPECT_EQ(tree->GetVariable<float>("Count"), nullptr);
    EXPECT_EQ(*tree->GetVariable<int>("Count"), 1);
    EXPECT_TRUE(eng::Log::Contains("unknown variable type \"NoSuchType\"", eng::LogLevel::Warning));
    // An untyped variable takes the type of its first value.
    EXPECT_TRUE(tree->SetVariable("Odd", std::string("ok")));
    // The string set just before has fixed the type, so an int no longer fits.
    EXPECT_FALSE(tree->SetVariable("Odd", 3));
}

TEST_F(BtTest, ComponentVariablesOverrideTheTreeDefaults) {
    // Root and variables stand directly in the component's JSON, without a tree file. The flag
    // task answers Success only if Open reaches it as true.
    const std::string scene = R"({"objects": [{"name": "Car", "components": [{"type": "BehaviorTree",
        "root": {"type": "BtFlag", "id": "f", "flag": {"shared": "Open"}},
        "variables": [{"name": "Open", "value": true}]}]}]})";
    eng::SceneLoader(engine).LoadScene(Json::parse(scene));
    // From here on the helpers work on the scene's component and not on one added to the agent.
    tree = engine.Find("Car")->GetComponent<eng::BehaviorTree>();
    ASSERT_NE(tree, nullptr);
    Tick();
    EXPECT_EQ(*tree->status(), TaskStatus::Success);
}

// ---- lifecycle of the runner ----

TEST_F(BtTest, RestartWhenCompleteRunsAgainNextTickWithoutWakingAgain) {
    // Set up without Run(), which would clear the "awake" line this test counts.
    tree = agent->AddComponent<eng::BehaviorTree>();
    tree->restartWhenComplete = true;
    tree->SetTree({{"root", N("Sequence", {P("a")})}});
    Tick(3);
    EXPECT_EQ(CountOf("a.awake"), 1u);
    // The child finishes within each tick, so three ticks give three full start and end pairs,
    // while waking belongs to loading the tree and happens once.
    EXPECT_EQ(CountOf("a.start"), 3u);
    EXPECT_EQ(CountOf("a.end"), 3u);
    EXPECT_TRUE(tree->isRunning());
}

TEST_F(BtTest, RestartAndDisableEndRunningTasksPauseKeepsThem) {
    Run(P("a", {3}));
    Tick();
    // Ends the running task at once, without a tick; the new start comes only with the next frame.
    tree->Restart();
    EXPECT_EQ(journal, (Ids{"a.start", "a.update", "a.end"}));
    Tick();
    EXPECT_EQ(CountOf("a.start"), 2u);

    journal.clear();
    // Must be set before the component is disabled, since it decides whether disabling ends the
    // running task.
    tree->pauseWhenDisabled = true;
    tree->SetEnabled(false);
    Tick(2);
    tree->SetEnabled(true);
    Tick();
    EXPECT_EQ(journal, (Ids{"a.update"})) << "paused: nothing ended, resumed where it was";

    journal.clear();
    tree->pauseWhenDisabled = false;
    // Turning the whole object off disables its tree as well, and without the pause flag the task
    // is ended immediately.
    agent->SetActive(false);
    EXPECT_EQ(journal, (Ids{"a.end"}));
    agent->SetActive(true);
    Tick();
    EXPECT_EQ(journal, (Ids{"a.end", "a.start", "a.update"})) << "stopped: started afresh";
}

TEST_F(BtTest, StartWhenEnabledOffWaitsForEnableBehavior) {
    tree = agent->AddComponent<eng::BehaviorTree>();
    // Set before SetTree(), so that handing over the tree neither wakes nor starts its tasks.
    tree->startWhenEnabled = false;
    tree->SetTree({{"root", P("a", {3})}});
    Tick(2);
    EXPECT_TRUE(journal.empty());
    // Waking was held back too: "awake" appears only after this call, together with the first
    // start.
    tree->EnableBehavior();
    Tick();
    EXPECT_EQ(journal, (Ids{"a.awake", "a.start", "a.update"}));
}

TEST_F(BtTest, UnknownTaskClassIsLoggedOnceAndFails) {
    // The unknown node counts as a failed child, so the selector moves on to b and the tree can
    // still succeed.
    const Json root = N("Selector", {{{"type", "BtNoSuchTask"}, {"children", {P("x")}}}, P("b")});
    Run(root);
    Tick(3);
    EXPECT_EQ(*tree->status(), TaskStatus::Success);
    EXPECT_EQ(CountOf("x.update"), 0u) << "the unknown node's children are not built";
    // A second tree with the same unknown class must not add another log line, so the single
    // report holds across trees and not just within one.
    eng::GameObject* other = engine.CreateObject("Other");
    other->AddComponent<eng::BehaviorTree>()->SetTree(
        {{"root", N("Sequence", {{{"type", "BtNoSuchTask"}}})}});
    Tick(3);
    size_t lines = 0;
    for (const auto& e : eng::Log::Ring())
        if (e.message.find("\"BtNoSuchTask\"") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(*other->GetComponent<eng::BehaviorTree>()->status(), TaskStatus::Failure);
}

// ---- trees by name ----

class BehaviorTreeAssetTest : public BtTest {
  protected:
    // Process id and test name keep the folders of tests that run at the same time apart.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("bt_assets_" + std::to_string(::getpid()) + "_" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());

    BehaviorTreeAssetTest() {
        std::filesystem::create_directories(dir / "Trees");
        // The base fixture is already built here, so the engine exists. Trees are then looked up
        // by name as Trees/<name>.json under this folder.
        engine.Module<eng::Platform>().SetAssetsFolder(eng::FileRoot(dir));
    }
    ~BehaviorTreeAssetTest() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& name, const Json& doc) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a tree is loaded from it.
        std::ofstream(dir / "Trees" / (name + ".json")) << doc.dump();
    }
};

TEST_F(BehaviorTreeAssetTest, SceneTreeLoadsByNameAndIsReplacedAtRunTime) {
    Write("Patrol", {{"variables", {{{"name", "Open"}, {"value", true}}}},
                     {"root", N("Sequence", {Flag("gate", "Open"), P("patrol", {3})})}});
    // A name outside ASCII has to find its file just as well.
    Write("新手引导", {{"root", N("Sequence", {P("talk", {3})})}});
    eng::SceneLoader(engine).LoadScene(Json::parse(
        R"({"objects": [{"name": "Car", "components": [{"type": "BehaviorTree", "tree": "Patrol"}]}]})"));
    tree = engine.Find("Car")->GetComponent<eng::BehaviorTree>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->treeName(), "Patrol");
    Tick(2);
    EXPECT_EQ(CountOf("patrol.update"), 2u);

    journal.clear();
    EXPECT_TRUE(tree->LoadTree("新手引导"));
    // Outside a tick the exchange happens inside LoadTree(): the running task is ended, the old
    // tree released and the new one woken before the call returns.
    EXPECT_EQ(journal, (Ids{"patrol.end", "patrol.release", "talk.awake"}));
    EXPECT_EQ(tree->GetVariable<bool>("Open"), nullptr) << "the new tree brings its own variables";
    Tick();
    EXPECT_EQ(CountOf("talk.update"), 1u);

    journal.clear();
    EXPECT_FALSE(tree->LoadTree("Nowhere"));
    EXPECT_TRUE(eng::Log::Contains("BehaviorTree: no tree \"Nowhere\"", eng::LogLevel::Error));
    // A failed load still takes the old tree down, so the component is left with no root and not
    // with the previous tree.
    EXPECT_EQ(journal, (Ids{"talk.end", "talk.release"}));
    EXPECT_EQ(tree->root(), nullptr);
    Tick();
    EXPECT_FALSE(tree->isRunning());
}

TEST_F(BehaviorTreeAssetTest, ATreeReplacedFromItsOwnTickSwitchesAfterTheTick) {
    Write("Next", {{"root", P("next", {3})}});
    // The task after the switch must never start, though it is still released with the rest of its
    // tree.
    Run(N("Sequence", {{{"type", "BtSwitchTree"}, {"next", "Next"}}, P("after")}));
    Tick();
    // The old tree is ended and released only once the update has returned. The new one is woken
    // in the same frame but gets its first update on the next.
    EXPECT_EQ(journal, (Ids{"switch.update", "switch.end", "switch.release", "after.release", "next.awake"}));
    Tick();
    EXPECT_EQ(CountOf("next.update"), 1u);
    EXPECT_EQ(CountOf("after.update"), 0u);
}

}  // namespace
