// What the drawer needs of the interface, flattened in draw order (first = bottom). Built by
// UiModule::BuildDrawList after layout; pointers are valid until the scene changes (use within the frame).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_types.h"

namespace eng {

class GameObject;
class Graphic;
class Image;
class Text;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set for images: sprite, atlas, imageType, fill*, preserveAspect
    const Text* text = nullptr;    // set for texts: runs(), alignment, lineSpacing
    const GameObject* object = nullptr;

    CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
    CanvasLevel level = CanvasLevel::Common;
    // Overlay: screen pixels (top-left origin). Corners bottom-left, top-left, top-right, bottom-right as
    // laid out, so a rotated or mirrored widget shows in them; `rect` is their axis-aligned bounds.
    Vec2 corners[4];
    UiRect rect;
    float rotation = 0;  // degrees, clockwise on screen, of the bottom edge
    // World canvases: the corners in the 3D world (project them through the camera); `corners`/`rect` unset.
    Vec3 worldCorners[4];

    Color color;           // color * tint * canvas-group alpha
    float alpha = 1;       // the canvas-group alpha alone (already in color.a)
    float pixelScale = 1;  // screen pixels per canvas unit at this widget (canvas scale * object scale);
                           // font sizes and run sizes are canvas units: multiply by this
    bool clipped = false;  // inside a RectMask2D: draw only within `clip` (screen pixels)
    UiRect clip;
    const char* material = "";  // "gray_mat" = draw greyed
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace eng
