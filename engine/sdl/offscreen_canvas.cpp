/*
 * Renders engine frames into a plain memory surface through SDL's software renderer and stores
 * them as PNG. Construction builds surface, SDL renderer and engine renderer in that order, each
 * on top of the one before; Draw fills the surface, and SavePng and Pixel read it. When a step of
 * construction fails, renderer_ stays null, ok() is false and Draw does nothing.
 */
#include "engine/sdl/offscreen_canvas.h"

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/ui/input_field.h"  // ui_module.h holds a handle to it
#include "engine/ui/ui_module.h"

namespace eng::sdl {

// A width or height of 0 or less becomes 1, so SDL is not asked for an empty surface.
OffscreenCanvas::OffscreenCanvas(int width, int height, FontPaths fonts)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    if (!library_.ok()) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("screenshot: no surface: ") + SDL_GetError());
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        Log::Error(std::string("screenshot: no software renderer: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_, std::move(fonts));
    renderer_->SetTargetSurface(surface_);
}

// Reverse order of construction: cached text textures belong to sdl_, and sdl_ draws into
// surface_. library_ is a member, so it is destroyed after this body.
OffscreenCanvas::~OffscreenCanvas() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::Draw(Engine& engine) {
    if (!renderer_) return;
    Screen& screen = engine.Module<Screen>();
    const int oldW = screen.width(), oldH = screen.height();
    UiModule* ui = engine.FindModule<UiModule>();
    const Vec2 oldUi = ui ? ui->screenSize() : Vec2{};
    screen.SetSize(width_, height_);
    if (ui) ui->SetScreenSize(float(width_), float(height_));
    renderer_->Draw(engine, width_, height_);
    // SDL may still hold queued drawing commands; presenting runs them, so the surface has the
    // finished frame.
    SDL_RenderPresent(sdl_);
    screen.SetSize(oldW, oldH);
    // When the old interface size equals the canvas size there is nothing to undo.
    if (ui && (oldUi.x != float(width_) || oldUi.y != float(height_))) ui->SetScreenSize(oldUi.x, oldUi.y);
}

bool OffscreenCanvas::SavePng(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    // The writer does not see an error on the final flush (a full disk); only a file that reads back whole
    // counts as written.
    SDL_Surface* back = IMG_Load(path.c_str());
    const bool whole = back && back->w == surface_->w && back->h == surface_->h;
    if (back) SDL_FreeSurface(back);
    if (!whole) {
        Log::Error("screenshot: " + path + " did not read back after writing");
        return false;
    }
    return true;
}

// Outside the canvas the answer is 0, the same as for a fully clear pixel.
uint32_t OffscreenCanvas::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    return row[x];
}

bool RenderToPng(Engine& engine, int width, int height, const std::string& path) {
    OffscreenCanvas canvas(width, height);
    if (!canvas.ok()) return false;
    canvas.Draw(engine);
    return canvas.SavePng(path);
}

}  // namespace eng::sdl
