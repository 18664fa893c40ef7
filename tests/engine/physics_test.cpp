// Ray casts, sphere overlaps and trigger contacts of box and sphere colliders.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/trigger_listener.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_loader.h"

namespace {

using eng::Vec3;

// Records what a listener is told, by object name and in order. The onEnter hook lets a test act
// from inside the callback, while contacts are still being reported.
struct Contacts : eng::Component, eng::TriggerListener {
    std::vector<std::string> events;  // "enter:<other name>" / "exit:<other name>"
    std::function<void(eng::Collider&)> onEnter;
    void OnTriggerEnter(eng::Collider& other) override {
        events.push_back("enter:" + other.gameObject()->name());
        // Called after the event is recorded, so the entry stands whatever the hook does to the
        // other object. An empty std::function would throw, hence the check.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(eng::Collider& other) override {
        events.push_back("exit:" + other.gameObject()->name());
    }
};

class PhysicsTest : public testing::Test {
  protected:
    // The size is the full edge length: a box of size 2 at z = 10 has its near face at z = 9. The
    // position is in world space even when there is a parent.
    eng::GameObject* Box(const char* name, Vec3 position, Vec3 size, int layer = 0, bool trigger = false,
                         eng::GameObject* parent = nullptr) {
        eng::GameObject* o = engine.CreateObject(name, parent);
        o->SetPosition(position);
        o->SetLayer(layer);
        auto* c = o->AddComponent<eng::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return o;
    }
    // Returns "none" for a miss, so hits and misses can share one table of expected names.
    std::string HitName(const eng::Ray& ray, float maxDistance = eng::kInfinity,
                        eng::LayerMask mask = eng::kAllLayers) {
        eng::RaycastHit hit;
        if (!physics.Raycast(ray, hit, maxDistance, mask)) return "none";
        return hit.gameObject()->name();
    }

