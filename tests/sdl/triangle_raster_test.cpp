// The world's own triangle filler against SDL's software triangles: the same vertices over the same picture
// must give the same bytes, alpha included, or screenshots and the window would change with the renderer.
#include "engine/sdl/triangle_raster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/sdl/sdl_library.h"

namespace {

struct Case {
    const char* name;
    bool translucent;  // alpha below 255
    bool gradient;     // corner colours differ
};

class TriangleRasterTest : public ::testing::TestWithParam<Case> {};

TEST_P(TriangleRasterTest, MatchesSdlSoftwareTrianglesByteForByte) {
    eng::sdl::SdlLibrary library;
    ASSERT_TRUE(library.ok());
    constexpr int kW = 97, kH = 83;
    std::mt19937 rng(7);
    auto coord = [&](int span) {
        return std::uniform_real_distribution<float>(-20.0f, float(span) + 20.0f)(rng);
    };
    auto byte = [&](int lo) { return Uint8(std::uniform_int_distribution<int>(lo, 255)(rng)); };
    std::vector<SDL_Vertex> vertices;
    for (int t = 0; t < 400; ++t) {
        SDL_Color base{byte(0), byte(0), byte(0), GetParam().translucent ? byte(0) : Uint8(255)};
        for (int k = 0; k < 3; ++k) {
            SDL_Color c = base;
            if (GetParam().gradient)
                c = {byte(0), byte(0), byte(0), GetParam().translucent ? byte(0) : Uint8(255)};
            // Some triangles share edges exactly, as the faces of one box do, so the top-left rule is
            // exercised.
            SDL_FPoint p{coord(kW), coord(kH)};
            if (k > 0 && t % 4 == 0) p = vertices[vertices.size() - 1].position;
            vertices.push_back({p, c, {0, 0}});
        }
    }
    // A background with uneven alpha, so the blend's alpha arithmetic shows too.
    std::vector<uint32_t> start(size_t(kW) * kH);
    for (uint32_t& p : start) p = (uint32_t(byte(128)) << 24) | (rng() & 0xffffffu);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < kH; ++y)
        std::copy_n(start.data() + size_t(y) * kW, kW,
                    reinterpret_cast<uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch));
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, nullptr, vertices.data(), int(vertices.size()), nullptr, 0);
    SDL_RenderFlush(sdl);

    std::vector<uint32_t> ours = start;
    eng::sdl::TriangleRaster(ours.data(), kW, kH, kW).Blend(vertices.data(), int(vertices.size()));

    int differ = 0;
    for (int y = 0; y < kH; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(surface->pixels) +
                                                            y * surface->pitch);
        for (int x = 0; x < kW; ++x)
            if (row[x] != ours[size_t(y) * kW + x] && differ++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": SDL " << std::hex << row[x] << " ours "
                              << ours[size_t(y) * kW + x];
    }
    EXPECT_EQ(differ, 0);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Fills, TriangleRasterTest,
                         ::testing::Values(Case{"Opaque", false, false}, Case{"Translucent", true, false},
                                           Case{"Gradient", false, true},
                                           Case{"TranslucentGradient", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
