/*
 * Plays one clip at a time from a public list, with ClipPlayback as its clock. The index current_
 * decides which clip is playing; Current turns it into a pointer before each use. Update passes
 * frame time to Step, which advances the clock and dispatches passed events to the owning object.
 */
#include "engine/anim/simple_animation.h"

#include "engine/core/json_fields.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/component_registry.h"

ENG_REGISTER_COMPONENT_AS(eng::SimpleAnimation, "SimpleAnimation")

namespace eng {

namespace {
const std::string kNoClip;
}

int SimpleAnimation::Find(std::string_view clip) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return int(i);
    return -1;
}

// The list can be changed from outside and may move its elements, so the playback's pointer is
// refreshed from the index each time. An index past the end of a shortened list stops playback.
const AnimationClipInfo* SimpleAnimation::Current() {
    if (current_ < 0 || size_t(current_) >= clips.size()) {
        current_ = -1;
        playback_.Stop();
        return nullptr;
    }
    playback_.Rebind(&clips[size_t(current_)]);
    return &clips[size_t(current_)];
}

bool SimpleAnimation::Play() {
    if (defaultClip.empty()) return clips.empty() ? false : Play(clips.front().name);
    return Play(defaultClip);
}

bool SimpleAnimation::Play(std::string_view clip) {
    const int c = Find(clip);
    if (c < 0) {
        Log::Warning("SimpleAnimation has no clip \"" + std::string(clip) + "\" on " +
                     (gameObject() ? gameObject()->Path() : std::string("?")));
        return false;
    }
    // A finished clip does not count as playing, so asking for it again restarts it.
    if (c == current_ && IsPlaying()) return true;
    // Must be set before Current, which reads it to find the clip to start.
    current_ = c;
    if (const AnimationClipInfo* info = Current()) playback_.Start(info, 0);
    return true;
}

void SimpleAnimation::Stop() {
    current_ = -1;
    playback_.Stop();
}

const std::string& SimpleAnimation::currentClip() const {
    return current_ >= 0 && size_t(current_) < clips.size() ? clips[size_t(current_)].name : kNoClip;
}

void SimpleAnimation::OnEnable() {
    // The empty check avoids a warning at each enable when a default clip is named but the list
    // has no clips.
    if (playAutomatically && !clips.empty()) Play();
}

void SimpleAnimation::Update() {
    const Time& t = engine().time();
    Step(unscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void SimpleAnimation::Step(float seconds) {
    const AnimationClipInfo* clip = Current();
    if (!clip || playback_.finished()) return;
    GameObject* owner = gameObject();
    // Both speeds multiply: 0.1 seconds at speed 2 with a clip speed of 0.5 moves the clip by 0.1.
    // A negative product does not play backwards, since Advance treats it as zero.
    playback_.Advance(seconds * speed * clip->speed, [owner](const AnimationEvent& e) {
        if (owner) AnimationEventRegistry::Instance().Dispatch(*owner, e);
    });
}

void SimpleAnimation::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "clip", defaultClip);
    ReadField(fields, "playAutomatically", playAutomatically);
    ReadField(fields, "speed", speed);
    ReadField(fields, "unscaledTime", unscaledTime);
    if (auto it = fields.find("clips"); it != fields.end()) clips = ReadClips(*it);
    // The old index and pointer may no longer match the list just read.
    Stop();
}

}  // namespace eng