    // Must come before physics, which is bound to a module of this engine during construction.
    eng::Engine engine;
    eng::Physics& physics = engine.Module<eng::Physics>();
    const eng::Ray alongZ{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(PhysicsTest, RaycastTakesNearestColliderOfTheMask) {
    // The farther box is created first, so an answer of "near" cannot come from creation order.
    // "beside" covers x from 4 to 6 and is not on the ray.
    Box("far", {0, 0, 20}, {2, 2, 2}, 15);
    Box("near", {0, 0, 10}, {2, 2, 2}, 11);
    Box("beside", {5, 0, 5}, {2, 2, 2}, 11);
    Box("very far", {0, 0, 1e5f}, {2, 2, 2}, 20);
    // The near face is at 9, so a maximum of 9.0 still hits and 8.9 does not: the limit is
    // inclusive. A mask with several bits takes the nearest hit among all of them.
    struct Case {
        eng::LayerMask mask;
        float maxDistance;
        const char* expected;
    } cases[] = {
        {eng::kAllLayers, eng::kInfinity, "near"},
        {eng::LayerBit(15), eng::kInfinity, "far"},
        {eng::LayerBit(20), eng::kInfinity, "very far"},  // unlimited length
        {eng::LayerBit(3), eng::kInfinity, "none"},
        {eng::LayerBit(15) | eng::LayerBit(11), eng::kInfinity, "near"},
        {eng::kAllLayers, 8.9f, "none"},
        {eng::kAllLayers, 9.0f, "near"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(alongZ, c.maxDistance, c.mask), c.expected)
            << "mask " << c.mask << " max " << c.maxDistance;

    eng::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({{0, 0, 0}, {0, 0, 7}}, hit));  // the direction need not be unit length
    // The direction has length 7, yet the distance comes back in world units: 9, not 9 / 7.
    EXPECT_FLOAT_EQ(hit.distance, 9);
    EXPECT_NEAR(hit.point.z, 9, 1e-5);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5);

    const auto all = physics.RaycastAll(alongZ);
    ASSERT_EQ(all.size(), 3u);
    // Hits come sorted by distance, not in the order in which the boxes were created.
    EXPECT_EQ(all[0].gameObject()->name(), "near");
    EXPECT_EQ(all[1].gameObject()->name(), "far");
    EXPECT_EQ(all[2].gameObject()->name(), "very far");
}

TEST_F(PhysicsTest, BoxesFollowRotationAndLossyScale) {
    // The distances follow from half the box's depth along z. An own scale of 3 gives 10 - 3 = 7.
    // A scale of 4 in x, turned by 90 degrees, points along the ray and gives 10 - 4 = 6. The
    // centre offset is scaled too: -1 times 2 puts the centre at z = 8, and half a depth of 2
    // leads to 6.
    struct Case {
        const char* what;
        Vec3 parentScale;
        float parentYaw;
        Vec3 localScale;
        float localYaw;
        Vec3 center;
        float expected;  // distance along +z from the origin; the box sits at z = 10, size 2
    } cases[] = {
        {"plain", {1, 1, 1}, 0, {1, 1, 1}, 0, {0, 0, 0}, 9},
        {"turned 45 degrees: the corner comes first",
         {1, 1, 1},
         0,
         {1, 1, 1},
         45,
         {0, 0, 0},
         10 - std::sqrt(2.0f)},
        {"own scale", {1, 1, 1}, 0, {1, 1, 3}, 0, {0, 0, 0}, 7},
        {"parent scale", {1, 1, 2}, 0, {1, 1, 1}, 0, {0, 0, 0}, 8},
        {"long in x, turned 90 by the parent", {1, 1, 1}, 90, {4, 1, 1}, 0, {0, 0, 0}, 6},
        {"center offset in local space, scaled", {1, 1, 1}, 0, {1, 1, 2}, 0, {0, 0, -1}, 6},
    };
    for (const Case& c : cases) {
        // Removes the box of the previous case, which would otherwise still stand on the ray.
        engine.Clear();
        eng::GameObject* parent = engine.CreateObject("parent");
        parent->SetPosition({0, 0, 10});
        parent->SetLocalScale(c.parentScale);
        parent->SetLocalEulerAngles({0, c.parentYaw, 0});
        // The parent already has its scale and turn, so setting a world position puts the box at z
        // = 10 in every case. Its own scale and turn follow and do not move it.
        eng::GameObject* box = Box("box", {0, 0, 10}, {2, 2, 2}, 0, false, parent);
        box->SetLocalScale(c.localScale);
        box->SetLocalEulerAngles({0, c.localYaw, 0});
        box->GetComponent<eng::BoxCollider>()->SetCenter(c.center);
        eng::RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(alongZ, hit)) << c.what;
        EXPECT_NEAR(hit.distance, c.expected, 1e-4) << c.what;
    }
}

TEST_F(PhysicsTest, SpheresScaleByTheirLargestAxis) {
    eng::GameObject* ball = engine.CreateObject("ball");
    ball->SetPosition({0, 0, 10});
    // The largest axis counts even though it is not the one along the ray: 0.5 * 4 = 2, so the
    // ball begins at z = 8.
    ball->SetLocalScale({1, 4, 1});
    ball->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
    eng::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(alongZ, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
}

TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    eng::GameObject* box = Box("box", {0, 0, 10}, {2, 2, 2});
    auto* collider = box->GetComponent<eng::BoxCollider>();
    // No frame is run between these switches and the queries: enabling and activating must take
    // effect at once.
    collider->SetEnabled(false);
    EXPECT_EQ(HitName(alongZ), "none");
    collider->SetEnabled(true);
    EXPECT_EQ(HitName(alongZ), "box");
    box->SetActive(false);
    EXPECT_EQ(HitName(alongZ), "none");
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 10}, 1).empty());
    box->SetActive(true);
    EXPECT_EQ(HitName(alongZ), "box");
    engine.Destroy(box);
    // Destroying, unlike switching off, is completed by the frame, and after it the collider is no
    // longer counted.
    engine.Frame(0.02);
    EXPECT_EQ(HitName(alongZ), "none");
    EXPECT_EQ(physics.colliderCount(), 0u);
}

TEST_F(PhysicsTest, RayStartingInsideAColliderSeesOnlyWhatLiesBeyond) {
    // The ray starts at the centre of this box. Neither the box as a whole nor its far face at z =
    // 2 may be reported.
    Box("around", {0, 0, 0}, {4, 4, 4});
    Box("ahead", {0, 0, 10}, {2, 2, 2});
    EXPECT_EQ(HitName(alongZ), "ahead");
}

