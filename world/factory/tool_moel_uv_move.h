// Scrolls the main texture of a material with game time: a moving belt. Y wins over X.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {
class MaterialValues;
}

class Tool_MoelUvMove : public eng::Component {
  public:
    // The scrolled material (the material values of the referenced object).
    eng::Handle<eng::MaterialValues> CreatLine_Materia;
    int Speed = 1;
    bool IsMoveX = false;
    bool IsMoveY = false;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void Update() override;

  private:
    std::string materialPath_;
};
