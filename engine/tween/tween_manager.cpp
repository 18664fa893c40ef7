/*
 * Builds tweens for scene objects, interface rectangles and plain values, and drives them from one
 * shared list, active_. Each factory method wraps a property in a getter and a setter, picks a
 * tween type and hands it to Add, which files it under a target; NewSequence puts its core on the
 * list directly. Update then advances the list once a frame from AfterRoutines. Killing or moving
 * a tween into a sequence only changes flags on it; the entry itself leaves the list in the
 * compaction that ends Update, so loops elsewhere can walk active_ by index while callbacks add to
 * it.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace eng {

TweenManager& Tweens(Engine& engine) {
    return engine.Module<TweenManager>();
}

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

// Tweens die with the module without callbacks: the scene they would touch is already gone.
TweenManager::~TweenManager() = default;

// Tweens and sequences share one list, so the two counts are summed: 200 and 50 reserve 250
// entries. A negative count is taken as 0, and reserve never shrinks the list.
void TweenManager::SetTweensCapacity(int tweens, int sequences) {
    active_.reserve(size_t(std::max(0, tweens) + std::max(0, sequences)));
}

// Both deltas are passed on because the choice between scaled and real time is made per tween in
// Update.
void TweenManager::AfterRoutines() {
    Update(engine_.time().deltaTime(), engine_.time().unscaledDeltaTime());
}

void TweenManager::Update(double gameDelta, double realDelta) {
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = active_.size();
    // The loop goes by index, since a callback that adds a tween may reallocate active_ and would
    // invalidate iterators. The raw pointer taken below survives that, because only the shared_ptr
    // moves and not the tween it owns.
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = active_[i].get();  // owned by active_ until the compaction below
        if (t->killed || t->inSequence) continue;
        // Tested before the playing flag, so that a paused tween whose target has gone is dropped
        // too and does not stay in the list for good.
        if (!t->TargetsAlive()) {
            t->killed = true;  // quietly: its callbacks would reach a destroyed object
            continue;
        }
        if (!t->playing) continue;
        t->Advance(t->unscaled ? realDelta : gameDelta);
        if (t->complete) t->Kill(false);
    }
    // This is the one place where entries leave the list during the manager's life. Tweens taken
    // into a sequence go as well, so from then on this manager neither advances them nor finds
    // them by target. Erasing drops only the list's own reference; a core that is shared elsewhere
    // lives on.
    std::erase_if(active_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; });
}

// The common last step of every factory except NewSequence. A negative duration becomes 0. The
// default ease is copied in now, so a later SetDefaultEase leaves existing tweens alone, and a
// SetEase on the returned handle replaces it.
Tween TweenManager::Add(std::shared_ptr<TweenCore> tween, const TweenTarget& target, float duration) {
    tween->target = target;
    tween->duration = std::max(0.0f, duration);
    if (!tween->IsSequence()) tween->ease = defaultEase_;
    // The handle has to be made before the push_back, which moves the pointer away and leaves
    // `tween` empty.
    Tween handle(tween);
    active_.push_back(std::move(tween));
    return handle;
}

// Callers name T explicitly, because it cannot be deduced from a lambda or an Axis that still has
// to be converted to std::function. The template is private and defined here, so its uses stay in
// this source file.
template <class T>
Tween TweenManager::AddValue(const TweenTarget& target, std::function<T()> getter,
                             std::function<void(T)> setter, T end, float duration) {
    return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end), target, duration);
}

// --- scene objects -----------------------------------------------------------------------------------------

namespace {
using ObjectHandle = Handle<GameObject>;

// Reads and writes one axis of a vector property of an object; a destroyed object reads zero and takes
// nothing.
template <Vec3 (*Get)(const GameObject&), void (*Set)(GameObject&, const Vec3&)>
struct Axis {
    ObjectHandle object;
    // 0 is x, 1 is y and any other value is z.
    int axis;
    float operator()() const {
        const GameObject* o = object.Get();
        if (!o) return 0;
        const Vec3 v = Get(*o);
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    }
    // Reads the whole vector afresh and replaces one component, so the other two keep whatever
    // they hold at that moment. With the object at (1, 2, 3), writing 9 on axis 1 sets (1, 9, 3).
    // This lets MoveX and MoveY run on the same object together without undoing each other.
    void operator()(float value) const {
        GameObject* o = object.Get();
        if (!o) return;
        Vec3 v = Get(*o);
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        Set(*o, v);
    }
};

// These small wrappers give the object's accessors one plain function signature, so that they can
// serve as template arguments of Axis, Getter and Setter.
Vec3 WorldPos(const GameObject& o) {
    return o.position();
}
void SetWorldPos(GameObject& o, const Vec3& v) {
    o.SetPosition(v);
}
Vec3 LocalPos(const GameObject& o) {
    return o.localPosition();
}
void SetLocalPos(GameObject& o, const Vec3& v) {
    o.SetLocalPosition(v);
}
Vec3 LocalScale(const GameObject& o) {
    return o.localScale();
}
void SetLocalScale(GameObject& o, const Vec3& v) {
    o.SetLocalScale(v);
}
Vec3 WorldEuler(const GameObject& o) {
    return o.eulerAngles();
}
void SetWorldEuler(GameObject& o, const Vec3& v) {
    o.SetEulerAngles(v);
}
Vec3 LocalEuler(const GameObject& o) {
    return o.localEulerAngles();
}
void SetLocalEuler(GameObject& o, const Vec3& v) {
    o.SetLocalEulerAngles(v);
}

// The closure holds a handle and not a pointer, and resolves it on every call, so it can outlive
// the object: after that it reads a zero vector, and the matching Setter does nothing.
template <Vec3 (*Get)(const GameObject&)>
std::function<Vec3()> Getter(ObjectHandle h) {
    return [h] {
        const GameObject* o = h.Get();
        return o ? Get(*o) : Vec3{};
    };
}
template <void (*Set)(GameObject&, const Vec3&)>
std::function<void(Vec3)> Setter(ObjectHandle h) {
    return [h](Vec3 v) {
        if (GameObject* o = h.Get()) Set(*o, v);
    };
}
}  // namespace

// The handle serves both the accessors and the target key. If it already reads empty here, the key
// is dead from the start.
Tween TweenManager::Move(GameObject* object, const Vec3& world, float duration) {
    const ObjectHandle h(object);
    return AddValue<Vec3>(h, Getter<WorldPos>(h), Setter<SetWorldPos>(h), world, duration);
}
Tween TweenManager::MoveX(GameObject* object, float x, float duration) {
    // The same Axis value is passed twice: its call without arguments is the getter, and its call
    // with a float is the setter.
    const Axis<WorldPos, SetWorldPos> a{ObjectHandle(object), 0};
    return AddValue<float>(a.object, a, a, x, duration);
}
Tween TweenManager::MoveY(GameObject* object, float y, float duration) {
    const Axis<WorldPos, SetWorldPos> a{ObjectHandle(object), 1};
    return AddValue<float>(a.object, a, a, y, duration);
}
Tween TweenManager::MoveZ(GameObject* object, float z, float duration) {
    const Axis<WorldPos, SetWorldPos> a{ObjectHandle(object), 2};
    return AddValue<float>(a.object, a, a, z, duration);
}
Tween TweenManager::LocalMove(GameObject* object, const Vec3& local, float duration) {
    const ObjectHandle h(object);
    return AddValue<Vec3>(h, Getter<LocalPos>(h), Setter<SetLocalPos>(h), local, duration);
}
Tween TweenManager::LocalMoveX(GameObject* object, float x, float duration) {
    const Axis<LocalPos, SetLocalPos> a{ObjectHandle(object), 0};
    return AddValue<float>(a.object, a, a, x, duration);
}
Tween TweenManager::LocalMoveY(GameObject* object, float y, float duration) {
    const Axis<LocalPos, SetLocalPos> a{ObjectHandle(object), 1};
    return AddValue<float>(a.object, a, a, y, duration);
}
Tween TweenManager::LocalMoveZ(GameObject* object, float z, float duration) {
    const Axis<LocalPos, SetLocalPos> a{ObjectHandle(object), 2};
    return AddValue<float>(a.object, a, a, z, duration);
}

Tween TweenManager::Rotate(GameObject* object, const Vec3& euler, float duration, RotateMode mode) {
    const ObjectHandle h(object);
    // Kept as a ValueTween pointer until wrapAngles is set, since Add takes it as the base type.
    // Only RotateMode::Fast turns wrapping on.
    auto tween = std::make_shared<ValueTween<Vec3>>(Getter<WorldEuler>(h), Setter<SetWorldEuler>(h), euler);
    tween->wrapAngles = mode == RotateMode::Fast;
    return Add(std::move(tween), h, duration);
}
Tween TweenManager::LocalRotate(GameObject* object, const Vec3& euler, float duration, RotateMode mode) {
    const ObjectHandle h(object);
    auto tween = std::make_shared<ValueTween<Vec3>>(Getter<LocalEuler>(h), Setter<SetLocalEuler>(h), euler);
    tween->wrapAngles = mode == RotateMode::Fast;
    return Add(std::move(tween), h, duration);
}

// Repeats the number on all three axes: 2 becomes (2, 2, 2).
Tween TweenManager::Scale(GameObject* object, float uniform, float duration) {
    return Scale(object, Vec3{uniform, uniform, uniform}, duration);
}
Tween TweenManager::Scale(GameObject* object, const Vec3& scale, float duration) {
    const ObjectHandle h(object);
    return AddValue<Vec3>(h, Getter<LocalScale>(h), Setter<SetLocalScale>(h), scale, duration);
}
Tween TweenManager::ScaleX(GameObject* object, float x, float duration) {
    const Axis<LocalScale, SetLocalScale> a{ObjectHandle(object), 0};
    return AddValue<float>(a.object, a, a, x, duration);
}
Tween TweenManager::ScaleY(GameObject* object, float y, float duration) {
    const Axis<LocalScale, SetLocalScale> a{ObjectHandle(object), 1};
    return AddValue<float>(a.object, a, a, y, duration);
}
Tween TweenManager::ScaleZ(GameObject* object, float z, float duration) {
    const Axis<LocalScale, SetLocalScale> a{ObjectHandle(object), 2};
    return AddValue<float>(a.object, a, a, z, duration);
}

Tween TweenManager::Path(GameObject* object, std::vector<Vec3> worldPoints, float duration, PathType type) {
    const ObjectHandle h(object);
    // Turns the object to face a direction given by the path tween. The rotation is set in world
    // space because the points are in world space too.
    auto look = [h](const Vec3& dir) {
        if (GameObject* o = h.Get()) o->SetRotation(Quat::LookRotation(dir));
    };
    auto get = Getter<WorldPos>(h);
    auto set = [h](const Vec3& v) {
        if (GameObject* o = h.Get()) o->SetPosition(v);
    };
    return Add(std::make_shared<PathTween>(get, set, look, std::move(worldPoints), type), h, duration);
}
Tween TweenManager::LocalPath(GameObject* object, std::vector<Vec3> localPoints, float duration,
                              PathType type) {
    const ObjectHandle h(object);
    // The direction comes from local points, so it must set the local rotation; as a world
    // rotation it would be off under a rotated parent.
    auto look = [h](const Vec3& dir) {
        if (GameObject* o = h.Get()) o->SetLocalRotation(Quat::LookRotation(dir));
    };
    auto get = Getter<LocalPos>(h);
    auto set = [h](const Vec3& v) {
        if (GameObject* o = h.Get()) o->SetLocalPosition(v);
    };
    return Add(std::make_shared<PathTween>(get, set, look, std::move(localPoints), type), h, duration);
}

// Differs from LocalJump only in the space that the getter and setter work in; the arc itself is
// left to JumpTween.
Tween TweenManager::Jump(GameObject* object, const Vec3& world, float power, int jumps, float duration) {
    const ObjectHandle h(object);
    auto set = [h](const Vec3& v) {
        if (GameObject* o = h.Get()) o->SetPosition(v);
    };
    return Add(std::make_shared<JumpTween>(Getter<WorldPos>(h), set, world, power, jumps), h, duration);
}
Tween TweenManager::LocalJump(GameObject* object, const Vec3& local, float power, int jumps, float duration) {
    const ObjectHandle h(object);
    auto set = [h](const Vec3& v) {
        if (GameObject* o = h.Get()) o->SetLocalPosition(v);
    };
    return Add(std::make_shared<JumpTween>(Getter<LocalPos>(h), set, local, power, jumps), h, duration);
}

// --- interface and generic values
// ----------------------------------------------------------------------------

Tween TweenManager::AnchorPos(const TweenTarget& rect, std::function<Vec2()> getter,
                              std::function<void(Vec2)> setter, const Vec2& end, float duration) {
    return AddValue<Vec2>(rect, std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::AnchorPosX(const TweenTarget& rect, std::function<Vec2()> getter,
                               std::function<void(Vec2)> setter, float x, float duration) {
    auto get = [getter] { return getter().x; };
    // Takes y from the getter at each write, so an AnchorPosY tween can run alongside. With the
    // rect at (3, 7), writing 5 sets (5, 7). Both lambdas need the getter, so it is copied and not
    // moved.
    auto set = [getter, setter](float v) { setter({v, getter().y}); };
    return AddValue<float>(rect, get, set, x, duration);
}

Tween TweenManager::AnchorPosY(const TweenTarget& rect, std::function<Vec2()> getter,
                               std::function<void(Vec2)> setter, float y, float duration) {
    auto get = [getter] { return getter().y; };
    auto set = [getter, setter](float v) { setter({getter().x, v}); };
    return AddValue<float>(rect, get, set, y, duration);
}

// The To overloads file the tween under an empty target, which always reads alive and equals no
// other key. Whatever the accessors refer to must therefore stay valid until the tween ends or is
// killed through its handle.
Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    return AddValue<float>({}, std::move(getter), std::move(setter), end, duration);
}
Tween TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                       float duration) {
    return AddValue<Vec2>({}, std::move(getter), std::move(setter), end, duration);
}
Tween TweenManager::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                       float duration) {
    return AddValue<Vec3>({}, std::move(getter), std::move(setter), end, duration);
}
Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
    return AddValue<Color>({}, std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The value lives in the setter's own state, so nothing outside has to.
    auto value = std::make_shared<float>(from);
    // Both lambdas hold the same shared float, so the getter sees what the setter last wrote, even
    // after std::function has copied them.
    auto get = [value] { return *value; };
    auto set = [value, onValue = std::move(onValue)](float v) {
        *value = v;
        // An empty callback is allowed; without this test, calling it would throw
        // std::bad_function_call.
        if (onValue) onValue(v);
    };
    return AddValue<float>({}, get, set, to, duration);
}

// The delay is simply the duration of a tween that has no property to write, and the callback is
// its completion. A negative delay is clamped to 0 by Add. The target is empty, so the callback's
// captures must stay valid until it runs.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
    Tween t = Add(std::make_shared<EmptyTween>(), {}, seconds);
    t.SetEase(Ease::Linear).OnComplete(std::move(callback));
    return t;
}

// Skips Add, so no target, duration or default ease is set here. The pointer keeps its
// SequenceCore type until the Sequence handle has been made from it.
Sequence TweenManager::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    Sequence handle(core);
    active_.push_back(std::move(core));
    return handle;
}

// --- by target ---------------------------------------------------------------------------------------------

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    // A target without a key matches nothing, so the walk is skipped.
    if (!target.HasKey()) return 0;
    int n = 0;
    const size_t count = active_.size();  // completion callbacks may add tweens; those are not this call's
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = active_[i].get();
        // A tween killed by an earlier callback in this same loop is passed over here and not
        // counted twice.
        if (t->killed || t->inSequence || !t->Targets(target)) continue;
        t->Kill(complete);
        ++n;
    }
    return n;
}

// The count includes tweens that were already paused. Members of a sequence are skipped here; they
// are reached through the sequence that holds them.
int TweenManager::Pause(const TweenTarget& target) {
    int n = 0;
    for (auto& t : active_)
        if (!t->killed && !t->inSequence && t->Targets(target)) {
            t->playing = false;
            ++n;
        }
    return n;
}

int TweenManager::Play(const TweenTarget& target) {
    int n = 0;
    for (auto& t : active_)
        if (!t->killed && !t->inSequence && t->Targets(target)) {
            t->playing = true;
            ++n;
        }
    return n;
}

// For a target whose only tween is paused, this gives true by default and false with alsoPlaying.
bool TweenManager::IsTweening(const TweenTarget& target, bool alsoPlaying) const {
    for (const auto& t : active_)
        if (!t->killed && !t->inSequence && (t->playing || !alsoPlaying) && t->Targets(target)) return true;
    return false;
}

// The count is taken first, so tweens started by completion callbacks survive the call.
void TweenManager::KillAll(bool complete) {
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = active_[i].get();
        if (!t->killed && !t->inSequence) t->Kill(complete);
    }
}

// Counts by flags and not by list size, because finished entries linger until the next compaction:
// 5 entries with 1 killed and 2 in sequences give 2.
size_t TweenManager::activeCount() const {
    return size_t(std::count_if(active_.begin(), active_.end(),
                                [](const auto& t) { return !t->killed && !t->inSequence; }));
}

}  // namespace eng
