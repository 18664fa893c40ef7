// The peeler between the washers and the production lines: the washers fill its potato and corn stocks (no
// cap), and it sends both on to the slicers of the built lines as two independent streams of pooled objects,
// potato to lines 0, 1, 2 and 6 (line 6's slicer takes it as crop type Potato), corn to lines 3, 4 and 5,
// each line along a path of its own. A pass visits every built line of its stream once, one second apart.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "world/factory/eq_compontent_base.h"

class EquipmentBase;

class EqCompontent_刮皮机器 : public EqCompontentBase {
  public:
    static constexpr int kLines = 7;
    static constexpr int kLinePathPoints = 5;
    // Lines by processing-area index.
    static constexpr std::array<int, 4> kPotatoLines{0, 1, 2, 6};
    static constexpr std::array<int, 3> kCornLines{3, 4, 5};
    // Potato units a launch starts with once the first tutorial is done.
    static constexpr float kLaunchSeed = 50;

    std::array<PathPoints, kLines> CreatLine_Path{};
    // The seven line paths by line number.
    std::vector<PathPoints> AllCreatLinePath;
    std::vector<eng::Handle<EquipmentBase>> UseCornCreatLine_List;
    std::vector<eng::Handle<EquipmentBase>> UsePotatoCreatLine_List;
    // Shown while there is stock to peel.
    eng::Handle<eng::GameObject> Obj_GuapiVfx;
    CreatTemplateName MoreNeedCreatObjName = CreatTemplateName::Obj_Corn_StateB;
    eng::RoutineHandle FakerCreatPotatoCortine, FakerCreatCornCortine;

    float CurEfficen() override;
    float CurCreatObjLv() override;
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
    void LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) override;

    void AddCornsNum(float amount);
    // Starts whichever stream has stock and is not running.
    void CheckBoolStarCortine();
    void PlayGuapiVfx(bool on);
    bool IsPeelingShown() const;

    eng::Routine FakerCreatPotato();
    eng::Routine FakerCreatCorns();
    // One object of the stream to `line` (nullptr when the pool gives nothing).
    Obj_CropsBase* CreatPotatoObjAction(EquipmentBase& line);
    Obj_CropsBase* CreatCronsObjAction(EquipmentBase& line);

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    // 0.1 s after each activation the streams are checked.
    void OnEnable() override;

  private:
    Obj_CropsBase* SendOne(EquipmentBase& line, bool potato);
    std::string vfxPath_;
};
