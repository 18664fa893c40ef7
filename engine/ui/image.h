// A sprite from an atlas drawn in the object's rectangle, tinted by its colour; optionally filled part-way
// (progress bars, boost rings). Without a sprite it is a plain coloured rectangle.
//
// JSON: { "type": "Image", "sprite": "icon_money", "atlas": "Common", "color": "#ffffff",
//         "imageType": "simple"|"sliced"|"filled", "fillMethod":
//         "horizontal"|"vertical"|"radial90"|"radial180"| "radial360", "fillAmount": 1, "fillOrigin": 0,
//         "fillClockwise": true, "preserveAspect": false, "material": "", "raycastTarget": true }
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  public:
    std::string sprite;
    std::string atlas;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // 0..1, used when imageType is Filled
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Deserialize(const nlohmann::json& fields) override;
    void SetFillAmount(float amount);
};

}  // namespace eng
