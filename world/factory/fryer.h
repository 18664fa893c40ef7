// The second machine of a production line: collects the slicer's chips and fries one capacity at a time. The
// progress bar over it runs for capacity / the gas tank's efficiency; then the pot swings the fried batch
// over to the gas tank, which receives exactly one capacity 3.33 seconds after the bar filled. While it fries
// the slicer sends nothing, and a delivery only adds to the stock; the next fry waits for the next delivery.
//   { "type": "EqCompontent_油炸台", "ParticleSystem_Gas": "GasFx", "ParticleSystem_Seasoning":
//   "Seasoning/Fx",
//     "MyTips": "HeadTips", "AllAnimation_List": [...], "ShowType": 1 }
#pragma once

#include <string>
#include <vector>

#include "world/factory/eq_compontent_base.h"

namespace eng {
class ParticleEffect;
}
class EqCompontent_切片机;
class EqCompontent_煤气罐;
class HeadTips;
class Tool_ModelTiaoWeiJi;

class EqCompontent_油炸台 : public EqCompontentBase {
  public:
    // From a full bar to the pot landing in the gas tank, and to the batch being handed over.
    static constexpr float kJumpDelay = 1.21f;
    static constexpr float kHandOverDelay = 3.33f;

    eng::Handle<EqCompontent_切片机> LastEqcompontent;
    // A fry is under way (from the bar's start to the hand-over).
    bool IsWork = false;
    // The heap of fried chips ("Other/油炸土豆"); shows the gas tank's stock.
    eng::Handle<eng::GameObject> FryedObjModelShow;
    eng::Handle<eng::ParticleEffect> ParticleSystem_Gas;
    eng::Handle<eng::ParticleEffect> ParticleSystem_Seasoning;
    eng::Handle<HeadTips> MyTips;
    std::vector<eng::Handle<Tool_ModelTiaoWeiJi>> MyTiaoWeiji;

    float CurCapacity() override;
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
    void AddGetNum(float amount, CropsType type = CropsType::None) override;

    // Seconds the progress bar runs: capacity / the gas tank's efficiency.
    float FryWorkNeedTimes();
    // Swings every seasoning arm.
    void TiaoWeijiWork();
    void PlayTiaoWeiVfx();
    void HideTiaoWei() {}
    EqCompontent_煤气罐* GasTank() const;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override {}

  private:
    void FryWorkCortine();
    void OnBarFull(float batch);
    void HandOver(float batch);
    eng::GameObject* PotContent() const;

    std::string gasPath_, seasoningPath_, tipsPath_;
};
