// Sprite atlases without art: every sprite is a small drawing described in assets/Atlases/<Name>.json, a
// shape with fill, gradient and outline, plus optional glyphs (an emoji or a few letters) drawn over it. The
// SDL layer paints these; everything here is plain data any layer (and headless tests) can read.
//
//   { "name": "UIAtlas",
//     "sprites": {
//       "Bt_green": { "shape": "rounded", "size": [240, 96], "fill": "#6fd36a", "fill2": "#3fa33a",
//                     "outline": "#2a7a26", "outlineWidth": 4, "radius": 28, "bevel": 8, "slice": 32 },
//       "Img_money": { "shape": "icon", "size": [96, 96], "glyph": { "text": "💰", "scale": 0.9 } } } }
//
// shape: rect | rounded | circle | pill | ring | icon (icon: no background, only the glyphs).
// fill / fill2: top and bottom of a vertical gradient (fill2 defaults to fill). outline + outlineWidth: a
// border drawn inside the edge. radius: corner radius of "rounded". ringWidth: thickness of "ring". bevel: a
// darker lip along the bottom edge that makes buttons read as pressable. slice: border widths (one number or
// [l, t, r, b]) kept unscaled when the sprite is stretched (panels, buttons, bars). gray: the whole drawing
// desaturated (locked looks). glyph: one object or an array; text, color, scale (fraction of the sprite's
// height), offset
// ([x, y] as fractions of the size, +y down), bold, outline (a dark rim around letters).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_fields.h"
#include "engine/core/math.h"
#include "engine/engine.h"

namespace eng {

enum class SpriteShape { Rect, Rounded, Circle, Pill, Ring, Icon };

bool ParseSpriteShape(std::string_view text, SpriteShape& out);
const char* SpriteShapeName(SpriteShape shape);

struct SpriteGlyph {
    std::string text;
    Color color = Color::White();  // emoji keep their own colours; only the alpha applies to them
    float scale = 0.7f;            // glyph height as a fraction of the sprite's height
    Vec2 offset;                   // fractions of the sprite's size from its centre, +y down
    bool bold = false;
    Color outline = Color::Clear();  // rim around letters; clear for none
};

struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Rounded;
    Vec2 size{96, 96};  // native size in reference-canvas pixels
    Color fill = Color::White();
    Color fill2 = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0;
    float radius = 16;
    float ringWidth = 12;
    float bevel = 0;
    SpriteBorder slice;
    bool gray = false;
    std::vector<SpriteGlyph> glyphs;
    // Bumped when anything above changes, so painters know a cached picture is stale.
    unsigned version = 0;

    bool sliced() const { return !slice.empty(); }
};

class SpriteAtlas {
  public:
    // Reads an atlas document; malformed sprites are skipped with a warning naming them. Never null.
    static std::unique_ptr<SpriteAtlas> Load(const Json& doc);
    // Reads one sprite's fields onto `out` (fields not given keep their values).
    static bool ReadSprite(const Json& fields, Sprite& out);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The sprite of that name, or nullptr (no log: callers decide whether a missing sprite matters).
    const Sprite* Find(std::string_view spriteName) const;
    // Adds or replaces a sprite (tests and tools build atlases in code).
    Sprite& Add(Sprite sprite);
    size_t size() const { return sprites_.size(); }
    const std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& sprites() const { return sprites_; }

  private:
    std::string name_;
    // unique_ptr: sprites keep their address while others are added, images hold plain pointers to them.
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
};

// The loaded atlases of one engine, by name. Atlases stay loaded for the whole run.
class SpriteAtlases : public EngineModule {
  public:
    explicit SpriteAtlases(Engine& engine) : engine_(engine) {}

    // Loads "Atlases/<name>.json" from the platform's assets folder (once); nullptr when the file is missing.
    const SpriteAtlas* Load(const std::string& name);
    // An atlas already loaded or added, or nullptr.
    const SpriteAtlas* Get(std::string_view name) const;
    SpriteAtlas& Add(std::unique_ptr<SpriteAtlas> atlas);
    // "Atlas/Sprite" or a sprite name searched in every loaded atlas; nullptr when none has it.
    const Sprite* FindSprite(std::string_view atlasName, std::string_view spriteName) const;
    const Sprite* FindAnywhere(std::string_view spriteName) const;
    size_t size() const { return atlases_.size(); }

  private:
    Engine& engine_;
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases_;
};

}  // namespace eng
