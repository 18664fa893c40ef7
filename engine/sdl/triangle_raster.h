// Fills coloured triangles straight into a 32-bit ARGB pixel buffer, for the software renderer. SDL's own
// software triangles pay for a scratch surface and a blit per blended triangle and test every pixel of each
// bounding box; here each row's run of covered pixels is solved from the edge functions instead. Coverage
// (whole-pixel vertices, pixel centres, top-left rule), colour interpolation and the "blend" operator follow
// SDL's software renderer to the bit, so a picture drawn either way is the same picture.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace eng::sdl {

class TriangleRaster {
  public:
    TriangleRaster(uint32_t* pixels, int width, int height, int pitchPixels)
        : pixels_(pixels), width_(width), height_(height), pitch_(pitchPixels) {}

    // Every three vertices make one triangle, blended over what is there (texture coordinates are ignored).
    void Blend(const SDL_Vertex* vertices, int count);

    // One source pixel "blended" over a destination pixel, as SDL blends 8888 surfaces.
    static uint32_t BlendPixel(uint32_t src, uint32_t dst) {
        const uint32_t a = src >> 24;
        if (a == 0) return dst;
        if (a == 255) return src;
        const uint32_t na = 255 - a;
        uint32_t out = ((255 * a >> 8) + ((dst >> 24) * na >> 8)) << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= (((src >> shift & 0xff) * a >> 8) + ((dst >> shift & 0xff) * na >> 8)) << shift;
        return out;
    }

  private:
    void Triangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2);

    uint32_t* pixels_;
    int width_, height_, pitch_;
};

}  // namespace eng::sdl
