/*
 * Turns a time on a tween's own clock into values and callbacks. GotoTime takes off the delay,
 * runs Startup once, works out the loop and the position in it, hands both to the subclass's Apply
 * and then fires the callbacks. These steps can run outside code that kills the tween, so killed
 * is tested again between them. A sequence's Apply calls GotoTime on its children with times
 * counted from their own starts, so nested timelines follow the same path.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

namespace eng {

// --- TweenCore ---------------------------------------------------------------------------------------------

void TweenCore::ForceStartup() {
    if (started) return;
    // Leaves startSent alone, so a tween started early still fires onStart when its delay is over.
    started = true;
    Startup();
}

float TweenCore::Progress(int loopIndex, double position) const {
    float p = duration > 0 ? float(position / duration) : 1.0f;
    // The position is flipped before easing, so the way back retraces the same curve: 0.5 s into
    // an odd loop of 2 s gives 0.75, not 0.25.
    if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) p = 1 - p;
    return Evaluate(ease == Ease::Unset ? Ease::OutQuad : ease, p, overshoot, period);
}

void TweenCore::GotoTime(double t) {
    const double previous = elapsed;
    elapsed = t;
    const double local = t - delay;
    if (local < 0) {
        // Only a sequence going back (yoyo, restart) brings a started tween before its start.
        if (started && t < previous) {
            // Clearing these lets the step and completion callbacks fire again on the next pass;
            // startSent stays set, so onStart does not.
            completedLoops = 0;
            complete = false;
            Apply(0, 0);
        }
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (killed) return;
    }
    if (!startSent) {
        startSent = true;
        if (onStart) onStart();
        if (killed) return;
    }

    int loopIndex = 0;
    double position = 0;
    bool done = false;
    if (duration <= 0) {
        // Zero length: at the end on the first update, whatever the loops say.
        loopIndex = loops > 1 ? loops - 1 : 0;
        done = true;
    } else if (loops < 0) {
        loopIndex = int(std::floor(local / duration));
        position = local - loopIndex * duration;
    } else if (local >= duration * loops) {
        // Stay at the end of the last loop instead of wrapping: with 3 loops of 2 s, 5 s is loop 2
        // at 1 s, and 6 s is loop 2 at 2 s, not loop 3 at 0.
        loopIndex = loops - 1;
        position = duration;
        done = true;
    } else {
        loopIndex = int(std::floor(local / duration));
        position = local - loopIndex * duration;
    }
    const int before = completedLoops;
    completedLoops = done ? std::max(loops, 1) : loopIndex;

    Apply(loopIndex, position);
    if (killed) return;
    if (onUpdate) onUpdate();
    // One long update can pass several loops; going from 0 completed to 2 fires this twice, unless
    // a callback kills the tween in between.
    for (int i = before; i < completedLoops && !killed; ++i)
        if (onStepComplete) onStepComplete();
    if (killed) return;
    if (done && !complete) {
        complete = true;
        if (onComplete) onComplete();
    } else if (!done) {
        complete = false;
    }
}

void TweenCore::Finish() {
    if (killed || complete || loops < 0) return;
    ForceStartup();  // speed-based tweens learn their duration here
    GotoTime(delay + duration * std::max(loops, 1));
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete) Finish();
    if (killed) return;  // a completion callback ended it already
    // Set before onKill runs, so a Kill from inside that callback returns at once.
    killed = true;
    playing = false;
    if (onKill) onKill();
}

// --- PathTween ---------------------------------------------------------------------------------------------

namespace {
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
constexpr int kSamplesPerSegment = 16;
}  // namespace

void PathTween::Startup() {
    std::vector<Vec3> pts;
    pts.reserve(points_.size() + 1);
    pts.push_back(getter_ ? getter_() : Vec3{});
    for (const Vec3& p : points_) pts.push_back(p);

    samples_.clear();
    if (type_ == PathType::CatmullRom && pts.size() > 2) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec3& p0 = pts[i == 0 ? 0 : i - 1];
            const Vec3& p3 = pts[std::min(i + 2, pts.size() - 1)];
            for (int s = 0; s < kSamplesPerSegment; ++s)
                samples_.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, float(s) / kSamplesPerSegment));
        }
        // Each segment stops one sample short of its end, which the next one supplies, so the last
        // point has to be added. Four points give 3 * 16 + 1 = 49 samples.
        samples_.push_back(pts.back());
    } else {
        samples_ = std::move(pts);
    }
    distances_.assign(samples_.size(), 0);
    length_ = 0;
    for (size_t i = 1; i < samples_.size(); ++i) {
        length_ += Distance(samples_[i - 1], samples_[i]);
        distances_[i] = length_;
    }
    // Here duration still holds the speed: a 10 unit path at speed 5 lasts 2 s, and a speed of 0
    // gives zero length.
    if (speedBased) duration = duration > 0 ? length_ / duration : 0;
}

Vec3 PathTween::PointAt(float fraction) const {
    if (samples_.empty()) return {};
    if (length_ <= 0 || samples_.size() == 1) return samples_.back();
    const float d = std::clamp(fraction, 0.0f, 1.0f) * length_;
    // Searching by distance makes equal fractions cover equal lengths however the samples are
    // spaced. With distances 0, 3, 7 and fraction 0.5, d is 3.5, the search stops at index 2 and k
    // is 0.5 / 4 = 0.125.
    const auto it = std::lower_bound(distances_.begin(), distances_.end(), d);
    if (it == distances_.begin()) return samples_.front();
    if (it == distances_.end()) return samples_.back();
    const size_t i = size_t(it - distances_.begin());
    const float span = distances_[i] - distances_[i - 1];
    const float k = span > 0 ? (d - distances_[i - 1]) / span : 1.0f;
    return Lerp(samples_[i - 1], samples_[i], k);
}

void PathTween::Apply(int loopIndex, double position) {
    const float e = Progress(loopIndex, position);
    Vec3 offset;
    if (const int n = IncrementalLoops(loopIndex); n > 0 && !samples_.empty())
        offset = (samples_.back() - samples_.front()) * float(n);
    const Vec3 at = PointAt(e) + offset;
    if (setter_) setter_(at);
    if (lookAhead >= 0 && look_) {
        const bool back = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
        const float ahead = back ? e - lookAhead : e + lookAhead;
        Vec3 dir = PointAt(ahead) + offset - at;
        // Near the end there is nothing ahead: keep facing along the last stretch.
        if (Length(dir) < 1e-5f)
            dir = back ? PointAt(e) - PointAt(e + lookAhead) : at - (PointAt(e - lookAhead) + offset);
        if (Length(dir) > 1e-5f) look_(dir);
    }
}

// --- JumpTween ---------------------------------------------------------------------------------------------

void JumpTween::Startup() {
    start_ = getter_ ? getter_() : Vec3{};
    end_ = relative ? start_ + given_ : given_;
    if (speedBased) duration = duration > 0 ? Distance(start_, end_) / duration : 0;
}

void JumpTween::Apply(int loopIndex, double position) {
    const float e = Progress(loopIndex, position);
    Vec3 at = Lerp(start_, end_, e + float(IncrementalLoops(loopIndex)));
    const float hops = e * float(jumps_);
    float f = hops - std::floor(hops);
    // An ease that overshoots past 1 must not begin another hop.
    if (e >= 1) f = 0;
    // The factor 4 * f * (1 - f) is 0 at both ends of a hop and 1 in the middle, so power_ is the
    // height: two jumps at e = 0.25 give f = 0.5, the first peak.
    at.y += power_ * 4 * f * (1 - f);
    if (setter_) setter_(at);
}

// --- SequenceCore ------------------------------------------------------------------------------------------

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    for (const Item& item : items_)
        if (item.tween && !item.tween->killed && !item.tween->TargetsAlive()) return false;
    return true;
}

bool SequenceCore::Targets(const TweenTarget& key) const {
    if (TweenCore::Targets(key)) return true;
    for (const Item& item : items_)
        if (item.tween && !item.tween->killed && item.tween->Targets(key)) return true;
    return false;
}

void SequenceCore::Place(Item item) {
    auto it = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    items_.insert(it, std::move(item));
}

bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween, bool join) {
    if (!tween || started || tween.get() == this || tween->killed || tween->inSequence || tween->started)
        return false;
    tween->inSequence = true;
    // Inside a timeline every length must be known up front: speed is read as a duration, loops end.
    tween->speedBased = false;
    if (tween->loops < 0) tween->loops = 1;
    if (join) at = lastStart_;
    Item item;
    item.start = at;
    // The child's delay lies inside its slot: placed at 1 with a 0.2 s delay and two 0.5 s loops,
    // it ends at 2.2.
    item.end = at + tween->FullLength();
    item.tween = std::move(tween);
    lastStart_ = at;
    duration = std::max(duration, item.end);
    Place(std::move(item));
    return true;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (started) return;
    Item item;
    // lastStart_ is left alone, so a Join after a callback still lines up with the last tween.
    item.start = item.end = at;
    item.callback = std::move(callback);
    duration = std::max(duration, at);
    Place(std::move(item));
}

void SequenceCore::PrependInterval(double seconds) {
    if (started || seconds <= 0) return;
    for (Item& item : items_) {
        item.start += seconds;
        item.end += seconds;
    }
    lastStart_ += seconds;
    duration += seconds;
}

void SequenceCore::Render(double from, double to) {
    if (to >= from) {
        for (size_t i = 0; i < items_.size() && !killed; ++i) {
            Item& item = items_[i];
            if (item.callback) {
                // The span excludes from and includes to, so a callback on the boundary between
                // two updates runs once; a fresh loop's from of -1 lets one at 0 run.
                if (item.start > from && item.start <= to) item.callback();
            } else if (item.tween && !item.tween->killed && item.start <= to &&
                       (item.end > from || !item.tween->complete)) {
                item.tween->GotoTime(to - item.start);
            }
        }
    } else {
        // Backwards the order is reversed, so where children write the same value the earliest one
        // has the last word. Callbacks are not run in this direction.
        for (size_t i = items_.size(); i-- > 0 && !killed;) {
            Item& item = items_[i];
            if (item.tween && !item.tween->killed && item.tween->started && item.start <= from &&
                item.end >= to)
                item.tween->GotoTime(std::max(to - item.start, -1.0));
        }
    }
}

void SequenceCore::Rewind() {
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i].tween && items_[i].tween->started && !items_[i].tween->killed)
            items_[i].tween->GotoTime(-1);
}

void SequenceCore::Apply(int loopIndex, double position) {
    const bool yoyo = loopType == LoopType::Yoyo;
    // Odd yoyo loops run down the timeline: 0.5 s into loop 1 of a 2 s sequence is position 1.5.
    auto target = [&](int loop, double pos) { return yoyo && (loop % 2) == 1 ? duration - pos : pos; };
    if (loopIndex < lastLoop_) {  // only a parent sequence going back does this
        Rewind();
        lastLoop_ = -1;
    }
    if (lastLoop_ < 0) {
        lastLoop_ = 0;
        lastPosition_ = -1;
    }
    // Finish each loop passed over before entering the next, so every child and callback sees each loop.
    int guard = 0;
    // Going from 1.8 s in loop 0 to 0.3 s in loop 1 of a 2 s sequence renders 1.8 to 2, then
    // rewinds and renders -1 to 0.3; a yoyo renders 1.8 to 2, then 2 to 1.7.
    while (lastLoop_ < loopIndex && !killed && guard++ < 10000) {
        const double end = target(lastLoop_, duration);
        Render(lastPosition_, end);
        ++lastLoop_;
        if (yoyo) {
            lastPosition_ = end;
        } else {
            Rewind();
            lastPosition_ = -1;
        }
    }
    if (killed) return;
    // After 10000 passes in one update the loops left over are skipped rather than played.
    if (lastLoop_ < loopIndex) lastLoop_ = loopIndex;
    const double to = target(loopIndex, position);
    Render(lastPosition_, to);
    lastPosition_ = to;
}

}  // namespace eng
