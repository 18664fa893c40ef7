/*
 * Turns injected pointer, key, text and wheel events into state that holds still for one frame.
 * The injection calls only append to queue_; FrameBegin clears last frame's edges, applies events
 * in order and then works out drag and pinch. Apply updates touches, mouse and key flags and tells
 * the listeners at once, while the queries read the same state at any later point of the frame.
 * Finger 0 doubles as the mouse. An event that would change a pointer or key twice in a frame
 * holds back itself and all events behind it.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng {

Input::Input(Engine& engine) : engine_(engine) {}

// --- injection
// ----------------------------------------------------------------------------------------------

void Input::PointerDown(float x, float y, int fingerId) {
    queue_.push_back({RawKind::Down, Normalize(fingerId), {x, y}});
}
void Input::PointerMove(float x, float y, int fingerId) {
    queue_.push_back({RawKind::Move, Normalize(fingerId), {x, y}});
}
void Input::PointerUp(float x, float y, int fingerId) {
    queue_.push_back({RawKind::Up, Normalize(fingerId), {x, y}});
}
void Input::Key(std::string_view name) {
    // One entry stands for press and release: Apply presses the key, and the next FrameBegin lets
    // it go.
    queue_.push_back({RawKind::KeyTap, 0, {}, KeyCodeFromName(name)});
}
void Input::KeyDown(std::string_view name) {
    queue_.push_back({RawKind::KeyDown, 0, {}, KeyCodeFromName(name)});
}
void Input::KeyUp(std::string_view name) {
    queue_.push_back({RawKind::KeyUp, 0, {}, KeyCodeFromName(name)});
}
void Input::TextInput(std::string_view utf8) {
    Raw raw{RawKind::Text};
    raw.text = std::string(utf8);
    queue_.push_back(std::move(raw));
}
void Input::Wheel(float notches) {
    Raw raw{RawKind::Wheel};
    raw.amount = notches;
    queue_.push_back(std::move(raw));
}
void Input::ReleaseAll() {
    // Queued like the rest, so events injected earlier still take effect first.
    queue_.push_back({RawKind::ReleaseAll});
}

// --- frame
// --------------------------------------------------------------------------------------------------

void Input::FrameBegin() {
    taps_.clear();
    // Must come before the tap releases below, or the key-up flags they set would be wiped at
    // once.
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    inputString_.clear();
    wheel_ = 0;
    mouseDownThisFrame_ = mouseUpThisFrame_ = false;
    // An ended touch stays listed for the rest of its last frame, so polling code can see the end,
    // and goes here.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        // Reset so that the delta sums only this frame's moves.
        t.deltaPosition = {};
    }
    // A tapped key is down for exactly one frame.
    for (KeyCode k : pendingTapRelease_) SetKey(k, false);
    pendingTapRelease_.clear();

    // Listeners may inject more; that waits for the next frame. A pointer or key changes at most once a
    // frame: a quick click whose press and release arrive together is seen pressed for one frame and released
    // the next, so readers that poll (down this frame, up a later frame) never lose either. What waits keeps
    // its order.
    std::vector<Raw> batch;
    batch.swap(queue_);
    changedFingers_.clear();
    size_t applied = 0;
    for (; applied < batch.size(); ++applied) {
        // Stops at the first event that must wait, even if later ones concern other fingers. For
        // down, move, up in one batch, the first frame applies down and move, the next one up.
        if (ChangedThisFrame(batch[applied])) break;
        Apply(batch[applied]);
    }
    // The rest goes in front of whatever listeners injected meanwhile, since it is older.
    queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin() + std::ptrdiff_t(applied)),
                  std::make_move_iterator(batch.end()));
    // Needs the final touch positions and wheel total of the frame, so it runs last.
    UpdateGestures();
}

bool Input::ChangedThisFrame(const Raw& raw) const {
    switch (raw.kind) {
        case RawKind::Down:
        case RawKind::Up:
            return std::find(changedFingers_.begin(), changedFingers_.end(), raw.finger) !=
                   changedFingers_.end();
        case RawKind::KeyDown:
        case RawKind::KeyUp:
        case RawKind::KeyTap: {
            if (raw.key == KeyCode::None) return false;
            const int i = int(raw.key);
            // A release counts as a change too. Two taps of one key queued together give down, up,
            // down, up over four frames.
            return keyDown_[i] || keyUp_[i];
        }
        default:
            return false;
    }
}

void Input::Apply(const Raw& raw) {
    switch (raw.kind) {
        case RawKind::Down:
            ApplyDown(raw.finger, raw.position);
            break;
        case RawKind::Move:
            ApplyMove(raw.finger, raw.position);
            break;
        case RawKind::Up:
            ApplyUp(raw.finger, raw.position);
            break;
        case RawKind::KeyDown:
            SetKey(raw.key, true);
            break;
        case RawKind::KeyUp:
            SetKey(raw.key, false);
            break;
        case RawKind::KeyTap:
            SetKey(raw.key, true);
            pendingTapRelease_.push_back(raw.key);
            break;
        case RawKind::Text:
            inputString_ += raw.text;
            // Walks a copy, so a listener may add or remove listeners during the call. Typed text
            // comes with KeyCode::None, a key press with empty text.
            for (const auto& [id, l] : std::vector(textListeners_)) l(KeyCode::None, raw.text);
            break;
        case RawKind::Wheel:
            wheel_ += raw.amount;
            break;
        case RawKind::ReleaseAll:
            for (Touch& t : touches_) {
                if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
                // Canceled rather than ended: no tap is recorded, and listeners get Cancel instead
                // of Up.
                t.phase = TouchPhase::Canceled;
                if (t.fingerId == 0 && mouseDown_) {
                    mouseDown_ = false;
                    mouseUpThisFrame_ = true;
                }
                Emit(PointerEventKind::Cancel, t.fingerId, t.position);
            }
            // Only keys that are held get a key-up flag; SetKey ignores the others.
            for (int k = 1; k < int(KeyCode::Count); ++k) SetKey(KeyCode(k), false);
            break;
    }
}

// Finds only a touch that is still down, unlike FindTouch, which also returns one that finished
// this frame.
Touch* Input::MutableTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void Input::ApplyDown(int finger, Vec2 p) {
    if (MutableTouch(finger)) {
        ApplyMove(finger, p);  // a second press of a pointer already down: treat as a move
        return;
    }
    // A finger that went up earlier this frame and down again starts a new touch.
    std::erase_if(touches_, [finger](const Touch& t) { return t.fingerId == finger; });
    Touch t;
    t.fingerId = finger;
    t.position = t.startPosition = p;
    t.phase = TouchPhase::Began;
    t.startTime = engine_.time().unscaledTime();
    // Decided once at the press and kept, so a finger sliding on or off the interface later does
    // not change it. Without a test installed it is false.
    t.beganOverUI = overUiTest_ ? overUiTest_(p, finger) : false;
    touches_.push_back(t);
    if (finger == 0) {
        mouseDown_ = true;
        mouseDownThisFrame_ = true;
        mousePosition_ = p;
    }
    changedFingers_.push_back(finger);
    // lastPositions_ is kept apart from touches_, so a finger's last position can still be read
    // after its touch is gone.
    auto it = std::find_if(lastPositions_.begin(), lastPositions_.end(),
                           [finger](auto& e) { return e.first == finger; });
    if (it == lastPositions_.end())
        lastPositions_.emplace_back(finger, p);
    else
        it->second = p;
    Emit(PointerEventKind::Down, finger, p);
}

void Input::ApplyMove(int finger, Vec2 p) {
    if (finger == 0) mousePosition_ = p;
    auto it = std::find_if(lastPositions_.begin(), lastPositions_.end(),
                           [finger](auto& e) { return e.first == finger; });
    if (it == lastPositions_.end())
        lastPositions_.emplace_back(finger, p);
    else
        it->second = p;
    // Without a touch this is a hover: the position is stored and listeners are told, but no touch
    // changes.
    if (Touch* t = MutableTouch(finger)) {
        // Several moves in a frame add up: x going from 10 to 14 to 20 leaves a delta of 10.
        t->deltaPosition += p - t->position;
        t->position = p;
        // Began is kept, so a press followed by a move in the same frame still shows as a press.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        // Measured from where the touch began, and never taken back: returning to the start does
        // not make it a tap again.
        if ((p - t->startPosition).Length() >= dragThreshold) t->isDrag = true;
    }
    Emit(PointerEventKind::Move, finger, p);
}

void Input::ApplyUp(int finger, Vec2 p) {
    Touch* t = MutableTouch(finger);
    if (!t) return;  // an up without its down (the press began outside the window)
    // The final stretch is applied as a move first, so it counts in the delta and can still turn
    // the touch into a drag before the tap test below.
    if (p.x != t->position.x || p.y != t->position.y) ApplyMove(finger, p);
    t = MutableTouch(finger);
    t->phase = TouchPhase::Ended;
    if (!t->isDrag) taps_.push_back({p, finger, t->beganOverUI});
    if (finger == 0) {
        mouseDown_ = false;
        mouseUpThisFrame_ = true;
    }
    changedFingers_.push_back(finger);
    Emit(PointerEventKind::Up, finger, p);
}

void Input::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const int i = int(key);
    // Only a real change sets a flag or reaches listeners, so repeated downs of a held key do
    // nothing.
    if (down && !keyHeld_[i]) {
        keyHeld_[i] = true;
        keyDown_[i] = true;
        for (const auto& [id, l] : std::vector(textListeners_)) l(key, {});
    } else if (!down && keyHeld_[i]) {
        keyHeld_[i] = false;
        keyUp_[i] = true;
    }
}

void Input::UpdateGestures() {
    // Everything is worked out afresh each frame; only lastPinchDistance_ carries over.
    dragging_ = pinching_ = false;
    dragDelta_ = {};
    pinchScale_ = 1;
    const Touch* active[2] = {nullptr, nullptr};
    int count = 0;
    for (const Touch& t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        // The first two touches in the list make the pinch; further ones are counted but not
        // measured.
        if (count < 2) active[count] = &t;
        ++count;
    }
    if (count >= 2) {
        pinching_ = true;
        const float d = (active[0]->position - active[1]->position).Length();
        pinchCenter_ = (active[0]->position + active[1]->position) * 0.5f;
        // The first frame with two fingers only sets the reference distance.
        if (lastPinchDistance_ > 0 && d > 0) pinchScale_ = d / lastPinchDistance_;
        // Each scale is relative to the frame before: distances 100, 120 and 150 give 1, 1.2 and
        // 1.25.
        lastPinchDistance_ = d;
    } else {
        // Forgotten so that the next pinch begins at scale 1 instead of jumping from an old
        // distance.
        lastPinchDistance_ = 0;
        if (count == 1 && active[0]->isDrag) {
            dragging_ = true;
            dragDelta_ = active[0]->deltaPosition;
        }
    }
    // The wheel acts as a pinch, multiplied onto that of the fingers. Two notches scale by
    // wheelPinchStep squared, and negative ones by the inverse. It centers on the mouse unless two
    // fingers already set the center.
    if (wheel_ != 0) {
        pinching_ = true;
        pinchScale_ *= std::pow(wheelPinchStep, wheel_);
        if (count < 2) pinchCenter_ = mousePosition_;
    }
}

void Input::Emit(PointerEventKind kind, int finger, Vec2 p) {
    const PointerEvent e{kind, finger, p};
    // A copy again: a listener removed during the round may still get this event.
    for (const auto& [id, l] : std::vector(pointerListeners_)) l(e);
}

// --- queries
// ------------------------------------------------------------------------------------------------

const Touch* Input::FindTouch(int fingerId) const {
    fingerId = Normalize(fingerId);
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Returns false and leaves `out` alone for a finger that has not been seen yet.
bool Input::PointerPosition(int fingerId, Vec2& out) const {
    fingerId = Normalize(fingerId);
    for (const auto& [f, p] : lastPositions_)
        if (f == fingerId) {
            out = p;
            return true;
        }
    return false;
}

bool Input::GetMouseButtonDown(int button) const {
    return button == 0 && mouseDownThisFrame_;
}
bool Input::GetMouseButton(int button) const {
    // The second test keeps a press visible for its frame even when ReleaseAll cancels it in the
    // same frame.
    return button == 0 && (mouseDown_ || mouseDownThisFrame_);
}
bool Input::GetMouseButtonUp(int button) const {
    return button == 0 && mouseUpThisFrame_;
}

bool Input::GetKeyDown(KeyCode key) const {
    return key != KeyCode::None && keyDown_[int(key)];
}
bool Input::GetKey(KeyCode key) const {
    return key != KeyCode::None && keyHeld_[int(key)];
}
bool Input::GetKeyUp(KeyCode key) const {
    return key != KeyCode::None && keyUp_[int(key)];
}
bool Input::anyKeyDown() const {
    // A mouse press counts as a key here.
    return mouseDownThisFrame_ ||
           std::any_of(std::begin(keyDown_), std::end(keyDown_), [](bool b) { return b; });
}

// --- hooks
// --------------------------------------------------------------------------------------------------

int Input::AddPointerListener(PointerListener listener) {
    // Pointer and text listeners draw ids from one counter, so an id is never shared between the
    // two lists.
    pointerListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}
void Input::RemovePointerListener(int id) {
    std::erase_if(pointerListeners_, [id](const auto& l) { return l.first == id; });
}
int Input::AddTextListener(TextListener listener) {
    textListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}
void Input::RemoveTextListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(textListeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace eng
