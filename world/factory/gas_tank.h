// The third machine of a production line: holds the fried units and streams them to the packer, one object
// every 0.3 seconds, reddening each object on its way and lowering the fried heap shown on the fryer. Its
// skill's value only sets the fryer's frying time; its level sets how much one object carries.
//   { "type": "EqCompontent_煤气罐", "NeedCreatObjName": "Obj_Chip1_StateB", "ShowType": 1 }
#pragma once

#include "world/factory/eq_compontent_base.h"

class EqCompontent_油炸台;
class EqCompontent_打包机;

class EqCompontent_煤气罐 : public EqCompontentBase {
  public:
    static constexpr float kSendSeconds = 0.3f;
    // The heap on the fryer stands this high for a full fryer.
    static constexpr float kHeapTop = 1.5f;

    eng::Handle<EqCompontent_油炸台> LastEqcompontent;
    // The running move of the fryer's heap.
    eng::Tween ModelDomeY;

    float CurEfficen() override;
    float FakerSpeed() override { return kSendSeconds; }
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
    Obj_CropsBase* CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                 CompleteAction complete) override;
    eng::Routine IECreatCropsCortine(std::string poolName, PathPoints path, CompleteAction complete) override;
    void LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) override;
    void AddGetNum(float amount, CropsType type = CropsType::None) override;
    void UseGetNum(float amount, CropsType type = CropsType::None) override;

    // Most units one object carries, by the skill's level: 2, 4 from 20, 8 from 40.
    float FakerEfficen();
    // Starts the stream when none runs and the stock holds goods.
    void CheckBoolStarCortine();
    EqCompontent_打包机* Packer() const;

  protected:
    void OnEnable() override {}

  private:
    void MoveHeap();
};
