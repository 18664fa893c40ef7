#include "engine/sdl/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::sdl {

namespace {

inline Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

}  // namespace

SDL_Surface* NewArgbSurface(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_memset(s->pixels, 0, size_t(s->pitch) * size_t(h));
    return s;
}

SDL_Surface* ToArgb(SDL_Surface* source) {
    if (!source) return nullptr;
    return SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
}

void BlendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, float alpha) {
    if (!dst || !src) return;
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst->w, dx + src->w), y1 = std::min(dst->h, dy + src->h);
    const int a = int(std::clamp(alpha, 0.0f, 1.0f) * 256.0f);
    for (int y = y0; y < y1; ++y) {
        Uint32* d = Row(dst, y);
        const Uint32* s = Row(src, y - dy);
        for (int x = x0; x < x1; ++x) {
            const Uint32 sp = s[x - dx];
            const int sa = int((sp >> 24) * a) >> 8;
            if (sa == 0) continue;
            const Uint32 dp = d[x];
            const int da = int(dp >> 24);
            // Straight-alpha "over": out = src*sa + dst*da*(1-sa), normalised by the resulting alpha.
            const int outA = sa + da * (255 - sa) / 255;
            if (outA == 0) continue;
            auto mix = [&](int shift) {
                const int sc = int((sp >> shift) & 0xff), dc = int((dp >> shift) & 0xff);
                return Uint32((sc * sa + dc * da * (255 - sa) / 255) / outA) & 0xff;
            };
            d[x] = (Uint32(outA) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
}

void CopyInto(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    if (!dst || !src) return;
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst->w, dx + src->w), y1 = std::min(dst->h, dy + src->h);
    for (int y = y0; y < y1; ++y)
        std::copy(Row(src, y - dy) + (x0 - dx), Row(src, y - dy) + (x1 - dx), Row(dst, y) + x0);
}

SDL_Surface* ScaleArea(SDL_Surface* src, int w, int h) {
    SDL_Surface* out = NewArgbSurface(w, h);
    if (!out || !src) return out;
    const double sx = double(src->w) / w, sy = double(src->h) / h;
    for (int y = 0; y < h; ++y) {
        const double fy0 = y * sy, fy1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            const double fx0 = x * sx, fx1 = (x + 1) * sx;
            double sumA = 0, sumR = 0, sumG = 0, sumB = 0, area = 0;
            for (int yy = int(fy0); yy < std::min(src->h, int(std::ceil(fy1))); ++yy) {
                const double wy = std::min(fy1, yy + 1.0) - std::max(fy0, double(yy));
                const Uint32* row = Row(src, yy);
                for (int xx = int(fx0); xx < std::min(src->w, int(std::ceil(fx1))); ++xx) {
                    const double wx = std::min(fx1, xx + 1.0) - std::max(fx0, double(xx));
                    const double wgt = wx * wy;
                    const Uint32 p = row[xx];
                    const double pa = (p >> 24) / 255.0 * wgt;
                    sumA += pa;
                    sumR += ((p >> 16) & 0xff) * pa;
                    sumG += ((p >> 8) & 0xff) * pa;
                    sumB += (p & 0xff) * pa;
                    area += wgt;
                }
            }
            if (area <= 0 || sumA <= 0) continue;
            const Uint32 a = Uint32(std::lround(sumA / area * 255.0));
            const Uint32 r = Uint32(std::lround(sumR / sumA)), g = Uint32(std::lround(sumG / sumA)),
                         b = Uint32(std::lround(sumB / sumA));
            Row(out, y)[x] = (std::min(a, 255u) << 24) | (std::min(r, 255u) << 16) |
                             (std::min(g, 255u) << 8) | std::min(b, 255u);
        }
    }
    return out;
}

void Desaturate(SDL_Surface* surface, float amount) {
    if (!surface) return;
    for (int y = 0; y < surface->h; ++y) {
        Uint32* row = Row(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            const float r = float((p >> 16) & 0xff), g = float((p >> 8) & 0xff), b = float(p & 0xff);
            const float l = 0.3f * r + 0.59f * g + 0.11f * b;
            auto m = [&](float c) { return Uint32(std::clamp(c + (l - c) * amount, 0.0f, 255.0f)); };
            row[x] = (p & 0xff000000u) | (m(r) << 16) | (m(g) << 8) | m(b);
        }
    }
}

}  // namespace eng::sdl