TEST_F(PhysicsTest, TriggerCollidersAreHitUnlessIgnored) {
    Box("volume", {0, 0, 5}, {2, 2, 2}, 0, true);
    Box("wall", {0, 0, 10}, {2, 2, 2});
    eng::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(alongZ, hit));
    EXPECT_EQ(hit.gameObject()->name(), "volume");
    // The default query does hit triggers, so code that wants solid things only has to ask for
    // Ignore.
    ASSERT_TRUE(physics.Raycast(alongZ, hit, eng::kInfinity, eng::kAllLayers, eng::TriggerQuery::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
}

TEST_F(PhysicsTest, OverlapSphereFindsCollidersTouchingItOnTheMask) {
    // Radius 0.5 puts the near edge of "touching" at exactly 5, the query's radius, and that
    // counts as an overlap. "outside" begins at 5.1.
    auto pickup = [this](const char* name, float x, int layer) {
        eng::GameObject* o = engine.CreateObject(name);
        o->SetPosition({x, 0, 0});
        o->SetLayer(layer);
        o->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
    };
    pickup("centre", 0, 18);
    pickup("inside", 3, 18);
    pickup("touching", 5.5f, 18);
    pickup("outside", 5.6f, 18);
    pickup("other layer", 1, 11);
    Box("box edge", {0, 0, 6}, {2, 2, 2}, 11);  // face at z = 5

    auto names = [](const std::vector<eng::Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->gameObject()->name());
        // Sorted so that the test does not depend on the order in which the overlap query returns
        // its colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 5)),
              (std::vector<std::string>{"box edge", "centre", "inside", "other layer", "touching"}));
    EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 5, eng::LayerBit(18))),
              (std::vector<std::string>{"centre", "inside", "touching"}));
}

TEST_F(PhysicsTest, ColliderFieldsComeFromSceneData) {
    eng::SceneLoader loader(engine);
    // The crate's centre offset moves it to z = 9, so its face is at 8; the ball of radius 2
    // begins at 28. "off" stands on the ray before both and would be the nearest hit if its
    // enabled flag were ignored.
    ASSERT_TRUE(loader.LoadScene(eng::Json::parse(R"({"name": "s", "objects": [
        {"name": "crate", "layer": 11, "position": [0, 0, 10], "components": [
            {"type": "BoxCollider", "center": [0, 0, -1], "size": [2, 2, 2], "isTrigger": true}]},
        {"name": "ball", "layer": 12, "position": [0, 0, 30], "components": [
            {"type": "SphereCollider", "radius": 2}]},
        {"name": "off", "position": [0, 0, 2], "components": [{"type": "BoxCollider", "enabled": false}]}]})")));
    // Zero means that every component type named in the scene text was recognised.
    EXPECT_EQ(loader.unknownComponentCount(), 0u);
    eng::RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(alongZ, hit, eng::kInfinity, eng::LayerBit(11)));
    EXPECT_NEAR(hit.distance, 8, 1e-4);
    EXPECT_TRUE(hit.collider->isTrigger());
    ASSERT_TRUE(physics.Raycast(alongZ, hit, eng::kInfinity, eng::LayerBit(12)));
    EXPECT_NEAR(hit.distance, 28, 1e-4);
    EXPECT_EQ(HitName(alongZ), "crate");
}

// --- triggers
// ------------------------------------------------------------------------------------------------

