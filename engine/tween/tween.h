// Tweens: values that move from where they are to where they should be over time.
//
//   auto& tweens = eng::Tweens(engine);                       // the engine's TweenManager
//   tweens.Move(box, {4, 0, 2}, 0.5f).SetEase(eng::Ease::OutBack).OnComplete([] { ... });
//   tweens.Scale(panel, 1.0f, 0.25f).SetUpdate(true);          // real time: ignores the time scale
//   tweens.Path(chip, points, 10).SetSpeedBased().SetEase(eng::Ease::Linear).SetLookAt(0.01f);
//   tweens.Jump(pot, {15, 21, -2.37f}, 1, 1, 0.5f);            // jump power 1, one jump, 0.5 s
//   tweens.LocalMoveZ(beacon, 2.5f, 1.5f).SetRelative().SetLoops(-1, eng::LoopType::Yoyo);
//   eng::Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.25f).SetTarget(group);
//   eng::Tween t = tweens.DelayedCall(2, [] { ... });  t.Kill();   // cancels the call
//   tweens.Kill(panel);                                       // stops that object's tweens where they are
//
// A Tween is a handle: copying it copies the handle, and every call on a handle whose tween has ended
// (finished, killed, or its target destroyed) does nothing, so keeping one in a field is always safe. Set a
// tween up in the statement that makes it; it starts at the next tween update (after routines, every frame),
// which advances it by that frame's game time, or by real time with SetUpdate(true). While the time scale is
// 0 game-time tweens stand still.
//
// Timing rules worth knowing:
//   - Start values are read when the delay is over, not when the tween is made (From() reads them at once).
//   - A zero-length tween (or a speed-based one with nothing to cover) completes at the next tween update.
//   - Speed-based: the duration argument is a speed; duration = distance (path length) / speed.
//   - Loops: n > 0 plays n times, -1 without end. Restart jumps back, Yoyo goes there and back (two loops end
//     where they began), Incremental carries on from each loop's end.
//   - Callbacks run inside the tween update: OnStart once after the delay, OnUpdate each update,
//     OnStepComplete at each loop's end, OnComplete at the end, OnKill when the tween ends any way but by a
//     dead target.
//   - A tween with a target (every object tween has its object; others get one with SetTarget) dies quietly,
//     without callbacks, once the target is destroyed; Kill(target) finds it.
//   - Kill() stops where it stands; Kill(true) or Complete() jumps to the end and fires OnComplete first.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/tween_core.h"

namespace eng {

// The calls shared by tweens and sequences, each answering the handle so calls can be chained.
template <class Self>
class TweenApi {
  public:
    // `overshoot`: the back eases' overshoot, the elastic eases' amplitude; `period`: the elastic period.
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0);
    // A tween waits this long before it starts. On a sequence each call adds to the lead-in.
    Self& SetDelay(float seconds);
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value instead of replacing it.
    Self& SetRelative(bool relative = true);
    // The duration argument is read as units per second (no effect inside a sequence).
    Self& SetSpeedBased(bool speedBased = true);
    // true: real (unscaled) time; false (the default): game time.
    Self& SetUpdate(bool unscaledTime);
    Self& SetTarget(const TweenTarget& target);
    // Paths: turn the object to look this fraction of the path ahead of where it is.
    Self& SetLookAt(float aheadFraction);
    // Runs from the end value given to the value the target has now; shows the given value at once.
    Self& From();
    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnStepComplete(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);
    Self& Pause();
    Self& Play();

    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Running or paused, not yet finished or killed.
    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    // Seconds since the tween was made, its delay included.
    float Elapsed() const;
    // One loop, or all loops (-1 loops: one), delay excluded; speed-based tweens know it once started.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    bool operator==(const TweenApi& other) const { return Live() == other.Live(); }

    // For the library itself.
    std::shared_ptr<TweenCore> Live() const;

  protected:
    TweenApi() = default;
    explicit TweenApi(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
    Self& self() { return static_cast<Self&>(*this); }

    std::weak_ptr<TweenCore> core_;
};

class Tween : public TweenApi<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : TweenApi(std::move(core)) {}

    // Generic tweens on the current engine (Engine::Current()): anything with a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
};

extern template class TweenApi<Tween>;

}  // namespace eng
