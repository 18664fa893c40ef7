// Keeps SDL's video, SDL_ttf and SDL_image initialised while anything drawing is alive. Several windows,
// screenshots and tests may overlap; the libraries shut down when the last user goes.
#pragma once

namespace eng::sdl {

class SdlLibrary {
  public:
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

}  // namespace eng::sdl
