/*
 * Fills a ShapeRenderer from scene or template fields and maps shape names to ShapeKind. Nothing
 * is drawn or cached here; the values simply sit in the component's public members for a painter
 * to read.
 */
#include "engine/render/shape_renderer.h"

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"

namespace eng {

// Matches names exactly, including case, and leaves `out` untouched when it returns false.
bool ShapeRenderer::ParseShape(const std::string& text, ShapeKind& out) {
    if (text == "box")
        out = ShapeKind::Box;
    else if (text == "cylinder")
        out = ShapeKind::Cylinder;
    else if (text == "sphere")
        out = ShapeKind::Sphere;
    else if (text == "tile")
        out = ShapeKind::Tile;
    else if (text == "label")
        out = ShapeKind::Label;
    else
        return false;
    return true;
}

void ShapeRenderer::Deserialize(const nlohmann::json& fields) {
    // The result is not checked: an unknown name keeps the current shape without a log entry.
    if (auto it = fields.find("shape"); it != fields.end() && it->is_string())
        ParseShape(it->get<std::string>(), shape);
    ReadField(fields, "size", size);
    ReadField(fields, "offset", offset);
    ReadField(fields, "color", color);
    ReadField(fields, "color2", color2);
    ReadField(fields, "label", label);
    ReadField(fields, "sortOrder", sortOrder);
    ReadField(fields, "visible", visible);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::ShapeRenderer, "ShapeRenderer")
