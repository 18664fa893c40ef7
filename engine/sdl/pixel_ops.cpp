/*
 * Composites, copies, scales and greys 32-bit ARGB pictures directly in surface memory. The code
 * reads each pixel as one 0xAARRGGBB word with straight alpha, so a surface in another format has
 * to go through ToArgb first. BlendOver, CopyInto and Desaturate change a surface in place, while
 * the other functions return a new one that the caller frees. ScaleArea works in two passes over
 * float sums, with the pixel weights of both axes prepared by Spans.
 */
#include "engine/sdl/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::sdl {

namespace {

// The pitch is in bytes and may exceed w * 4, so the row offset is added before the cast to
// pixels.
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
    // The overlap of both surfaces in dst coordinates; a negative dx or dy skips the first columns
    // or rows of src. If they do not meet, the loops below run zero times.
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst->w, dx + src->w), y1 = std::min(dst->h, dy + src->h);
    // The scale is 0 to 256, not 255, so that full alpha changes nothing: 255 * 256 >> 8 is 255,
    // whereas 255 * 255 >> 8 would be 254.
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
            // White with sa 128 over opaque black: outA is 128 + 127 = 255 and each channel is 255
            // * 128 / 255 = 128. Over a clear pixel da is 0 and the source colour passes through
            // unchanged.
            auto mix = [&](int shift) {
                const int sc = int((sp >> shift) & 0xff), dc = int((dp >> shift) & 0xff);
                return Uint32((sc * sa + dc * da * (255 - sa) / 255) / outA) & 0xff;
            };
            d[x] = (Uint32(outA) << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
}

// Alpha is overwritten along with colour, so a clear source pixel erases what dst had there, where
// BlendOver would keep it.
void CopyInto(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    if (!dst || !src) return;
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst->w, dx + src->w), y1 = std::min(dst->h, dy + src->h);
    for (int y = y0; y < y1; ++y)
        std::copy(Row(src, y - dy) + (x0 - dx), Row(src, y - dy) + (x1 - dx), Row(dst, y) + x0);
}

namespace {

// How much of each source pixel one output pixel covers along an axis: the spans of the area filter, which
// is separable, so a picture is scaled along its rows and then along its columns.
struct Span {
    int first = 0, count = 0;  // source pixels, and where their weights start in `weights`
    size_t weight = 0;
    float total = 0;  // sum of the weights (less than the scale at a clipped edge)
};

// Appends to `weights`, so both axes can share one vector; spans keep an index into it because
// growing may move the data. Scaling 4 pixels to 3 has step 1.333: output 1 covers 1.333 to 2.667,
// which is pixels 1 and 2 with weight 0.667 each.
std::vector<Span> Spans(int srcSize, int outSize, std::vector<float>& weights) {
    std::vector<Span> spans(static_cast<size_t>(outSize));
    const double step = double(srcSize) / outSize;
    for (int o = 0; o < outSize; ++o) {
        const double f0 = o * step, f1 = (o + 1) * step;
        Span& span = spans[size_t(o)];
        span.first = int(f0);
        span.weight = weights.size();
        // Rounding can push f1 slightly past the end of the source; the min keeps the index inside
        // the row.
        for (int i = span.first; i < std::min(srcSize, int(std::ceil(f1))); ++i) {
            const float w = float(std::min(f1, i + 1.0) - std::max(f0, double(i)));
            weights.push_back(w);
            span.total += w;
            ++span.count;
        }
    }
    return spans;
}

}  // namespace

SDL_Surface* ScaleArea(SDL_Surface* src, int w, int h) {
    // A null or empty source still gives a clear w x h surface; nullptr comes back only when the
    // surface itself could not be made.
    SDL_Surface* out = NewArgbSurface(w, h);
    if (!out || !src || src->w <= 0 || src->h <= 0) return out;
    std::vector<float> weights;
    const std::vector<Span> xs = Spans(src->w, w, weights), ys = Spans(src->h, h, weights);
    // Rows first: per source row and output column, alpha and alpha-weighted colour.
    std::vector<float> rows(size_t(src->h) * size_t(w) * 4);
    for (int yy = 0; yy < src->h; ++yy) {
        const Uint32* row = Row(src, yy);
        float* acc = &rows[size_t(yy) * size_t(w) * 4];
        for (int x = 0; x < w; ++x, acc += 4) {
            const Span& span = xs[size_t(x)];
            float sa = 0, sr = 0, sg = 0, sb = 0;
            for (int k = 0; k < span.count; ++k) {
                const Uint32 p = row[span.first + k];
                if ((p >> 24) == 0) continue;  // pictures are mostly clear around the edges
                // Colour is weighted by alpha as well as by coverage, so the colour stored in
                // nearly clear pixels hardly tints the result.
                const float pa = float(p >> 24) * weights[span.weight + size_t(k)];
                sa += pa;
                sr += float((p >> 16) & 0xff) * pa;
                sg += float((p >> 8) & 0xff) * pa;
                sb += float(p & 0xff) * pa;
            }
            acc[0] = sa, acc[1] = sr, acc[2] = sg, acc[3] = sb;
        }
    }
    for (int y = 0; y < h; ++y) {
        const Span& span = ys[size_t(y)];
        Uint32* dst = Row(out, y);
        for (int x = 0; x < w; ++x) {
            float sa = 0, sr = 0, sg = 0, sb = 0;
            for (int k = 0; k < span.count; ++k) {
                const float wy = weights[span.weight + size_t(k)];
                // The same output column in each source row of the span, four floats per entry:
                // alpha, red, green, blue.
                const float* acc = &rows[(size_t(span.first + k) * size_t(w) + size_t(x)) * 4];
                sa += acc[0] * wy, sr += acc[1] * wy, sg += acc[2] * wy, sb += acc[3] * wy;
            }
            const float area = xs[size_t(x)].total * span.total;
            if (area <= 0 || sa <= 0) continue;
            auto byte = [](float v) { return std::min(Uint32(std::lround(v)), 255u); };
            // Alpha is averaged over the covered area, colour over the summed alpha. One opaque
            // red and one clear pixel merged into one: sa 255, area 2, so alpha is 127.5, rounded
            // to 128, and red is 255 * 255 / 255 = 255, not darkened.
            dst[x] = (byte(sa / area) << 24) | (byte(sr / sa) << 16) | (byte(sg / sa) << 8) | byte(sb / sa);
        }
    }
    return out;
}

// Moves each channel towards the pixel's luma by `amount`: 0 changes nothing, 1 gives full grey.
// Opaque pure red has luma 76.5 and becomes 76 in all three channels; alpha is kept.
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
