// Lifecycle order, activity, finding and handles of scene objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"

namespace {

// Checks how scene objects wake, update, switch off and die, and how they are found, placed and
// loaded from JSON. Tracer components write their hooks into the vector that this pointer names,
// and tests compare that record with the expected order. The fixture points it at its own vector
// before each test and clears it afterwards, so a hook that runs outside a test records nothing.
// Several tests run a table of changes on one scene, where each row builds on the state left by
// the rows before it.
std::vector<std::string>* g_trace = nullptr;

// Records each lifecycle hook as its tag, a dot and the hook name, such as "t.Awake". The tag can
// be set from scene data, which lets a test tell several tracers apart in one shared record.
class Tracer : public eng::Component {
  public:
    std::string tag = "t";
    void Deserialize(const nlohmann::json& f) override { eng::ReadField(f, "tag", tag); }

  protected:
    void Log(const char* hook) {
        if (g_trace) g_trace->push_back(tag + "." + hook);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

class SceneTest : public testing::Test {
  protected:
    void SetUp() override { g_trace = &trace; }
    // Runs before the fixture's members are destroyed, so hooks fired while the engine shuts down
    // do not reach the trace.
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
    eng::Engine engine;
};

}  // namespace

// Makes the type available to scene data under the name "Tracer", which the JSON in the loading
// test relies on.
ENG_REGISTER_COMPONENT(Tracer)

TEST_F(SceneTest, HooksRunInDocumentedOrder) {
    eng::GameObject* go = engine.CreateObject("a");
    go->AddComponent<Tracer>();
    // A 0.02 frame is exactly one fixed step, so FixedUpdate appears once per frame; a shorter
    // frame could leave it out.
    engine.Frame(0.02);
    // Takes effect at the end of the next frame, which is why a full round of updates still comes
    // before OnDisable and OnDestroy.
    engine.Destroy(go);
    engine.Frame(0.02);
    const std::vector<std::string> expected = {
        "t.Awake",       "t.OnEnable", "t.Start",      "t.FixedUpdate", "t.Update",   "t.LateUpdate",
        "t.FixedUpdate", "t.Update",   "t.LateUpdate", "t.OnDisable",   "t.OnDestroy"};
    EXPECT_EQ(trace, expected);
}

TEST_F(SceneTest, InactiveObjectWakesOnFirstActivationOnly) {
    eng::GameObject* parent = engine.CreateObject("p");
    parent->SetActive(false);
    eng::GameObject* child = engine.CreateObject("c", parent);
    child->AddComponent<Tracer>();
    engine.Frame(0.02);
    EXPECT_TRUE(trace.empty()) << "nothing runs under an inactive parent";
    // The child's own flag stays true; it is the parent that makes it inactive in the hierarchy.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    // The first switch gives Awake and OnEnable, the second OnDisable, the third OnEnable alone.
    // No frame runs in between, so the hooks come from SetActive itself and Start is absent.
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    const std::vector<std::string> expected = {"t.Awake", "t.OnEnable", "t.OnDisable", "t.OnEnable"};
    EXPECT_EQ(trace, expected);
}

TEST_F(SceneTest, DisabledComponentSkipsUpdatesButAwakes) {
    // Created inactive so that the component can be disabled before it wakes; on an active object
    // OnEnable could come first.
    eng::GameObject* go = engine.CreateInactiveObject("a");
    auto* t = go->AddComponent<Tracer>();
    t->SetEnabled(false);
    go->SetActive(true);
    engine.Frame(0.02);
    EXPECT_EQ(trace, std::vector<std::string>{"t.Awake"});
    t->SetEnabled(true);
    EXPECT_EQ(trace.back(), "t.OnEnable");
}

TEST_F(SceneTest, HandlesReadEmptyOnceDestroyed) {
    eng::GameObject* go = engine.CreateObject("a");
    eng::GameObject* child = engine.CreateObject("b", go);
    auto* comp = child->AddComponent<Tracer>();
    eng::Handle<eng::GameObject> hObj(go);
    eng::Handle<eng::GameObject> hChild(child);
    eng::Handle<Tracer> hComp(comp);
    // A handle to a derived type converts to one of its base, and both must read empty after the
    // destroy.
    eng::Handle<eng::Component> hBase = hComp;

    // Destroying the parent takes the child and the child's component with it, though neither is
    // named here.
    engine.Destroy(go);
    EXPECT_TRUE(hObj) << "destroy is deferred to the end of the frame";
    EXPECT_TRUE(go->IsPendingDestroy());
    engine.Frame(0.02);
    EXPECT_FALSE(hObj);
    EXPECT_FALSE(hChild);
    EXPECT_EQ(hComp.Get(), nullptr);
    EXPECT_EQ(hBase.Get(), nullptr);
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
    eng::GameObject* go = engine.CreateObject("a");
    auto* comp = go->AddComponent<Tracer>();
    eng::Handle<Tracer> h(comp);
    engine.Destroy(comp);
    engine.Frame(0.02);
    EXPECT_FALSE(h);
    // Asking the object itself shows that it outlived its component.
    EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
    EXPECT_EQ(trace.back(), "t.OnDestroy");
}

TEST_F(SceneTest, FindByNameAndPath) {
    eng::GameObject* root = engine.CreateObject("Map");
    eng::GameObject* b = engine.CreateObject("Building", root);
    eng::GameObject* eq = engine.CreateObject("Eq_1", b);
    eng::GameObject* hidden = engine.CreateObject("Hidden", b);
    hidden->SetActive(false);

    // A query may be a bare name, a path from the root, or a path that starts further down, as
    // "Building/Eq_1" does. Inactive objects match just when the flag asks for them.
    struct Case {
        const char* query;
        bool includeInactive;
        eng::GameObject* expected;
    } cases[] = {
        {"Eq_1", false, eq},         {"Map/Building/Eq_1", false, eq}, {"Building/Eq_1", false, eq},
        {"Hidden", false, nullptr},  {"Hidden", true, hidden},         {"Map/Building/Hidden", true, hidden},
        {"Map/Nope", true, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(engine.Find(c.query, c.includeInactive), c.expected) << c.query;
    EXPECT_EQ(root->Find("Building/Hidden"), hidden) << "child paths include inactive objects";
    // Eq_1 is a grandchild of root, so a bare name is searched for below the direct children.
    EXPECT_EQ(root->FindDeep("Eq_1"), eq);
}

TEST_F(SceneTest, TransformsComposeThroughParents) {
    eng::GameObject* parent = engine.CreateObject("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    eng::GameObject* child = engine.CreateObject("c", parent);
    child->SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about Y to (0, 0, -2), then
    // moved by the parent to (10, 0, -2).
    const eng::Vec3 p = child->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, -2, 1e-4);
    // Sets a world position, so the parent's transform has to be undone to get the local one: here
    // (-2.5, 2, -3.5).
    child->SetPosition({3, 4, 5});
    const eng::Vec3 back = child->position();
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    EXPECT_NEAR(back.z, 5, 1e-4);

    // With no parent, local and world position are the same, so z reads 5; keeping the local
    // values instead would give -3.5.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->localPosition().z, 5, 1e-4) << "world position stays when reparented";
}

TEST_F(SceneTest, RememberedComponentLookupsFollowAddsAndDestroys) {
    // Not a component type, so the lookup has to work for a plain interface that a component also
    // implements.
    struct Listener {
        virtual ~Listener() = default;
    };
    struct Base : eng::Component {};
    struct Derived : Base, Listener {};
    eng::GameObject* o = engine.CreateObject("o");
    // Ask first, so a remembered "none" has to be forgotten.
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    EXPECT_EQ(o->GetComponent<Listener>(), nullptr);
    auto* plain = o->AddComponent<Tracer>();
    auto* derived = o->AddComponent<Derived>();
    struct Case {
        const char* what;
        std::function<void()> change;
        Base* base;
        // Listener is the second base of Derived, so its address differs from the Base one; the
        // conversion on assignment adjusts it.
        Listener* listener;
        Tracer* tracer;
    };
    // Rows run in order on the same object. Asking twice without a change checks the remembered
    // answer, and each destroy must clear it once the frame has ended.
    const std::vector<Case> cases = {
        {"after adding", [] {}, derived, derived, plain},
        {"asked again", [] {}, derived, derived, plain},
        {"a component destroyed at frame end is still there before it", [&] { engine.Destroy(plain); },
         derived, derived, plain},
        {"and gone after", [&] { engine.Frame(0.01); }, derived, derived, nullptr},
        {"the derived one destroyed",
         [&] {
             engine.Destroy(derived);
             engine.Frame(0.01);
         },
         nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(o->GetComponent<Base>(), c.base) << c.what;
        EXPECT_EQ(o->GetComponent<Listener>(), c.listener) << c.what;
        EXPECT_EQ(o->GetComponent<Tracer>(), c.tracer) << c.what;
    }
}

TEST_F(SceneTest, UpdatesKeepAwakeOrderThroughDisableAndReactivation) {
    struct Updater : eng::Component {
        std::string name;
        std::vector<std::string>* out = nullptr;
        std::function<void()> onUpdate;
        void Update() override {
            // The name is noted before the callback runs, so what the callback changes cannot
            // affect this component's own entry.
            out->push_back(name);
            if (onUpdate) onUpdate();
        }
    };
    std::vector<std::string> order;
    std::vector<eng::GameObject*> objects;
    std::vector<Updater*> updaters;
    for (const char* name : {"a", "b", "c", "d"}) {
        objects.push_back(engine.CreateObject(name));
        updaters.push_back(objects.back()->AddComponent<Updater>());
        updaters.back()->name = name;
        updaters.back()->out = &order;
    }
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> frame;
    };
    // Each row's change stays in force for the next one. Since d returns before b, an engine that
    // appended returning components would give a, c, d, b instead of the awake order.
    const std::vector<Step> steps = {
        {"all run", [] {}, {"a", "b", "c", "d"}},
        {"b disabled", [&] { updaters[1]->SetEnabled(false); }, {"a", "c", "d"}},
        {"d's object off", [&] { objects[3]->SetActive(false); }, {"a", "c"}},
        {"d back before b", [&] { objects[3]->SetActive(true); }, {"a", "c", "d"}},
        {"b back, in its old place", [&] { updaters[1]->SetEnabled(true); }, {"a", "b", "c", "d"}},
        {"a off and on in one frame",
         [&] {
             objects[0]->SetActive(false);
             objects[0]->SetActive(true);
         },
         {"a", "b", "c", "d"}},
        {"c enables b during its update: b waits for the next frame",
         [&] {
             updaters[1]->SetEnabled(false);
             // b's place lies before c, so when c enables it the update pass has already gone by;
             // b must not be run late in that frame.
             updaters[2]->onUpdate = [&] { updaters[1]->SetEnabled(true); };
         },
         {"a", "c", "d"}},
        {"and then runs in order", [&] { updaters[2]->onUpdate = nullptr; }, {"a", "b", "c", "d"}},
    };
    // Gets the Start hooks out of the way. This frame also fills order, which is cleared before
    // each checked frame.
    engine.Frame(0.01);  // Start
    for (const Step& s : steps) {
        s.change();
        order.clear();
        engine.Frame(0.01);
        EXPECT_EQ(order, s.frame) << s.what;
    }
}

TEST_F(SceneTest, CachedWorldPosesFollowEveryChangeUpTheChain) {
    eng::GameObject* root = engine.CreateObject("root");
    eng::GameObject* mid = engine.CreateObject("mid", root);
    eng::GameObject* leaf = engine.CreateObject("leaf", mid);
    eng::GameObject* other = engine.CreateObject("other");
    other->SetLocalPosition({0, 0, 100});
    mid->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 0, 1});
    // Compares with a tolerance because the 90 degree turns leave small rounding errors.
    auto near = [](eng::Vec3 a, eng::Vec3 b) { return eng::Length(a - b) < 1e-4f; };
    struct Step {
        const char* what;
        std::function<void()> change;
        eng::Vec3 leafWorld;
    };
    // Traced positions: after mid turns, leaf's (0, 0, 1) becomes (1, 0, 0), giving 10 + 1 + 1 =
    // 12. Scaling root by 2 gives 10 + 2 * (1 + 1) = 14, and moving leaf to z 2 gives 10 + 2 * (1
    // + 2) = 16. In the last row mid keeps its local (12, 0, -100), its turn and its scale of 2,
    // so leaf lands at (16, 0, -100).
    const std::vector<Step> steps = {
        {"first read", [] {}, {1, 0, 1}},
        {"root moves",
         [&] {
             root->SetLocalPosition({10, 0, 0});
         },
         {11, 0, 1}},
        {"mid turns",
         [&] {
             mid->SetLocalEulerAngles({0, 90, 0});
         },
         {12, 0, 0}},
        {"root scales",
         [&] {
             root->SetLocalScale({2, 2, 2});
         },
         {14, 0, 0}},
        {"leaf moves",
         [&] {
             leaf->SetLocalPosition({0, 0, 2});
         },
         {16, 0, 0}},
        {"mid changes parent, keeping its pose", [&] { mid->SetParent(other, true); }, {16, 0, 0}},
        {"new parent moves",
         [&] {
             other->SetLocalPosition({0, 0, 50});
         },
         {16, 0, -50}},
        {"mid changes parent, keeping local values", [&] { mid->SetParent(nullptr, false); }, {16, 0, -100}},
    };
    for (const Step& s : steps) {
        const uint32_t before = leaf->transformVersion();
        (void)leaf->position();  // a read between changes must not leave a stale pose behind
        s.change();
        const eng::Vec3 p = leaf->position();
        EXPECT_TRUE(near(p, s.leafWorld)) << s.what << ": " << p.x << ", " << p.y << ", " << p.z;
        // The first row changes nothing, so no new version is demanded of it. In the others the
        // version must move even when the position does not, as when mid changes parent but keeps
        // its pose.
        if (s.what != std::string("first read")) {
            EXPECT_NE(leaf->transformVersion(), before) << s.what;
        }
    }
}

TEST_F(SceneTest, SceneDataBuildsWholeTreeBeforeWaking) {
    const auto scene = nlohmann::json::parse(R"({
      "name": "Test",
      "objects": [
        { "name": "A", "components": [ { "type": "Tracer", "tag": "a" } ],
          "children": [
            { "name": "B", "position": [1, 2, 3], "components": [ { "type": "Tracer", "tag": "b" } ] },
            { "name": "C", "active": false, "components": [ { "type": "Tracer", "tag": "c" } ] },
            { "name": "D", "components": [ { "type": "NoSuchType" } ] }
          ] }
      ] })");
    eng::SceneLoader loader(engine);
    ASSERT_TRUE(loader.LoadScene(scene));
    // An unknown component type is counted and does not fail the load.
    EXPECT_EQ(loader.unknownComponentCount(), 1u);
    // A parent wakes before its child. C is inactive and adds nothing, and Start is missing
    // because no frame has run.
    const std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"};
    EXPECT_EQ(trace, expected);
    eng::GameObject* b = engine.Find("A/B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->localPosition(), eng::Vec3(1, 2, 3));
    // C has to be looked up with the inactive flag, or the search would not return it.
    EXPECT_FALSE(engine.Find("A/C", true)->activeSelf());

    eng::GameObject* clone = loader.Instantiate(scene["objects"][0], nullptr, true);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "A(Clone)");
}

TEST_F(SceneTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : eng::Component {
        bool done = false;
        void Update() override {
            if (done) return;
            // Set before spawning, so the second frame does not create another object.
            done = true;
            engine().CreateObject("spawned")->AddComponent<Tracer>();
        }
    };
    engine.CreateObject("s")->AddComponent<Spawner>();
    engine.Frame(0.01);  // no fixed step: 0.01 < 0.02
    EXPECT_EQ(trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    engine.Frame(0.01);
    // Start comes first in the next frame. Just this entry is checked, as the two 0.01 frames
    // together complete a fixed step and more hooks may follow.
    EXPECT_EQ(trace[2], "t.Start");
}

TEST_F(SceneTest, SceneRootsAreAllBuiltBeforeTheFirstWakes) {
    struct Seeker : eng::Component {
        bool sawLater = false;
        // The flag lets the search match objects that are built but not yet active, so the result
        // depends on whether the later root exists.
        void Awake() override { sawLater = engine().Find("Later/Inner", true) != nullptr; }
    };
    // Seeker is local to this test, so it is registered by hand under a name of its own. The entry
    // is not removed afterwards, so the name must not clash with another component's.
    eng::ComponentRegistry::Instance().Register("SceneTestSeeker", [] { return std::make_unique<Seeker>(); });
    const auto scene = nlohmann::json::parse(R"({ "objects": [
        { "name": "First", "components": [ { "type": "SceneTestSeeker" } ] },
        { "name": "Later", "children": [ { "name": "Inner" } ] } ] })");
    eng::SceneLoader loader(engine);
    ASSERT_TRUE(loader.LoadScene(scene));
    EXPECT_TRUE(engine.Find("First")->GetComponent<Seeker>()->sawLater);
}
