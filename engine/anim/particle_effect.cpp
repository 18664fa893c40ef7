/*
 * Runs the play, pause and stop states of an effect and its two clocks: time_ while emitting, then
 * sinceEmissionEnded_ while the last particles die out. Public calls go through ForEach to reach
 * child effects, and each effect then changes only its own state. Update feeds frame time to
 * Advance, which is also what Simulate uses to jump ahead.
 */
#include "engine/anim/particle_effect.h"

#include <cmath>

#include "engine/core/json_fields.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(eng::ParticleEffect, "ParticleEffect")

namespace eng {

template <class Fn>
void ParticleEffect::ForEach(bool withChildren, Fn&& fn) {
    // This effect is handled first and the search starts at the children, so it is not visited
    // twice. Without a game object only this effect is affected.
    fn(*this);
    if (!withChildren || !gameObject()) return;
    for (const auto& child : gameObject()->children())
        for (ParticleEffect* p : child->GetComponentsInChildren<ParticleEffect>()) fn(*p);
}

// A paused effect resumes with its clocks untouched, even if it was already dying out. One still
// emitting is left alone, but one that is playing with emission over starts again from zero and
// counts as a new play.
void ParticleEffect::PlaySelf() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    sinceEmissionEnded_ = 0;
    ++playCount_;
}

void ParticleEffect::StopSelf(bool clear) {
    if (state_ == State::Stopped) return;
    // The dying-out clock is reset only when emission ends here, so repeated Stop calls do not
    // prolong the effect.
    if (emitting_) {
        emitting_ = false;
        sinceEmissionEnded_ = 0;
    }
    if (clear || lifetime <= 0 || sinceEmissionEnded_ >= lifetime) {
        state_ = State::Stopped;
        time_ = 0;
    }
}

void ParticleEffect::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& p) { p.PlaySelf(); });
}

void ParticleEffect::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleEffect& p) { p.StopSelf(clear); });
}

void ParticleEffect::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleEffect& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleEffect::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [seconds, restart](ParticleEffect& p) {
        if (restart || p.state_ == State::Stopped) {
            if (p.state_ == State::Stopped || restart) ++p.playCount_;
            p.emitting_ = true;
            p.time_ = 0;
            p.sinceEmissionEnded_ = 0;
        }
        // Advance ignores effects that are not playing, hence the switch to Playing first. An
        // effect that ran out during the step stays stopped instead of becoming paused.
        p.state_ = State::Playing;
        p.Advance(seconds);
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleEffect::Advance(float seconds) {
    if (state_ != State::Playing || seconds <= 0) return;
    const float dt = seconds * simulationSpeed;
    if (emitting_) {
        time_ += dt;
        if (time_ < duration) return;
        if (loop && duration > 0) {
            time_ = std::fmod(time_, duration);
            return;
        }
        emitting_ = false;
        // The overshoot counts towards dying out. With duration 2, lifetime 0.5 and time_ reaching
        // 2.2, 0.2 seconds are already used and the effect plays on; reaching 2.8 stops it in the
        // same step.
        sinceEmissionEnded_ = time_ - duration;
        time_ = duration;
    } else {
        sinceEmissionEnded_ += dt;
    }
    if (sinceEmissionEnded_ >= lifetime) {
        state_ = State::Stopped;
        time_ = 0;
    }
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) PlaySelf();
}

// An effect switched off with its object is gone, not waiting to resume.
void ParticleEffect::OnDisable() {
    StopSelf(true);
}

void ParticleEffect::Update() {
    const Time& t = engine().time();
    Advance(unscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleEffect::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "duration", duration);
    ReadField(fields, "loop", loop);
    ReadField(fields, "playOnAwake", playOnAwake);
    ReadField(fields, "lifetime", lifetime);
    ReadField(fields, "simulationSpeed", simulationSpeed);
    ReadField(fields, "unscaledTime", unscaledTime);
    ReadField(fields, "color", color);
    ReadField(fields, "size", size);
}

}  // namespace eng
