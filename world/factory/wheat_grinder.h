// The wheat grinder: a load from a field car is poured in and joins its uncapped stock; the lift then carries
// the stock away one portion at a time. A cycle puts a wheat object of at most the efficiency on the lift,
// the lift's "work" animation throws it onto the product path at its up event and starts the next cycle at
// its end event; each portion reaches line 6's slicer as wheat.
#pragma once

#include <string>

#include "engine/tween/tween.h"
#include "world/factory/eq_compontent_base.h"

class EqCompontent_大麦碾粉装置 : public EqCompontentBase {
  public:
    static constexpr const char* kPoolName = "Obj_Wheat_StateA";
    static constexpr const char* kSlicerName = "EqCompontent_切片机_6";

    eng::Handle<eng::GameObject> Transform_WheatModel;
    eng::Handle<eng::GameObject> Obj_WheatPower;
    // The lift's platform: the new wheat object waits here.
    eng::Handle<eng::GameObject> Transform_CreatWheatPos;
    eng::Handle<eng::Animator> Animator_UpMachine;
    // The wheat object of the current cycle, until the up event throws it.
    eng::Handle<Obj_CropsBase> CurWheatObj;
    eng::Tween WheatTweener;

    float CurEfficen() override;
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
    void AddGetNum(float amount, CropsType type = CropsType::None) override;
    void UseGetNum(float amount, CropsType type = CropsType::None) override;

    // The lift's end event, and the start of every cycle.
    void OnMachineUpOver();
    // The lift's up event: the current wheat object leaves for the slicer.
    void CreatWheatUp();
    // The pouring show of a load.
    void ShowWheatModel();
    // A wheat object is waiting on the lift for its up event.
    bool WheatOnLift() const;

    void Deserialize(const nlohmann::json& fields) override;

  private:
    std::string wheatPath_, powerPath_, platformPath_, liftPath_;
};
