/*
 * Sends an agent along a navigation path and runs an action when it gets there. OnCreate looks up
 * the path agent and joins the shared batch. SetPos or SetPosTo then stores the action and clears
 * IsReach, and OnMoveUpdate later spots the end of the path, halts the agent and runs the action.
 * StopMove abandons a trip and either runs or drops its action. The agent, animator and head tip
 * are handles tested before use, so an object lacking one skips that part.
 */
#include "world/agents/ai_component.h"

#include "engine/anim/animator.h"
#include "engine/core/json_fields.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "world/agents/point_manager.h"
#include "world/factory/head_tips.h"
#include "world/factory/scene_ref.h"

ENG_REGISTER_COMPONENT_AS(AIComponent, "AIComponent")

void AIComponent::Deserialize(const nlohmann::json& fields) {
    GameBehaviour::Deserialize(fields);
    eng::ReadField(fields, "MoveSpeed", MoveSpeed);
    eng::ReadField(fields, "_anim", animPath_);
}

void AIComponent::DoEvent(int eventID, const EventParams& param) {
    GameBehaviour::DoEvent(eventID, param);
    if (eventID == int(EventID::CarCanGo)) CanGo = true;
}

eng::NavAgent* AIComponent::navAgent() const {
    return agent_.Get();
}

void AIComponent::OnCreate(const std::string& poolName) {
    PoolName = poolName;
    eng::GameObject& self = *gameObject();
    agent_ = self.GetComponent<eng::NavAgent>();
    VFX = self.Find("VFX");
    JoinBatch();
    if (agent_) agent_->maxSpeed = MoveSpeed;
    // An animator that is already set is kept. Otherwise the path from the scene data is tried
    // before the search through the children.
    if (!_anim && !animPath_.empty()) {
        if (eng::GameObject* o = ResolveSceneRef(self, animPath_)) _anim = o->GetComponent<eng::Animator>();
    }
    if (!_anim) _anim = self.GetComponentInChildren<eng::Animator>(false);
    if (!_tips) _tips = self.GetComponentInChildren<HeadTips>(false);
}

void AIComponent::OnRecycle() {
    LeaveBatch();
}

void AIComponent::OnDestroyed() {
    LeaveBatch();
}

void AIComponent::JoinBatch() {
    engine().Module<eng::Navigation>().JoinBatch(*this, &PointManager::OnMoveUpdate, kNavBatch);
}

void AIComponent::LeaveBatch() {
    // FindModule may answer null, so an object destroyed when no navigation module exists simply
    // skips this.
    if (auto* nav = engine().FindModule<eng::Navigation>()) nav->LeaveBatch(*this);
}

void AIComponent::ShowPay(double value) {
    // The cast cuts the fraction toward zero: 12.9 is shown as 12.
    if (_tips) _tips->ShowPay(double(static_cast<long long>(value)));
}

void AIComponent::SetPos(PointNode* targetPos, PathRange range, Action OnReach) {
    // Cleared ahead of both early returns, so the action of an earlier trip cannot run after a
    // call that led nowhere.
    _onReach = nullptr;
    eng::NavAgent* agent = agent_.Get();
    if (!agent) return;
    if (!targetPos) {
        // Nowhere to go: stand still rather than drive to the origin; the caller's wait never ends.
        agent->SetDestination(gameObject()->position());
        agent->canMove = false;
        IsReach = false;
        return;
    }
    SetPosTo(targetPos->Position(), range, std::move(OnReach));
}

void AIComponent::SetPosTo(const eng::Vec3& target, PathRange range, Action OnReach) {
    _onReach = nullptr;
    eng::NavAgent* agent = agent_.Get();
    if (!agent) return;
    agent->canMove = true;
    IsReach = false;
    PlayWork();
    if (OnReach) _onReach = std::move(OnReach);
    // The enum value is a bit index: a range with value 2 gives 1u << 2 = 4, which selects that
    // one graph.
    agent->graphMask = eng::LayerMask(1u << unsigned(range));
    agent->SetDestination(target);
}

void AIComponent::OnMoveUpdate() {
    eng::NavAgent* agent = agent_.Get();
    if (!agent || IsReach || !agent->hasDestination() || !agent->reachedEndOfPath()) return;
    // The arrival state is settled before the action runs. If the action starts a new trip,
    // SetPosTo clears IsReach and sets canMove again, and doing these steps afterwards would undo
    // that.
    IsReach = true;
    PlayAnim(Idle, nullptr);
    agent->canMove = false;
    // The action stays set; IsReach keeps it from running twice. Copied: it may call SetPos itself.
    if (_onReach) {
        Action reach = _onReach;
        reach();
    }
}

void AIComponent::StopMove(bool needCallback) {
    if (eng::NavAgent* agent = agent_.Get()) {
        agent->SetDestination(gameObject()->position());
        agent->SetEnabled(false);
        // The delayed call holds a handle instead of a raw pointer, so an agent destroyed within
        // the 0.1 s is left alone.
        eng::Handle<eng::NavAgent> keep = agent_;
        eng::Tweens(engine())
            .DelayedCall(0.1f,
                         [keep] {
                             if (keep) keep->SetEnabled(true);
                         })
            .SetTarget(this);
    }
    // Taken out of the field before it is called, so an action that starts a new trip can store
    // its own follow-up without having it wiped here.
    Action pending = std::move(_onReach);
    _onReach = nullptr;
    if (needCallback && pending) pending();
}

void AIComponent::ChangeMoveSpeed(float speed) {
    if (agent_) agent_->maxSpeed = speed;
}

void AIComponent::PlayWork() {
    if (_anim) _anim->Play("work");
}

void AIComponent::PlayIdle() {
    if (_anim) _anim->Play("idle");
}

void AIComponent::PlayAnim(const std::string& clipName, Action onComplete) {
    if (!_anim) return;
    _anim->Play(clipName);
    if (!onComplete) return;
    // A 3 s clip at speed 2 completes after 1.5 s. A zero or negative speed counts as 1, which
    // avoids dividing by zero.
    const float speed = _anim->speed > 0 ? _anim->speed : 1.0f;
    Invoke(std::move(onComplete), GetAnimatorLength(clipName) / speed);
}

float AIComponent::GetAnimatorLength(const std::string& name) const {
    if (!_anim) return 0;
    // The first state with the name wins. An unknown name gives 0, so PlayAnim then schedules its
    // completion with no delay.
    for (const auto& s : _anim->states)
        if (s.name == name) return s.length;
    return 0;
}
