/*
 * Turns whole delivered units into pooled bags, moves them into an open box and keeps the box
 * stock in step with the stack of closed boxes. AddGetNum starts the FakerCreatCorns routine,
 * which makes bags through MakeBag and CreatCropsObj; LetCropsMove carries each in two tween legs
 * to OnBagLanded, where the stock grows or the bag is dropped. CurGetNum is spent when a bag is
 * created and CurGetLastObjNum rises when it lands, so bags on their way are in neither count.
 * Init must come before deliveries, because it finds the paths, slots, packer and first open box.
 */
#include "world/factory/line_end_station.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "economy/album_data.h"
#include "economy/album_manager.h"
#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "framework/data_manager.h"
#include "framework/enum_names.h"
#include "framework/event_id.h"
#include "framework/pool_manager.h"
#include "framework/ui_level.h"
#include "framework/ui_manager.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/line_machine_links.h"
#include "world/factory/obj_box.h"
#include "world/factory/obj_chip_bag_base.h"
#include "world/factory/obj_crops_base.h"
#include "world/factory/packer.h"
#include "world/factory/scene_ref.h"
#include "world/factory/tool_model_door_move_y.h"

ENG_REGISTER_COMPONENT_AS(EqCompontent_传送带, "EqCompontent_传送带")

using namespace line_machines;

namespace {
::ChipsType ChipsTypeFromName(const std::string& name) {
    // "Line1" .. "Line7"
    if (name.size() == 5 && name.rfind("Line", 0) == 0 && name[4] >= '1' && name[4] <= '7')
        return ::ChipsType(name[4] - '0');
    // Other names end here: "Line0" and "Line8" fail the digit range, "Line10" fails the length
    // test.
    return ::ChipsType::None;
}

// Local to the box content node; TakeBox puts each pooled box here first, also those that then go
// to a stack slot.
const eng::Vec3 kOpenBoxPos{-51.2f, 0, -3.13f};
// Units per second, not a duration, because the bag tweens are speed based: a leg 20 units long
// takes 2 seconds.
constexpr float kBagSpeed = 10.0f;
}  // namespace

void EqCompontent_传送带::Deserialize(const nlohmann::json& fields) {
    EqCompontentBase::Deserialize(fields);
    eng::ReadField(fields, "EqcompontentIndex", EqcompontentIndex);
    eng::ReadField(fields, "IsOrderLine", IsOrderLine);
    auto it = fields.find("ChipsType");
    // A missing or non-string field leaves the type as it was, None by default.
    if (it != fields.end() && it->is_string()) ChipsType = ChipsTypeFromName(it->get<std::string>());
    // Only the paths are kept here; Init turns them into object handles.
    ReadRefList(fields, "MyObjPos_List", bagSlotPaths_);
    ReadRefList(fields, "MyBoxPos_List", stackSlotPaths_);
    eng::ReadField(fields, "Transform_BoxContent", boxContentPath_);
}

std::string EqCompontent_传送带::AlbumLineKey() const {
    // The album counts lines from 0 while the type counts from 1: Line1 gives "流水线0" and Line7
    // gives "流水线6".
    return "流水线" + std::to_string(int(ChipsType) - 1);
}

float EqCompontent_传送带::CurCapacity() {
    return capacitySkill_ ? float(capacitySkill_->curValue()) : EqCompontentBase::CurCapacity();
}

float EqCompontent_传送带::FakerSpeed() {
    EqCompontent_打包机* packer = LastEqcompontent.Get();
    // Without a packer sibling the pace of the base class applies.
    return packer ? packer->CurEfficen() : EqCompontentBase::FakerSpeed();
}

