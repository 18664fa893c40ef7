// One frame's picture: the world through the main camera, then the interface on top in its draw order
// (canvas levels, masks, canvas-group alpha, fills, colour-marked texts). Works on any SDL renderer: the
// window's, or a software renderer over a surface for screenshots.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/engine.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/sprite_painter.h"
#include "engine/sdl/world_painter.h"

namespace eng {
struct UiDrawItem;
}

namespace eng::sdl {

class Renderer {
  public:
    explicit Renderer(SDL_Renderer* renderer, FontPaths fonts = {});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the camera's background and draws world and interface into a width x height target.
    void Draw(Engine& engine, int width, int height);
    void DrawWorld(Engine& engine, int width, int height);
    void DrawInterface(Engine& engine);

    // The surface a software renderer draws on, when the caller made it: the world is filled into it
    // directly.
    void SetTargetSurface(SDL_Surface* surface) { world_->SetTargetSurface(surface); }
    FontCache& fonts() { return *fonts_; }
    SpritePainter& sprites() { return *sprites_; }
    SDL_Renderer* sdl() const { return renderer_; }

    struct Stats {
        int shapes = 0;   // world shapes drawn
        int uiItems = 0;  // interface items drawn
        int missingSprites = 0;
    };
    const Stats& stats() const { return stats_; }

  private:
    void DrawImage(Engine& engine, const UiDrawItem& item, const SDL_FRect& rect, float pixelScale);
    void DrawText(const UiDrawItem& item, const SDL_FRect& rect, float pixelScale);

    SDL_Renderer* renderer_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<SpritePainter> sprites_;
    std::unique_ptr<WorldPainter> world_;
    WorldView lastView_;
    bool haveView_ = false;
    Stats stats_;
};

}  // namespace eng::sdl
