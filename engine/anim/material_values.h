// The values of an object's material that the game changes at run time: the main texture offset (scrolling
// belts, flavour stripes), the tint, and any named float, colour or texture offset ("_TintColor", "_Glow").
// Renderers read them; tweens move them through getters and setters with this component as the target.
//   { "type": "MaterialValues", "material": "belt", "textureOffset": [0, 0.25], "tint": "#ffffff",
//     "floats": { "_Glow": 1 }, "colors": { "_TintColor": [1, 1, 1, 0.5] } }
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class MaterialValues : public Component {
  public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kMainColor = "_Color";

    std::string material;  // the material asset's name, for the renderer
    Vec2 textureOffset;    // of the main texture
    Color tint = Color::White();

    // "_MainTex" is textureOffset; other names have their own offsets (0, 0 until set).
    Vec2 GetTextureOffset(std::string_view name = kMainTexture) const;
    void SetTextureOffset(std::string_view name, const Vec2& offset);
    void SetTextureOffset(const Vec2& offset) { textureOffset = offset; }
    // "_Color" is the tint; other names answer `fallback` until set.
    Color GetColor(std::string_view name, const Color& fallback = Color::White()) const;
    void SetColor(std::string_view name, const Color& color);
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

    void Deserialize(const nlohmann::json& fields) override;

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vec2, std::less<>> offsets_;
};

}  // namespace eng
