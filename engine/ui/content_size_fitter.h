// Sizes its own rectangle to what its layout group needs (scroll view content that grows with its rows).
// JSON: { "type": "ContentSizeFitter", "horizontalFit": "unconstrained"|"preferredSize",
//         "verticalFit": "unconstrained"|"preferredSize" }
#pragma once

#include "engine/scene/component.h"

namespace eng {

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Deserialize(const nlohmann::json& fields) override;
    // Sets the size from the object's layout group; nothing without one.
    void Fit();
};

}  // namespace eng
