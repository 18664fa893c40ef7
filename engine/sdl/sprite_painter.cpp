/*
 * Draws sprites by rasterising them on the CPU into cached textures and copying those to the SDL
 * renderer. A draw picks a raster scale, rounds it to a bucket, and builds the texture on first
 * use from distance-based shapes and text glyphs. The tint is applied at draw time, so one texture
 * serves every colour, while the grey look has textures of its own. Partial fills crop, shrink or
 * fan out that same texture. Plain rectangles bypass the cache, and large see-through ones go
 * through a single reusable veil texture.
 */
#include "engine/sdl/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/pixel_ops.h"

namespace eng::sdl {

namespace {

// Outline geometry in raster pixels. Its distances feed Coverage, which turns them into
// antialiased edges.
struct Shape {
    SpriteShape kind;
    float w, h, radius, ring;
    // Signed distance in pixels from the edge (negative inside) at a pixel centre.
    float Distance(float x, float y) const {
        const float cx = w * 0.5f, cy = h * 0.5f;
        switch (kind) {
            case SpriteShape::Circle:
            case SpriteShape::Ring: {
                const float rx = cx, ry = cy, r = std::min(rx, ry);
                const float nx = (x - cx) / rx, ny = (y - cy) / ry;
                // Exact for a circle, approximate for an ellipse, as the relative distance is
                // scaled by the smaller radius. In a 40 x 20 shape a point 2 pixels beyond the
                // right edge has nx = 1.1 and yields 1, not 2.
                float d = (std::sqrt(nx * nx + ny * ny) - 1.0f) * r;
                // Folds the disc into a band reaching `ring` pixels inward from the edge. With
                // ring 4, d = -2 (mid-band) stays -2, while d = -6 (the hole) becomes 2, which is
                // outside.
                if (kind == SpriteShape::Ring) d = std::fabs(d + ring * 0.5f) - ring * 0.5f;
                return d;
            }
            case SpriteShape::Icon:
                // Far outside everywhere, so an icon has no body and consists of its glyphs alone.
                return 1e9f;
            default: {
                float r = kind == SpriteShape::Rect   ? 0.0f
                          : kind == SpriteShape::Pill ? std::min(cx, cy)
                                                      : radius;
                r = std::clamp(r, 0.0f, std::min(cx, cy));
                // Rounded-box distance: measure to the box shrunk by r, then subtract r. For 20 x
                // 10 with r = 3 the centre has qx = -7 and qy = -2, giving -2 - 3 = -5, the
                // distance to the top edge.
                const float qx = std::fabs(x - cx) - (cx - r), qy = std::fabs(y - cy) - (cy - r);
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
            }
        }
    }
};

// Spreads an edge over one pixel: d = -0.5 is fully covered, 0 is half covered, 0.5 is empty.
inline float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

struct Rgba {
    float r, g, b, a;
};

// Source-over blending with colours not premultiplied by alpha. The early return also keeps outA
// above zero for the divisions.
inline void Over(Rgba& dst, const Color& c, float cover) {
    const float sa = c.a * cover;
    if (sa <= 0) return;
    const float outA = sa + dst.a * (1 - sa);
    dst.r = (c.r * sa + dst.r * dst.a * (1 - sa)) / outA;
    dst.g = (c.g * sa + dst.g * dst.a * (1 - sa)) / outA;
    dst.b = (c.b * sa + dst.b * dst.a * (1 - sa)) / outA;
    dst.a = outA;
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Buckets are half powers of two, rounded up so that a texture is normally shrunk rather than
// enlarged. Scale 1.5 gives 2 * log2(1.5) = 1.17, so bucket 2, which is scale 2. The small
// subtraction keeps exact steps such as 1.0 from slipping into the next bucket. The clamp limits
// raster scales to 1/32 up to 8; beyond that the texture is stretched.
int Bucket(float scale) {
    return std::clamp(int(std::ceil(2.0f * std::log2(std::max(scale, 1e-3f)) - 1e-3f)), -10, 6);
}
float BucketScale(int bucket) {
    return std::pow(2.0f, float(bucket) * 0.5f);
}

Uint8 Byte(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Must run while the SDL renderer still exists, since that renderer owns the textures.
SpritePainter::~SpritePainter() {
    for (auto& [key, e] : cache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    if (veil_) SDL_DestroyTexture(veil_);
}

// Returns false when the veil can't be used, and FillRect then fills the ordinary way. Alpha is
// not part of the reuse test, so a fading veil of constant size and colour is not refilled.
bool SpritePainter::DrawVeil(const SDL_FRect& dst, Color color) {
    const SDL_Rect d{int(std::lround(dst.x)), int(std::lround(dst.y)), int(std::lround(dst.w)),
                     int(std::lround(dst.h))};
    // FillRect checks only the area, so a long strip such as 2000 x 40 gets here and is turned
    // away.
    if (d.w < 64 || d.h < 64) return false;
    const Uint32 rgb = (Uint32(Byte(color.r)) << 16) | (Uint32(Byte(color.g)) << 8) | Byte(color.b);
    if (!veil_ || veilW_ != d.w || veilH_ != d.h || veilRgb_ != rgb) {
        // Only a new size needs a new texture; a new colour rewrites the pixels of the existing
        // one.
        if (veil_ && (veilW_ != d.w || veilH_ != d.h)) {
            SDL_DestroyTexture(veil_);
            veil_ = nullptr;
        }
        if (!veil_)
            veil_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, d.w, d.h);
        if (!veil_) return false;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(veil_, nullptr, &pixels, &pitch) != 0) return false;
        // Rows are addressed through the pitch, which may be larger than four bytes times the
        // width.
        for (int y = 0; y < d.h; ++y)
            std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + size_t(y) * size_t(pitch)),
                        d.w, 0xff000000u | rgb);
        SDL_UnlockTexture(veil_);
        SDL_SetTextureBlendMode(veil_, SDL_BLENDMODE_BLEND);
        veilW_ = d.w;
        veilH_ = d.h;
        veilRgb_ = rgb;
    }
    SDL_SetTextureAlphaMod(veil_, Byte(color.a));
    return SDL_RenderCopy(renderer_, veil_, nullptr, &d) == 0;
}

SDL_Surface* SpritePainter::Rasterize(const Sprite& sprite, int w, int h, FontCache& fonts, bool gray) {
    SDL_Surface* surface = NewArgbSurface(std::max(1, w), std::max(1, h));
    if (!surface) return nullptr;
    // Taken from the height alone, so the caller should keep the sprite's proportions. A
    // 50-unit-high sprite rasterised at 25 pixels gives k = 0.5, and a radius of 8 becomes 4.
    const float k = float(h) / sprite.size.y;  // raster pixels per reference pixel
    if (sprite.shape != SpriteShape::Icon) {
        const float bevel = std::min(sprite.bevel * k, float(h) * 0.4f);
        const float outline = sprite.outlineWidth * k;
        const Shape full{sprite.shape, float(w), float(h), sprite.radius * k, sprite.ringWidth * k};
        // The body is the full shape shortened at the bottom; the strip it leaves uncovered shows
        // the darker lip as the bevel.
        Shape body = full;
        body.h = float(h) - bevel;
        const Color lip = Darker(sprite.fill2, 0.72f);
        for (int y = 0; y < h; ++y) {
            Uint32* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            const float py = float(y) + 0.5f;
            const float t = std::clamp(py / std::max(1.0f, body.h), 0.0f, 1.0f);
            const Color fill = Lerp(sprite.fill, sprite.fill2, t);
            for (int x = 0; x < w; ++x) {
                const float px = float(x) + 0.5f;
                const float dFull = full.Distance(px, py);
                // Coverage is already zero from 0.5 outward, so these pixels can't receive any
                // colour.
                if (dFull > 1.0f) continue;
                Rgba c{0, 0, 0, 0};
                if (bevel > 0) Over(c, lip, Coverage(dFull));
                const float dBody = bevel > 0 ? body.Distance(px, py) : dFull;
                Over(c, fill, Coverage(dBody));
                // A soft light band along the top edge, so flat shapes read as slightly raised.
                if (dBody < 0 && sprite.shape != SpriteShape::Ring) {
                    // Fades out downward and fades in over the 3 pixels inside the edge. At h =
                    // 100 the first factor reaches zero at py = 9.
                    const float sheen = std::clamp(1.0f - (py / (float(h) * 0.08f + 1.0f)), 0.0f, 1.0f) *
                                        std::clamp(-dBody / 3.0f, 0.0f, 1.0f);
                    Over(c, Color{1, 1, 1, 0.18f}, sheen);
                }
                // The product of two coverages keeps only the band between the edge and `outline`
                // pixels inside it. It follows the full shape, so the line runs around the bevel
                // too.
                if (outline > 0) Over(c, sprite.outline, Coverage(dFull) * Coverage(-(dFull + outline)));
                if (c.a > 0)
                    row[x] = (Uint32(Byte(c.a)) << 24) | (Uint32(Byte(c.r)) << 16) |
                             (Uint32(Byte(c.g)) << 8) | Byte(c.b);
            }
        }
    }
    // Glyphs are centred on the body without the bevel. The value is worked out again here because
    // icons skip the block above.
    const float bodyH = float(h) - std::min(sprite.bevel * k, float(h) * 0.4f);
    for (const SpriteGlyph& glyph : sprite.glyphs) {
        const float target = std::max(4.0f, glyph.scale * float(h));
        int px = std::max(4, int(std::lround(target)));
        const int lh = fonts.LineHeight(px);
        // `target` is a line height, not a font size, so the size is corrected by what the font
        // reports. For a target of 50 and a reported height of 60 at size 50, px becomes 42.
        if (lh > 0) px = std::max(4, int(std::lround(float(px) * target / float(lh))));
        const int maxW = int(float(w) * 0.96f);
        const int measured = fonts.MeasureWidth(glyph.text, px, glyph.bold);
        // Text wider than 96% of the sprite is shrunk in proportion: size 42 measuring 120 against
        // a limit of 96 becomes 33. The size never drops below 4.
        if (measured > maxW && measured > 0) px = std::max(4, int(float(px) * float(maxW) / float(measured)));
        SDL_Surface* text = fonts.RenderLine(glyph.text, px, glyph.color, glyph.bold, glyph.outline);
        if (!text) continue;
        const float cx = float(w) * (0.5f + glyph.offset.x);
        const float cy = bodyH * 0.5f + float(h) * glyph.offset.y;
        BlendOver(surface, text, int(std::lround(cx - text->w * 0.5f)),
                  int(std::lround(cy - text->h * 0.5f)));
        SDL_FreeSurface(text);
    }
    if (sprite.gray || gray) Desaturate(surface, 0.9f);
    return surface;
}

// Finds or builds the texture for one sprite version, bucket and grey look. The key holds the
// sprite's address, so changed artwork needs a new version to be redrawn. A failed build is cached
// with a null texture and not retried. The returned pointer survives later insertions because map
// nodes don't move.
const SpritePainter::Entry* SpritePainter::Texture(const Sprite& sprite, float scale, bool gray) {
    const int bucket = Bucket(scale);
    const auto key = std::make_tuple(&sprite, sprite.version, bucket, gray);
    auto it = cache_.find(key);
    if (it != cache_.end()) return &it->second;
    const float s = BucketScale(bucket);
    Entry e;
    e.scale = s;
    e.w = std::max(1, int(std::lround(sprite.size.x * s)));
    e.h = std::max(1, int(std::lround(sprite.size.y * s)));
    if (SDL_Surface* surface = Rasterize(sprite, e.w, e.h, fonts_, gray)) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        }
    }
    return &cache_.emplace(key, e).first->second;
}

