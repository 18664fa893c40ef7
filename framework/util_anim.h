// Panel entrance and exit animations (Util's DoScale, DoHide, ... forward here). Which clock each part runs
// on matters: pop-in scaling, the scaling part of a hide and the rectangle slide-up run on real time, so a
// paused game still shows its panels; fades, masks and the slide-down follow the time scale. Scale and
// position tweens are filed under the panel's object, fades under its CanvasGroup, mask fades under the mask
// image; "kill" stops that target's tweens without completing them.
#pragma once

#include <functional>

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace eng

namespace UtilAnim {

using Callback = std::function<void()>;

// Pop-in: scale 0 -> 1.1 -> 0.96 -> 1 after a 0.03 s lead-in (0.78 s in all), real time.
eng::Sequence DoScale(eng::GameObject* panel, Callback onUpdate = nullptr, Callback onComplete = nullptr);
// Pop-in of the height only: (1, 0, 1) -> 1.17 -> 0.9 -> 1 after a 0.03 s lead-in (0.6 s), real time.
eng::Sequence DoYScale(eng::GameObject* panel, Callback onUpdate = nullptr, Callback onComplete = nullptr);
// The mask fades in to `maskAlpha` in 0.26 s (game time) while the panel pops in.
eng::Sequence DoScaleWithMask(eng::Image* mask, eng::GameObject* panel, float maskAlpha,
                              Callback onUpdate = nullptr, Callback onComplete = nullptr);
// Fade to 0 in 0.25 s (game time) and shrink to 0 in 0.25 s (real time), then the callback. Kills nothing.
eng::Tween DoHide(eng::GameObject* panel, Callback onComplete = nullptr);
// The mask fades out in 0.25 s (game time) while the panel hides.
eng::Tween DoHideWithMask(eng::Image* mask, eng::GameObject* panel, Callback onComplete = nullptr);
// Slides the rectangle up from half its height below into place in 0.2 s (real time).
eng::Sequence DoRectMoveUp(eng::RectTransform* rect, Callback onComplete = nullptr);
// Slides it down by half its height in 0.2 s (game time, in-back). Kills nothing.
eng::Sequence DoRectMoveDown(eng::RectTransform* rect, Callback onComplete = nullptr);
// Puts the panel in place at the next tween update (game time) and calls back then.
eng::Tween DoAnimInstudyCome(eng::RectTransform* rect, Callback onComplete = nullptr);
// Stops its tweens and calls back at once.
void DoAnimInstudyHide(eng::RectTransform* rect, Callback onComplete = nullptr);
// Rise from below the screen with a small bounce (game time).
eng::Sequence DoMoveUp(eng::GameObject* panel, Callback onComplete = nullptr);
eng::Sequence DoMoveUpWithMask(eng::Image* mask, eng::GameObject* panel, float maskAlpha,
                               Callback onComplete = nullptr);
// Back down below the screen while fading out (game time).
eng::Tween DoMoveUpBack(eng::GameObject* panel, Callback onComplete = nullptr);
eng::Tween DoMoveUpBackWithMask(eng::Image* mask, eng::GameObject* panel, Callback onComplete = nullptr);

// The panel's CanvasGroup, added when it has none.
eng::CanvasGroup* PanelGroup(eng::GameObject* panel);

}  // namespace UtilAnim
