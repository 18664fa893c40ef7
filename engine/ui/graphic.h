// Base of everything the interface draws (images, texts). Owns the colour, the material name and whether it
// catches the pointer. `tint` is the state colour a Selectable puts on its target graphic (pressed,
// disabled); the drawn colour is color * tint, with the alpha of the canvas groups above.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::White();
    std::string material;  // "" = default; "gray_mat" greys it out
    bool raycastTarget = true;
    Color tint = Color::White();

    void Deserialize(const nlohmann::json& fields) override;

    RectTransform* rectTransform() const;
    // color * tint * canvas-group alpha, as it is drawn now.
    Color DrawColor() const;
    // Hit by a canvas point: raycastTarget, active and enabled, inside its rectangle and its masks.
    virtual bool Raycast(Vec2 canvasPoint) const;
};

}  // namespace eng
