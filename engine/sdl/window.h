// The game's window: portrait, resizable, drawn by SDL's renderer. It turns SDL events into the engine's
// input (mouse as pointer 0, touches as their own fingers, keys, wheel, typed text), focus and quit, keeps
// the screen and interface sizes equal to its drawable area, and presents each frame.
//
//   eng::sdl::Window window(engine);
//   while (window.PumpEvents()) { engine.Frame(dt); window.Present(); }
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_library.h"

namespace eng::sdl {

class Window {
  public:
    struct Options {
        std::string title = "Crispworks";
        int width = 540;
        int height = 960;
        bool vsync = true;
        bool resizable = true;
        bool hidden = false;  // tests open a window without showing it
    };

    Window(Engine& engine, Options options);
    explicit Window(Engine& engine) : Window(engine, Options{}) {}
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // Hands every pending SDL event to the engine. False once the engine was asked to quit.
    bool PumpEvents();
    // Applies one SDL event (PumpEvents uses it; tests feed events directly).
    void HandleEvent(const SDL_Event& event);
    // Draws the engine's current frame and shows it.
    void Present();

    int width() const { return width_; }
    int height() const { return height_; }
    Renderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

  private:
    void SyncSize();
    int FingerSlot(SDL_FingerID id, bool create);
    Vec2 ToPixels(float x, float y) const;

    SdlLibrary library_;
    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0, height_ = 0;
    // Touch fingers by SDL id; the slot index is the finger id the engine sees.
    std::vector<SDL_FingerID> fingers_;
    std::vector<bool> fingerUsed_;
};

}  // namespace eng::sdl