// Draws a 3 x 3 grid in which corners keep their size, edges stretch along one axis and the centre
// along both.
void SpritePainter::DrawSliced(const Entry& e, const Sprite& sprite, const SDL_FRect& dst, float ppu) {
    const SpriteBorder& b = sprite.slice;
    // Source borders in raster pixels, destination borders in screen pixels (shrunk when the rect is small).
    const float sl = b.left * e.scale, sr = b.right * e.scale, st = b.top * e.scale, sb = b.bottom * e.scale;
    float dl = b.left * ppu, dr = b.right * ppu, dt = b.top * ppu, db = b.bottom * ppu;
    // Borders wider than the target are scaled to meet in the middle: 20 + 20 in a width of 30
    // gives f = 0.75 and 15 each. The middle column is then empty and skipped below.
    if (dl + dr > dst.w && dl + dr > 0) {
        const float f = dst.w / (dl + dr);
        dl *= f;
        dr *= f;
    }
    if (dt + db > dst.h && dt + db > 0) {
        const float f = dst.h / (dt + db);
        dt *= f;
        db *= f;
    }
    const float sx[4] = {0, sl, float(e.w) - sr, float(e.w)};
    const float sy[4] = {0, st, float(e.h) - sb, float(e.h)};
    const float dx[4] = {dst.x, dst.x + dl, dst.x + dst.w - dr, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + dt, dst.y + dst.h - db, dst.y + dst.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect src{int(std::lround(sx[i])), int(std::lround(sy[j])),
                               int(std::lround(sx[i + 1] - sx[i])), int(std::lround(sy[j + 1] - sy[j]))};
            const SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (src.w <= 0 || src.h <= 0 || d.w <= 0.01f || d.h <= 0.01f) continue;
            SDL_RenderCopyF(renderer_, e.texture, &src, &d);
        }
}