void EqCompontent_传送带::Init(BuildingBase* building, const std::optional<std::string>& skillID) {
    EqCompontentBase::Init(building, skillID);
    eng::GameObject& self = *gameObject();
    // Looked up before ShowLabel runs below, since CurCapacity reads this record and falls back to
    // the base capacity without it.
    capacitySkill_ =
        DataManager::Instance().GetEquipSkillData("流水线" + std::to_string(EqcompontentIndex) + "站台容量");
    BagPath* paths[kPaths] = {&MyPath_0, &MyPath_1, &MyPath_2};
    // Cleared so that a second Init rebuilds the three paths instead of appending three more.
    MyAllPath_List.clear();
    for (int p = 0; p < kPaths; ++p) {
        for (int i = 0; i < 3; ++i) {
            // Way points are found by scene name, the station's own name included: path 1, point 2
            // is "<name>_1产品路径2". Renaming the station object breaks the link, and a point that
            // isn't found keeps its previous position.
            const std::string name = self.name() + "_" + std::to_string(p) + "产品路径" + std::to_string(i);
            if (eng::GameObject* point = FindWayPoint(name)) (*paths[p])[size_t(i)] = point->position();
        }
        // The list holds copies, so a later change to MyPath_0, MyPath_1 or MyPath_2 doesn't reach
        // the bags until Init runs again.
        MyAllPath_List.push_back(*paths[p]);
    }
    // Slots already present are kept, so a repeated Init doesn't double them; their count decides
    // when a box is full.
    if (MyObjPos_List.empty())
        for (eng::GameObject* o : ResolveSceneRefs(self, bagSlotPaths_)) MyObjPos_List.emplace_back(o);
    if (MyBoxPos_List.empty())
        for (eng::GameObject* o : ResolveSceneRefs(self, stackSlotPaths_)) MyBoxPos_List.emplace_back(o);
    if (!Transform_BoxContent && !boxContentPath_.empty())
        Transform_BoxContent = ResolveSceneRef(self, boxContentPath_);
    LastEqcompontent = Sibling<EqCompontent_打包机>(self, kPacker);
    label_ = FindCapacityLabel(self);
    ShowLabel();
    // Needs Transform_BoxContent resolved above, as the box is created under it. Until an open box
    // exists, landing bags are dropped.
    CreatNewBox();
    _ModelDoorMoveY = self.GetComponentInChildren<Tool_ModelDoorMoveY>(true);
    ApplyFlapScale();
}

void EqCompontent_传送带::OnEnable() {
    // The door is found only in Init, so enabling the object earlier has nothing to scale.
    if (initialised_) ApplyFlapScale();
}

// Fits the flap to the machine's model state by scaling its parent: 0.6 of full height at state 0,
// 0.8 at state 1, full at state 2. State 0 leaves the flap's own position alone, and other states
// change nothing.
void EqCompontent_传送带::ApplyFlapScale() {
    Tool_ModelDoorMoveY* door = _ModelDoorMoveY.Get();
    eng::GameObject* flap = door ? door->gameObject() : nullptr;
    eng::GameObject* parent = flap ? flap->parent() : nullptr;
    if (!parent) return;
    switch (ModelState()) {
        case 0:
            parent->SetLocalScale({1, 0.6f, 1});
            break;
        case 1:
            parent->SetLocalScale({1, 0.8f, 1});
            flap->SetLocalPosition({0, -21, 0});
            break;
        case 2:
            parent->SetLocalScale({1, 1, 1});
            flap->SetLocalPosition({0, -21, 0});
            break;
        default:
            break;
    }
}

void EqCompontent_传送带::DoEvent(int eventID, const EventParams& param) {
    EqCompontentBase::DoEvent(eventID, param);
    if (eventID != int(EventID::UpgradeEquipSkill) || !MyEquipSkillData) return;
    const auto* args = EventArgs<EventID::UpgradeEquipSkill>(param);
    // Other skills raise the same event; only the one that changes this machine's model can alter
    // the state the flap follows.
    if (args && args->skillID == EnumName(ChangModelSkillID)) ApplyFlapScale();
}

void EqCompontent_传送带::ShowLabel() {
    ShowCapacityLabel(label_.Get(), CurGetLastObjNum, CurCapacity());
}

// --- bagging
// --------------------------------------------------------------------------------------------------

void EqCompontent_传送带::AddGetNum(float amount, CropsType /*type*/) {
    // Only whole units become bags; the fraction of a delivery is gone.
    const float whole = std::trunc(amount);
    // Keeps the lost fraction countable: a delivery of 2.75 adds 2 to CurGetNum and 0.75 here.
    // Fractions of separate deliveries never add up to a bag.
    cutOff_ += amount - whole;
    CurGetNum += whole;
    // One routine serves all deliveries; one that arrives while it runs only raises CurGetNum.
    if (CurGetNum > 0 && !CreatCropstine.IsRunning()) CreatCropstine = StartRoutine(FakerCreatCorns());
}

// Runs one round, a bag on each path the model state opens, then starts itself again. Pace and
// state are read once per round, so an upgrade counts from the next one. At state 2 bags leave
// after 1, 2 and 3 pauses, a fourth pause closes the round, and the next bag leaves after the
// fifth.
eng::Routine EqCompontent_传送带::FakerCreatCorns() {
    const float pause = FakerSpeed();
    const int lastPath = ModelState();
    for (int p = 0; p <= lastPath && p < kPaths; ++p) {
        co_await eng::WaitForSeconds(pause);
        // Tested after the wait, because the units may have run out meanwhile. Stopping here lets
        // the next AddGetNum start a fresh routine.
        if (CurGetNum <= 0) {
            StopCreatCropsCortine();
            co_return;
        }
        MakeBag(p);
    }
    co_await eng::WaitForSeconds(pause);
    CreatCropstine = StartRoutine(FakerCreatCorns());
}

