// Inside the tween library: the state of one running tween or sequence. Game code holds eng::Tween and
// eng::Sequence handles (tween.h, sequence.h) and never these objects; the manager owns them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"

namespace eng {

enum class LoopType { Restart, Yoyo, Incremental };
enum class PathType { Linear, CatmullRom };
// Fast turns the short way round; FastBeyond360 goes exactly to the angles given (720 turns twice).
enum class RotateMode { Fast, FastBeyond360 };

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings, fixed before the first update.
    TweenTarget target;
    double delay = 0;
    double duration = 0;  // seconds, or units per second while speedBased until the start values are read
    int loops = 1;        // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    float lookAhead = -1;  // paths: look this fraction of the path ahead (negative: do not turn)
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool playing = true;
    bool started = false;  // start values read
    bool startSent = false;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;
    double elapsed = 0;  // time since creation, delay included
    int completedLoops = 0;

    void Advance(double dt) { GotoTime(elapsed + dt); }
    // Puts the tween at `t` seconds after its creation (delay included); forwards fire the callbacks.
    void GotoTime(double t);
    // Jumps to the end of the last loop, firing what a normal finish fires. No effect on endless loops.
    void Finish();
    // Ends the tween (at its end first when `complete`); the manager drops it at its next update.
    void Kill(bool complete);
    // Reads the start values now (From() needs them before the first update).
    void ForceStartup();
    // Delay plus all loops; an endless tween counts one loop.
    double FullLength() const { return delay + duration * (loops < 0 ? 1 : loops); }

    virtual bool IsSequence() const { return false; }
    virtual bool TargetsAlive() const { return !target.HasKey() || target.Alive(); }
    virtual bool Targets(const TweenTarget& key) const { return target == key; }
    // Swaps start and end so the tween runs from the given value to the current one, and shows the start.
    virtual void MakeFrom() {}

  protected:
    virtual void Startup() = 0;
    // `position` in [0, duration] of loop number `loopIndex`.
    virtual void Apply(int loopIndex, double position) = 0;
    // Eased progress for a position, the yoyo's way back included.
    float Progress(int loopIndex, double position) const;
    int IncrementalLoops(int loopIndex) const { return loopType == LoopType::Incremental ? loopIndex : 0; }
};

template <class T>
struct TweenValueOps;

template <>
struct TweenValueOps<float> {
    static float Mix(float a, float b, float k) { return a + (b - a) * k; }
    static float Add(float a, float b) { return a + b; }
    static float Distance(float a, float b) { return std::fabs(b - a); }
};
template <>
struct TweenValueOps<Vec2> {
    static Vec2 Mix(const Vec2& a, const Vec2& b, float k) { return a + (b - a) * k; }
    static Vec2 Add(const Vec2& a, const Vec2& b) { return a + b; }
    static float Distance(const Vec2& a, const Vec2& b) { return (b - a).Length(); }
};
template <>
struct TweenValueOps<Vec3> {
    static Vec3 Mix(const Vec3& a, const Vec3& b, float k) { return a + (b - a) * k; }
    static Vec3 Add(const Vec3& a, const Vec3& b) { return a + b; }
    static float Distance(const Vec3& a, const Vec3& b) { return eng::Distance(a, b); }
};
template <>
struct TweenValueOps<Color> {
    static Color Mix(const Color& a, const Color& b, float k) {
        return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
    }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static float Distance(const Color& a, const Color& b) {
        const float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
        return std::sqrt(r * r + g * g + bl * bl + al * al);
    }
};

// A value read through a getter and written through a setter: positions, scales, alphas, colours, anything.
template <class T>
class ValueTween final : public TweenCore {
  public:
    using Ops = TweenValueOps<T>;
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), given_(end) {}

    // Euler angles: with Fast the end is moved by whole turns to lie within 180 degrees of the start.
    bool wrapAngles = false;

    void MakeFrom() override {
        if (!started) ForceStartup();
        std::swap(start_, end_);
        if (setter_) setter_(start_);
    }

  protected:
    void Startup() override {
        start_ = getter_ ? getter_() : T{};
        end_ = relative ? Ops::Add(start_, given_) : given_;
        if constexpr (std::is_same_v<T, Vec3>) {
            if (wrapAngles && !relative) {
                auto wrap = [](float from, float to) {
                    float d = std::fmod(to - from, 360.0f);
                    if (d > 180) d -= 360;
                    if (d < -180) d += 360;
                    return from + d;
                };
                end_ = {wrap(start_.x, end_.x), wrap(start_.y, end_.y), wrap(start_.z, end_.z)};
            }
        }
        if (speedBased) duration = duration > 0 ? Ops::Distance(start_, end_) / duration : 0;
    }
    void Apply(int loopIndex, double position) override {
        const float k = float(IncrementalLoops(loopIndex)) + Progress(loopIndex, position);
        if (setter_) setter_(Ops::Mix(start_, end_, k));
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{}, end_, given_;
};

// Moves through way points from wherever the object stands; straight segments or a smooth curve through them.
class PathTween final : public TweenCore {
  public:
    PathTween(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
              std::function<void(const Vec3&)> look, std::vector<Vec3> points, PathType type)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          look_(std::move(look)),
          points_(std::move(points)),
          type_(type) {}

    float length() const { return length_; }

  protected:
    void Startup() override;
    void Apply(int loopIndex, double position) override;

  private:
    Vec3 PointAt(float fraction) const;

    std::function<Vec3()> getter_;
    std::function<void(const Vec3&)> setter_;
    std::function<void(const Vec3&)> look_;  // turns the object to face a direction
    std::vector<Vec3> points_;
    PathType type_;
    std::vector<Vec3> samples_;
    std::vector<float> distances_;  // along the path up to each sample
    float length_ = 0;
};

// Hops to an end point: the straight move plus `jumps` arcs of height `power`.
class JumpTween final : public TweenCore {
  public:
    JumpTween(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, Vec3 end, float power,
              int jumps)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          given_(end),
          power_(power),
          jumps_(jumps < 1 ? 1 : jumps) {}

  protected:
    void Startup() override;
    void Apply(int loopIndex, double position) override;

  private:
    std::function<Vec3()> getter_;
    std::function<void(const Vec3&)> setter_;
    Vec3 start_, end_, given_;
    float power_;
    int jumps_;
};

// Does nothing over its duration: delayed calls and sequence intervals are made of it.
class EmptyTween final : public TweenCore {
  protected:
    void Startup() override {}
    void Apply(int, double) override {}
};

// A timeline of tweens and callbacks, itself a tween (it loops, delays and nests like one).
class SequenceCore final : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    bool IsSequence() const override { return true; }
    bool TargetsAlive() const override;
    bool Targets(const TweenTarget& key) const override;

    // False when the tween cannot join (already running, in another sequence, or this one has started).
    bool Insert(double at, std::shared_ptr<TweenCore> tween, bool join);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds) { duration += seconds; }
    void PrependInterval(double seconds);
    double appendEnd() const { return duration; }
    double lastStart() const { return lastStart_; }

  protected:
    void Startup() override {}
    void Apply(int loopIndex, double position) override;

  private:
    struct Item {
        double start = 0, end = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
    };
    void Render(double from, double to);
    void Rewind();
    void Place(Item item);

    std::vector<Item> items_;  // by start time; equal starts keep their order of insertion
    double lastStart_ = 0;
    double lastPosition_ = -1;  // -1: this loop has not rendered anything yet
    int lastLoop_ = -1;
};

}  // namespace eng