class TriggerTest : public PhysicsTest {
  protected:
    void SetUp() override {
        // The trap covers -1 to 1 on each axis and the crate 9.5 to 10.5 in x, so each test starts
        // without a contact. Only the trap is a trigger, but both sides carry a listener.
        trap = Box("trap", {0, 0, 0}, {2, 2, 2}, 0, true);
        trapContacts = trap->AddComponent<Contacts>();
        crate = Box("crate", {10, 0, 0}, {1, 1, 1});
        crate->SetTag("Potato");
        crateContacts = crate->AddComponent<Contacts>();
    }
    void Step(int steps = 1) {
        // One fixed step per frame, which is when contacts are looked for.
        for (int i = 0; i < steps; ++i) engine.Frame(0.02);
    }
    eng::GameObject* trap = nullptr;
    eng::GameObject* crate = nullptr;
    Contacts* trapContacts = nullptr;
    Contacts* crateContacts = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOnceEachOnFixedSteps) {
    Step(3);
    EXPECT_TRUE(trapContacts->events.empty());
    // The crate now covers x from 0.9 to 1.9, an overlap of only 0.1.
    crate->SetPosition({1.4f, 0, 0});  // overlapping the trap's face at x = 1
    EXPECT_TRUE(trapContacts->events.empty()) << "contacts are found on the fixed step, not on a move";
    Step(10);
    EXPECT_EQ(trapContacts->events, std::vector<std::string>{"enter:crate"});
    EXPECT_EQ(crateContacts->events, std::vector<std::string>{"enter:trap"}) << "both sides hear of it";
    // A move that stays inside the trap: neither a second enter nor an exit may follow.
    crate->SetPosition({0.2f, 0, 0});
    Step(5);
    crate->SetPosition({3, 0, 0});
    Step(5);
    EXPECT_EQ(trapContacts->events, (std::vector<std::string>{"enter:crate", "exit:crate"}));
    EXPECT_EQ(crateContacts->events, (std::vector<std::string>{"enter:trap", "exit:trap"}));
}

TEST_F(TriggerTest, TheOtherSidesTagIsAvailable) {
    std::string seen;
    trapContacts->onEnter = [&seen](eng::Collider& other) { seen = other.tag(); };
    crate->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(seen, "Potato");
}

