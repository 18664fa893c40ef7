// The cargo ship: sails from its start to its berth, takes the forklifts' boxes into its deck slots, sails
// to its hiding point once every slot is reserved, and starts again from its start. The forklifts credit the
// sales; the ship only takes, shows and removes the boxes.
//   { "type": "TransortShip", "BoxPos_List": ["Deck/BoxPos_0", ...], "Box_Content": "BoxContent" }
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "world/agents/car_base.h"

class Obj_Box;
class PointNode;

class TransortShip : public CarBase {
  public:
    static constexpr int kRoutePoints = 6;
    static constexpr size_t kStart = 0, kBerth = 4, kHide = 5;
    static constexpr float kSailSpeed = 10.0f;
    static constexpr float kBoxJumpSeconds = 1.0f;
    static constexpr float kBoxJumpPower = 5.0f;

    std::vector<eng::Handle<PointNode>> myPointnode_List;
    std::array<eng::Vec3, kRoutePoints> MyPath{};
    eng::Tween pathTweener;
    bool CanUnload = false;
    std::vector<eng::Handle<eng::GameObject>> BoxPos_List;
    std::vector<eng::Handle<Obj_Box>> CatchBox_List;
    eng::Handle<eng::GameObject> Box_Content;

    // Every slot is reserved (boxes that went away with their forklift no longer hold one).
    bool IsEnough() const;
    // Reserves a slot for `box` and answers it (the box's index), or -1 when the ship is full. A slot is the
    // lowest one no live reserved box holds, so a slot is never held twice.
    int ReserveSlot(Obj_Box* box);
    bool IsReserved(const Obj_Box* box) const;
    int SlotCount() const { return int(BoxPos_List.size()); }

    void AddShipBoxShip(Obj_Box* box, std::function<void()> callback);
    void CheckBoolCanLeave();
    void Go2Unloadingpos(std::function<void()> callback);
    void Go2HidePos(std::function<void()> callback);
    void Go2StarPos(std::function<void()> callback);

    // The route points were all found at activation.
    bool HasRoute() const { return routeFound_; }
    // Loops completed (sailed to the hiding point and back to the start), since launch.
    int Trips() const { return trips_; }

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;

  private:
    bool FindRoute();
    void ClearDeck();

    std::vector<std::string> slotPaths_;
    std::string contentPath_;
    bool routeFound_ = false;
    int trips_ = 0;
};
