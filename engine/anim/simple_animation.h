// A plain clip player: named clips of given lengths, played by name, with the same timed events as the
// animator.
//   { "type": "SimpleAnimation", "clip": "slice", "playAutomatically": false,
//     "clips": [ { "name": "slice", "length": 1.2 }, { "name": "animation", "length": 2, "loop": true } ] }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_playback.h"
#include "engine/scene/component.h"

namespace eng {

class SimpleAnimation : public Component {
  public:
    std::vector<AnimationClipInfo> clips;
    std::string defaultClip;        // "" : the first clip
    bool playAutomatically = true;  // play the default clip each time the object becomes active
    float speed = 1;
    bool unscaledTime = false;

    // The default clip.
    bool Play();
    // From its start, unless that clip is already playing. False (and a warning) for an unknown clip.
    bool Play(std::string_view clip);
    void Stop();
    bool IsPlaying() const { return current_ >= 0 && !playback_.finished(); }
    bool IsPlaying(std::string_view clip) const { return IsPlaying() && currentClip() == clip; }
    bool HasClip(std::string_view clip) const { return Find(clip) >= 0; }
    const std::string& currentClip() const;
    float time() const { return playback_.time(); }
    float normalizedTime() const { return current_ >= 0 ? playback_.normalizedTime() : 0.0f; }

    void Deserialize(const nlohmann::json& fields) override;
    void Step(float seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

  private:
    int Find(std::string_view clip) const;
    const AnimationClipInfo* Current();

    ClipPlayback playback_;
    int current_ = -1;
};

}  // namespace eng