TEST_F(TriggerTest, TwoPlainCollidersNeverTrigger) {
    trap->GetComponent<eng::BoxCollider>()->SetIsTrigger(false);
    crate->SetPosition({0, 0, 0});
    Step(3);
    EXPECT_TRUE(trapContacts->events.empty());
    // A pair without a trigger is not merely silent, it is not kept as a contact either.
    EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(TriggerTest, ChildTriggerReportsToItsBodyAndIgnoresTheBody) {
    // A digger: the trigger volume is a child; the body has its own collider and the listener.
    eng::GameObject* body = Box("digger", {20, 0, 0}, {2, 2, 2});
    auto* diggerContacts = body->AddComponent<Contacts>();
    // The scoop covers z from 0 to 2 and its parent's body -1 to 1, so they overlap from the start
    // and only their kinship keeps the listener quiet.
    Box("scoop", {20, 0, 1}, {2, 2, 2}, 0, true, body);
    Step(2);
    EXPECT_TRUE(diggerContacts->events.empty()) << "parts of one body do not trigger each other";
    crate->SetPosition({20, 0, 1.5f});
    Step();
    // Neither the body nor the crate is a trigger, so this can only come from the scoop. The child
    // has no listener of its own, and the event goes to the one on its parent.
    EXPECT_EQ(diggerContacts->events, std::vector<std::string>{"enter:crate"});
}

TEST_F(TriggerTest, ListenerMayDeactivateTheOtherObject) {
    // Switches colliders off while the step is still reporting contacts. Both boxes enter in the
    // same step, so the second must still be reported after the first was deactivated.
    trapContacts->onEnter = [](eng::Collider& other) { other.gameObject()->SetActive(false); };
    eng::GameObject* second = Box("second", {0.5f, 0, 0}, {1, 1, 1});
    crate->SetPosition({0, 0, 0});
    Step(3);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(trapContacts->events.size(), 2u) << "no exit for colliders that were switched off";
    // The trap's listener switched the crate off before the crate's own side was told, and a side
    // that is off by then is skipped.
    EXPECT_TRUE(crateContacts->events.empty()) << "a deactivated object hears nothing";
    EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(TriggerTest, SwitchedOffInsideLeavesSilentlyAndEntersAgainWhenBack) {
    crate->SetPosition({0, 0, 0});
    Step();
    crate->GetComponent<eng::BoxCollider>()->SetEnabled(false);
    Step(3);
    crate->GetComponent<eng::BoxCollider>()->SetEnabled(true);
    Step(3);
    trap->SetActive(false);
    Step();
    trap->SetActive(true);
    Step();
    // One enter for the first contact, one after the collider is back on, one after the trap is
    // active again. Switching off either side ends the contact without an exit, so code that
    // counts enters against exits cannot rely on them being paired.
    EXPECT_EQ(trapContacts->events, (std::vector<std::string>{"enter:crate", "enter:crate", "enter:crate"}));
}

TEST_F(TriggerTest, DestroyedColliderEndsItsContacts) {
    crate->SetPosition({0, 0, 0});
    Step();
    engine.Destroy(crate);
    Step(3);
    // Destruction ends a contact as silently as switching off: the trap hears no exit, and nothing
    // is left in the contact count.
    EXPECT_EQ(trapContacts->events, std::vector<std::string>{"enter:crate"});
    EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(TriggerTest, TurnedBoxesAndSpheresOverlapByTheirShapes) {
    // Turned by 45 degrees, the trap's corners reach 1.41 along x and y, and its bounds grow to
    // match. The small crate's nearest corner is at (0.95, 0.95): inside those bounds, but beyond
    // the slanted face.
    trap->SetLocalEulerAngles({0, 0, 45});
    crate->SetPosition({1.2f, 1.2f, 0});
    crate->SetLocalScale({0.5f, 0.5f, 0.5f});
    Step();
    EXPECT_TRUE(trapContacts->events.empty()) << "the bounds overlap, the turned box does not";
    // The crate now begins at x = 1.3, which the turned corner at 1.41 reaches. A straight trap
    // would end at 1.
    crate->SetPosition({1.8f, 0, 0});
    crate->SetLocalScale({1, 1, 1});
    Step();
    EXPECT_EQ(trapContacts->events, std::vector<std::string>{"enter:crate"})
        << "the turned corner reaches it";

    eng::GameObject* ball = engine.CreateObject("ball");
    ball->SetPosition({0, -1.9f, 0});
    ball->AddComponent<eng::SphereCollider>()->SetRadius(1);
    // Turning the trap back moves its face to x = 1 and so releases the crate, while the ball's
    // top at y = -0.9 passes the lower face at -1. Within this one step the exit is reported
    // before the enter.
    trap->SetLocalEulerAngles({0, 0, 0});
    Step();
    EXPECT_EQ(trapContacts->events, (std::vector<std::string>{"enter:crate", "exit:crate", "enter:ball"}));
}

TEST_F(TriggerTest, OnlyMovedShapesAreTestedYetEveryChangeIsSeen) {
    // A field-sized trigger (too large to file in cells), a crate carried by a moving cart, a trap that
    // grows.
    eng::GameObject* field = Box("field", {0, -5, 0}, {400, 1, 400}, 0, true);
    auto* fieldContacts = field->AddComponent<Contacts>();
    eng::GameObject* cart = engine.CreateObject("cart");
    cart->SetPosition({-150, 0, 0});
    // Placed in world space, so it hangs 5 below the cart and keeps that offset. At y = -5 it lies
    // inside the field.
    eng::GameObject* load = Box("load", {-150, -5, 0}, {1, 1, 1}, 0, false, cart);
    Step(2);
    EXPECT_EQ(fieldContacts->events, std::vector<std::string>{"enter:load"});
    Step(50);
    EXPECT_EQ(fieldContacts->events.size(), 1u) << "a pair where nothing moves stays in contact quietly";

    // Carried far across the grid by its parent, in one step, into the trap.
    cart->SetPosition({0, 5, 0});
    // The load itself is never moved, only its parent. It ends at (0, 0, 0), inside the trap and
    // above the field, so a change passed down from the parent has to count as a move.
    Step();
    EXPECT_EQ(trapContacts->events, std::vector<std::string>{"enter:load"});
    EXPECT_EQ(fieldContacts->events, (std::vector<std::string>{"enter:load", "exit:load"}));

    // The crate stands still at x = 10; the trap's size grows until it reaches it.
    trap->GetComponent<eng::BoxCollider>()->SetSize({19.5f, 2, 2});
    // Half of 19.5 takes the trap to x = 9.75, past the crate's face at 9.5.
    Step();
    EXPECT_EQ(crateContacts->events, std::vector<std::string>{"enter:trap"})
        << "a size change counts as a move";
    cart->SetPosition({200, 5, 0});
    Step();
    // The load goes to x = 200, out of the trap, while the crate remains in contact and adds no
    // further event.
    EXPECT_EQ(trapContacts->events, (std::vector<std::string>{"enter:load", "enter:crate", "exit:load"}));
    (void)load;
}

}  // namespace