void EqCompontent_传送带::MakeBag(int path) {
    // The path list is empty before Init, so the upper bound matters as well as the sign.
    if (path < 0 || size_t(path) >= MyAllPath_List.size()) return;
    const BagPath& p = MyAllPath_List[size_t(path)];
    CreatCropsObj(EnumName(NeedCreatObjName), PathPoints(p.begin(), p.end()), nullptr);
}

Obj_CropsBase* EqCompontent_传送带::CreatCropsObj(const std::string& poolName, const PathPoints& path,
                                                  CompleteAction complete) {
    if (!FirstGuideDone()) SendGuideStep(13);
    auto* bag = PoolManager::Instance().CreateObj<Obj_CropsBase>(poolName, Content.Get());
    // Leaves before UseGetNum, so a failed pool request costs no unit.
    if (!bag) return nullptr;
    if (!path.empty()) bag->gameObject()->SetPosition(path.front());
    bag->Init(0);
    // The unit is spent at creation, not at landing; otherwise the routine could make several bags
    // from one unit while the first still travels.
    UseGetNum(1, CropsType::None);
    bag->CurValue = 1;
    if (EqCompontent_打包机* packer = LastEqcompontent.Get()) packer->ChangeUV();
    LetCropsMove(bag, path, std::move(complete));
    return bag;
}

void EqCompontent_传送带::LetCropsMove(Obj_CropsBase* obj, const PathPoints& path, CompleteAction complete) {
    // Points 1 and 2 are the targets of the two legs. With a shorter path the bag stays where it
    // is and `complete` isn't called.
    if (!obj || path.size() < 3) return;
    // The callbacks run later, when bag or station may no longer exist, so they capture handles
    // and a copy of the last point instead of the raw pointer and the path reference.
    eng::Handle<Obj_CropsBase> item(obj);
    eng::Handle<EqCompontent_传送带> self(this);
    const eng::Vec3 last = path[2];
    obj->DoPathTweener = eng::Tweens(engine())
                             .Move(obj->gameObject(), path[1], kBagSpeed)
                             .SetSpeedBased()
                             .SetEase(eng::Ease::Linear)
                             .OnComplete([item, self, last, complete] {
                                 Obj_CropsBase* bag = item.Get();
                                 EqCompontent_传送带* me = self.Get();
                                 if (!bag || !me) return;
                                 // Filled: the bag swells as it passes the flap.
                                 bag->CurState = CropCurState::StateG;
                                 auto& tweens = eng::Tweens(me->engine());
                                 auto* chipBag = dynamic_cast<Obj_ChipBagBase*>(bag);
                                 if (chipBag) chipBag->ChangeFat();
                                 if (Tool_ModelDoorMoveY* door = me->_ModelDoorMoveY.Get())
                                     door->DomoveY(me->ModelState());
                                 eng::Tween pulse =
                                     tweens.Scale(bag->gameObject(), 1.2f, 0.4f).SetEase(eng::Ease::OutBack);
                                 if (chipBag) chipBag->DoScaleTweener = pulse;
                                 // The second leg replaces the finished first one in
                                 // DoPathTweener, so the field keeps pointing at the tween that
                                 // moves the bag.
                                 bag->DoPathTweener = tweens.Move(bag->gameObject(), last, kBagSpeed)
                                                          .SetSpeedBased()
                                                          .SetEase(eng::Ease::Linear)
                                                          .OnComplete([item, self, complete] {
                                                              Obj_CropsBase* b = item.Get();
                                                              EqCompontent_传送带* m = self.Get();
                                                              if (b && m) m->OnBagLanded(b);
                                                              if (complete) complete();
                                                          });
                             });
}

