/*
 * Runs a train of path agents through one order after another. Init and Exit each set a
 * destination and leave a callback in _onReach; CheckReach, run from the navigation's physics
 * step, fires it when the front agent arrives. While _isReach holds, SetBox sends boxes into
 * carriages, and BoxLanded adds their chips to the order manager's order and calls Exit once
 * progress is full. Reset puts the train back where it woke and drops boxes and callback, so Init
 * begins with it.
 */
#include "world/agents/train.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "framework/data_manager.h"
#include "world/agents/carriage.h"
#include "world/agents/point_manager.h"
#include "world/factory/equip_skill_data.h"
#include "world/factory/obj_box.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(Train, "Train")

void Train::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "MoveSpeed", MoveSpeed);
    eng::ReadField(fields, "Capacity", Capacity);
    // Only the paths are kept here; OnAwake resolves them to scene objects.
    ReadRefList(fields, "_allAi", partPaths_);
    eng::ReadField(fields, "transProgress", progressPath_);
    eng::ReadField(fields, "imgProgress", fillPath_);
}

void Train::OnAwake() {
    eng::GameObject& self = *gameObject();
    // Parts set beforehand win over the paths. Order matters: index 0 is the locomotive, and a
    // part skipped for lack of an agent moves the later ones forward.
    if (_allAi.empty())
        for (eng::GameObject* part : ResolveSceneRefs(self, partPaths_)) {
            eng::NavAgent* agent = part ? part->GetComponent<eng::NavAgent>() : nullptr;
            if (!agent) {
                eng::Log::Warning(self.Path() + " 火车部件缺少寻路组件");
                continue;
            }
            _allAi.emplace_back(agent);
        }
    // Runs parallel to _allAi: Reset teleports part i to _defaultPos[i], so the order of both must
    // stay the same.
    _defaultPos.clear();
    for (const auto& part : _allAi) _defaultPos.push_back(part->gameObject()->position());
    if (!transProgress && !progressPath_.empty()) transProgress = ResolveSceneRef(self, progressPath_);
    if (!imgProgress && !fillPath_.empty())
        if (eng::GameObject* fill = ResolveSceneRef(self, fillPath_))
            imgProgress = eng::Handle<eng::Image>(fill->GetComponent<eng::Image>());
    if (imgProgress) imgProgress->SetFillAmount(0);
}

void Train::OnEnable() {
    auto& nav = engine().Module<eng::Navigation>();
    nav.JoinBatch(*this, &Train::OnPhysicsStep, kNavBatch);
    // Provisional; the first physics step writes the real place in the batch.
    _entityIndex = 0;
}

void Train::OnDisable() {
    if (auto* nav = engine().FindModule<eng::Navigation>()) nav->LeaveBatch(*this);
    _entityIndex = -1;
}

std::optional<eng::Vec3> Train::StopPoint() const {
    FindPoints();
    if (!_stopPos) return std::nullopt;
    return _stopPos->Position();
}

// Looks the points up lazily and tries again on each call until both stop and exit are known,
// since the point manager may not exist yet. The fields are mutable so that the const StopPoint
// can use it.
void Train::FindPoints() const {
    if (_stopPos && _exitPos) return;
    PointManager* points = PointManager::Existing();
    if (!points) return;
    _enterPos = eng::Handle<PointNode>(points->FindNode(kEnterPoint));
    _stopPos = eng::Handle<PointNode>(points->FindNode(kStopPoint));
    _exitPos = eng::Handle<PointNode>(points->FindNode(kExitPoint));
}

// An entry is null where a part has no Carriage component, so callers check each one. Index 0 of
// the result is part 1 of the train.
std::vector<Carriage*> Train::Carriages() const {
    std::vector<Carriage*> out;
    for (size_t k = 1; k < _allAi.size(); ++k)
        if (_allAi[k]) out.push_back(_allAi[k]->gameObject()->GetComponent<Carriage>());
    return out;
}

// Rounds up: 1300 chips at 600 each give 2.17, so 3 carriages. The negated test also catches a NaN
// capacity, which a plain `capacity <= 0` would let through to the division.
int Train::CarriagesFor(int chips, float capacity) {
    if (chips <= 0 || !(capacity > 0)) return 1;
    return std::max(1, int(std::ceil(float(chips) / capacity)));
}

int Train::ChipsPerBox() {
    const EquipSkillData* skill =
        DataManager::Existing() ? DataManager::Instance().GetEquipSkillData(EquipSkillID::叉车容量) : nullptr;
    return ChipsPerBox(skill ? skill->curValue() : 0);
}