void SpritePainter::DrawRadial(SDL_Texture* texture, const SDL_FRect& dst, Color tint,
                               const SpriteFill& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // 48 triangles make a full turn; a quarter turn takes 12, and a tiny fill still gets 2.
    const int steps = std::max(2, int(std::ceil(amount * fill.span * 48)));
    const SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    std::vector<SDL_Vertex> v;
    v.reserve(size_t(steps) * 3);
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    // The fan reaches past the rect's corners; its points are clipped to the rect (and the texture) below.
    auto point = [&](float t) {
        const float angle = (fill.startTurn + (fill.clockwise ? 1.0f : -1.0f) * t * fill.span) * 2.0f * kPi;
        // Screen y grows downward, so the minus sign makes angle 0 point up and rising angles run
        // clockwise.
        float dx = std::sin(angle), dy = -std::cos(angle);
        // Dividing by the larger component pushes the direction out to the border of a square: at
        // 45 degrees (0.707, -0.707) becomes (1, -1), the top right corner. Position and texture
        // coordinate use the same value, so the picture is uncovered without distortion.
        const float m = std::max(std::fabs(dx), std::fabs(dy));
        dx /= m;
        dy /= m;
        SDL_Vertex p;
        p.position = {cx + dx * dst.w * 0.5f, cy + dy * dst.h * 0.5f};
        p.tex_coord = {0.5f + dx * 0.5f, 0.5f + dy * 0.5f};
        p.color = c;
        return p;
    };
    SDL_Vertex centre;
    centre.position = {cx, cy};
    centre.tex_coord = {0.5f, 0.5f};
    centre.color = c;
    for (int i = 0; i < steps; ++i) {
        v.push_back(centre);
        v.push_back(point(amount * float(i) / float(steps)));
        v.push_back(point(amount * float(i + 1) / float(steps)));
    }
    SDL_RenderGeometry(renderer_, texture, v.data(), int(v.size()), nullptr, 0);
}

