// The corn washer: a load from a field car joins its uncapped stock and, if no stream runs, starts one at
// once; each washed cob carries at most the efficiency to the peeler's corn stock. Its pace quickens with the
// efficiency skill's level.
#pragma once

#include "world/factory/eq_compontent_base.h"

class EqCompontent_刮皮机器;

class EqCompontent_玉米清洗装置 : public EqCompontentBase {
  public:
    static constexpr const char* kPoolName = "Obj_Corn_StateA";
    static constexpr const char* kBoomPool = "TX_Pr_ScalingCorn";
    static constexpr const char* kPeelerName = "EqCompontent_刮皮机器";

    float CurEfficen() override;
    float CurCreatObjLv() override;
    // 2 s below level 10, 1.5 below 20, 1 below 30, 0.8 below 40, then 0.5.
    float FakerSpeed() override;
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
    void LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) override;
    void AddGetNum(float amount, CropsType type = CropsType::None) override;
    void UseGetNum(float amount, CropsType type = CropsType::None) override;

    EqCompontent_刮皮机器* Peeler() const;
};
