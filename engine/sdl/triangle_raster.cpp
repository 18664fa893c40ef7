#include "engine/sdl/triangle_raster.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

// Vertices are whole pixels in a fixed point with one fraction bit, so a pixel centre is exact.
struct Point {
    int64_t x, y;
};

Point ToFixed(const SDL_FPoint& p) {
    // Truncation towards zero, as SDL converts; far-off points are clamped so the sums cannot overflow.
    auto whole = [](float v) { return int64_t(std::clamp(v, -1.0e6f, 1.0e6f)); };
    return {whole(p.x) * 2, whole(p.y) * 2};
}

int64_t Cross(const Point& a, const Point& b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool IsTopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

uint32_t Pack(const SDL_Color& c) {
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

bool Same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void TriangleRaster::Blend(const SDL_Vertex* vertices, int count) {
    for (int i = 0; i + 2 < count; i += 3) Triangle(vertices[i], vertices[i + 1], vertices[i + 2]);
}

void TriangleRaster::Triangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2) {
    const Point d0 = ToFixed(v0.position), d1 = ToFixed(v1.position), d2 = ToFixed(v2.position);
    int64_t area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    const bool uniform = Same(v0.color, v1.color) && Same(v1.color, v2.color);
    if (uniform && v0.color.a == 0) return;

    // The box of pixels whose centres may be covered, clipped to the buffer.
    const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    int64_t x0 = minX >> 1, y0 = minY >> 1;
    int64_t x1 = x0 + ((maxX - minX) >> 1), y1 = y0 + ((maxY - minY) >> 1);  // exclusive
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min<int64_t>(x1, width_);
    y1 = std::min<int64_t>(y1, height_);
    if (x0 >= x1 || y0 >= y1) return;

    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    area = area * sign;
    // Edge functions at the first pixel centre of the box, and their steps per pixel right and down.
    const int64_t px = x0 * 2 + 1, py = y0 * 2 + 1;
    int64_t row[3] = {Cross(d1, d2, px, py) * sign, Cross(d2, d0, px, py) * sign,
                      Cross(d0, d1, px, py) * sign};
    const int64_t stepX[3] = {(d1.y - d2.y) * 2 * sign, (d2.y - d0.y) * 2 * sign, (d0.y - d1.y) * 2 * sign};
    const int64_t stepY[3] = {(d2.x - d1.x) * 2 * sign, (d0.x - d2.x) * 2 * sign, (d1.x - d0.x) * 2 * sign};
    const int64_t bias[3] = {IsTopLeft(d1, d2, clockwise) ? 0 : -1, IsTopLeft(d2, d0, clockwise) ? 0 : -1,
                             IsTopLeft(d0, d1, clockwise) ? 0 : -1};
    const int64_t w = x1 - x0;
    const uint32_t flat = Pack(v0.color);
    const SDL_Color c0 = v0.color, c1 = v1.color, c2 = v2.color;

    for (int64_t y = y0; y < y1; ++y, row[0] += stepY[0], row[1] += stepY[1], row[2] += stepY[2]) {
        // Covered where every edge function (plus its bias) is >= 0: each edge bounds the run on one side.
        int64_t lo = 0, hi = w - 1;
        for (int e = 0; e < 3 && lo <= hi; ++e) {
            const int64_t v = row[e] + bias[e];
            if (stepX[e] > 0)
                lo = std::max(lo, FloorDiv(-v + stepX[e] - 1, stepX[e]));
            else if (stepX[e] < 0)
                hi = std::min(hi, FloorDiv(v, -stepX[e]));
            else if (v < 0)
                hi = -1;
        }
        if (lo > hi) continue;
        uint32_t* out = pixels_ + y * pitch_ + x0;
        if (uniform) {
            if (c0.a == 255)
                std::fill(out + lo, out + hi + 1, flat);
            else
                for (int64_t x = lo; x <= hi; ++x) out[x] = BlendPixel(flat, out[x]);
            continue;
        }
        for (int64_t x = lo; x <= hi; ++x) {
            const int64_t w0 = row[0] + stepX[0] * x, w1 = row[1] + stepX[1] * x, w2 = row[2] + stepX[2] * x;
            auto mix = [&](Uint8 a, Uint8 b, Uint8 c) {
                return uint32_t((w0 * a + w1 * b + w2 * c) / area) & 0xff;
            };
            const uint32_t src = (mix(c0.a, c1.a, c2.a) << 24) | (mix(c0.r, c1.r, c2.r) << 16) |
                                 (mix(c0.g, c1.g, c2.g) << 8) | mix(c0.b, c1.b, c2.b);
            out[x] = BlendPixel(src, out[x]);
        }
    }
}

}  // namespace eng::sdl
