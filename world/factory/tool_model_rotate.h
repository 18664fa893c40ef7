// Turns its object about one of its own axes at a steady speed (a washing roller, a fan). The first axis set
// wins: forward (Z), then up (Y), then right (X).
#pragma once

#include "engine/scene/component.h"

class Tool_ModelRotate : public eng::Component {
  public:
    // Degrees per second of game time.
    float rotationSpeed = 1;
    bool IsRotateZ = false;
    bool IsRotateY = false;
    bool IsRotateX = false;

    void Deserialize(const nlohmann::json& fields) override;

  protected:
    void Update() override;
};