void SpritePainter::Draw(const Sprite& sprite, const SDL_FRect& dst, Color tint, float ppu,
                         const SpriteFill& fill, bool gray) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a <= 0) return;
    const bool sliced = sprite.sliced() && fill.kind != FillKind::Radial360;
    // A sliced sprite is rasterised for its border scale, whatever the target size. Others use the
    // more demanding axis: 100 x 50 drawn into 150 x 100 needs max(1.5, 2) = 2.
    const float wanted = sliced ? ppu : std::max(dst.w / sprite.size.x, dst.h / sprite.size.y);
    const Entry* e = Texture(sprite, wanted, gray);
    if (!e->texture) return;
    // The texture is shared through the cache and still carries the previous draw's tint, so both
    // values are set every time.
    SDL_SetTextureColorMod(e->texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(e->texture, Byte(tint.a));
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (fill.kind == FillKind::Radial360) {
        // The fan carries the tint in its vertex colours, so the texture's own modulation goes
        // back to neutral.
        SDL_SetTextureColorMod(e->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e->texture, 255);
        DrawRadial(e->texture, dst, tint, fill);
        return;
    }
    if (fill.kind == FillKind::None || amount >= 1.0f) {
        if (sliced)
            DrawSliced(*e, sprite, dst, ppu);
        else
            SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
        return;
    }
    if (amount <= 0) return;
    if (sliced) {
        // A sliced bar grows from its origin and keeps its rounded ends.
        SDL_FRect part = dst;
        if (fill.kind == FillKind::Horizontal) {
            part.w = dst.w * amount;
            if (fill.origin == 1) part.x = dst.x + dst.w - part.w;
        } else {
            part.h = dst.h * amount;
            // Growing from the bottom means moving the top edge down: a height of 80 at amount
            // 0.25 leaves 20, starting 60 lower.
            if (fill.origin == 0) part.y = dst.y + dst.h - part.h;
        }
        DrawSliced(*e, sprite, part, ppu);
        return;
    }
    SDL_Rect src{0, 0, e->w, e->h};
    SDL_FRect d = dst;
    if (fill.kind == FillKind::Horizontal) {
        // Source and target are cropped by the same share, so the picture is cut off, not
        // squeezed: 200 texels at 0.3 leave 60. At least one texel remains for very small amounts.
        src.w = std::max(1, int(std::lround(e->w * amount)));
        d.w = dst.w * amount;
        if (fill.origin == 1) {
            src.x = e->w - src.w;
            d.x = dst.x + dst.w - d.w;
        }
    } else {
        src.h = std::max(1, int(std::lround(e->h * amount)));
        d.h = dst.h * amount;
        if (fill.origin == 0) {
            src.y = e->h - src.h;
            d.y = dst.y + dst.h - d.h;
        }
    }
    SDL_RenderCopyF(renderer_, e->texture, &src, &d);
}

void SpritePainter::FillRect(const SDL_FRect& dst, Color color, const SpriteFill& fill) {
    if (color.a <= 0) return;
    SDL_FRect d = dst;
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (fill.kind == FillKind::Horizontal) {
        d.w = dst.w * amount;
        if (fill.origin == 1) d.x = dst.x + dst.w - d.w;
    } else if (fill.kind == FillKind::Vertical) {
        d.h = dst.h * amount;
        if (fill.origin == 0) d.y = dst.y + dst.h - d.h;
    }
    // The veil is tried only for see-through fills covering at least 65536 pixels, as 256 x 256
    // does; if it declines, the normal fill below runs.
    if (color.a < 1 && d.w * d.h >= 65536 && DrawVeil(d, color)) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(renderer_, &d);
}

}  // namespace eng::sdl
