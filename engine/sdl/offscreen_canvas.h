// Drawing without a display: SDL's software renderer over a memory surface, saved as PNG. Screenshots of the
// headless driver, picture tests and benchmarks use it; it works with SDL_VIDEODRIVER=dummy.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_library.h"

namespace eng::sdl {

class OffscreenCanvas {
  public:
    OffscreenCanvas(int width, int height, FontPaths fonts = {});
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Draws one frame of the engine: the screen and interface sizes follow the canvas while it draws.
    void Draw(Engine& engine);
    bool SavePng(const std::string& path) const;
    // 0xAARRGGBB of a pixel of the last frame (tests look at regions).
    uint32_t Pixel(int x, int y) const;
    SDL_Surface* surface() const { return surface_; }
    Renderer& renderer() { return *renderer_; }

  private:
    SdlLibrary library_;
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// One off-screen frame of the engine written to a PNG file; false (logged) when drawing or writing fails.
bool RenderToPng(Engine& engine, int width, int height, const std::string& path);

}  // namespace eng::sdl
