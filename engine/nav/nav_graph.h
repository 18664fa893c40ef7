// A navigation graph of way points: nodes with positions and links between them. Agents pick graphs by number
// through a mask (graph n is the bit 1 << n). Built from scene data, or in code with AddNode / AddLink:
//   { "type": "NavGraph", "graph": 4, "nodes": ["Roads/P0", "Roads/P1", "P2"], "links": [[0, 1], ["P1",
//   "P2"]],
//     "chain": false, "linkDistance": 0, "oneWay": false }
// "nodes" are object paths, looked up under this object first, then from the scene root (inactive objects
// too); without "nodes" the graph's direct children are its nodes, in order. Links name nodes by index or by
// the text given in "nodes" (or the child's name); "chain" also links each node to the next, "linkDistance"
// links every pair closer than that. Links run both ways unless "oneWay". Node positions are read from the
// objects when the graph is first used; Rebuild() reads them again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class NavGraph : public Component {
  public:
    struct Node {
        std::string name;
        Vec3 position;
        std::vector<int> links;  // indices of the nodes reachable in one hop
    };

    int graph = 0;
    std::vector<std::string> nodePaths;
    struct NodeRef {
        int index = -1;    // used when not negative
        std::string name;  // else the node of this name
    };
    std::vector<std::pair<NodeRef, NodeRef>> links;
    bool chain = false;
    float linkDistance = 0;
    bool oneWay = false;

    const std::vector<Node>& nodes();
    // Adds nodes and links in code; a graph so made is not rebuilt from the scene.
    int AddNode(const Vec3& position, std::string name = {});
    void AddLink(int from, int to, bool bothWays = true);
    void Rebuild();

    // The node nearest to `position`, -1 for an empty graph.
    int NearestNode(const Vec3& position);
    int FindNode(const std::string& name);
    // Shortest route by straight-line link lengths (A*): the node indices from `from` to `to`, both included.
    // When `to` cannot be reached, the route ends at the reachable node nearest to it; answers false then.
    bool FindPath(int from, int to, std::vector<int>& route);

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void EnsureBuilt();
    void Link(int from, int to, bool bothWays);

    std::vector<Node> nodes_;
    bool built_ = false;
    bool madeInCode_ = false;
};

}  // namespace eng
