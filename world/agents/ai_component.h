// Base of everything on the map that moves by itself (diggers, field cars, forklifts, the ship, staff
// walkers). SetPos sends the object along one navigation graph to a way point and runs the arrival action
// once; the arrival checks of all agents run in one navigation batch per physics step (PointManager).
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "framework/game_behaviour.h"
#include "world/agents/path_range.h"

namespace eng {
class Animator;
class GameObject;
class NavAgent;
}  // namespace eng
class HeadTips;
class PointNode;

class AIComponent : public GameBehaviour {
  public:
    using Action = std::function<void()>;
    static constexpr const char* kNavBatch = "AIComponent";

    float MoveSpeed = 2.5f;
    bool IsReach = false;
    std::string PoolName;
    std::string Walk = "walk";
    std::string Idle = "idle";
    // Set by every CarCanGo; the queue task consumes it.
    bool CanGo = false;

    eng::Handle<eng::Animator> _anim;
    eng::Handle<HeadTips> _tips;
    eng::Handle<eng::GameObject> VFX;

    void Deserialize(const nlohmann::json& fields) override;
    void DoEvent(int eventID, const EventParams& param) override;

    // The pool hands the agent out (vehicles placed in the scene call it once at set-up): finds the path
    // agent and "VFX", joins the navigation batch, takes the first animator and head tip.
    virtual void OnCreate(const std::string& poolName);
    virtual void OnRecycle();

    virtual void LoadBehavior() {}
    virtual void ShowPay(double value);
    // Drives to `targetPos` on graph `range`; `OnReach` runs once on arrival. A second call replaces the
    // first one's action. With no way point (a name the registry did not know) the agent stops where it is
    // and nothing ever arrives.
    virtual void SetPos(PointNode* targetPos, PathRange range, Action OnReach);
    // The same toward a world position (a machine's action point given as an object).
    void SetPosTo(const eng::Vec3& target, PathRange range, Action OnReach);
    virtual void PlayAnim(const std::string& clipName, Action onComplete);

    // The arrival check, once per physics step through the batch.
    void OnMoveUpdate();
    void StopMove(bool needCallback);
    void ChangeMoveSpeed(float speed);
    void PlayWork();
    void PlayIdle();
    float GetAnimatorLength(const std::string& name) const;

    eng::NavAgent* navAgent() const;
    bool hasPendingReach() const { return static_cast<bool>(_onReach); }

  protected:
    void OnDestroyed() override;
    void JoinBatch();
    void LeaveBatch();

    Action _onReach;
    eng::Handle<eng::NavAgent> agent_;

  private:
    std::string animPath_;
};
