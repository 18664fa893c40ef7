/*
 * Holds way points and their links, and finds routes between them with A*. The public queries go
 * through EnsureBuilt, which reads nodes and links from the scene on first use; after that they
 * work on node indices into nodes_. AddNode switches the graph to code-made, which stops it from
 * being read from the scene until Deserialize resets it. Positions are copies, so an object that
 * moves later does not move its node until a rebuild.
 */
#include "engine/nav/nav_graph.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/nav/navigation.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

void NavGraph::OnEnable() {
    engine().Module<Navigation>().Register(*this);
}

// Unlike OnEnable, this copes with the module not being there.
void NavGraph::OnDisable() {
    if (auto* nav = engine().FindModule<Navigation>()) nav->Unregister(*this);
}

const std::vector<NavGraph::Node>& NavGraph::nodes() {
    EnsureBuilt();
    return nodes_;
}

// Marking the graph as built keeps EnsureBuilt from clearing the nodes added here. The returned
// index is what AddLink and FindPath take.
int NavGraph::AddNode(const Vec3& position, std::string name) {
    madeInCode_ = built_ = true;
    nodes_.push_back({std::move(name), position, {}});
    return int(nodes_.size()) - 1;
}

// Builds first, because the indices are checked against the nodes that exist.
void NavGraph::AddLink(int from, int to, bool bothWays) {
    EnsureBuilt();
    Link(from, to, bothWays);
}

// Ignores indices out of range, links from a node to itself and links already present, so listed
// links, chain and linkDistance may overlap. EnsureBuilt uses this directly.
void NavGraph::Link(int from, int to, bool bothWays) {
    const int n = int(nodes_.size());
    if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
    auto add = [this](int a, int b) {
        auto& l = nodes_[a].links;
        if (std::find(l.begin(), l.end(), b) == l.end()) l.push_back(b);
    };
    add(from, to);
    if (bothWays) add(to, from);
}

void NavGraph::Rebuild() {
    // Clearing a code-made graph would lose nodes that the scene data cannot restore.
    if (madeInCode_) return;
    built_ = false;
    EnsureBuilt();
}

void NavGraph::EnsureBuilt() {
    if (built_) return;
    // Set before the work starts: FindNode, used below to resolve names, calls EnsureBuilt again
    // and would otherwise recurse without end.
    built_ = true;
    nodes_.clear();
    // Data index -> node index; a node object that is missing leaves a hole rather than shifting the links.
    std::vector<int> byDataIndex;
    const GameObject& self = *gameObject();
    if (!nodePaths.empty()) {
        for (const std::string& path : nodePaths) {
            GameObject* o = self.Find(path);
            if (!o) o = engine().Find(path, true);
            if (!o) {
                Log::Warning("NavGraph " + self.Path() + ": no node object " + path);
                // Keeps the place of the missing node. If the second of three is missing, the
                // table is 0, -1, 1, and a link [0, 2] still joins the first and third as nodes 0
                // and 1.
                byDataIndex.push_back(-1);
                continue;
            }
            byDataIndex.push_back(int(nodes_.size()));
            nodes_.push_back({path, o->position(), {}});
        }
    } else {
        for (const auto& child : self.children()) {
            byDataIndex.push_back(int(nodes_.size()));
            nodes_.push_back({child->name(), child->position(), {}});
        }
    }
    // Indices from the data go through the table, while names are searched among the nodes already
    // built, so all nodes must exist before this runs. Either way a missing node gives -1.
    auto resolve = [&](const NodeRef& ref) {
        if (ref.index >= 0) return ref.index < int(byDataIndex.size()) ? byDataIndex[ref.index] : -1;
        return FindNode(ref.name);
    };
    for (const auto& [a, b] : links) {
        const int from = resolve(a), to = resolve(b);
        if (from < 0 || to < 0) {
            Log::Warning("NavGraph " + self.Path() + ": a link names a missing node");
            continue;
        }
        Link(from, to, !oneWay);
    }
    const int n = int(nodes_.size());
    // Goes over the nodes that were found, so the neighbours of a missing one are linked to each
    // other.
    if (chain)
        for (int i = 0; i + 1 < n; ++i) Link(i, i + 1, !oneWay);
    // These links run both ways even when oneWay is set. Each pair is tested once, so the work
    // grows with the square of the node count.
    if (linkDistance > 0)
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (Distance(nodes_[i].position, nodes_[j].position) <= linkDistance) Link(i, j, true);
}

