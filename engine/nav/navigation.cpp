#include "engine/nav/navigation.h"

#include <algorithm>
#include <limits>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_graph.h"
#include "engine/scene/component.h"

namespace eng {

void Navigation::Register(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}
void Navigation::Unregister(NavAgent& agent) {
    std::erase(agents_, &agent);
}
void Navigation::Register(NavGraph& graph) {
    if (std::find(graphs_.begin(), graphs_.end(), &graph) == graphs_.end()) graphs_.push_back(&graph);
}
void Navigation::Unregister(NavGraph& graph) {
    std::erase(graphs_, &graph);
}

std::vector<NavGraph*> Navigation::Graphs(int number) const {
    std::vector<NavGraph*> out;
    for (NavGraph* g : graphs_)
        if (g->graph == number) out.push_back(g);
    return out;
}

bool Navigation::FindPath(const Vec3& from, const Vec3& to, LayerMask graphMask, std::vector<Vec3>& corners) {
    corners.clear();
    NavGraph* best = nullptr;
    int startNode = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (NavGraph* g : graphs_) {
        if (!(LayerBit(g->graph) & graphMask)) continue;
        const int n = g->NearestNode(from);
        if (n < 0) continue;
        const float d = Distance(g->nodes()[n].position, from);
        if (d < bestDistance) {
            bestDistance = d;
            best = g;
            startNode = n;
        }
    }
    if (!best) {
        corners.push_back(to);
        return true;
    }
    std::vector<int> route;
    const bool reached = best->FindPath(startNode, best->NearestNode(to), route);
    std::vector<Vec3> points;
    for (const int i : route) points.push_back(best->nodes()[i].position);
    // An agent already past the first node toward the second goes on to the second; a destination short of
    // the last node (seen from the point before it) stops there. So stopping, or a new goal down the same
    // road, never turns back to a node.
    size_t first = 0, last = points.size();
    if (last >= 2 && Dot(from - points[0], points[1] - points[0]) > 0) first = 1;
    if (reached && last > first) {
        const Vec3 before = last - first >= 2 ? points[last - 2] : from;
        if (Dot(to - points[last - 1], before - points[last - 1]) > 0) --last;
    }
    corners.assign(points.begin() + long(first), points.begin() + long(last));
    if (reached && (corners.empty() || Distance(corners.back(), to) > 1e-4f)) corners.push_back(to);
    return reached;
}

void Navigation::JoinBatch(Component& member, BatchCallback callback, const std::string& batch) {
    Batch& b = batches_[batch];
    b.callback = std::move(callback);
    for (const auto& h : b.members)
        if (h.Get() == &member) return;
    b.members.emplace_back(&member);
}

void Navigation::LeaveBatch(Component& member) {
    for (auto& [name, b] : batches_)
        std::erase_if(b.members, [&member](const auto& h) { return h.Get() == &member; });
}

bool Navigation::InBatch(const Component& member) const {
    for (const auto& [name, b] : batches_)
        for (const auto& h : b.members)
            if (h.Get() == &member) return true;
    return false;
}

void Navigation::FixedStep() {
    const float dt = engine_.time().deltaTime();
    // Moving runs no game code, so the list cannot change under the loop.
    for (NavAgent* agent : agents_) agent->Step(*this, dt);

    // Callbacks may join or leave batches (a map keeps the other entries in place); the scratch lists keep
    // their buffers from step to step.
    batchNames_.clear();
    for (auto& [name, b] : batches_) batchNames_.push_back(&name);
    for (const std::string* name : batchNames_) {
        auto it = batches_.find(*name);
        if (it == batches_.end()) continue;
        Batch& b = it->second;
        std::erase_if(b.members, [](const auto& h) { return !h; });
        batchMembers_.clear();
        for (const auto& h : b.members)
            if (h->isActiveAndEnabled()) batchMembers_.push_back(h.Get());
        if (batchMembers_.empty() || !b.callback) continue;
        const BatchCallback callback = b.callback;
        callback(batchMembers_, batchMembers_.size());
    }
}

}  // namespace eng
