/*
 * Loads an image's sprite and fill settings from JSON on top of the Graphic fields, and keeps the
 * fill amount within 0..1 both there and in its setter.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"

namespace eng {

void Image::Deserialize(const nlohmann::json& fields) {
    Graphic::Deserialize(fields);
    ReadField(fields, "sprite", sprite);
    ReadField(fields, "atlas", atlas);
    if (auto it = fields.find("imageType"); it != fields.end() && it->is_string()) {
        const auto& t = it->get_ref<const std::string&>();
        // A string other than "filled" or "sliced" selects Simple, whereas an unknown fillMethod
        // below leaves the value already set.
        imageType = t == "filled" ? ImageType::Filled : t == "sliced" ? ImageType::Sliced : ImageType::Simple;
    }
    if (auto it = fields.find("fillMethod"); it != fields.end() && it->is_string()) {
        const auto& m = it->get_ref<const std::string&>();
        if (m == "horizontal")
            fillMethod = FillMethod::Horizontal;
        else if (m == "vertical")
            fillMethod = FillMethod::Vertical;
        else if (m == "radial90")
            fillMethod = FillMethod::Radial90;
        else if (m == "radial180")
            fillMethod = FillMethod::Radial180;
        else if (m == "radial360")
            fillMethod = FillMethod::Radial360;
    }
    ReadField(fields, "fillAmount", fillAmount);
    // Runs even when the field is absent; a JSON value of 1.5 ends up as 1.
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    ReadField(fields, "fillOrigin", fillOrigin);
    ReadField(fields, "fillClockwise", fillClockwise);
    ReadField(fields, "preserveAspect", preserveAspect);
}

// Code that writes the public field directly skips this clamp and must keep the range itself.
void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Image, "Image")
