// Base of every machine component of the map: washers, grinder, peeler, the five line machines, the docks,
// the forklift station and the vehicle slots. It links a component to its building, the next component of the
// goods flow and the facility skill that picks its level models; finds its way points (service point, five
// queue slots, product path) by composed names; and holds the goods as float stocks that a spawn routine
// turns into pooled product objects, which travel the product path and hand their load to the next component.
//
// Subclasses override the virtual operations below; a subclass starts the spawn routine itself, only while
// CreatCropstine is empty, and keeps its handle there. Nothing here is saved: every launch starts empty.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "framework/game_behaviour.h"
#include "framework/record_ids.h"
#include "world/factory/creat_template_name.h"
#include "world/factory/crops_type.h"
#include "world/factory/queue_data.h"

namespace eng {
class Animator;
class GameObject;
class SimpleAnimation;
}  // namespace eng
class BuildingBase;
class Obj_CropsBase;
struct EquipSkillData;

class EqCompontentBase : public GameBehaviour {
  public:
    using CompleteAction = std::function<void()>;
    using PathPoints = std::vector<eng::Vec3>;

    static constexpr int kLevelNodes = 12;
    static constexpr int kQueueSlots = 5;
    static constexpr int kPathPoints = 10;
    // Product objects move along paths at this speed unless a machine says otherwise.
    static constexpr float kPathSpeed = 10.0f;

    // --- links
    // -------------------------------------------------------------------------------------------------
    BuildingBase* BelongBuild() const;
    // Camera target for the upgrade panel: the first child of "ChangeByLevel/Lv2" (empty if it has none).
    eng::Handle<eng::GameObject> CheckPos;
    // "ChangeByLevel/Lv1" .. "ChangeByLevel/Lv12" (index 0 = Lv1); empty entries where the node is missing.
    std::vector<eng::Handle<eng::GameObject>> EnvList;
    EquipSkillData* MyEquipSkillData = nullptr;
    EquipSkillID ChangModelSkillID = EquipSkillID::None;
    // Scene: 0 shows only the node of the model state, 1 the nodes up to it, 2 the nodes below it at set-up
    // (and up to it after an upgrade); other values hide every node at set-up.
    int ShowType = 0;
    // Five slots 0..4 before the component; slot 0 is the head.
    QueueLine QueueList;
    bool IsUsing = false;
    eng::Handle<eng::GameObject> UseMan;
    // The way point named object name + "交互点".
    eng::Handle<eng::GameObject> ActionPos;
    eng::Handle<eng::GameObject> VFX;
    // The product path's way points that exist, in number order, and their world positions.
    std::vector<eng::Handle<eng::GameObject>> MyEqcompontPath;
    PathPoints MyPath;
    // Parent of the product objects this component spawns.
    eng::Handle<eng::GameObject> Content;
    std::vector<eng::Handle<Obj_CropsBase>> MyCropsBases_List;
    eng::Handle<EqCompontentBase> NextEqCompontent;
    // Scene: the unloading arm the field cars play, the bone their rear box hangs on, the work animations.
    eng::Handle<eng::Animator> Animator_Arm;
    eng::Handle<eng::GameObject> Arm_PatentBons;
    std::vector<eng::Handle<eng::SimpleAnimation>> AllAnimation_List;
    CreatTemplateName NeedCreatObjName = CreatTemplateName::Obj_Potato_StateB;

    // --- goods
    // -------------------------------------------------------------------------------------------------
    float CurGetNum = 0;
    float CurPotatoNum = 0;
    float CurCornsNum = 0;
    float CurWheatNum = 0;
    eng::RoutineHandle CreatCropstine;

    // --- virtual operations, in slot order
    // --------------------------------------------------------------------- Most units one product object
    // carries.
    virtual float CurEfficen() { return 1; }
    // Level model of spawned objects (its whole part is used).
    virtual float CurCreatObjLv() { return 0; }
    // Seconds between two spawned objects.
    virtual float FakerSpeed() { return 1; }
    // Cap of CurGetNum in the base AddGetNum.
    virtual float CurCapacity() { return 10; }
    // Set-up, once at launch, by the owning equipment with the skill at the component's position in its
    // record.
    virtual void Init(BuildingBase* building, const std::optional<std::string>& skillID);
    virtual void InitModel();
    // (slot 7, the activation hook, is OnEnable below)
    // Stops the routine held in CreatCropstine, if any, and empties the handle.
    virtual void StopCreatCropsCortine();
    virtual void StarCreatCropsCortine() {}
    // Takes one object from pool `poolName` under Content, loads it from CurGetNum, places it at MyPath[0]
    // and moves it along `path` (LetCropsMove). nullptr when the pool gives nothing.
    virtual Obj_CropsBase* CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                         CompleteAction complete);
    // The spawn stream: one object now, then one every FakerSpeed seconds while CurGetNum is above 0. Start
    // it with CreatCropstine = StartRoutine(IECreatCropsCortine(...)).
    virtual eng::Routine IECreatCropsCortine(std::string poolName, PathPoints path, CompleteAction complete);
    // Path move at kPathSpeed, looking ahead; on arrival NextEqCompontent gets the load, the object goes back
    // to its pool and `complete` runs.
    virtual void LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete);
    virtual void UpdateModel();
    // Adds to CurGetNum, capped at CurCapacity (the excess is lost). The crop type is read by line 6's
    // slicer.
    virtual void AddGetNum(float amount, CropsType type = CropsType::None);
    // Takes from CurGetNum, not below 0.
    virtual void UseGetNum(float amount, CropsType type = CropsType::None);

    // --- other operations
    // -------------------------------------------------------------------------------------- Plays or stops
    // the particle effect on or below child `index` of "VFX" (nothing without children).
    void PlayVFX(int index, bool on) const;
    // The first free queue slot in slot order, or nullptr when all five are taken.
    std::shared_ptr<QueueData> GetQueueData() const;
    // A vehicle is being served here.
    void UseEqCompont(eng::GameObject* vehicle);
    // The first component of the owning building whose object name is exactly `name`.
    EqCompontentBase* GetNextEqcompontent(std::string_view name) const;
    // Model state of the component's skill (0 without a record).
    int ModelState() const;
    // Whether Init ran (a component past the end of its record's list is never set up).
    bool IsInitialised() const { return initialised_; }

    // Starts a path move of `obj` through `path` at `speed` units per second (straight segments, linear,
    // looking 0.01 ahead), kept in the object's DoPathTweener. Shared by the base move and the machines' own
    // moves.
    static eng::Tween MoveAlongPath(Obj_CropsBase& obj, const PathPoints& path, float speed,
                                    bool lookAhead = true);
    // Drops an object from the list of objects under way.
    void RemoveUnderWay(const Obj_CropsBase* obj);

    void DoEvent(int eventID, const EventParams& param) override;
    void Deserialize(const nlohmann::json& fields) override;

  protected:
    // The activation hook: runs whenever the object becomes active. Nothing in the base.
    void OnEnable() override {}

    friend void InitDock(EqCompontentBase& dock, BuildingBase* building);
    void SetBelongBuild(BuildingBase* building);
    // Scene reference fields are kept as paths and resolved at set-up (the scene wakes in one piece).
    void ResolveRefFields();
    bool initialised_ = false;

  private:
    eng::Handle<BuildingBase> belongBuild_;
    std::string nextPath_, armPath_, bonePath_;
    std::vector<std::string> animationPaths_;
};
