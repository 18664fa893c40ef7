// A particle effect without particles: the play / stop / pause / simulate state machine and its clock, which
// the renderer and the game read. A non-looping effect stops emitting after `duration`; once emission ends it
// counts as playing for `lifetime` more seconds (the last particles dying out), then stops.
//   { "type": "ParticleEffect", "duration": 2, "loop": true, "playOnAwake": false, "lifetime": 0.5,
//     "color": "#ffffff", "size": 1 }
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class ParticleEffect : public Component {
  public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;  // plays each time its object becomes active
    float lifetime = 0;       // how long particles outlive the end of emission
    float simulationSpeed = 1;
    bool unscaledTime = false;
    Color color = Color::White();  // for drawing
    float size = 1;

    // withChildren: also every effect on active descendants.
    void Play(bool withChildren = true);
    // Ends emission; the effect stops once its particles have died out (at once with `clear`).
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true) { Stop(withChildren, true); }
    // Advances by `seconds` at once, from the start when `restart`, and leaves the effect paused: a paused
    // game keeps effects moving by simulating each frame's real time and playing again.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return emitting_ && state_ != State::Stopped; }
    // Seconds into the current emission cycle.
    float time() const { return time_; }
    // How many times emission started (Play from stopped or spent): what tests and effects counters read.
    int playCount() const { return playCount_; }

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForEach(bool withChildren, Fn&& fn);
    void PlaySelf();
    void StopSelf(bool clear);
    void Advance(float seconds);

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float sinceEmissionEnded_ = 0;
    int playCount_ = 0;
};

}  // namespace eng
