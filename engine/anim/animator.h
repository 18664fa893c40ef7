// An animator with named states: each state is a clip of a given length that loops or ends (and may hand over
// to a next state), played at the animator's speed times the state's, firing its timed events on the object's
// components (animation_event.h). Template data:
//   { "type": "Animator", "defaultState": "idle", "speed": 1,
//     "states": [ { "name": "idle", "length": 1, "loop": true },
//                 { "name": "work", "length": 2.5, "next": "idle",
//                   "events": [ { "time": 0.8, "function": "ZhuangHuo" },
//                               { "time": 2.5, "function": "XieHuo" } ] } ] }
// Each activation starts over in the default state (the first state when none is named), as pooled objects
// expect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_playback.h"
#include "engine/scene/component.h"

namespace eng {

class Animator : public Component {
  public:
    std::vector<AnimationClipInfo> states;
    std::string defaultState;
    float speed = 1;
    bool unscaledTime = false;  // true: real time, so the animator runs while the game is paused

    // Plays the state from its start, unless it is the current state and still running (a looping state
    // always is). False with a warning when there is no such state.
    bool Play(std::string_view state);
    // Plays the state from this point (0 = start, 1 = end), even when it is the current one.
    bool Play(std::string_view state, float normalizedTime);

    const std::string& currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    bool HasState(std::string_view state) const { return Find(state) >= 0; }
    // Cycles done plus the fraction of the current pass; 1 once a non-looping state has ended.
    float normalizedTime() const { return current_ >= 0 ? playback_.normalizedTime() : 0.0f; }
    float stateTime() const { return playback_.time(); }
    float currentStateLength() const;
    // A non-looping state with no next state has run to its end.
    bool finished() const { return playback_.finished(); }

    void SetSpeed(float s) { speed = s < 0 ? 0 : s; }

    void Deserialize(const nlohmann::json& fields) override;

    // Moves the animation on by `seconds` (the engine does this every frame through Update).
    void Step(float seconds);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    int Find(std::string_view state) const;
    void Enter(int state, float seconds);
    // The playback's clip pointer, refreshed in case `states` has grown since.
    const AnimationClipInfo* Current();

    ClipPlayback playback_;
    int current_ = -1;  // index into states
};

}  // namespace eng
