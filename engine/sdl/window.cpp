#include "engine/sdl/window.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/input_field.h"  // ui_module.h holds a handle to it
#include "engine/ui/ui_module.h"

namespace eng::sdl {

Window::Window(Engine& engine, Options options) : engine_(engine) {
    if (!library_.ok()) return;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The software renderer presents its surface straight to the window; SDL would otherwise show it through
    // an OpenGL texture, which loads a whole GL stack (tens of MB resident) to copy one picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A touch screen sends its own finger events; the mouse copies SDL would add are skipped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        Log::Error(std::string("window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // The game draws its own pictures on the CPU and SDL's software renderer shows them at 60 fps; a GPU
    // renderer is used only when asked for (SDL_RENDER_DRIVER=opengl, say). Without a GPU, the accelerated
    // choice is a software OpenGL that costs some 80 MB of libraries and a thread per core.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) {
        const Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdl_ = SDL_CreateRenderer(window_, -1, rflags);
    }
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        Log::Error(std::string("window renderer: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    SDL_StartTextInput();
    SyncSize();
}

Window::~Window() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::SyncSize() {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    width_ = w;
    height_ = h;
    engine_.Module<Screen>().SetSize(w, h);
    engine_.Module<UiModule>().SetScreenSize(float(w), float(h));
}

Vec2 Window::ToPixels(float x, float y) const {
    // Mouse positions are in window points; the drawable may have more pixels (high-density screens).
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? float(width_) / float(ww) : 1.0f,
                sy = wh > 0 ? float(height_) / float(wh) : 1.0f;
    return {x * sx, y * sy};
}

int Window::FingerSlot(SDL_FingerID id, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == id) return int(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingers_[i] = id;
            fingerUsed_[i] = true;
            return int(i);
        }
    fingers_.push_back(id);
    fingerUsed_.push_back(true);
    return int(fingers_.size() - 1);
}

void Window::HandleEvent(const SDL_Event& e) {
    Input& input = engine_.Module<Input>();
    switch (e.type) {
        case SDL_QUIT:
            engine_.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    SyncSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.ReleaseAll();
                    engine_.SetFocus(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            {
                const Vec2 p = ToPixels(float(e.button.x), float(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.PointerDown(p.x, p.y, 0);
                else
                    input.PointerUp(p.x, p.y, 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            {
                const Vec2 p = ToPixels(float(e.motion.x), float(e.motion.y));
                input.PointerMove(p.x, p.y, 0);
            }
            break;
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0) input.Wheel(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            const float x = e.tfinger.x * float(width_), y = e.tfinger.y * float(height_);
            if (e.type == SDL_FINGERDOWN)
                input.PointerDown(x, y, slot);
            else if (e.type == SDL_FINGERMOTION)
                input.PointerMove(x, y, slot);
            else {
                input.PointerUp(x, y, slot);
                fingerUsed_[size_t(slot)] = false;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (!name || !*name) break;
            if (e.type == SDL_KEYDOWN)
                input.KeyDown(name);
            else
                input.KeyUp(name);
            break;
        }
        case SDL_TEXTINPUT:
            input.TextInput(e.text.text);
            break;
        default:
            break;
    }
}

bool Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return !engine_.quitRequested();
}

void Window::Present() {
    if (!renderer_) return;
    renderer_->Draw(engine_, width_, height_);
    SDL_RenderPresent(sdl_);
}

}  // namespace eng::sdl
