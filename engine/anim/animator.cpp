/*
 * Plays one named state at a time from a list of clips. Play and OnEnable choose a state and Enter
 * starts it; Update then passes frame time to Step, which advances the playback, dispatches the
 * events it crosses and moves on to the next state. current_ is the index that decides what plays,
 * and Current() brings the playback's clip pointer in line with it before use.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(eng::Animator, "Animator")

namespace eng {

namespace {
// currentState returns a reference, so the answer for "no state" has to be an object that outlives
// the call.
const std::string kNoState;
}

int Animator::Find(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

const AnimationClipInfo* Animator::Current() {
    // The public states list may have been shortened since the state was entered. An index outside
    // it stops playback and resets to -1 instead of reading past the end.
    if (current_ < 0 || size_t(current_) >= states.size()) {
        current_ = -1;
        playback_.Stop();
        return nullptr;
    }
    playback_.Rebind(&states[size_t(current_)]);
    return &states[size_t(current_)];
}

// A state of -1 is allowed: Current() then stops the playback and nothing starts.
void Animator::Enter(int state, float seconds) {
    current_ = state;
    if (const AnimationClipInfo* clip = Current()) playback_.Start(clip, seconds);
}

namespace {
void WarnNoState(const Component& c, std::string_view state) {
    Log::Warning("Animator has no state \"" + std::string(state) + "\" on " +
                 (c.gameObject() ? c.gameObject()->Path() : std::string("?")));
}
}  // namespace

bool Animator::Play(std::string_view state) {
    const int s = Find(state);
    if (s < 0) {
        WarnNoState(*this, state);
        return false;
    }
    if (s == current_ && Current() && !playback_.finished()) return true;
    Enter(s, 0);
    return true;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int s = Find(state);
    if (s < 0) {
        WarnNoState(*this, state);
        return false;
    }
    // The fraction is limited to 0..1 and turned into seconds: 0.5 of a 2.5 second state starts at
    // 1.25.
    Enter(s, std::clamp(normalizedTime, 0.0f, 1.0f) * states[size_t(s)].length);
    return true;
}

const std::string& Animator::currentState() const {
    return current_ >= 0 && size_t(current_) < states.size() ? states[size_t(current_)].name : kNoState;
}

float Animator::currentStateLength() const {
    return current_ >= 0 && size_t(current_) < states.size() ? states[size_t(current_)].length : 0.0f;
}

void Animator::OnEnable() {
    // A default name that matches no state gives -1, as does an empty list without a default, and
    // the animator then stays stopped.
    const int start = defaultState.empty() ? (states.empty() ? -1 : 0) : Find(defaultState);
    Enter(start, 0);
}

void Animator::Update() {
    const Time& t = engine().time();
    Step(unscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void Animator::Step(float seconds) {
    const AnimationClipInfo* clip = Current();
    if (!clip) return;
    // The index and the next state's name are copied before advancing, because an event handler
    // may play another state or change the list that clip points into.
    const int playing = current_;
    const std::string next = clip->next;
    GameObject* owner = gameObject();
    // The speeds multiply: a 0.02 second step at animator speed 2 and state speed 1.5 advances the
    // clip by 0.06 seconds.
    const bool ended = playback_.Advance(seconds * speed * clip->speed, [owner](const AnimationEvent& e) {
        if (owner) AnimationEventRegistry::Instance().Dispatch(*owner, e);
    });
    // A handler may have played another state meanwhile; only a state that ended by itself hands over.
    if (ended && current_ == playing && !next.empty()) {
        const int n = Find(next);
        // The next state starts at 0, so time left over from this step is not carried into it. A
        // name that matches no state leaves the ended one in place.
        if (n >= 0) Enter(n, 0);
    }
}

void Animator::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "defaultState", defaultState);
    ReadField(fields, "speed", speed);
    ReadField(fields, "unscaledTime", unscaledTime);
    // Without a "states" key the existing list is kept, but playback is still reset below; nothing
    // plays again until OnEnable or Play enters a state.
    if (auto it = fields.find("states"); it != fields.end()) states = ReadClips(*it);
    current_ = -1;  // the states it pointed at are gone
    playback_.Stop();
}

}  // namespace eng
