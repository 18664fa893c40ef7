// The potato washer: field cars unload potatoes into it through the unloading arm; it shows the heap rising
// and travelling through the rollers under the water nozzle, and 2 s after each load streams its whole
// (uncapped) stock to the peeler's potato stock, one pooled washed potato of at most its efficiency per
// second.
#pragma once

#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "world/factory/eq_compontent_base.h"

namespace eng {
class ParticleEffect;
}
class Tool_ModelRotate;
class EqCompontent_刮皮机器;

class EqCompontent_土豆清洗装置 : public EqCompontentBase {
  public:
    static constexpr const char* kPoolName = "Obj_Potato_StateA";
    static constexpr const char* kBoomPool = "TX_Pr_ScalingPotato";
    static constexpr const char* kPeelerName = "EqCompontent_刮皮机器";

    eng::Handle<eng::GameObject> Transform_LotOfPotato;
    bool IsWork = false;
    std::vector<eng::Handle<eng::GameObject>> AllPotato_List;
    eng::Handle<eng::Animator> SpiralUp;
    eng::Handle<eng::GameObject> Transform_WaterController;
    eng::Handle<eng::GameObject> ParticleSystem_WaterControllerVfx;
    eng::Handle<eng::ParticleEffect> ParticleSystem_CleanVfx;
    std::vector<eng::Handle<Tool_ModelRotate>> PotatoWash_List;
    eng::Tween PotatoTweener, PotatoMoveXTweener, WaterControllerTweener;
    // Speed of the washed potatoes along the product path.
    float PotatoUpSpeed = 10;

    float CurEfficen() override;
    float CurCreatObjLv() override;
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
    Obj_CropsBase* CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                 CompleteAction complete) override;
    void LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) override;
    // A load from a field car: no cap.
    void AddGetNum(float amount, CropsType type = CropsType::None) override;
    void UseGetNum(float amount, CropsType type = CropsType::None) override;

    EqCompontent_刮皮机器* Peeler() const;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    // The developer shortcut: space adds 10 potatoes.
    void Update() override;

  private:
    void PlayHeap();
    void StartStreamIfIdle();
    void ResolveParts();

    std::string heapPath_, spiralPath_, nozzlePath_, sprayPath_, cleanPath_;
    std::vector<std::string> piecePaths_, rollerPaths_;
};
