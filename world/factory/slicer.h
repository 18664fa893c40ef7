// The first machine of a production line: gathers raw units into batches of its capacity, slices a full batch
// at once and streams the sliced units to the fryer as chip objects while the fryer is idle. A delivery that
// overfills the batch loses the surplus: this is where a line's intake is quantised. Line 6's slicer takes
// potato from the peeler and wheat from the grinder and slices on wheat only.
//   { "type": "EqCompontent_切片机", "NeedCreatObjName": "Obj_Chip1_StateA", "Obj_ChipModel": "ChipModel",
//     "AllAnimation_List": [...], "ShowType": 1 }
#pragma once

#include <functional>
#include <string>

#include "world/factory/eq_compontent_base.h"

class EqCompontent_油炸台;
namespace eng {
class Text;
}

class EqCompontent_切片机 : public EqCompontentBase {
  public:
    // Seconds a slice takes before the slicer may send again.
    static constexpr float kSliceSeconds = 2.0f;
    // Raw units every slicer starts with while the first tutorial is open.
    static constexpr float kTutorialSeed = 29.0f;

    // Sliced units not yet sent to the fryer; never capped.
    float CurSetNum = 0;
    eng::Handle<eng::GameObject> Obj_ChipModel;
    eng::RoutineHandle SliceTweener;

    float CurEfficen() override;
    float FakerSpeed() override;
    float CurCapacity() override;
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
    Obj_CropsBase* CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                 CompleteAction complete) override;
    eng::Routine IECreatCropsCortine(std::string poolName, PathPoints path, CompleteAction complete) override;
    void LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) override;
    void UpdateModel() override;
    void AddGetNum(float amount, CropsType type = CropsType::None) override;
    void UseGetNum(float amount, CropsType type = CropsType::None) override;

    // Starts sending when nothing is sent yet, the fryer is idle and sliced units wait.
    void CheckBoolStarCortine();
    // The slice: `action` moves the batch into the sliced stock at once, then the animation plays, and two
    // seconds later the slicer checks whether to send.
    eng::Routine PlaySliceAction(std::function<void()> action);

    // The number the capacity label shows ("n/capacity").
    float LabelNum() const { return labelNum_; }
    // Line 6's slicer (wheat and potato stocks).
    bool IsWheatLine() const;
    EqCompontent_油炸台* Fryer() const;
    // Units lost since launch: raw goods beyond a batch, and line 6's potato used up alongside its wheat.
    float LostOverBatch() const { return lostOverBatch_; }
    float PotatoUsed() const { return potatoUsed_; }

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override {}

  private:
    void StartSlice(std::function<void()> action);
    void ShowLabel(float n);

    std::string chipModelPath_;
    float labelNum_ = 0;
    float lostOverBatch_ = 0;
    float potatoUsed_ = 0;
    eng::Handle<eng::Text> label_;
};
