// Paints atlas sprites: each sprite's drawing (shape, gradient, outline, bevel, glyphs) is rasterised once
// per size bucket into a texture, then drawn stretched, 9-sliced or partly filled like an image widget needs.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/sprite_atlas.h"
#include "engine/sdl/font_cache.h"

namespace eng::sdl {

enum class FillKind { None, Horizontal, Vertical, Radial360 };

struct SpriteFill {
    FillKind kind = FillKind::None;
    float amount = 1.0f;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    int origin = 0;
    // Radial: the fill starts `startTurn` turns clockwise from the top and sweeps `span` turns when full.
    float startTurn = 0;
    float span = 1;
    bool clockwise = true;
};

class SpritePainter {
  public:
    SpritePainter(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~SpritePainter();
    SpritePainter(const SpritePainter&) = delete;
    SpritePainter& operator=(const SpritePainter&) = delete;

    // Draws `sprite` into `dst` (pixels). `pixelsPerUnit` maps the sprite's reference pixels to screen
    // pixels; it sizes a sliced sprite's borders. The tint multiplies the drawing, its alpha fades it.
    void Draw(const Sprite& sprite, const SDL_FRect& dst, Color tint, float pixelsPerUnit,
              const SpriteFill& fill = {}, bool gray = false);
    // A plain coloured rectangle (an image without a sprite), optionally partly filled.
    void FillRect(const SDL_FRect& dst, Color color, const SpriteFill& fill = {});

    // The drawing at a pixel size, as a surface the caller frees (tests look at it without a renderer).
    static SDL_Surface* Rasterize(const Sprite& sprite, int w, int h, FontCache& fonts, bool gray = false);

    size_t cachedCount() const { return cache_.size(); }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        float scale = 1;  // raster pixels per sprite reference pixel
    };
    const Entry* Texture(const Sprite& sprite, float scale, bool gray);
    void DrawSliced(const Entry& e, const Sprite& sprite, const SDL_FRect& dst, float pixelsPerUnit);
    void DrawRadial(SDL_Texture* texture, const SDL_FRect& dst, Color tint, const SpriteFill& fill);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    // By sprite, its version, the raster scale bucket and the grey look.
    std::map<std::tuple<const Sprite*, unsigned, int, bool>, Entry> cache_;
    // A see-through fill the size of the screen (a guide's dimming) as an opaque picture of its colour drawn
    // with the fill's alpha: SDL blends that a few times faster than it fills with blending.
    bool DrawVeil(const SDL_FRect& dst, Color color);
    SDL_Texture* veil_ = nullptr;
    int veilW_ = 0, veilH_ = 0;
    Uint32 veilRgb_ = 0;
};

}  // namespace eng::sdl