// Books one arrived bag: album check or guide step, a pulse of the open box, then either a drop or
// a place in the box. The stock changes only in the second case.
void EqCompontent_传送带::OnBagLanded(Obj_CropsBase* bag) {
    if (FirstGuideDone()) {
        AlbumData* entry = AlbumManager::Instance().GetCurWorkAlbum(AlbumLineKey());
        // Compared with the entry seen last, so a run of bags of the same flavour starts one
        // announcement at most. An entry already unlocked also gets here, and the routine ends
        // without a panel.
        if (entry != _albumData) {
            _albumData = entry;
            if (entry) {
                if (announce_) StopRoutine(announce_);
                announce_ = StartRoutine(NewChipsAnnounce(entry));
            }
        }
    } else {
        SendGuideStep(14);
    }
    if (Obj_Box* open = NowNoEnoughBox.Get()) {
        Obj_BoxTweener.Kill();
        // Two yoyo loops swell the box to 1.1 and bring it back, 0.1 seconds each way.
        Obj_BoxTweener = eng::Tweens(engine())
                             .Scale(open->gameObject(), 1.1f, 0.1f)
                             .SetEase(eng::Ease::Linear)
                             .SetLoops(2, eng::LoopType::Yoyo);
    }
    Obj_Box* open = NowNoEnoughBox.Get();
    if (CurGetLastObjNum >= CurCapacity() || !open) {
        // A full station drops the bag: the unit is gone.
        droppedAtFull_ += bag->CurValue;
        bag->RecycleSelf(false);
    } else {
        // Parent first: the slot's position, scale and rotation below are local values and have to
        // be read relative to the box.
        bag->gameObject()->SetParent(open->gameObject());
        MyCropsBases_List.emplace_back(bag);
        const size_t index = MyCropsBases_List.size() - 1;
        if (index < MyObjPos_List.size())
            if (eng::GameObject* slot = MyObjPos_List[index].Get()) {
                bag->gameObject()->SetLocalPosition(slot->localPosition());
                bag->gameObject()->SetLocalScale(slot->localScale());
                bag->gameObject()->SetLocalRotation(slot->localRotation());
            }
        AddLastObjNum();
        // The slot count is the box size: with 6 slots the bag at index 5 closes the box. The full
        // box is handed to the stack and a new open one takes its place for the next bag.
        if (index + 1 >= MyObjPos_List.size()) {
            UpdateBoxPos(*open);
            CreatNewBox();
        }
    }
    // The last unit may already be in this bag, so the routine needn't sit out its remaining
    // pause.
    if (CurGetNum <= 0 && CreatCropstine.IsRunning()) StopCreatCropsCortine();
}

void EqCompontent_传送带::AddLastObjNum() {
    CurGetLastObjNum += 1;
    // The first unit of stock puts up a closed box at once, long before the open box is full, so
    // any stock above 0 has a box to show for it.
    if (CurGetLastObjNum > 0 && MyBoxTruelyBox_List.empty())
        if (Obj_Box* box = CreatOtherBox()) UpdateBoxPosRight(*box);
    const float capacity = CurCapacity();
    // Matters for a fractional capacity: with 9.5 a stock of 9 passes the landing test, becomes 10
    // and is cut to 9.5.
    if (CurGetLastObjNum > capacity) CurGetLastObjNum = capacity;
    ShowLabel();
}

// --- boxes
// ----------------------------------------------------------------------------------------------------

Obj_Box* EqCompontent_传送带::TakeBox() {
    auto* box = PoolManager::Instance().CreateObj<Obj_Box>(Obj_Box::kPoolName, Transform_BoxContent.Get());
    if (!box) return nullptr;
    // Derived from the line index, not from the station's own ChipsType: index 0 gives Line1.
    box->ChipsType = ::ChipsType(EqcompontentIndex + 1);
    box->gameObject()->SetLocalPosition(kOpenBoxPos);
    // A pooled box may still have the rotation of the stack slot it last stood in.
    box->gameObject()->SetEulerAngles({0, 0, 0});
    return box;
}

void EqCompontent_传送带::CreatNewBox() {
    MyCropsBases_List.clear();
    Obj_Box* box = TakeBox();
    NowNoEnoughBox = box;
    if (box) box->PlayOpen();
}

Obj_Box* EqCompontent_传送带::CreatOtherBox() {
    Obj_Box* box = TakeBox();
    if (!box) return nullptr;
    // Taken before the box is appended, so `index` equals its place in the list and picks the
    // matching stack slot.
    box->index = int(MyBoxTruelyBox_List.size());
    MyBoxTruelyBox_List.emplace_back(box);
    return box;
}

// Puts a closed box straight into its slot without a tween. An index past the slots leaves it
// where TakeBox placed it.
void EqCompontent_传送带::UpdateBoxPosRight(Obj_Box& box) {
    box.PlayOverCloseBox();
    if (box.index < 0 || size_t(box.index) >= MyBoxPos_List.size()) return;
    if (eng::GameObject* slot = MyBoxPos_List[size_t(box.index)].Get()) {
        box.gameObject()->SetPosition(slot->position());
        box.gameObject()->SetRotation(slot->rotation());
    }
}

