// Pixel work on 32-bit ARGB surfaces that SDL's blitter does not do the way pictures need: "over" compositing
// onto transparent pixels (SDL darkens their edges), area-averaged downscaling (emoji come at 109 px and are
// drawn at 20-60 px) and desaturation for locked looks.
#pragma once

#include <SDL.h>

namespace eng::sdl {

// A new, fully transparent ARGB8888 surface (nullptr when w or h is not positive).
SDL_Surface* NewArgbSurface(int w, int h);
// The same pixels as ARGB8888 (a new surface; the source is left alone).
SDL_Surface* ToArgb(SDL_Surface* source);
// Draws src over dst at (dx, dy) with straight alpha, scaled by `alpha`.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, float alpha = 1.0f);
// Copies src into dst at (dx, dy) without blending.
void CopyInto(SDL_Surface* dst, SDL_Surface* src, int dx, int dy);
// Averages every source pixel into a new w x h surface (alpha weighted, so edges stay clean).
SDL_Surface* ScaleArea(SDL_Surface* src, int w, int h);
void Desaturate(SDL_Surface* surface, float amount = 1.0f);

}  // namespace eng::sdl
