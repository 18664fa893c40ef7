// Navigation graphs, shortest routes, agents moving on the fixed-step batch, and the batch callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/navigation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"

namespace {

using eng::Vec3;

//   D(0,0,10) ---- C(10,0,10)
//   |               |
//   A(0,0,0) ----- B(10,0,0) ---- F(30,0,0)        E(100,0,100) stands alone
//    \_____ G(5,0,-1) ____/
class NavTest : public testing::Test {
  protected:
    void SetUp() override {
        // Graph number 4 has to match LayerBit(4), which Agent() and most queries below use as
        // their mask.
        graphObject = engine.CreateObject("roads");
        roads = graphObject->AddComponent<eng::NavGraph>();
        roads->graph = 4;
        for (auto [name, p] : std::initializer_list<std::pair<const char*, Vec3>>{{"A", {0, 0, 0}},
                                                                                  {"B", {10, 0, 0}},
                                                                                  {"C", {10, 0, 10}},
                                                                                  {"D", {0, 0, 10}},
                                                                                  {"E", {100, 0, 100}},
                                                                                  {"F", {30, 0, 0}},
                                                                                  {"G", {5, 0, -1}}})
            roads->AddNode(p, name);
        // Runs after all the nodes exist, because FindNode turns the names into indices. A link
        // added this way can be driven in both directions: the route F, B, G, A uses three of them
        // backwards.
        for (auto [a, b] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"A", "D"}, {"D", "C"}, {"C", "B"}, {"B", "F"}, {"A", "G"}, {"G", "B"}})
            roads->AddLink(roads->FindNode(a), roads->FindNode(b));
    }
    // Joins the names of the nodes on the route, so an expectation reads like "AGB". The text
    // alone does not tell success, since a cut-off route is filled in too; that is what reached is
    // for.
    std::string Route(const char* from, const char* to, bool* reached = nullptr) {
        std::vector<int> route;
        const bool ok = roads->FindPath(roads->FindNode(from), roads->FindNode(to), route);
        if (reached) *reached = ok;
        std::string text;
        for (int i : route) text += roads->nodes()[i].name;
        return text;
    }
    eng::NavAgent* Agent(Vec3 at, float speed = 5, eng::LayerMask mask = eng::LayerBit(4)) {
        eng::GameObject* o = engine.CreateObject("car");
        o->SetPosition(at);
        auto* agent = o->AddComponent<eng::NavAgent>();
        agent->maxSpeed = speed;
        agent->graphMask = mask;
        return agent;
    }
    // Each frame of 0.02 s runs one fixed step here, so 50 of them make one second and an agent at
    // speed 5 covers 0.1 a step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02);
    }

    // Declared before nav, which takes its reference from it during construction.
    eng::Engine engine;
    eng::Navigation& nav = engine.Module<eng::Navigation>();
    eng::GameObject* graphObject = nullptr;
    eng::NavGraph* roads = nullptr;
};

TEST_F(NavTest, ShortestRoutesOnASmallGraph) {
    // Some routes win by little, so a wrong link length shows up. From D to F it is 10 + 10 + 20 =
    // 40 by C, against about 40.2 by A and G. E has no links, and of the nodes that can be reached
    // F lies nearest to it, about 122 away against 127 for C.
    struct Case {
        const char* from;
        const char* to;
        const char* route;
        bool reached;
    } cases[] = {
        {"A", "B", "AGB", true},   {"A", "C", "ADC", true},  // 20 against 2 x 5.1 + 10
        {"D", "F", "DCBF", true},  {"F", "A", "FBGA", true}, {"A", "A", "A", true},
        {"A", "E", "AGBF", false},  // cut off: ends at the reachable node nearest to E
    };
    for (const Case& c : cases) {
        bool reached = false;
        EXPECT_EQ(Route(c.from, c.to, &reached), c.route) << c.from << " -> " << c.to;
        EXPECT_EQ(reached, c.reached) << c.from << " -> " << c.to;
    }
}

TEST_F(NavTest, RoutesRunFromTheNearestNodeToTheExactDestination) {
    std::vector<Vec3> corners;
    EXPECT_TRUE(nav.FindPath({-1, 0, 9}, {11, 0, 9}, eng::LayerBit(4), corners));
    // The start (-1, 0, 9) is nearest to D and the target (11, 0, 9) nearest to C. The corners
    // leave out the start itself and end in the exact target, not in C.
    const std::vector<Vec3> expected{{0, 0, 10}, {10, 0, 10}, {11, 0, 9}};
    EXPECT_EQ(corners, expected);
    EXPECT_TRUE(nav.FindPath({0, 0, 0}, {50, 0, 50}, eng::LayerBit(2), corners)) << "no graph in the mask";
    // The vector still held three corners from the call before, so this also checks that the old
    // content is replaced.
    EXPECT_EQ(corners, std::vector<Vec3>{Vec3(50, 0, 50)}) << "without a graph the way is straight";
}