// A full match anywhere in the graph wins over a match on the last part; among equals the lowest
// index wins. Answers -1 when nothing matches.
int NavGraph::FindNode(const std::string& name) {
    EnsureBuilt();
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name) return int(i);
    // "Roads/P1" may be named by its last part.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const std::string& full = nodes_[i].name;
        const size_t slash = full.rfind('/');
        if (slash != std::string::npos && full.compare(slash + 1, std::string::npos, name) == 0)
            return int(i);
    }
    return -1;
}

int NavGraph::NearestNode(const Vec3& position) {
    EnsureBuilt();
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Vec3 d = nodes_[i].position - position;
        // Squared lengths order the nodes the same way and save the square root. On a tie the
        // earlier node stays.
        const float squared = Dot(d, d);
        if (squared < bestDistance) {
            bestDistance = squared;
            best = int(i);
        }
    }
    return best;
}

// An index out of range gives false and an empty route; equal ends give true and a route of that
// one node.
bool NavGraph::FindPath(int from, int to, std::vector<int>& route) {
    EnsureBuilt();
    route.clear();
    const int n = int(nodes_.size());
    if (from < 0 || to < 0 || from >= n || to >= n) return false;
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(n, inf);
    std::vector<int> cameFrom(n, -1);
    std::vector<bool> closed(n, false);
    const Vec3 goal = nodes_[to].position;
    using Open = std::pair<float, int>;  // estimated total, node
    // std::greater puts the smallest estimate on top; the default order would give the largest.
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    cost[from] = 0;
    open.push({Distance(nodes_[from].position, goal), from});
    int nearest = from;  // of the nodes reached, the one closest to the goal
    float nearestDistance = Distance(nodes_[from].position, goal);
    while (!open.empty()) {
        const int current = open.top().second;
        open.pop();
        // A node is pushed again whenever a cheaper way to it turns up, and its older entries stay
        // in the queue. The cheapest comes out first, so later ones are skipped here.
        if (closed[current]) continue;
        closed[current] = true;
        const float h = Distance(nodes_[current].position, goal);
        if (h < nearestDistance) {
            nearestDistance = h;
            nearest = current;
        }
        // Stops when the goal is taken from the queue, not when it is first seen, since a cheaper
        // way could still turn up in between. The straight line never overestimates what is left,
        // so the cost is final by now.
        if (current == to) break;
        for (const int next : nodes_[current].links) {
            if (closed[next]) continue;
            const float g = cost[current] + Distance(nodes_[current].position, nodes_[next].position);
            if (g < cost[next]) {
                cost[next] = g;
                cameFrom[next] = current;
                open.push({g + Distance(nodes_[next].position, goal), next});
            }
        }
    }
    const bool reached = closed[to];
    // Follows the predecessors back to the start, whose entry is still -1, and then turns the list
    // round. With cameFrom[7] = 5 and cameFrom[5] = 2, a start at 2 gives 7, 5, 2 and finally 2,
    // 5, 7.
    for (int at = reached ? to : nearest; at >= 0; at = cameFrom[at]) route.push_back(at);
    std::reverse(route.begin(), route.end());
    return reached;
}

void NavGraph::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "graph", graph);
    ReadField(fields, "chain", chain);
    ReadField(fields, "linkDistance", linkDistance);
    ReadField(fields, "oneWay", oneWay);
    // A list in the data replaces the old one as a whole; without the key the old list stays.
    if (auto it = fields.find("nodes"); it != fields.end() && it->is_array()) {
        nodePaths.clear();
        for (const auto& p : *it)
            if (p.is_string()) nodePaths.push_back(p.get<std::string>());
    }
    if (auto it = fields.find("links"); it != fields.end() && it->is_array()) {
        links.clear();
        auto ref = [](const Json& j) {
            NodeRef r;
            if (j.is_number_integer())
                r.index = j.get<int>();
            else if (j.is_string())
                r.name = j.get<std::string>();
            return r;
        };
        for (const auto& l : *it)
            if (l.is_array() && l.size() == 2) links.emplace_back(ref(l[0]), ref(l[1]));
    }
    // The next use builds the graph from the new fields, even if it was made in code before.
    built_ = madeInCode_ = false;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::NavGraph, "NavGraph")