int Train::ChipsPerBox(double forkliftCapacity) {
    const int capacity = std::isfinite(forkliftCapacity) ? int(std::clamp(forkliftCapacity, 0.0, 3e9)) : 0;
    // Whole-number division: a capacity of 100 counts 33 chips a box, and missing skill data, read
    // as 0, counts 1.
    return std::max(1, capacity / 3);
}

void Train::Init(Order& order) {
    // Must come first: it clears the callback and the boxes of the previous order, which would
    // otherwise act on the new one.
    Reset();
    CurOrder = order;
    _isReach = false;
    if (imgProgress) imgProgress->SetFillAmount(0);
    int total = 0;
    // A negative line counts as 0, so it cannot shrink the total the other lines need.
    for (const OrderData& line : CurOrder.OrderDatas) total += std::max(0, line.ChipsNum);
    _carriageCount = CarriagesFor(total, Capacity);
    int k = 0;
    for (Carriage* carriage : Carriages()) {
        ++k;
        if (!carriage) continue;
        carriage->Capacity = Capacity;
        carriage->BoxIndex = -1;
        // With 1300 chips and a Capacity of 600, carriages 1 to 3 show and the rest are hidden. A
        // missing carriage still uses up its number.
        carriage->gameObject()->SetActive(k <= _carriageCount);
    }
    FindPoints();
    if (!_stopPos) {
        eng::Log::Warning(std::string("找不到火车路径点 ") + kStopPoint);
        return;
    }
    Go2Pos(_stopPos.Get());
    // An order that is complete before any box (every line asks for nothing) must not keep the train
    // standing at the stop for good.
    eng::Handle<Train> self(this);
    // Stored after Go2Pos, which leaves _onReach alone; CheckReach fires it on a later physics
    // step.
    _onReach = [self] {
        if (self && self->OrderProgress() >= 1)
            self->Exit([self] {
                if (self) self->Reset();
            });
    };
}

void Train::Go2Pos(PointNode* point) {
    if (!point) return;
    // Cleared on departure so that SetBox takes no boxes while the train drives.
    _isReach = false;
    const eng::Vec3 target = point->Position();
    // Every part gets the same target, but only the locomotive's arrival ends the drive:
    // CheckReach then halts the others wherever they are.
    for (const auto& part : _allAi) {
        if (!part) continue;
        part->maxSpeed = MoveSpeed;
        part->SetDestination(target);
        part->canMove = true;
        Play(*part, "Run");
    }
}

void Train::Exit(std::function<void()> arrived) {
    FindPoints();
    if (!_exitPos) {
        // Without an exit the train cannot leave; what waits for its arrival runs now.
        if (arrived) arrived();
        return;
    }
    Go2Pos(_exitPos.Get());
    // Replaces any callback still waiting, so only the latest drive reports its arrival.
    _onReach = std::move(arrived);
}

void Train::Reset() {
    for (size_t i = 0; i < _allAi.size(); ++i) {
        eng::NavAgent* part = _allAi[i].Get();
        if (!part) continue;
        // Stopped before the teleport so that the part does not drive on from its start position.
        part->canMove = false;
        if (i < _defaultPos.size()) part->Teleport(_defaultPos[i]);
        part->gameObject()->SetLocalEulerAngles({0, 0, 0});
        Play(*part, "Idle");
    }
    // SetBox fills carriages by CurCount; a count left over would make them look full to the next
    // order.
    for (Carriage* carriage : Carriages())
        if (carriage) carriage->CurCount = 0;
    for (auto& box : _boxes)
        if (box) {
            // A box still in its jump counts nothing any more.
            box->DomoveTweener.Kill();
            // The turn is a tween of its own on the box's object, so killing the jump does not end
            // it.
            eng::Tweens(engine()).Kill(box->gameObject());
            box->RecycleSelf(false);
        }
    _boxes.clear();
    _onReach = nullptr;
    _isReach = false;
}

