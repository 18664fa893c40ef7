// The forklift: drives on the forklift graph from its home to a line-end station, takes the station's boxes
// in one loading step that also fixes the load's sale value, hands the boxes one a second to the cargo ship
// or the order train at a dock, and credits the sale through its head tip when the last box has left the
// forks. Its behaviour tree (Forklift) strings the steps together (forklift_tasks.h).
//   { "type": "TransportCar_Chips", "MoveSpeed": 14, "CarType": "叉车", "CurCanCatchBoxNum": 3 }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "world/agents/transpot_car.h"

class EqCompontentBase;
class EqCompontent_传送带;
class Obj_Box;
class OrderTrain;
class PointNode;
class TransortShip;

// What the forklift asks of the order train beyond the order system's interface: taking one box, which the
// train counts toward the order; `done` runs once the train is finished with the box.
class OrderTrainBoxes {
  public:
    virtual ~OrderTrainBoxes() = default;
    virtual void SetBox(Obj_Box* box, std::function<void()> done) = 0;
};

class TransportCar_Chips : public TranspotCar {
  public:
    static constexpr float kBoostCheckDelay = 1.0f;
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kTurnSeconds = 0.1f;
    static constexpr int kGuideUnloadStep = 15;
    static constexpr const char* kTreeName = "Forklift";

    std::vector<eng::Handle<Obj_Box>> ForkliftCatchBox_List;
    int CurCanCatchBoxNum = 3;
    eng::Handle<PointNode> GoPassPoint;
    double CurGetMoney = 0;
    bool IsFristOut = false;
    eng::RoutineHandle Field_UnloadCortine;

    float SpeedbuffSpeed() override;
    float CurNeedNum() override;
    void Init(int i) override;
    void DoEvent(int eventID, const EventParams& param) override;

    // The sale value of a load of `capacity` units from line `line` (0..6): price x (1 + album + research /
    // 100) x capacity, the bracket in single precision.
    static double SaleValue(int line, float capacity);

    // Shows the loading bar for `seconds` (negative counts as 0); when it is full runs the loading step,
    // whose first act is `oncomplete`.
    void DoLoadingForkliftAction(EqCompontent_传送带* station, float seconds,
                                 std::function<void()> oncomplete);
    // The loading step itself.
    void LoadFrom(EqCompontent_传送带& station, const std::function<void()>& oncomplete);
    // Hand-over to the ship or the train, one box a second; `oncomplete` runs after the credit.
    void DoUnLoadingForkliftAction(EqCompontentBase* dock, float seconds, std::function<void()> oncomplete);
    void DoOrderUnloadAction(EqCompontentBase* dock, float seconds, std::function<void()> oncomplete);
    void StopUnloadAction();
    void UpdateBoxPos(Obj_Box& box);

    bool HasLoad() const;
    // What this forklift has credited since launch (sale values, before the wallet's multipliers).
    double CreditedSales() const { return creditedSales_; }
    int CreditedLoads() const { return creditedLoads_; }

    // The processing area's ship and the order manager's train (or nullptr).
    static TransortShip* Ship();
    static OrderTrain* Train();
    static bool TrainIsReach();

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;

  private:
    enum class Receiver { Ship, Train };
    eng::Routine UnloadRoutine(Receiver to, std::function<void()> oncomplete);
    void Credit(Receiver to, const std::function<void()>& oncomplete);
    void InstallTree();

    eng::Tween loadingBar_;
    double creditedSales_ = 0;
    int creditedLoads_ = 0;
};
