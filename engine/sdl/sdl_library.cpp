/*
 * Starts the SDL libraries for the first live instance and shuts them down with the last, using a
 * plain process-wide count. Later instances copy the first one's result and do not retry.
 */
#include "engine/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace eng::sdl {

namespace {
int g_users = 0;
bool g_ok = false;
}  // namespace

SdlLibrary::SdlLibrary() {
    if (g_users++ == 0) {
        g_ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!g_ok) Log::Error(std::string("SDL video: ") + SDL_GetError());
        if (g_ok && TTF_Init() != 0) {
            Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
            g_ok = false;
        }
        // Missing PNG support is only a warning, so ok() stays true.
        if (g_ok && (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warning(std::string("SDL_image: ") + IMG_GetError());
    }
    ok_ = g_ok;
}

SdlLibrary::~SdlLibrary() {
    if (--g_users == 0) {
        if (g_ok) {
            IMG_Quit();
            TTF_Quit();
        }
        // Also runs after a font library failure, when video is already up.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        g_ok = false;
    }
}

}  // namespace eng::sdl
