// One carriage of the order train: how many chips it holds and counts, and the places its boxes land on. The
// places repeat the last one once they are used up, so a carriage never refuses a box.
//   { "type": "Carriage", "Capacity": 600, "BoxesPos": ["BoxesPos/Pos_0", ...] }
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class Carriage : public eng::Component {
  public:
    float Capacity = 600;
    int CurCount = 0;
    // The last box place used; -1 while empty.
    int BoxIndex = -1;
    std::vector<eng::Handle<eng::GameObject>> BoxesPos;

    bool IsFull() const { return Capacity <= float(CurCount); }
    // The next box place (local position): advances BoxIndex; past the last place it stays on the last one.
    // The carriage's own origin when it has no places.
    eng::Vec3 GetNextPos();
    size_t PlaceCount();

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void Awake() override;

  private:
    void TakePlaces();

    std::vector<std::string> placePaths_;
    std::vector<eng::Vec3> _boxPos;
    bool placesTaken_ = false;
};
