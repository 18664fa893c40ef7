// The engine's tween module: makes tweens and sequences, advances them once a frame after the routines, and
// finds them by target. Reach it with eng::Tweens(engine). Usage and timing rules: tween.h and sequence.h.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace eng {

class GameObject;

class TweenManager final : public EngineModule {
  public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    void AfterRoutines() override;

    // Room for this many tweens and sequences before the lists grow (they grow as needed anyway).
    void SetTweensCapacity(int tweens, int sequences);
    // The ease of tweens made from now on that are not given one (OutQuad unless changed).
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease; }
    Ease defaultEase() const { return defaultEase_; }

    // Scene objects; the object is the tween's target. Positions in world or local space.
    Tween Move(GameObject* object, const Vec3& world, float duration);
    Tween MoveX(GameObject* object, float x, float duration);
    Tween MoveY(GameObject* object, float y, float duration);
    Tween MoveZ(GameObject* object, float z, float duration);
    Tween LocalMove(GameObject* object, const Vec3& local, float duration);
    Tween LocalMoveX(GameObject* object, float x, float duration);
    Tween LocalMoveY(GameObject* object, float y, float duration);
    Tween LocalMoveZ(GameObject* object, float z, float duration);
    // Euler angles in degrees.
    Tween Rotate(GameObject* object, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(GameObject* object, const Vec3& euler, float duration,
                      RotateMode mode = RotateMode::Fast);
    Tween Scale(GameObject* object, float uniform, float duration);
    Tween Scale(GameObject* object, const Vec3& scale, float duration);
    Tween ScaleX(GameObject* object, float x, float duration);
    Tween ScaleY(GameObject* object, float y, float duration);
    Tween ScaleZ(GameObject* object, float z, float duration);
    // Through the way points in order, starting from where the object stands.
    Tween Path(GameObject* object, std::vector<Vec3> worldPoints, float duration,
               PathType type = PathType::Linear);
    Tween LocalPath(GameObject* object, std::vector<Vec3> localPoints, float duration,
                    PathType type = PathType::Linear);
    Tween Jump(GameObject* object, const Vec3& world, float power, int jumps, float duration);
    Tween LocalJump(GameObject* object, const Vec3& local, float power, int jumps, float duration);

    // Anchored positions of interface rectangles: the UI kit passes its rect as the key and its accessors.
    Tween AnchorPos(const TweenTarget& rect, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                    const Vec2& end, float duration);
    Tween AnchorPosX(const TweenTarget& rect, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                     float x, float duration);
    Tween AnchorPosY(const TweenTarget& rect, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                     float y, float duration);

    // Anything else: alphas, fills, colours, material values, camera sizes, plain numbers.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // A number from `from` to `to`, handed to `onValue` at each update.
    Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    // `callback` after `seconds` of game time (real time with SetUpdate(true)); kill the tween to cancel.
    Tween DelayedCall(float seconds, std::function<void()> callback);
    Sequence NewSequence();

    // By target: the number of tweens (and sequences holding a tween of the target) affected.
    int Kill(const TweenTarget& target, bool complete = false);
    int Complete(const TweenTarget& target) { return Kill(target, true); }
    int Pause(const TweenTarget& target);
    int Play(const TweenTarget& target);
    // Any live tween of the target; with alsoPlaying, paused ones do not count.
    bool IsTweening(const TweenTarget& target, bool alsoPlaying = false) const;
    void KillAll(bool complete = false);
    // Tweens and sequences alive (not counting the tweens inside sequences).
    size_t activeCount() const;

    // Advances every tween; the engine calls this through AfterRoutines with the frame's times.
    void Update(double gameDelta, double realDelta);

  private:
    Tween Add(std::shared_ptr<TweenCore> tween, const TweenTarget& target, float duration);
    template <class T>
    Tween AddValue(const TweenTarget& target, std::function<T()> getter, std::function<void(T)> setter, T end,
                   float duration);

    Engine& engine_;
    std::vector<std::shared_ptr<TweenCore>> active_;
    Ease defaultEase_ = Ease::OutQuad;
};

// The engine's tween manager, made on first use.
TweenManager& Tweens(Engine& engine);

}  // namespace eng
