// Easing curves for tweens: the usual in/out families, back, elastic and bounce. Members keep a fixed order
// so a template may give an ease by number as well as by name ("OutBack").
#pragma once

#include <string_view>

namespace eng {

enum class Ease {
    Unset,  // the manager's default ease
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Back eases overshoot by this much unless a tween says otherwise.
constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress for t in [0, 1]; 0 and 1 map to 0 and 1 for every ease. `overshoot` is the back eases'
// overshoot and the elastic eases' amplitude (at least 1); `period` the elastic eases' period (0: 0.3).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

const char* EaseName(Ease ease);
// By member name ("InOutQuad") or by number ("7" or 7 in a template); false when neither.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace eng