TEST_F(NavTest, TheMaskChoosesTheGraph) {
    eng::GameObject* other = engine.CreateObject("rails");
    auto* rails = other->AddComponent<eng::NavGraph>();
    // The second graph lies over the same ground from A to B. Only its number differs, so the mask
    // alone decides between two corners and three.
    rails->graph = 5;
    rails->AddNode({0, 0, 0}, "R0");
    rails->AddNode({10, 0, 0}, "R1");
    rails->AddLink(0, 1);
    std::vector<Vec3> corners;
    nav.FindPath({0, 0, 0}, {10, 0, 0}, eng::LayerBit(5), corners);
    EXPECT_EQ(corners.size(), 2u) << "rails run straight";
    nav.FindPath({0, 0, 0}, {10, 0, 0}, eng::LayerBit(4), corners);
    EXPECT_EQ(corners.size(), 3u) << "roads go round by G";
    EXPECT_EQ(nav.Graphs(5), std::vector<eng::NavGraph*>{rails});
}

TEST_F(NavTest, GraphsComeFromSceneData) {
    // Empties the world that SetUp built, so graphObject and roads are not used again in this
    // test.
    engine.Clear();
    eng::SceneLoader loader(engine);
    // A link may name its ends by position in the node list, by path or by plain name. The link
    // [3, 4] refers to the node that is left out, and the rest of the graph must still work.
    ASSERT_TRUE(loader.LoadScene(eng::Json::parse(R"({"name": "s", "objects": [
        {"name": "Points", "children": [
            {"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [0, 0, 10]},
            {"name": "P2", "position": [10, 0, 10]}, {"name": "Hidden", "active": false, "position": [10, 0, 0]}]},
        {"name": "Graph0", "components": [{"type": "NavGraph", "graph": 0,
            "nodes": ["Points/P0", "Points/P1", "Points/P2", "Points/Hidden", "Points/Missing"],
            "links": [[0, 1], ["Points/P1", "P2"], [0, 3], [3, 4]]}]},
        {"name": "Lane", "components": [{"type": "NavGraph", "graph": 1, "chain": true, "oneWay": true}],
         "children": [{"name": "L0", "position": [0, 0, 0]}, {"name": "L1", "position": [5, 0, 0]},
                      {"name": "L2", "position": [5, 0, 5]}]}]})")));
    auto* g0 = engine.Find("Graph0")->GetComponent<eng::NavGraph>();
    ASSERT_EQ(g0->nodes().size(), 4u) << "a missing node object is left out";
    EXPECT_EQ(g0->nodes()[3].position, Vec3(10, 0, 0)) << "inactive markers are nodes too";
    std::vector<int> route;
    EXPECT_TRUE(g0->FindPath(g0->FindNode("P2"), g0->FindNode("Hidden"), route));
    // P2 and Hidden are only 10 apart, but no link joins them, so the route goes back over P1 and
    // P0.
    EXPECT_EQ(route, (std::vector<int>{2, 1, 0, 3}));

    auto* lane = engine.Find("Lane")->GetComponent<eng::NavGraph>();
    // Lane lists no nodes or links of its own: its children serve as nodes in their order, and the
    // chain joins each one to the next.
    EXPECT_TRUE(lane->FindPath(0, 2, route));
    EXPECT_EQ(route.size(), 3u);
    EXPECT_FALSE(lane->FindPath(2, 0, route)) << "one-way chain";
}

TEST_F(NavTest, AgentDrivesAtItsSpeedAndReportsArrival) {
    eng::NavAgent* agent = Agent({0, 0, 0}, 5);
    agent->SetDestination({30, 0, 0});  // A -> G -> B -> F: 2 * sqrt(26) + 20
    const float length = 2 * std::sqrt(26.0f) + 20;
    EXPECT_FALSE(agent->reachedEndOfPath());
    Steps(50);  // 1 s
    // After one second the agent has covered 5 of about 30.2. The leg from A to G is about 5.1
    // long, so it is still just short of the first corner.
    EXPECT_NEAR(agent->remainingDistance(), length - 5, 1e-3);
    EXPECT_NEAR(eng::Length(agent->velocity()), 5, 1e-3);
    EXPECT_FALSE(agent->reachedEndOfPath());
    // The first leg points along (5, 0, -1), whose unit x is about 0.98, hence the wide tolerance.
    EXPECT_NEAR(agent->gameObject()->forward().x, 1, 0.05) << "it faces the way it drives";

    int steps = 50;
    // The cap ends the loop if the agent never arrives, so a fault shows up as a wrong step count
    // and not as a hang.
    while (!agent->reachedEndOfPath() && steps < 1000) {
        Steps(1);
        ++steps;
    }
    // Arrival is reported endReachedDistance before the end. At 0.1 a step the full route would
    // take about 302 steps, and the tolerance allows for the last step being a partial one.
    const float expectedSteps = (length - agent->endReachedDistance) / (5 * 0.02f);
    EXPECT_NEAR(steps, expectedSteps, 1.5) << "arrival comes when the route is driven at maxSpeed";
    EXPECT_TRUE(agent->reachedDestination());
    // Reporting arrival does not stop the agent short: it drives the remaining stretch and comes
    // to rest exactly on the destination with no velocity.
    Steps(20);
    EXPECT_EQ(agent->gameObject()->position(), Vec3(30, 0, 0));
    EXPECT_EQ(agent->velocity(), Vec3());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavTest, CanMoveOffOrDisabledStandsStill) {
    eng::NavAgent* agent = Agent({10, 0, 0});
    agent->SetDestination({30, 0, 0});
    agent->canMove = false;
    Steps(20);
    EXPECT_EQ(agent->gameObject()->position(), Vec3(10, 0, 0));
    EXPECT_TRUE(agent->hasPath()) << "it still plans";
    agent->canMove = true;
    agent->SetEnabled(false);
    Steps(20);
    EXPECT_EQ(agent->gameObject()->position(), Vec3(10, 0, 0));
    agent->SetEnabled(true);
    Steps(10);
    // Ten steps of 0.1 from x = 10. The time spent standing still is not made up for.
    EXPECT_NEAR(agent->gameObject()->position().x, 11, 1e-4);
}

TEST_F(NavTest, RoutesDoNotTurnBackToANodeAlreadyPassed) {
    std::vector<Vec3> corners;
    nav.FindPath({4, 0, 10}, {10, 0, 7}, eng::LayerBit(4), corners);  // on D-C, to a point on C-B
    // D is nearest to the start (4 against 6 to C) but lies behind it, so it is dropped and the
    // way begins at C.
    EXPECT_EQ(corners, (std::vector<Vec3>{{10, 0, 10}, {10, 0, 7}}));
    nav.FindPath({0, 0, 4}, {0, 0, 6}, eng::LayerBit(4), corners);  // further along the same road
    // The nearest nodes are A for the start and D for the target. One lies behind the start and
    // the other beyond the target, so both go and only the target is left.
    EXPECT_EQ(corners, (std::vector<Vec3>{{0, 0, 6}}));
}

TEST_F(NavTest, StoppingWhereItStandsArrivesAtOnce) {
    eng::NavAgent* agent = Agent({0, 0, 0});
    agent->SetDestination({30, 0, 0});
    Steps(10);
    agent->SetDestination(agent->gameObject()->position());
    EXPECT_FALSE(agent->reachedEndOfPath()) << "a new destination waits for its route";
    // Switching the agent off and on while the route is still pending must not lose the
    // destination.
    agent->SetEnabled(false);
    agent->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(agent->reachedEndOfPath());
}

TEST_F(NavTest, BatchCallbackRunsOncePerStepAfterTheAgentsMoved) {
    struct Watcher : eng::Component {};
    eng::NavAgent* agent = Agent({0, 0, 0});
    auto* first = agent->gameObject()->AddComponent<Watcher>();
    auto* second = engine.CreateObject("w2")->AddComponent<Watcher>();
    auto* third = engine.CreateObject("w3")->AddComponent<Watcher>();
    std::vector<size_t> counts;
    std::vector<float> seenX;
    // Captures locals by reference, so it may only be called while this test function is running.
    auto callback = [&](const std::vector<eng::Component*>& members, size_t count) {
        counts.push_back(count);
        EXPECT_EQ(members[0], first);
        seenX.push_back(agent->gameObject()->position().x);
    };
    nav.JoinBatch(*first, callback, "cars");
    nav.JoinBatch(*second, callback, "cars");
    nav.JoinBatch(*first, callback, "cars");  // again: no second slot
    nav.JoinBatch(*third, callback, "cars");
    agent->SetDestination({0, 0, 10});  // A -> D
    Steps(2);
    // Three joined members and one call per step: the repeated join of first did not add a fourth.
    EXPECT_EQ(counts, (std::vector<size_t>{3, 3}));
    EXPECT_NEAR(agent->gameObject()->position().z, 0.2f, 1e-4);
    third->gameObject()->SetActive(false);
    Steps(1);
    nav.LeaveBatch(*second);
    EXPECT_FALSE(nav.InBatch(*second));
    Steps(1);
    engine.Destroy(first->gameObject());  // freed at the end of the frame, after this frame's steps
    Steps(2);
    // After the first two steps, third is inactive (2) and then second has left (1). The destroyed
    // first still counts in the frame that frees it (1). In the last frame only the inactive third
    // remains and the callback is not called at all, which is why there are five entries for six
    // steps.
    EXPECT_EQ(counts, (std::vector<size_t>{3, 3, 2, 1, 1}))
        << "inactive members are skipped, gone ones dropped";
}

}  // namespace
