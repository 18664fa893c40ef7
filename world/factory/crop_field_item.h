// One crop column of a field: the plants are the objects under it. Its two numbers come with the scene and
// are read by nothing.
#pragma once

#include "engine/scene/component.h"

class CropField_Item : public eng::Component {
  public:
    float HideNum = 0;
    float ShowNum = 0;

    void Deserialize(const nlohmann::json& fields) override;
};
