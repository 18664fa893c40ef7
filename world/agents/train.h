// The order train: on an accepted order it resets, shows the carriages the order needs and drives from its
// start to its stop; there forklifts hand it boxes, each of which jumps into a carriage and, on landing,
// counts toward the order line of its chips. The last needed box sends it to its exit, where it resets.
// The locomotive and the carriages are path agents that the train drives itself; the arrival check runs on
// the navigation's physics step.
//   { "type": "Train", "MoveSpeed": 5, "Capacity": 600, "_allAi": ["Locomotive", "Carriage_1", ...],
//     "transProgress": "Progress", "imgProgress": "Progress/Fill" }
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/order_manager.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "framework/game_behaviour.h"
#include "world/agents/forklift.h"
#include "world/agents/point_manager.h"
#include "world/factory/map_links.h"

namespace eng {
class Image;
class NavAgent;
}  // namespace eng
class Carriage;
class Obj_Box;

class Train : public GameBehaviour, public OrderTrain, public OrderTrainBoxes, public MapTapTrain {
  public:
    static constexpr const char* kEnterPoint = "火车起点";
    static constexpr const char* kStopPoint = "火车停站点";
    static constexpr const char* kExitPoint = "火车终点";
    static constexpr const char* kNavBatch = "Train";
    static constexpr float kBoxTurnSeconds = 1.0f;
    static constexpr float kBoxJumpSeconds = 1.0f;
    static constexpr float kBoxJumpPower = 5.0f;
    static constexpr float kBarSeconds = 0.25f;

    Order CurOrder;
    float MoveSpeed = 5;
    float Capacity = 600;
    // The locomotive first, then the carriages in order.
    std::vector<eng::Handle<eng::NavAgent>> _allAi;
    eng::Handle<eng::GameObject> transProgress;
    eng::Handle<eng::Image> imgProgress;

    // --- OrderTrain
    void Init(Order& order) override;
    void Reset() override;
    void Exit(std::function<void()> arrived) override;
    std::optional<eng::Vec3> StopPoint() const override;
    // --- OrderTrainBoxes
    void SetBox(Obj_Box* box, std::function<void()> done) override;
    // --- MapTapTrain
    bool IsReach() const override { return _isReach; }

    void Go2Pos(PointNode* point);

    // Chips one box counts: the forklift capacity / 3 in whole numbers, at least 1 (a capacity below 3
    // would count nothing and the order could never complete).
    static int ChipsPerBox();
    static int ChipsPerBox(double forkliftCapacity);
    // Carriages an order of `chips` needs at `capacity` chips each: at least one for a non-empty order.
    static int CarriagesFor(int chips, float capacity);

    int EntityIndex() const { return _entityIndex; }
    int CarriageCount() const { return _carriageCount; }
    // The carriages (the parts after the locomotive), in order.
    std::vector<Carriage*> Carriages() const;
    size_t BoxCount() const;
    float ProgressFill() const;
    PointNode* StopPos() const { return _stopPos.Get(); }
    PointNode* ExitPos() const { return _exitPos.Get(); }

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    static void OnPhysicsStep(const std::vector<eng::Component*>& members, size_t count);
    void CheckReach();
    void FindPoints() const;
    void Play(eng::NavAgent& part, const char* state);
    void StopParts();
    void BoxLanded(eng::Handle<Obj_Box> box, int chips, const std::function<void()>& done);
    float OrderProgress() const;

    mutable eng::Handle<PointNode> _enterPos, _stopPos, _exitPos;
    bool _isReach = false;
    std::function<void()> _onReach;
    std::vector<eng::Handle<Obj_Box>> _boxes;
    std::vector<eng::Vec3> _defaultPos;
    int _carriageCount = 0;
    int _entityIndex = -1;
    eng::Tween _barTween;

    std::vector<std::string> partPaths_;
    std::string progressPath_, fillPath_;
};
