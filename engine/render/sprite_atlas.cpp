/*
 * Builds sprite descriptions from atlas JSON and looks them up by name. SpriteAtlases::Load
 * fetches a document through the Platform module, SpriteAtlas::Load turns each entry into a Sprite
 * with ReadSprite, and the finished atlas is stored under the name it was asked for. Lookups
 * return plain pointers into maps that own the objects, so replacing an entry has to respect
 * whoever still holds one.
 */
#include "engine/render/sprite_atlas.h"

#include "engine/core/log.h"
#include "engine/platform.h"

namespace eng {

namespace {

// Used in both directions, by ParseSpriteShape and SpriteShapeName, so a new shape needs its one
// entry here.
constexpr std::pair<const char*, SpriteShape> kShapeNames[] = {
    {"rect", SpriteShape::Rect}, {"rounded", SpriteShape::Rounded}, {"circle", SpriteShape::Circle},
    {"pill", SpriteShape::Pill}, {"ring", SpriteShape::Ring},       {"icon", SpriteShape::Icon},
};

bool ReadGlyph(const Json& j, SpriteGlyph& out) {
    // Shorthand: a bare string sets the text and leaves the other glyph settings at their
    // defaults. The object form is refused when it ends up without text.
    if (j.is_string()) {
        out.text = j.get<std::string>();
        return true;
    }
    if (!j.is_object()) return false;
    ReadField(j, "text", out.text);
    ReadField(j, "color", out.color);
    ReadField(j, "scale", out.scale);
    ReadField(j, "offset", out.offset);
    ReadField(j, "bold", out.bold);
    ReadField(j, "outline", out.outline);
    return !out.text.empty();
}

bool ReadBorder(const Json& j, SpriteBorder& out) {
    if (j.is_number()) {
        const float v = j.get<float>();
        out = {v, v, v, v};
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        // Two numbers mean horizontal then vertical: [8, 4] becomes left 8, top 4, right 8, bottom
        // 4.
        const float h = j[0].get<float>(), v = j[1].get<float>();
        out = {h, v, h, v};
        return true;
    }
    if (j.is_array() && j.size() == 4) {
        for (const auto& v : j)
            if (!v.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        return true;
    }
    return false;
}

}  // namespace

bool ParseSpriteShape(std::string_view text, SpriteShape& out) {
    for (const auto& [name, shape] : kShapeNames)
        if (text == name) {
            out = shape;
            return true;
        }
    return false;
}

const char* SpriteShapeName(SpriteShape shape) {
    for (const auto& [name, s] : kShapeNames)
        if (s == shape) return name;
    return "rect";
}

// Writes into `out` as it goes, so after a false return `out` may be half changed and should be
// dropped, as Load does with a malformed entry.
bool SpriteAtlas::ReadSprite(const Json& fields, Sprite& out) {
    if (!fields.is_object()) return false;
    if (auto it = fields.find("shape"); it != fields.end()) {
        if (!it->is_string() || !ParseSpriteShape(it->get_ref<const std::string&>(), out.shape)) return false;
    }
    if (auto it = fields.find("size"); it != fields.end()) {
        if (it->is_number())
            out.size = {it->get<float>(), it->get<float>()};
        else if (!ReadVec2(*it, out.size))
            return false;
    }
    // Checked after the optional read, so it covers a size inherited from a base as well as a
    // given one.
    if (out.size.x <= 0 || out.size.y <= 0) return false;
    const bool hasFill2 = fields.contains("fill2");
    ReadField(fields, "fill", out.fill);
    if (hasFill2)
        ReadField(fields, "fill2", out.fill2);
    else
        out.fill2 = out.fill;
    ReadField(fields, "outline", out.outline);
    ReadField(fields, "outlineWidth", out.outlineWidth);
    // A width without a colour would draw an invisible border, so it turns black; a visible
    // outline taken from a base sprite is kept.
    if (out.outlineWidth > 0 && !fields.contains("outline") && out.outline.a == 0)
        out.outline = Color::Black();
    ReadField(fields, "radius", out.radius);
    ReadField(fields, "ringWidth", out.ringWidth);
    ReadField(fields, "bevel", out.bevel);
    ReadField(fields, "gray", out.gray);
    if (auto it = fields.find("slice"); it != fields.end() && !ReadBorder(*it, out.slice)) return false;
    if (auto it = fields.find("glyph"); it != fields.end()) {
        // Given glyphs replace those copied from a base sprite instead of adding to them.
        out.glyphs.clear();
        if (it->is_array()) {
            for (const auto& g : *it) {
                SpriteGlyph glyph;
                if (!ReadGlyph(g, glyph)) return false;
                out.glyphs.push_back(std::move(glyph));
            }
        } else {
            SpriteGlyph glyph;
            if (!ReadGlyph(*it, glyph)) return false;
            out.glyphs.push_back(std::move(glyph));
        }
    }
    ++out.version;
    return true;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const Json& doc) {
    auto atlas = std::make_unique<SpriteAtlas>();
    if (!doc.is_object()) {
        Log::Warning("atlas: document is not an object");
        return atlas;
    }
    ReadField(doc, "name", atlas->name_);
    // "base" sprites let a family (the grey look of an icon, a button in another colour) start from another.
    const Json* sprites = nullptr;
    if (auto it = doc.find("sprites"); it != doc.end() && it->is_object()) sprites = &*it;
    if (!sprites) return atlas;
    for (const auto& [name, fields] : sprites->items()) {
        Sprite sprite;
        sprite.name = name;
        if (fields.is_object()) {
            if (auto base = fields.find("base"); base != fields.end() && base->is_string()) {
                // A base that is already built is copied whole. One not reached yet is read
                // straight from its JSON entry below, and a base found in neither place leaves the
                // defaults.
                if (const Sprite* from = atlas->Find(base->get_ref<const std::string&>())) {
                    sprite = *from;
                    // The copy brought the base's name along; Add files sprites by name, so
                    // without this line the new sprite would overwrite its base.
                    sprite.name = name;
                } else if (auto raw = sprites->find(base->get_ref<const std::string&>());
                           raw != sprites->end()) {
                    ReadSprite(*raw, sprite);
                }
            }
        }
        if (!ReadSprite(fields, sprite)) {
            Log::Warning("atlas " + atlas->name_ + ": sprite " + name + " is malformed, skipped");
            continue;
        }
        atlas->Add(std::move(sprite));
    }
    return atlas;
}

const Sprite* SpriteAtlas::Find(std::string_view spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : it->second.get();
}

Sprite& SpriteAtlas::Add(Sprite sprite) {
    // The key is taken from the sprite before it is moved from.
    auto& slot = sprites_[sprite.name];
    if (slot) {
        // Assigning into the existing object keeps its address valid for holders of a pointer. The
        // version must end above the old one: old 3 with incoming 1 gives 4, old 1 with incoming 5
        // gives 5.
        const unsigned version = slot->version + 1;
        *slot = std::move(sprite);
        slot->version = std::max(slot->version, version);
    } else {
        slot = std::make_unique<Sprite>(std::move(sprite));
    }
    return *slot;
}

const SpriteAtlas* SpriteAtlases::Load(const std::string& name) {
    if (const SpriteAtlas* loaded = Get(name)) return loaded;
    auto doc = engine_.Module<Platform>().assets().LoadJson("Atlases/" + name + ".json");
    // A failed load is not remembered, so the next call tries the file again.
    if (!doc) return nullptr;
    auto atlas = SpriteAtlas::Load(*doc);
    // Add files the atlas under its own name, and the document's "name" may differ. Renaming it
    // first lets the next Load of this name find it instead of reading the file again.
    atlas->SetName(name);
    return &Add(std::move(atlas));
}

const SpriteAtlas* SpriteAtlases::Get(std::string_view name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second.get();
}

SpriteAtlas& SpriteAtlases::Add(std::unique_ptr<SpriteAtlas> atlas) {
    auto& slot = atlases_[atlas->name()];
    // Unlike SpriteAtlas::Add, this swaps the whole object: an earlier atlas of the same name is
    // destroyed with its sprites, and pointers into it end here.
    slot = std::move(atlas);
    return *slot;
}

const Sprite* SpriteAtlases::FindSprite(std::string_view atlasName, std::string_view spriteName) const {
    // Looks among atlases already present and does not load one.
    const SpriteAtlas* atlas = Get(atlasName);
    return atlas ? atlas->Find(spriteName) : nullptr;
}

const Sprite* SpriteAtlases::FindAnywhere(std::string_view spriteName) const {
    // "UIAtlas/Bt_green" is split at the first slash. If that finds nothing, the full text is
    // still tried as a sprite name below.
    if (auto slash = spriteName.find('/'); slash != std::string_view::npos)
        if (const Sprite* s = FindSprite(spriteName.substr(0, slash), spriteName.substr(slash + 1))) return s;
    // The map is ordered by atlas name, so when several atlases share a sprite name the
    // alphabetically first one wins.
    for (const auto& [name, atlas] : atlases_)
        if (const Sprite* s = atlas->Find(spriteName)) return s;
    return nullptr;
}

}  // namespace eng
