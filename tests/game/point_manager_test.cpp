// Way-point lookups: first match in hierarchy order, only markers that were active at the first collection,
// and a silent miss that is never cached.
#include "world/agents/point_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game_fixture.h"
#include "world/factory/scene_ref.h"

namespace {

// Each test hangs PointNode markers at or under the root object and looks them up by name.
// FindNode gathers its markers on the first call and is not refreshed, so markers must exist and
// be active before that call. FindWayPoint has no such limit and follows later changes.
class PointManagerTest : public game_test::EngineTest {
  protected:
    eng::GameObject* Marker(const std::string& name, eng::GameObject* parent, eng::Vec3 at = {}) {
        eng::GameObject* o = engine->CreateObject(name, parent);
        o->SetPosition(at);
        o->AddComponent<PointNode>();
        return o;
    }
    // Members initialize in declaration order, so root must stay above points, which is added to
    // it.
    eng::GameObject* root = engine->CreateObject("PointManager");
    PointManager* points = root->AddComponent<PointManager>();
};

TEST_F(PointManagerTest, TheFirstMarkerInHierarchyOrderWinsAndIsCached) {
    // The group is created before the second marker, so a depth-first walk reaches the nested
    // marker first, although the other one hangs directly on the root.
    eng::GameObject* group = engine->CreateObject("Fields", root);
    eng::GameObject* first = Marker("土豆田第0列交互点", group, {1, 0, 2});
    Marker("土豆田第0列交互点", root, {9, 0, 9});
    // Three lookups of one name must leave a single cache entry, so repeats neither add entries
    // nor change the answer.
    for (int i = 0; i < 3; ++i) {
        PointNode* hit = points->FindNode("土豆田第0列交互点");
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject(), first);
        EXPECT_EQ(hit->Position(), (eng::Vec3{1, 0, 2}));
    }
    EXPECT_EQ(points->cacheSize(), 1u);
}

TEST_F(PointManagerTest, AMissIsSilentAndNotCached) {
    Marker("A", root);
    EXPECT_EQ(points->FindNode("B"), nullptr);
    EXPECT_EQ(points->FindNode("B"), nullptr);
    EXPECT_EQ(points->FindNode("a"), nullptr) << "names compare exactly";
    EXPECT_EQ(points->cacheSize(), 0u);
    EXPECT_TRUE(eng::Log::Ring().empty()) << "a missing way point is not logged";
}

TEST_F(PointManagerTest, MarkersInactiveAtTheFirstCollectionStayUnknown) {
    Marker("On", root);
    eng::GameObject* off = Marker("Off", root);
    // This must come before the first FindNode call, because that call decides which markers are
    // known.
    off->SetActive(false);
    ASSERT_NE(points->FindNode("On"), nullptr);
    off->SetActive(true);
    EXPECT_EQ(points->FindNode("Off"), nullptr) << "the collection is not refreshed";
    Marker("Late", root);
    EXPECT_EQ(points->FindNode("Late"), nullptr);
}

TEST_F(PointManagerTest, PositionsKeepTheirOrder) {
    PointNode* a = Marker("A", root, {1, 0, 0})->GetComponent<PointNode>();
    PointNode* b = Marker("B", root, {2, 0, 0})->GetComponent<PointNode>();
    // The arguments are passed as b, a, the reverse of creation, so the result shows that argument
    // order is kept and not hierarchy order.
    EXPECT_EQ(PointNodeExtension::PointNode2Vector3({b, a}), (std::vector<eng::Vec3>{{2, 0, 0}, {1, 0, 0}}));
}

TEST_F(PointManagerTest, WayPointsAreFoundAsATreeWalkFindsThemWhateverChangedSinceTheFirstLookup) {
    eng::GameObject* group = engine->CreateObject("Fields", root);
    eng::GameObject* deep = Marker("P", group);  // first in tree order, though deeper than the next
    eng::GameObject* shallow = Marker("P", root);
    EXPECT_EQ(FindWayPoint("P"), deep);
    EXPECT_EQ(FindWayPoint("Fields"), group);
    EXPECT_EQ(FindWayPoint("PointManager"), nullptr) << "the root itself is no way point";
    EXPECT_EQ(FindWayPoint("Q"), nullptr);

    deep->SetName("P-old");  // within the frame: a renamed hit is looked up afresh
    EXPECT_EQ(FindWayPoint("P"), shallow);
    // Removal is completed only at the end of the frame, so the object still exists when the next
    // lookup has to pass over it.
    engine->Destroy(shallow);
    EXPECT_EQ(FindWayPoint("P"), nullptr) << "destroyed at the end of the frame, already not found";
    eng::GameObject* added = Marker("Q", group);
    EXPECT_EQ(FindWayPoint("Q"), added) << "a point added within the frame";
    // Once a frame has run, the same names must give the same answers as they did within the
    // frame.
    engine->Frame(1.0 / 60.0);
    EXPECT_EQ(FindWayPoint("Q"), added);
    EXPECT_EQ(FindWayPoint("P-old"), deep);
    EXPECT_EQ(FindWayPoint("P"), nullptr);
}

}  // namespace