// On every path that refuses the box `done` still runs, so the caller is not left waiting. A box
// that comes while the train is not standing at a point is recycled uncounted.
void Train::SetBox(Obj_Box* box, std::function<void()> done) {
    if (!box) {
        if (done) done();
        return;
    }
    if (!_isReach) {
        box->RecycleSelf(false);
        if (done) done();
        return;
    }
    // Remembered so that Reset can end its jump and recycle it.
    _boxes.emplace_back(box);
    const std::vector<Carriage*> carriages = Carriages();
    Carriage* target = nullptr;
    // The search stops at _carriageCount, so boxes do not fill the hidden carriages.
    for (int k = 0; k < _carriageCount && size_t(k) < carriages.size(); ++k)
        if (carriages[size_t(k)] && !carriages[size_t(k)]->IsFull()) {
            target = carriages[size_t(k)];
            break;
        }
    // With every shown carriage full, the first one takes the surplus.
    if (!target && !carriages.empty()) target = carriages.front();
    // Read once per box, so carriage and order count the same number even if the skill rises
    // during the jump.
    const int chips = ChipsPerBox();
    eng::Handle<Obj_Box> handle(box);
    if (!target) {
        // A train without carriages still counts the box where the locomotive stands.
        BoxLanded(handle, chips, done);
        return;
    }
    // Counted at take-off, not on landing: a box handed over while this one is in the air already
    // sees the carriage filling.
    target->CurCount += chips;
    eng::GameObject* boxObj = box->gameObject();
    // Parented before the jump because LocalJump works in the carriage's own space; the world
    // position is kept so that the box does not leap.
    boxObj->SetParent(target->gameObject(), true);
    auto& tweens = eng::Tweens(engine());
    tweens.Rotate(boxObj, {0, 90, 0}, kBoxTurnSeconds).SetEase(eng::Ease::Linear);
    eng::Handle<Train> self(this);
    box->DomoveTweener = tweens.LocalJump(boxObj, target->GetNextPos(), kBoxJumpPower, 1, kBoxJumpSeconds)
                             .SetEase(eng::Ease::Linear)
                             .OnComplete([self, handle, chips, done] {
                                 if (self) self->BoxLanded(handle, chips, done);
                             });
}

void Train::BoxLanded(eng::Handle<Obj_Box> box, int chips, const std::function<void()>& done) {
    OrderManager& orders = OrderManager::Instance();
    // The order is credited before `done` and before the progress is read, so both see this box. A
    // box gone by now still counts its chips, under ChipsType::None.
    orders.AddOrder(box ? box->ChipsType : ChipsType::None, chips);
    if (done) done();
    const float progress = OrderProgress();
    // Boxes can land less than kBarSeconds apart; the new tween takes over from the fill reached
    // so far instead of competing with the old one.
    _barTween.Kill();
    if (imgProgress) {
        eng::Handle<eng::Image> bar = imgProgress;
        _barTween = eng::Tweens(engine())
                        .To([bar] { return bar ? bar->fillAmount : 0.0f; },
                            [bar](float v) {
                                if (bar) bar->SetFillAmount(v);
                            },
                            std::isnan(progress) ? 0.0f : progress, kBarSeconds)
                        .SetEase(eng::Ease::Linear);
    }
    if (progress == 1.0f) {
        eng::Handle<Train> self(this);
        Exit([self] {
            if (self) self->Reset();
        });
    }
}

// The running order is the order manager's; the train counts on the same order it was handed.
float Train::OrderProgress() const {
    const OrderManager* orders = OrderManager::Existing();
    // CurOrder is a copy made in Init that landing boxes do not update, so it serves only when
    // there is no manager.
    return orders ? orders->CurOrder.Progress() : CurOrder.Progress();
}

size_t Train::BoxCount() const {
    return size_t(std::count_if(_boxes.begin(), _boxes.end(), [](const auto& b) { return bool(b); }));
}

float Train::ProgressFill() const {
    return imgProgress ? imgProgress->fillAmount : 0.0f;
}

void Train::Play(eng::NavAgent& part, const char* state) {
    if (auto* animator = part.gameObject()->GetComponent<eng::Animator>()) animator->Play(state);
}

void Train::StopParts() {
    for (const auto& part : _allAi) {
        if (!part) continue;
        part->canMove = false;
        Play(*part, "Idle");
    }
}

// One call serves the whole batch: each train learns its index and checks its own arrival.
void Train::OnPhysicsStep(const std::vector<eng::Component*>& members, size_t count) {
    for (size_t i = 0; i < count && i < members.size(); ++i)
        if (auto* train = dynamic_cast<Train*>(members[i])) {
            train->_entityIndex = int(i);
            train->CheckReach();
        }
}

void Train::CheckReach() {
    eng::NavAgent* locomotive = _allAi.empty() ? nullptr : _allAi.front().Get();
    if (!locomotive || !locomotive->reachedDestination()) return;
    _isReach = true;
    StopParts();
    if (_onReach) {
        // Moved out and cleared before the call, because the callback may call Exit, which stores
        // a new one; clearing afterwards would lose it. It also makes the callback fire once per
        // drive.
        auto reach = std::move(_onReach);
        _onReach = nullptr;
        reach();
    }
}

void Train::LateUpdate() {
    if (!transProgress) return;
    if (eng::Camera* cam = eng::Camera::main(engine()))
        // Looking along the camera's forward with its up is the camera's own rotation.
        transProgress->SetRotation(cam->gameObject()->rotation());
}
