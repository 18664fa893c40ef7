// The last machine of a production line. The packer hands it chips; it cuts each delivery to whole units and
// turns each unit into a bag that travels one of three short paths into the open box and adds one unit to the
// box stock. The box stock, capped by the line's station capacity, is what forklifts take and sell; the stack
// of closed boxes beside it is the signal that there is something to take (a closed box stands whenever the
// stock is above 0; the stack is a display, the stock is the amount). A line that starts making a flavour not
// yet unlocked in the album announces the new chips.
//   { "type": "EqCompontent_传送带", "EqcompontentIndex": 0, "ChipsType": "Line1",
//     "NeedCreatObjName": "Obj_ChipBag1_StateA", "MyObjPos_List": [...], "MyBoxPos_List": [...],
//     "Transform_BoxContent": "BoxContent", "IsOrderLine": false }
#pragma once

#include <array>
#include <string>
#include <vector>

#include "economy/chips_type.h"
#include "world/factory/eq_compontent_base.h"

namespace eng {
class Text;
}
struct AlbumData;
class EqCompontent_打包机;
class Obj_Box;
class Tool_ModelDoorMoveY;

class EqCompontent_传送带 : public EqCompontentBase {
  public:
    using BagPath = std::array<eng::Vec3, 3>;
    static constexpr int kPaths = 3;
    // Stack slot where a full box that finds the stack full vanishes.
    static constexpr size_t kOverflowSlot = 5;
    static constexpr float kBoxMoveSeconds = 1.33f;

    // Scene: the line number 0..6; orders the processing area's station list, picks the capacity skill.
    int EqcompontentIndex = 0;
    ::ChipsType ChipsType = ::ChipsType::None;
    // Set and cleared by the order system: the accepted order asks for this line's chips.
    bool IsOrderLine = false;
    BagPath MyPath_0{}, MyPath_1{}, MyPath_2{};
    std::vector<BagPath> MyAllPath_List;
    // Bag slots of a box (their count fills a box) and the slots of the stack of closed boxes.
    std::vector<eng::Handle<eng::GameObject>> MyObjPos_List;
    std::vector<eng::Handle<eng::GameObject>> MyBoxPos_List;
    std::vector<eng::Handle<Obj_Box>> MyBoxTruelyBox_List;
    eng::Handle<Obj_Box> NowNoEnoughBox;
    eng::Handle<eng::GameObject> Transform_BoxContent;
    // The box stock: bags in boxes that forklifts may take, capped by the station capacity.
    float CurGetLastObjNum = 0;
    eng::Handle<EqCompontent_打包机> LastEqcompontent;
    // The flap a bag pushes on its way.
    eng::Handle<Tool_ModelDoorMoveY> _ModelDoorMoveY;
    eng::Tween Obj_BoxTweener;
    // The album entry last seen in production here; none at launch.
    AlbumData* _albumData = nullptr;

    void DoEvent(int eventID, const EventParams& param) override;
    // Seconds between bags: the packer's packing pace.
    float FakerSpeed() override;
    float CurCapacity() override;
    void Init(BuildingBase* building, const std::optional<std::string>& skillID) override;
    // Makes a bag on path index `path` (the pool name and points are the station's own).
    Obj_CropsBase* CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                 CompleteAction complete) override;
    void LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) override;
    void AddGetNum(float amount, CropsType type = CropsType::None) override;

    // A forklift has loaded: every stacked box goes back to the pool.
    void ReduceBox();
    // The stock loses n (not below 0); a closed box is stacked again when stock remains.
    void ReduceLastObjNum(int n);
    // Boxes stacked and ready for a forklift.
    int BoxCount() const { return int(MyBoxTruelyBox_List.size()); }
    // Stacks closed boxes (or removes them) until the stack holds `count`; for set-ups outside production.
    void SetBoxCount(int count);
    // The line key of the album, "流水线" + line number from 0.
    std::string AlbumLineKey() const;
    // What the capacity label shows.
    float LabelNum() const { return CurGetLastObjNum; }
    // Units lost at landings because the box stock was full, since launch.
    float DroppedAtFull() const { return droppedAtFull_; }
    // Fractions of deliveries cut off, since launch.
    float CutOff() const { return cutOff_; }

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;

  private:
    eng::Routine FakerCreatCorns();
    void MakeBag(int path);
    void OnBagLanded(Obj_CropsBase* bag);
    void AddLastObjNum();
    Obj_Box* TakeBox();
    void CreatNewBox();
    Obj_Box* CreatOtherBox();
    void UpdateBoxPosRight(Obj_Box& box);
    void UpdateBoxPos(Obj_Box& box);
    void ApplyFlapScale();
    eng::Routine NewChipsAnnounce(AlbumData* entry);
    void ShowLabel();

    std::vector<std::string> bagSlotPaths_, stackSlotPaths_;
    std::string boxContentPath_;
    const EquipSkillData* capacitySkill_ = nullptr;
    eng::Handle<eng::Text> label_;
    eng::RoutineHandle announce_;
    float droppedAtFull_ = 0;
    float cutOff_ = 0;
};
