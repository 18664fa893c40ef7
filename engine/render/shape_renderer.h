// What the world draws for an object: a shaded box, cylinder, sphere, flat tile or label, sized and coloured
// in the scene or template data. Drawing itself lives in engine/sdl; this is plain data any layer can read.
//   { "type": "ShapeRenderer", "shape": "box", "size": [2, 1, 2], "offset": [0, 0.5, 0], "color": "#d9a441",
//     "color2": "#8a5a1c", "label": "🥔" }
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

enum class ShapeKind { Box, Cylinder, Sphere, Tile, Label };

class ShapeRenderer : public Component {
  public:
    ShapeKind shape = ShapeKind::Box;
    Vec3 size = Vec3::One();  // cylinder: x = diameter, y = height; tile: x by z, y ignored
    Vec3 offset;              // local centre of the shape's base
    Color color = Color::White();
    Color color2 = {0.5f, 0.5f, 0.5f, 1};  // secondary colour: top stripe, rim or label background
    std::string label;                     // text or emoji drawn on top (optional)
    int sortOrder = 0;                     // among flat tiles at one height
    bool visible = true;

    void Deserialize(const nlohmann::json& fields) override;
    static bool ParseShape(const std::string& text, ShapeKind& out);
};

}  // namespace eng
