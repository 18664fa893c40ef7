/*
 * Sails a ship round a fixed loop by tweens, each leg starting the next. OnEnable finds the route
 * and heads for the berth, where CanUnload turns true; a box is then given a slot by ReserveSlot
 * and flown there by AddShipBoxShip. CheckBoolCanLeave sends a full ship to the hiding point, from
 * where it jumps to the start, clears its deck and sails in again. The legs share pathTweener, so
 * each one kills the last before it starts.
 */
#include "world/agents/transort_ship.h"

#include <algorithm>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "world/agents/point_manager.h"
#include "world/factory/obj_box.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(TransortShip, "TransortShip")

void TransortShip::Deserialize(const nlohmann::json& fields) {
    CarBase::Deserialize(fields);
    ReadRefList(fields, "BoxPos_List", slotPaths_);
    eng::ReadField(fields, "Box_Content", contentPath_);
}

// Point n is named after the ship's object plus "路径点" and n, and lands in MyPath[n - 1]: kBerth,
// 4, is point 5. Renaming the object therefore loses the route.
bool TransortShip::FindRoute() {
    myPointnode_List.clear();
    bool all = true;
    for (int n = 1; n <= kRoutePoints; ++n) {
        PointNode* node =
            PointManager::Instance().FindNode(gameObject()->name() + "路径点" + std::to_string(n));
        myPointnode_List.emplace_back(node);
        if (node)
            MyPath[size_t(n - 1)] = node->Position();
        else
            all = false;
    }
    return all;
}

void TransortShip::OnEnable() {
    eng::GameObject& self = *gameObject();
    // Resolved on the first activation only; enabling the ship again keeps the slots it has.
    if (BoxPos_List.empty())
        for (eng::GameObject* slot : ResolveSceneRefs(self, slotPaths_))
            if (slot) BoxPos_List.emplace_back(slot);
    if (!Box_Content && !contentPath_.empty()) Box_Content = ResolveSceneRef(self, contentPath_);
    routeFound_ = FindRoute();
    // Without its whole route the ship would sail to the origin; it stays where the scene put it.
    if (!routeFound_) {
        eng::Log::Warning(self.name() + "路径点不全");
        return;
    }
    Go2Unloadingpos(nullptr);
}

bool TransortShip::IsReserved(const Obj_Box* box) const {
    return box && std::any_of(CatchBox_List.begin(), CatchBox_List.end(),
                              [box](const eng::Handle<Obj_Box>& b) { return b.Get() == box; });
}

// A ship without slots counts as full, since 0 >= 0, so ReserveSlot refuses every box.
bool TransortShip::IsEnough() const {
    const auto live = std::count_if(CatchBox_List.begin(), CatchBox_List.end(),
                                    [](const eng::Handle<Obj_Box>& b) { return bool(b); });
    return live >= std::ptrdiff_t(BoxPos_List.size());
}

int TransortShip::ReserveSlot(Obj_Box* box) {
    if (!box) return -1;
    // Asking again for the same box answers the slot it already has, not a second one.
    if (IsReserved(box)) return box->index;
    if (IsEnough()) return -1;
    // A box destroyed with its forklift leaves its slot free; the live ones keep theirs.
    std::vector<bool> held(BoxPos_List.size(), false);
    std::erase_if(CatchBox_List, [](const eng::Handle<Obj_Box>& b) { return !b; });
    for (const auto& b : CatchBox_List)
        if (b->index >= 0 && size_t(b->index) < held.size()) held[size_t(b->index)] = true;
    // If boxes in slots 0, 1 and 3 live and the one in 2 is gone, this answers 2. The IsEnough
    // test above leaves fewer live boxes than slots, so a free slot is always found.
    const int slot = int(std::find(held.begin(), held.end(), false) - held.begin());
    CatchBox_List.emplace_back(box);
    box->index = slot;
    return slot;
}

// The callback runs on landing, or at once when there is no box or no slot object to fly to.
void TransortShip::AddShipBoxShip(Obj_Box* box, std::function<void()> callback) {
    if (!box) {
        if (callback) callback();
        return;
    }
    eng::GameObject* boxObj = box->gameObject();
    // ClearDeck finds the boxes through this parent; the world position is kept so that the jump
    // starts where the box was.
    boxObj->SetParent(Box_Content.Get(), true);
    // A box without a valid reservation flies to slot 0.
    size_t slot = 0;
    if (IsReserved(box) && box->index >= 0 && size_t(box->index) < BoxPos_List.size())
        slot = size_t(box->index);
    eng::GameObject* target = slot < BoxPos_List.size() ? BoxPos_List[slot].Get() : nullptr;
    if (!target) {
        if (callback) callback();
        return;
    }
    auto& tweens = eng::Tweens(engine());
    tweens.Rotate(boxObj, target->eulerAngles(), kBoxJumpSeconds).SetEase(eng::Ease::Linear);
    // ClearDeck reads this tween to tell a box in the air from one that has landed.
    box->DomoveTweener = tweens.Jump(boxObj, target->position(), kBoxJumpPower, 1, kBoxJumpSeconds)
                             .SetEase(eng::Ease::Linear)
                             .OnComplete(std::move(callback));
}

void TransortShip::CheckBoolCanLeave() {
    if (IsEnough()) Go2HidePos(nullptr);
}

void TransortShip::Go2Unloadingpos(std::function<void()> callback) {
    pathTweener.Kill();
    pathTweener = eng::Tweens(engine())
                      .Move(gameObject(), MyPath[kBerth], kSailSpeed)
                      .SetSpeedBased()
                      .SetEase(eng::Ease::Linear)
                      .OnComplete([this, callback = std::move(callback)] {
                          if (callback) callback();
                          CanUnload = true;
                      });
}

void TransortShip::Go2HidePos(std::function<void()> callback) {
    // A second call while already sailing away keeps the first trip.
    if (!CanUnload && pathTweener.IsActive()) return;
    CanUnload = false;
    pathTweener.Kill();
    pathTweener = eng::Tweens(engine())
                      .Move(gameObject(), MyPath[kHide], kSailSpeed)
                      .SetSpeedBased()
                      .SetEase(eng::Ease::Linear)
                      .OnComplete([this, callback = std::move(callback)] {
                          // The callback is not passed on: it belongs to the end of this trip and
                          // runs below, not at the next berthing.
                          Go2StarPos(nullptr);
                          ClearDeck();
                          ++trips_;
                          if (callback) callback();
                      });
}

void TransortShip::Go2StarPos(std::function<void()> callback) {
    eng::Log::Info("轮船回到处试点");
    // A leg still running would pull the ship away from the position set below.
    pathTweener.Kill();
    gameObject()->SetEulerAngles({0, 0, 0});
    gameObject()->SetPosition(MyPath[kStart]);
    Go2Unloadingpos(std::move(callback));
}

// Boxes on the deck go back to the pool. A reserved box still on a forklift, or still in its jump, is not
// the ship's to recycle yet: it loses its reservation (and so its slot for the next trip), lands where it
// was going and leaves with the next trip.
void TransortShip::ClearDeck() {
    // Gathered in full before any box is recycled, because recycling may change the children being
    // walked.
    std::vector<eng::Handle<Obj_Box>> onDeck;
    if (Box_Content)
        for (Obj_Box* box : Box_Content->GetComponentsInChildren<Obj_Box>(false))
            if (!box->DomoveTweener.IsActive()) onDeck.emplace_back(box);
    CatchBox_List.clear();
    // Tested again for each box, as it may have gone or been switched off since it was gathered.
    for (auto& box : onDeck)
        if (box && box->gameObject()->activeSelf()) box->RecycleSelf(false);
}