// Sends a full box to the stack. With room it joins the list at once, before the move ends, so
// BoxCount already includes it. Without room it heads for the overflow slot and is recycled there;
// when the scene has 5 slots or fewer, index 5 doesn't exist and that happens immediately.
void EqCompontent_传送带::UpdateBoxPos(Obj_Box& box) {
    // The bags stay in the box until it clears them.
    MyCropsBases_List.clear();
    const bool room = MyBoxTruelyBox_List.size() < MyBoxPos_List.size();
    size_t slotIndex = kOverflowSlot;
    if (room) {
        box.index = int(MyBoxTruelyBox_List.size());
        MyBoxTruelyBox_List.emplace_back(&box);
        slotIndex = size_t(box.index);
    }
    box.PlayCloseBox();
    if (room) box.gameObject()->SetParent(Transform_BoxContent.Get());
    eng::GameObject* slot = slotIndex < MyBoxPos_List.size() ? MyBoxPos_List[slotIndex].Get() : nullptr;
    eng::Handle<Obj_Box> handle(&box);
    auto arrive = [handle, room] {
        Obj_Box* b = handle.Get();
        if (!b) return;
        b->ClearAllObj();
        // No room on the stack: the box goes; the units it held stay in the box stock.
        if (!room) b->RecycleSelf(false);
    };
    if (!slot) {
        arrive();
        return;
    }
    auto& tweens = eng::Tweens(engine());
    tweens.Rotate(box.gameObject(), slot->eulerAngles(), kBoxMoveSeconds).SetEase(eng::Ease::Linear);
    box.DomoveTweener = tweens.Move(box.gameObject(), slot->position(), kBoxMoveSeconds)
                            .SetEase(eng::Ease::Linear)
                            .OnComplete(arrive);
}

// Empties the stack but leaves the stock alone. Call it before ReduceLastObjNum: that method
// stacks a new box only if it finds the list empty.
void EqCompontent_传送带::ReduceBox() {
    for (const auto& b : MyBoxTruelyBox_List)
        if (Obj_Box* box = b.Get()) box->RecycleSelf(false);
    MyBoxTruelyBox_List.clear();
}

void EqCompontent_传送带::ReduceLastObjNum(int n) {
    // Taking 5 from 12 leaves 7; taking 5 from 3 leaves 0.
    CurGetLastObjNum = CurGetLastObjNum - float(n) <= 0 ? 0 : CurGetLastObjNum - float(n);
    if (CurGetLastObjNum > 0 && MyBoxTruelyBox_List.empty())
        if (Obj_Box* box = CreatOtherBox()) UpdateBoxPosRight(*box);
    ShowLabel();
}

// Changes the display only, not the stock. Boxes leave from the back, so the indices of those that
// stay still match their slots; a negative count just empties the stack.
void EqCompontent_传送带::SetBoxCount(int count) {
    while (int(MyBoxTruelyBox_List.size()) > count && !MyBoxTruelyBox_List.empty()) {
        if (Obj_Box* box = MyBoxTruelyBox_List.back().Get()) box->RecycleSelf(false);
        MyBoxTruelyBox_List.pop_back();
    }
    while (int(MyBoxTruelyBox_List.size()) < count) {
        Obj_Box* box = CreatOtherBox();
        // Without this exit an empty pool would keep the loop running forever, as the list no
        // longer grows.
        if (!box) break;
        UpdateBoxPosRight(*box);
    }
}

// --- new chips
// ------------------------------------------------------------------------------------------------

eng::Routine EqCompontent_传送带::NewChipsAnnounce(AlbumData* entry) {
    auto popUps = [] {
        int n = 0;
        for (const auto& p : UIManager::Instance().openPanels())
            if (p.level == UILevel::PopUp) ++n;
        return n;
    };
    co_await eng::WaitUntil([popUps] { return popUps() == 0; });
    static std::mt19937 rng{std::random_device{}()};
    // Several stations can be released by the same closing pop-up. The random delay of up to 0.2
    // seconds spreads them out, and the next wait holds back those that find the panel already
    // open.
    co_await eng::WaitForSeconds(std::uniform_real_distribution<float>(0, 0.2f)(rng));
    co_await eng::WaitUntil([] { return !UIManager::Instance().IsOpen("UINewChips"); });
    // Checked after the waits, because the flavour may have been unlocked in the meantime.
    if (!entry || entry->IsUnlock()) co_return;
    UIManager::Instance().OpenUI("UINewChips", UILevel::PopUp);
}
