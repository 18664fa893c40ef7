// Pictures without a display: atlas files, fonts with CJK and emoji, and off-screen screenshots of a small
// scene checked by colour in the regions where things should be. Run with SDL_VIDEODRIVER=dummy.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform.h"
#include "engine/render/light.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/offscreen_canvas.h"
#include "engine/sdl/pixel_ops.h"
#include "engine/sdl/sprite_painter.h"
#include "engine/sdl/window.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

#ifndef CRISPWORKS_SOURCE_DIR
// Must stay a string literal, because the tests below join it to "/assets" at compile time. With
// the fallback, paths are relative to the working directory, so the tests then have to start in
// the source root.
#define CRISPWORKS_SOURCE_DIR "."
#endif

namespace {

using eng::Color;
using eng::Json;

// Channels are signed ints from 0 to 255, so the colour tests can subtract one from another and
// get a negative result instead of an unsigned wrap.
struct Rgb {
    int r, g, b, a;
};
// Takes a pixel with alpha in the top byte, then red, green and blue. The value is unsigned, so
// the alpha shift brings in zeros and needs no mask. For example 0xff808890 gives r 128, g 136, b
// 144, a 255.
Rgb Split(uint32_t p) {
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff), int(p >> 24)};
}

// Where pictures go: CRISPWORKS_PNG_DIR keeps them for a person to look at.
std::string PngPath(const std::string& name) {
    // The folder is used as given and is not created here, so it must already exist. The slash is
    // added only in this branch because TempDir() already ends with a separator.
    if (const char* dir = std::getenv("CRISPWORKS_PNG_DIR")) return std::string(dir) + "/" + name;
    return testing::TempDir() + name;
}

// ---------------------------------------------------------------------------------------------------------------
// Atlas files

TEST(SpriteAtlasTest, ReadsShapesGlyphsSlicesAndBases) {
    // Seven entries, of which five load: "broken" names a shape the loader does not know and
    // "flat" has a zero width. The others cover both ways to write a value: size and slice as a
    // number or a list, and glyph as a string or a list of objects.
    const Json doc = Json::parse(R"({
      "name": "Test",
      "sprites": {
        "panel": { "shape": "rounded", "size": [300, 200], "fill": "#ffffff", "fill2": "#dddddd", "radius": 30,
                   "outline": "#333333", "outlineWidth": 4, "slice": [32, 40, 32, 48] },
        "coin": { "shape": "circle", "size": 96, "fill": "#ffcc33", "glyph": "💰" },
        "badge": { "shape": "pill", "size": [120, 60], "glyph": [ { "text": "x2", "color": "#ff0000", "bold": true },
                                                                 { "text": "⭐", "scale": 0.4, "offset": [0.4, -0.3] } ] },
        "panelgrey": { "base": "panel", "gray": true },
        "bar": { "shape": "pill", "size": [200, 30], "slice": 15 },
        "broken": { "shape": "hexagon" },
        "flat": { "size": [0, 10] }
      } })");
    // The ring is emptied first so that the two warnings checked further down can only come from
    // this load.
    eng::Log::ClearRing();
    auto atlas = eng::SpriteAtlas::Load(doc);
    EXPECT_EQ(atlas->name(), "Test");
    EXPECT_EQ(atlas->size(), 5u);

    const eng::Sprite* panel = atlas->Find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shape, eng::SpriteShape::Rounded);
    EXPECT_EQ(panel->size, (eng::Vec2{300, 200}));
    // The slice list is [32, 40, 32, 48]: its second number is the top border and its fourth the
    // bottom. These two differ from each other and from the sides, so a swapped order shows up
    // here.
    EXPECT_FLOAT_EQ(panel->slice.top, 40);
    EXPECT_FLOAT_EQ(panel->slice.bottom, 48);
    EXPECT_TRUE(panel->sliced());
    EXPECT_FLOAT_EQ(panel->outlineWidth, 4);

    const eng::Sprite* coin = atlas->Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->size, (eng::Vec2{96, 96}));
    EXPECT_EQ(coin->fill2, coin->fill) << "one fill colour is a flat fill";
    ASSERT_EQ(coin->glyphs.size(), 1u);
    EXPECT_EQ(coin->glyphs[0].text, "💰");

    const eng::Sprite* badge = atlas->Find("badge");
    ASSERT_NE(badge, nullptr);
    ASSERT_EQ(badge->glyphs.size(), 2u);
    EXPECT_TRUE(badge->glyphs[0].bold);
    EXPECT_FLOAT_EQ(badge->glyphs[1].offset.x, 0.4f);

    const eng::Sprite* grey = atlas->Find("panelgrey");
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->gray);
    EXPECT_EQ(grey->size, panel->size) << "a based sprite starts from its base";
    EXPECT_FLOAT_EQ(grey->radius, 30);

    // A single slice number is used as a border width, here 15 for the left side.
    EXPECT_FLOAT_EQ(atlas->Find("bar")->slice.left, 15);
    EXPECT_EQ(atlas->Find("broken"), nullptr);
    EXPECT_EQ(atlas->Find("flat"), nullptr);
    EXPECT_TRUE(eng::Log::Contains("broken", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::Contains("flat", eng::LogLevel::Warning));

    // The load above left warnings in the ring, so it has to be emptied again before the check
    // that failed lookups write nothing.
    eng::Log::ClearRing();
    EXPECT_EQ(atlas->Find("missing"), nullptr);
    EXPECT_EQ(atlas->Find(""), nullptr);
    EXPECT_TRUE(eng::Log::Ring().empty()) << "a missing sprite is not logged";
}

// Comparing pointers rather than contents is what proves the second Load hands back the atlas
// already held. The assets folder is set first, since Load finds an atlas by name in that folder.
TEST(SpriteAtlasTest, RegistryLoadsByNameOnceAndFindsAcrossAtlases) {
    eng::Engine engine;
    engine.Module<eng::Platform>().SetAssetsFolder(eng::FileRoot(CRISPWORKS_SOURCE_DIR "/assets"));
    auto& atlases = engine.Module<eng::SpriteAtlases>();
    const eng::SpriteAtlas* order = atlases.Load("OrderAtlas");
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(atlases.Load("OrderAtlas"), order);
    EXPECT_EQ(atlases.Get("OrderAtlas"), order);
    EXPECT_NE(atlases.FindSprite("OrderAtlas", "Bt_zy_blue"), nullptr);
    EXPECT_EQ(atlases.FindSprite("UIAtlas", "Bt_zy_blue"), nullptr) << "UIAtlas is not loaded yet";
    // FindAnywhere takes a bare sprite name, or "Atlas/sprite" as in the next check. Both must
    // give the very sprite object that the atlas itself returns.
    EXPECT_EQ(atlases.FindAnywhere("Bt_zy_grey"), order->Find("Bt_zy_grey"));
    EXPECT_EQ(atlases.FindAnywhere("OrderAtlas/Img_dd_role2"), order->Find("Img_dd_role2"));
    EXPECT_EQ(atlases.Load("NoSuchAtlas"), nullptr);
}

// Every atlas the game loads ships, and carries the sprites the game asks for by fixed name.
TEST(SpriteAtlasTest, ShippedAtlasesHoldTheNamedSprites) {
    eng::Engine engine;
    engine.Module<eng::Platform>().SetAssetsFolder(eng::FileRoot(CRISPWORKS_SOURCE_DIR "/assets"));
    auto& atlases = engine.Module<eng::SpriteAtlases>();
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"UIAtlas",
         {"Img_jzsj_p1", "Img_jzsj_p7", "Img_money", "Img_diamond", "Img_rpoint", "Bt_green", "Bt_yellow",
          "Bt_grey", "Bt_close", "Img_panel", "Img_bar_bg", "Img_bar_fill", "Img_bubble", "Img_skill_slicer",
          "Img_skill_slicergrey"}},
        {"IconAtlas", {"Img_money", "Img_diamond"}},
        {"RewardAtlas", {"Img_ty_cash4", "Img_ty_zuan4"}},
        {"OrderAtlas",
         {"Bt_zy_blue", "Bt_zy_grey", "Img_dd_role1", "Img_dd_role2", "Img_dd_role3", "Img_ty_cash4",
          "Img_ty_zuan4", "Img_ty_box", "Img_dd_sp1", "Img_dd_sp4", "Img_dd_sp7"}},
        {"ChipsIconAtlas", {"Img_chips_1_1", "Img_flavor_3_4", "Img_codex_7_10"}},
        {"StaffAtlas",
         {"Img_yg_card1", "Img_yg_card4", "Img_yg_title1", "Img_yg_title4", "Img_shop_kp1", "Img_shop_kp4",
          "Img_yg_kadi1", "Img_yg_rate1", "Img_shop_box1", "Img_shop_box3"}},
        {"TaskActivity", {"Img_hd_card2"}},
        {"MiniGameAtlas", {"Img_xyx_tili", "Img_zy_yuan1", "Img_zy_yuan2"}},
    };
    for (const auto& [atlasName, sprites] : cases) {
        // A missing atlas stops the test because the pointer is used on the next line. A missing
        // sprite only records a failure, so one run lists all the absent names.
        const eng::SpriteAtlas* atlas = atlases.Load(atlasName);
        ASSERT_NE(atlas, nullptr) << atlasName;
        for (const auto& name : sprites) EXPECT_NE(atlas->Find(name), nullptr) << atlasName << "/" << name;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Fonts and sprite drawings (no renderer needed)

class FontTest : public testing::Test {
  protected:
    // Members are built in the order they are declared and destroyed in reverse, so the library is
    // up before the font cache exists and goes down after it. Keep this order.
    eng::sdl::SdlLibrary library;
    eng::sdl::FontCache fonts{nullptr};
};

TEST_F(FontTest, CjkAndEmojiBothRenderAndEmojiKeepTheirColours) {
    ASSERT_TRUE(fonts.hasTextFont());
    ASSERT_TRUE(fonts.hasEmojiFont());
    // The two parts are measured alone first, and their sum is what the mixed string must come to.
    // The 2 px allowance covers rounding where the text font hands over to the emoji font.
    const int cjk = fonts.MeasureWidth("金币", 40);
    const int emoji = fonts.MeasureWidth("💰", 40);
    EXPECT_GT(cjk, 40) << "two CJK characters at 40 px";
    EXPECT_GT(emoji, 20);
    EXPECT_NEAR(fonts.MeasureWidth("金币💰", 40), cjk + emoji, 2) << "emoji fall back per code point";

    SDL_Surface* line = fonts.RenderLine("💰", 48, Color::White());
    ASSERT_NE(line, nullptr);
    // The money bag is yellow-brown; a font that drew a white silhouette would have no saturated pixels.
    int coloured = 0;
    for (int y = 0; y < line->h; ++y)
        for (int x = 0; x < line->w; ++x) {
            // The pitch is a row's length in bytes and can be more than 4 * w, so it is divided by
            // 4 to step in 32-bit pixels. Using the width instead would drift on padded rows.
            const Rgb p = Split(static_cast<uint32_t*>(line->pixels)[y * line->pitch / 4 + x]);
            // The text was asked for in white, so a tinted silhouette would have r - b = 0 and
            // count nothing. Pixels with an alpha of 200 or less are left out so that soft edges
            // do not decide the result.
            if (p.a > 200 && p.r - p.b > 60) ++coloured;
        }
    EXPECT_GT(coloured, 50);
    SDL_FreeSurface(line);
}

TEST_F(FontTest, EmojiAreScaledOncePerSizeAndDecodedOncePerFrame) {
    ASSERT_TRUE(fonts.hasEmojiFont());
    // The surface is freed at once, so whatever is reused between calls comes from the font cache
    // and not from a line kept by the test.
    auto draw = [&](const char* text, int px) {
        SDL_FreeSurface(fonts.RenderLine(text, px, Color::White()));
    };
    draw("💰 金币", 40);
    draw("💰 钻石", 40);  // another line, the same picture at the same size
    EXPECT_EQ(fonts.emojiScaledCount(), 1u);
    draw("💰", 24);  // a new size in the same frame: scaled again from the picture already decoded
    EXPECT_EQ(fonts.emojiScaledCount(), 2u);
    EXPECT_EQ(fonts.emojiDecodedCount(), 1u);
    // Two sizes of one emoji have been scaled by now. Across three more frames both counts must
    // stay at 2 and 1: the scaled pictures serve every draw, so nothing has to be decoded again.
    // The new emoji after the loop then raises the scaled count to 3.
    for (int frame = 0; frame < 3; ++frame) {
        fonts.NextFrame();
        draw("💰 金币", 40);
        draw("💰", 24);
    }
    EXPECT_EQ(fonts.emojiScaledCount(), 2u) << "later frames reuse the scaled pictures";
    EXPECT_EQ(fonts.emojiDecodedCount(), 1u);
    draw("💎", 40);
    EXPECT_EQ(fonts.emojiScaledCount(), 3u);
}

TEST_F(FontTest, SizesAndStylesAskedInAnyOrderMeasureAsWhenAskedAlone) {
    // One face per style is resized on demand; a stale size would show as a wrong width or height here.
    struct Ask {
        const char* text;
        int px;
        bool bold;
    };
    // The order makes the shared cache change size, style or both at every step and return to
    // sizes it has left: 20, 48 bold, 48, 20 bold, 20, 48.
    const Ask asks[] = {{"薯片工厂", 20, false}, {"薯片工厂", 48, true}, {"Lv 12 💰", 48, false},
                        {"薯片工厂", 20, true},  {"Lv 12 💰", 20, false}, {"薯片工厂", 48, false}};
    for (const Ask& ask : asks) {
        // A fresh cache for each case is the reference: it has never been asked for another size
        // or style, so it has nothing stale to reuse.
        eng::sdl::FontCache alone{nullptr};
        const int width = alone.MeasureWidth(ask.text, ask.px, ask.bold);
        const int height = alone.LineHeight(ask.px);
        EXPECT_EQ(fonts.MeasureWidth(ask.text, ask.px, ask.bold), width) << ask.text << " " << ask.px;
        EXPECT_EQ(fonts.LineHeight(ask.px), height) << ask.px;
        SDL_Surface* line = fonts.RenderLine(ask.text, ask.px, Color::White(), ask.bold);
        ASSERT_NE(line, nullptr);
        // LineHeight takes no bold flag, so this also requires bold lines, and lines with emoji in
        // them, to be exactly as tall as plain text of the same size.
        EXPECT_EQ(line->h, height);
        EXPECT_NEAR(line->w, width, 2) << ask.text << " " << ask.px;
        SDL_FreeSurface(line);
    }
}

// The area average the scaler must give, one output pixel at a time.
uint32_t AreaAverage(SDL_Surface* src, int w, int h, int x, int y) {
    // How many source pixels one output pixel covers on each axis. From 7 columns to 3, sx is
    // 2.333; when enlarging it is below 1 and one source pixel feeds several output pixels.
    const double sx = double(src->w) / w, sy = double(src->h) / h;
    double a = 0, r = 0, g = 0, b = 0, area = 0;
    for (int yy = 0; yy < src->h; ++yy)
        for (int xx = 0; xx < src->w; ++xx) {
            // The width shared by the output pixel's span [x * sx, (x + 1) * sx] and source pixel
            // xx, or 0 when they do not meet. From 7 columns to 3, output x = 1 spans 2.333 to
            // 4.667, so columns 2, 3 and 4 weigh 0.667, 1 and 0.667.
            const double wx = std::max(0.0, std::min((x + 1) * sx, xx + 1.0) - std::max(x * sx, double(xx)));
            const double wy = std::max(0.0, std::min((y + 1) * sy, yy + 1.0) - std::max(y * sy, double(yy)));
            const Rgb p = Split(static_cast<uint32_t*>(src->pixels)[yy * src->pitch / 4 + xx]);
            // Colour is weighted by alpha as well as by cover, while the area sum takes cover
            // alone. That way a clear pixel lowers the result's alpha but adds none of its hidden
            // colour.
            const double pa = p.a * wx * wy;
            a += pa, r += p.r * pa, g += p.g * pa, b += p.b * pa, area += wx * wy;
        }
    // Without any alpha there is no colour to average, and the divisions by a below would be by
    // zero. Otherwise alpha is divided by the area and colour by the alpha sum: opaque red next to
    // an equally covered clear pixel gives alpha 128 and red still 255.
    if (a <= 0) return 0;
    auto byte = [](double v) { return uint32_t(std::min(255L, std::lround(v))); };
    return (byte(a / area) << 24) | (byte(r / a) << 16) | (byte(g / a) << 8) | byte(b / a);
}

TEST(PixelOpsTest, ScaleAreaAveragesEverySourcePixelByItsCoverAndAlpha) {
    struct Case {
        int srcW, srcH, w, h;
    };
    // An emoji's own reduction, odd ratios, a single column, the same size and an enlargement.
    const Case cases[] = {{136, 128, 30, 28}, {7, 5, 3, 2}, {5, 9, 1, 4}, {6, 4, 6, 4}, {3, 2, 7, 5}};
    for (const Case& c : cases) {
        SDL_Surface* src = eng::sdl::NewArgbSurface(c.srcW, c.srcH);
        ASSERT_NE(src, nullptr);
        // A fixed start value, shifted by the width, gives each case its own noise but the same
        // noise on every run, so a failure can be repeated. The generator relies on unsigned
        // arithmetic wrapping at 32 bits.
        uint32_t seed = 12345u + uint32_t(c.srcW);
        for (int i = 0; i < c.srcW * c.srcH; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // A quarter of the pixels clear, so their colour must not bleed into the average.
            static_cast<uint32_t*>(src->pixels)[(i / c.srcW) * src->pitch / 4 + i % c.srcW] =
                (seed >> 30) == 0 ? (seed & 0xffffffu) : seed;
        }
        SDL_Surface* out = eng::sdl::ScaleArea(src, c.w, c.h);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->w, c.w);
        ASSERT_EQ(out->h, c.h);
        // Only the largest error over all four channels is kept, so a bad case gives one failure
        // line instead of one per pixel. A difference of 1 is allowed because the scaler and the
        // reference may round differently.
        int worst = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Rgb got = Split(static_cast<uint32_t*>(out->pixels)[y * out->pitch / 4 + x]);
                const Rgb want = Split(AreaAverage(src, c.w, c.h, x, y));
                worst = std::max({worst, std::abs(got.a - want.a), std::abs(got.r - want.r),
                                  std::abs(got.g - want.g), std::abs(got.b - want.b)});
            }
        EXPECT_LE(worst, 1) << c.srcW << "x" << c.srcH << " -> " << c.w << "x" << c.h;
        SDL_FreeSurface(out);
        SDL_FreeSurface(src);
    }
}

TEST_F(FontTest, LayoutWrapsBetweenCjkCharactersAndAtSpacesAndKeepsColours) {
    std::vector<eng::sdl::StyledRun> runs = {
        {"等级 ", Color::White()}, {"12", Color{0.1f, 0.53f, 0.07f, 1}}, {"/50", Color::White()}};
    // The 10000 px limit is far wider than the text, so nothing wraps and the line must hold one
    // piece per run. The x of a piece is its place within the line, which is why the second one is
    // above 0.
    auto one = fonts.Layout(runs, 30, 10000, true);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(one[0].pieces.size(), 3u);
    EXPECT_EQ(one[0].pieces[1].text, "12");
    EXPECT_GT(one[0].pieces[1].x, 0);

    const int charW = fonts.MeasureWidth("薯", 30);
    // Room for three characters and 2 px to spare, too little for a fourth. Eight characters then
    // break as 3 + 3 + 2. CJK text has no spaces, so the break has to be allowed between any two
    // of them.
    auto wrapped = fonts.Layout({{"薯片工厂薯片工厂", Color::White()}}, 30, charW * 3 + 2, true);
    EXPECT_EQ(wrapped.size(), 3u) << "eight CJK characters, three to a line";
    // The limit fits "hello world" with 2 px to spare, so the last word moves down whole. Its
    // piece must be exactly "again": the space at the break does not start the new line.
    auto words = fonts.Layout({{"hello world again", Color::White()}}, 30,
                              fonts.MeasureWidth("hello world", 30) + 2, true);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].pieces[0].text, "again");
    // A newline starts a new line even though the width would hold both letters.
    EXPECT_EQ(fonts.Layout({{"a\nb", Color::White()}}, 30, 10000, true).size(), 2u);
}

// The probes follow from a circle of radius 50 around (50, 50). Point (2, 2) is about 68 px away
// and so outside; (50, 2) is 48 px away, within the 6 px outline; (50, 16) is 34 px away, in the
// fill and above the half-size glyph.
TEST_F(FontTest, SpriteDrawingHasShapeOutlineGlyphAndGreyLook) {
    eng::Sprite sprite;
    sprite.shape = eng::SpriteShape::Circle;
    sprite.size = {100, 100};
    sprite.fill = sprite.fill2 = Color{0.2f, 0.4f, 1.0f, 1};
    sprite.outline = Color{1, 0, 0, 1};
    sprite.outlineWidth = 6;
    sprite.glyphs.push_back({"💎", Color::White(), 0.5f, {}, false, Color::Clear()});
    SDL_Surface* s = eng::sdl::SpritePainter::Rasterize(sprite, 100, 100, fonts);
    ASSERT_NE(s, nullptr);
    auto at = [&](SDL_Surface* surf, int x, int y) {
        return Split(static_cast<uint32_t*>(surf->pixels)[y * surf->pitch / 4 + x]);
    };
    EXPECT_EQ(at(s, 2, 2).a, 0) << "outside the circle";
    const Rgb rim = at(s, 50, 2);
    EXPECT_GT(rim.r, 200);
    EXPECT_LT(rim.b, 80) << "the outline";
    const Rgb body = at(s, 50, 16);
    EXPECT_GT(body.b, 200);
    EXPECT_LT(body.r, 120) << "the fill";
    // The diamond emoji sits in the middle: its pixels are not the flat fill.
    int differ = 0;
    for (int y = 35; y < 65; ++y)
        for (int x = 35; x < 65; ++x) {
            const Rgb p = at(s, x, y);
            // 51 and 102 are the fill's red and green as bytes, 0.2 * 255 and 0.4 * 255. At least
            // 101 of the 900 pixels in the middle must be clearly off that colour, or the glyph
            // did not draw.
            if (std::abs(p.r - 51) + std::abs(p.g - 102) > 60) ++differ;
        }
    EXPECT_GT(differ, 100);

    // The same sprite is drawn again with only the flag changed. The fill's red and blue were 204
    // apart (51 and 255), and the grey look must bring them within 30.
    sprite.gray = true;
    SDL_Surface* g = eng::sdl::SpritePainter::Rasterize(sprite, 100, 100, fonts);
    const Rgb gb = at(g, 50, 16);
    EXPECT_LT(std::abs(gb.r - gb.b), 30) << "the grey look has no strong hue";
    SDL_FreeSurface(s);
    SDL_FreeSurface(g);
}

// Every shipped sprite draws something: a glyph the fonts cannot show or a shape without size would leave a
// hole in a panel. The sheets (one PNG per atlas) are for a person to look at.
TEST_F(FontTest, EveryShippedSpriteDrawsVisiblePixels) {
    eng::Engine engine;
    engine.Module<eng::Platform>().SetAssetsFolder(eng::FileRoot(CRISPWORKS_SOURCE_DIR "/assets"));
    auto& atlases = engine.Module<eng::SpriteAtlases>();
    for (const char* name : {"UIAtlas", "IconAtlas", "RewardAtlas", "OrderAtlas", "ChipsIconAtlas",
                             "StaffAtlas", "TaskActivity", "MiniGameAtlas"}) {
        const eng::SpriteAtlas* atlas = atlases.Load(name);
        ASSERT_NE(atlas, nullptr) << name;
        constexpr int kCell = 96, kColumns = 10;
        // Rounds up so that a partly filled last row gets its space: 23 sprites give (23 + 9) / 10
        // = 3 rows.
        const int rows = int((atlas->size() + kColumns - 1) / kColumns);
        SDL_Surface* sheet = eng::sdl::NewArgbSurface(kCell * kColumns, kCell * rows);
        SDL_FillRect(sheet, nullptr, 0xff808890);
        int i = 0;
        for (const auto& [spriteName, sprite] : atlas->sprites()) {
            // Scales the sprite up or down, keeping its proportions, until it just fits 88 by 88,
            // which leaves a 4 px margin on each side of a 96 px cell. A 300 by 200 sprite has k
            // of about 0.293 and comes out near 88 by 58. The floor of 1 keeps a very thin sprite
            // from getting a side of zero.
            const float k = std::min(88.0f / sprite->size.x, 88.0f / sprite->size.y);
            const int w = std::max(1, int(sprite->size.x * k)), h = std::max(1, int(sprite->size.y * k));
            SDL_Surface* s = eng::sdl::SpritePainter::Rasterize(*sprite, w, h, fonts);
            ASSERT_NE(s, nullptr) << spriteName;
            int visible = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    if ((static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] >> 24) > 40) ++visible;
            // More than a twentieth of the picture must have an alpha above 40. The bar is low
            // enough for narrow shapes with empty corners, yet a faint trace does not pass.
            EXPECT_GT(visible, w * h / 20) << name << "/" << spriteName << " is nearly invisible";
            // Cells fill row by row and each picture is centred in its own. Sprite 13 goes to
            // column 3, row 1, whose corner is at (288, 96).
            eng::sdl::BlendOver(sheet, s, (i % kColumns) * kCell + (kCell - w) / 2,
                                (i / kColumns) * kCell + (kCell - h) / 2);
            SDL_FreeSurface(s);
            ++i;
        }
        IMG_SavePNG(sheet, PngPath(std::string("atlas_") + name + ".png").c_str());
        SDL_FreeSurface(sheet);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Screenshots

class ScreenshotTest : public testing::Test {
  protected:
    // Runs before each screenshot test on that test's own engine. The small atlas is built in
    // memory, so the colours the tests check are set here and do not move when a shipped atlas is
    // edited.
    void SetUp() override {
        engine.Module<eng::Platform>().SetAssetsFolder(eng::FileRoot(CRISPWORKS_SOURCE_DIR "/assets"));
        auto atlas = std::make_unique<eng::SpriteAtlas>();
        atlas->SetName("TestAtlas");
        eng::Sprite coin;
        coin.name = "coin";
        coin.shape = eng::SpriteShape::Circle;
        coin.size = {120, 120};
        coin.fill = coin.fill2 = Color{1.0f, 0.8f, 0.2f, 1};
        coin.glyphs.push_back({"💰", Color::White(), 0.7f, {}, false, Color::Clear()});
        atlas->Add(coin);
        eng::Sprite panel;
        panel.name = "panel";
        panel.shape = eng::SpriteShape::Rounded;
        panel.size = {200, 120};
        panel.radius = 30;
        panel.fill = Color{0.12f, 0.16f, 0.35f, 1};
        panel.fill2 = Color{0.08f, 0.1f, 0.25f, 1};
        // The borders are wider than the 30 px corner radius, so the round corners lie wholly in
        // the corner pieces and keep their form when the panel is stretched.
        panel.slice = {36, 36, 36, 36};
        atlas->Add(panel);
        // The registry takes ownership here and the local pointer is empty afterwards, so sprites
        // have to be added before this line.
        engine.Module<eng::SpriteAtlases>().Add(std::move(atlas));
    }

    // Looks down at 45 degrees from (0, 40, -40), so the world origin falls in the middle of the
    // picture. The size is half the visible height: with 20, a 960 px picture shows 40 units at 24
    // px each. Pixel positions in the tests depend on these numbers, so changing them moves every
    // probe.
    eng::GameObject* Camera(float size) {
        eng::GameObject* cam = engine.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 40, -40});
        cam->SetEulerAngles({45, 0, 0});
        auto* c = cam->AddComponent<eng::Camera>();
        c->orthographicSize = size;
        c->backgroundColor = Color{0.55f, 0.72f, 0.45f, 1};
        return cam;
    }

    eng::GameObject* Shape(const char* name, eng::ShapeKind kind, eng::Vec3 at, eng::Vec3 size, Color color) {
        eng::GameObject* o = engine.CreateObject(name);
        o->SetPosition(at);
        auto* s = o->AddComponent<eng::ShapeRenderer>();
        s->shape = kind;
        s->size = size;
        s->color = color;
        return o;
    }

    // Both anchors are the same point, so sizeDelta is the widget's real size and pos is counted
    // from that point, with y going up. Sizes are in canvas units; on a 540 by 960 screen the
    // canvas is 1080 by 1920, so two units make one pixel.
    eng::GameObject* Widget(const char* name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                            eng::Vec2 size) {
        eng::GameObject* o = engine.CreateObject(name, parent);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }

    eng::Engine engine;
};

TEST_F(ScreenshotTest, SceneShowsShapesTextAndEmojiWhereTheyAre) {
    Camera(20);
    Shape("ground", eng::ShapeKind::Tile, {0, 0, 0}, {40, 0, 40}, Color{0.45f, 0.62f, 0.36f, 1});
    Shape("crate", eng::ShapeKind::Box, {0, 0, 0}, {8, 6, 8}, Color{0.85f, 0.3f, 0.25f, 1});
    Shape("tank", eng::ShapeKind::Cylinder, {-12, 0, 4}, {6, 8, 6}, Color{0.3f, 0.5f, 0.9f, 1});
    Shape("ball", eng::ShapeKind::Sphere, {12, 0, 4}, {5, 5, 5}, Color{0.95f, 0.8f, 0.2f, 1});

    auto& ui = engine.Module<eng::UiModule>();
    ui.SetScreenSize(540, 960);
    eng::GameObject* canvas = ui.CanvasFor(eng::CanvasLevel::Common)->gameObject();
    // A dark panel along the top holding a white label and the coin sprite.
    eng::GameObject* bar = Widget("Bar", canvas, {0.5f, 1}, {0, -120}, {1000, 200});
    // The 200 by 120 panel is stretched to 1000 by 200 here, which is why it is drawn sliced.
    auto* barImage = bar->AddComponent<eng::Image>();
    barImage->sprite = "panel";
    barImage->atlas = "TestAtlas";
    barImage->imageType = eng::ImageType::Sliced;
    eng::GameObject* label = Widget("Label", bar, {0.5f, 0.5f}, {120, 0}, {600, 120});
    // The label is 600 wide and centred 120 right of the bar's middle, so it runs from canvas x
    // 360 to 960, which is screen x 180 to 480. It is aligned left, so the white characters come
    // first and the coloured run follows; the counting areas below rely on that.
    auto* text = label->AddComponent<eng::Text>();
    text->fontSize = 72;
    text->alignment = eng::TextAnchor::MiddleLeft;
    text->color = Color::White();
    text->SetText("薯片 <color=#ffe04a>12.5K</color>");
    eng::GameObject* coin = Widget("Coin", bar, {0.5f, 0.5f}, {-320, 0}, {160, 160});
    auto* coinImage = coin->AddComponent<eng::Image>();
    // Unlike the bar, the coin names no atlas, so its sprite has to be found by its name alone.
    coinImage->sprite = "coin";

    eng::sdl::OffscreenCanvas shot(540, 960);
    ASSERT_TRUE(shot.ok());
    shot.Draw(engine);
    ASSERT_TRUE(shot.SavePng(PngPath("render_scene.png")));
    EXPECT_TRUE(std::filesystem::exists(PngPath("render_scene.png")));

    // Not blank: a real picture has many colours.
    std::set<uint32_t> colours;
    for (int y = 0; y < 960; y += 4)
        for (int x = 0; x < 540; x += 4) colours.insert(shot.Pixel(x, y) & 0xffffff);
    // The step of 4 takes 135 by 240 samples, and the mask drops alpha so that only colour tells
    // them apart. A few flat areas could not reach 200 colours; shading, gradients and soft edges
    // do.
    EXPECT_GT(colours.size(), 200u);

    // The bar spans canvas y 1700..1900 -> screen y 10..110; the text sits right of the centre.
    auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pred(Split(shot.Pixel(x, y)))) ++n;
        return n;
    };
    // Counting pixels in an area, instead of probing single points, lets the glyph shapes differ
    // between fonts without failing the test.
    const int white = count(190, 30, 330, 90, [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    EXPECT_GT(white, 150) << "the white CJK label";
    const int yellowText = count(280, 30, 480, 90, [](Rgb p) { return p.r > 220 && p.g > 190 && p.b < 120; });
    EXPECT_GT(yellowText, 80) << "the colour-marked run";
    const int panel = count(20, 20, 60, 100, [](Rgb p) { return p.b > p.r + 30 && p.r < 60; });
    EXPECT_GT(panel, 1000) << "the dark blue panel behind";
    // The coin: a yellow disc at canvas x 220 -> screen x 110, screen y 60, with the emoji inside.
    const int coinFill =
        count(75, 25, 145, 95, [](Rgb p) { return p.r > 230 && p.g > 170 && p.g < 230 && p.b < 90; });
    EXPECT_GT(coinFill, 200) << "the coin's yellow disc";
    const int bag =
        count(90, 40, 130, 80, [](Rgb p) { return p.r > 120 && p.r < 230 && p.g < 150 && p.b < 90; });
    EXPECT_GT(bag, 30) << "the money-bag emoji's brown pixels";

    // The crate in the middle of the screen: its top is lighter than its front.
    const Rgb top = Split(shot.Pixel(270, 400));
    // Read 120 px below the point on the top face and in the same column, so both pixels belong to
    // the crate and differ only in the face they are on.
    const Rgb front = Split(shot.Pixel(270, 520));
    EXPECT_GT(top.r, 150);
    EXPECT_LT(top.b, 120);
    EXPECT_GT(top.r + top.g + top.b, front.r + front.g + front.b) << "lit top, darker side";
}

TEST_F(ScreenshotTest, TheScenesLightsShadeFacesAndGlowOnTheGround) {
    Camera(20);
    Shape("ground", eng::ShapeKind::Tile, {0, 0, 0}, {40, 0, 40}, Color{0.45f, 0.62f, 0.36f, 1});
    Shape("crate", eng::ShapeKind::Box, {0, 0, 0}, {8, 6, 8}, Color{0.85f, 0.3f, 0.25f, 1});
    eng::sdl::OffscreenCanvas shot(540, 960);
    ASSERT_TRUE(shot.ok());
    // Reads whatever the last Draw left in the canvas. Values to compare later must therefore be
    // stored before the next Draw, as the unlit ones are.
    auto brightness = [&](int x, int y) {
        const Rgb p = Split(shot.Pixel(x, y));
        return p.r + p.g + p.b;
    };

    shot.Draw(engine);
    const int topUnlit = brightness(270, 400);
    const int groundUnlit = brightness(100, 800);
    const Rgb groundBefore = Split(shot.Pixel(126, 582));

    // Sun straight overhead: the crate's top takes the whole light.
    eng::GameObject* sun = engine.CreateObject("Sun");
    // Turned 90 degrees about x, the light points straight down, so it meets the top face head on.
    sun->SetEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<eng::Light>();
    light->kind = eng::LightKind::Directional;
    shot.Draw(engine);
    EXPECT_GT(brightness(270, 400), topUnlit)
        << "a top facing the light is lit more than by the default light";

    // Half as strong, the same top is darker; switched off, the default light is back.
    light->intensity = 0.5f;
    shot.Draw(engine);
    EXPECT_LT(brightness(270, 400), topUnlit);
    // The two darker and brighter checks show that the scene's light replaces the default one.
    // With the sun inactive the default must return exactly, hence equality and no tolerance.
    sun->SetActive(false);
    shot.Draw(engine);
    EXPECT_EQ(brightness(270, 400), topUnlit);

    // A yellow point light glows on the ground below it, and nowhere far away.
    eng::GameObject* lamp = engine.CreateObject("Lamp");
    lamp->SetPosition({-6, 4, -6});
    // The sun is still inactive, so this picture can be compared with the first one. The far check
    // asks for exact equality, which also means that a point light must not push out the default
    // light as the sun did.
    auto* glow = lamp->AddComponent<eng::Light>();
    glow->kind = eng::LightKind::Point;
    glow->color = Color{1, 0.9f, 0.2f, 1};
    glow->range = 4;
    shot.Draw(engine);
    ASSERT_TRUE(shot.SavePng(PngPath("render_lights.png")));
    // (-6, 0, -6) is at screen (126, 582) under this camera.
    const Rgb under = Split(shot.Pixel(126, 582));
    // The probe is the ground point straight below the lamp: 6 units left is 270 - 6 * 24 = 126,
    // and 6 units nearer, foreshortened by the 45 degree tilt, is about 102 px below the middle,
    // 582.
    EXPECT_GT(under.r, groundBefore.r + 20) << "yellow glow under the lamp";
    EXPECT_GT(under.g, groundBefore.g);
    EXPECT_EQ(brightness(100, 800), groundUnlit) << "far from the lamp";
}

TEST_F(ScreenshotTest, RenderToPngWritesAFileAndRestoresTheScreen) {
    Camera(30);
    Shape("crate", eng::ShapeKind::Box, {0, 0, 0}, {8, 6, 8}, Color{0.85f, 0.3f, 0.25f, 1});
    // Set to a size other than the 200 by 100 asked for below, or a screen left at the picture's
    // size would not be noticed.
    engine.Module<eng::Screen>().SetSize(300, 400);
    const std::string path = PngPath("render_small.png");
    // Clears a file left by an earlier run, so the size check can only pass on what this run
    // wrote. Removing a file that is not there is not an error.
    std::filesystem::remove(path);
    ASSERT_TRUE(eng::sdl::RenderToPng(engine, 200, 100, path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    EXPECT_EQ(engine.Module<eng::Screen>().width(), 300);
    EXPECT_EQ(engine.Module<eng::Screen>().height(), 400);
    // A path that cannot be written must come back as false, not stop the program.
    EXPECT_FALSE(eng::sdl::RenderToPng(engine, 200, 100, "/nonexistent-dir/x.png"));
}

TEST_F(ScreenshotTest, FilledAndGreyImagesDrawOnlyWhatTheyShow) {
    auto& ui = engine.Module<eng::UiModule>();
    ui.SetScreenSize(540, 960);
    eng::GameObject* canvas = ui.CanvasFor(eng::CanvasLevel::Common)->gameObject();
    // A plain red bar half filled from the left, and the coin drawn with the grey material.
    eng::GameObject* bar = Widget("Bar", canvas, {0.5f, 0.5f}, {0, 0}, {800, 100});
    auto* img = bar->AddComponent<eng::Image>();
    img->color = Color{1, 0, 0, 1};
    img->imageType = eng::ImageType::Filled;
    // The bar runs over screen x 70 to 470, so a fill of 0.5 from the left ends at x 270. The
    // probes at 150 and 400 lie well to either side of that edge.
    img->fillMethod = eng::FillMethod::Horizontal;
    img->fillAmount = 0.5f;
    eng::GameObject* coin = Widget("Coin", canvas, {0.5f, 0.5f}, {0, 400}, {200, 200});
    auto* coinImage = coin->AddComponent<eng::Image>();
    coinImage->sprite = "coin";
    coinImage->material = "gray_mat";

    eng::sdl::OffscreenCanvas shot(540, 960);
    shot.Draw(engine);
    shot.SavePng(PngPath("render_fill.png"));
    // The bar spans screen x 70..470 at y 480; half of it is red.
    EXPECT_GT(Split(shot.Pixel(150, 480)).r, 200);
    EXPECT_LT(Split(shot.Pixel(400, 480)).r, 200) << "the unfilled half stays background";
    // The coin's centre is 400 units above the canvas middle, at screen y 280, and its radius is
    // 50 px, so y 290 is inside it. In its own colours the disc has red and blue 204 apart.
    const Rgb g = Split(shot.Pixel(270, 300 - 10));
    EXPECT_LT(std::abs(g.r - g.b), 40) << "the grey material takes the coin's colour away";
}

TEST_F(ScreenshotTest, ADimmingVeilBlendsByItsAlphaAndKeepsInsideItsMask) {
    auto& ui = engine.Module<eng::UiModule>();
    ui.SetScreenSize(540, 960);
    eng::GameObject* canvas = ui.CanvasFor(eng::CanvasLevel::Common)->gameObject();
    // An image with a colour and no sprite draws as a flat rectangle, so the expected blends can
    // be worked out by hand.
    auto plain = [&](const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size, Color color) {
        eng::GameObject* o = Widget(name, parent, {0.5f, 0.5f}, pos, size);
        o->AddComponent<eng::Image>()->color = color;
        return o;
    };
    plain("Ground", canvas, {0, 0}, {1080, 1920}, Color::White());
    // A dark veil over the whole screen, and a red one held to the upper half by its mask.
    plain("Dim", canvas, {0, 0}, {1080, 1920}, Color{0, 0, 0, 0.25f});
    // The mask covers the canvas from y 960 to 1920, which is screen y 0 to 480.
    eng::GameObject* upper = Widget("Upper", canvas, {0.5f, 0.5f}, {0, 480}, {1080, 960});
    upper->AddComponent<eng::RectMask2D>();
    // The offset of -480 undoes its parent's +480, so the red covers the whole screen by itself
    // and only the mask keeps it out of the lower half.
    plain("Red", upper, {0, -480}, {1080, 1920}, Color{1, 0, 0, 0.5f});

    eng::sdl::OffscreenCanvas shot(540, 960);
    shot.Draw(engine);
    shot.SavePng(PngPath("render_veil.png"));
    struct Probe {
        int y;
        Rgb want;
    };
    // At y 700 there is only the dark veil on white: 255 * 0.75 = 191. At y 200 half red lies over
    // that: 255 * 0.5 + 191 * 0.5 = 223 for red and 191 * 0.5 = 96 for the rest. The values hold
    // only if the images blend in the order they were created.
    const Probe probes[] = {{700, {191, 191, 191, 255}}, {200, {223, 96, 96, 255}}};
    for (const Probe& p : probes) {
        const Rgb got = Split(shot.Pixel(270, p.y));
        EXPECT_NEAR(got.r, p.want.r, 6) << "y " << p.y;
        EXPECT_NEAR(got.g, p.want.g, 6) << "y " << p.y;
        EXPECT_NEAR(got.b, p.want.b, 6) << "y " << p.y;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The window's event wiring (a hidden window on the dummy video driver)

TEST(WindowTest, EventsReachInputFocusScreenAndQuit) {
    eng::Engine engine;
    eng::sdl::Window::Options options;
    options.hidden = true;
    options.vsync = false;
    eng::sdl::Window window(engine, options);
    ASSERT_TRUE(window.ok());
    // The engine's screen must already have the window's size after construction, before any event
    // or frame.
    EXPECT_EQ(engine.Module<eng::Screen>().width(), window.width());
    EXPECT_EQ(engine.Module<eng::Screen>().height(), window.height());

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    // Events are handed straight to the window instead of going through SDL's queue, so the test
    // decides exactly which ones arrive and when.
    window.HandleEvent(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_b;
    window.HandleEvent(key);
    // The press and the key are both given before this frame, and the input is read right after
    // it, while the key still counts as newly pressed.
    engine.Frame(1.0 / 60);
    auto& input = engine.Module<eng::Input>();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "the mouse is pointer 0";
    // The position is scaled from a 960 unit high window to the window's reported height: y 200
    // stays 200 at a height of 960 and becomes 400 at 1920. It is not flipped, so y is still
    // counted from the top.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 200.0f * float(window.height()) / 960.0f);
    EXPECT_TRUE(input.GetKeyDown(eng::KeyCode::B));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window.HandleEvent(focus);
    EXPECT_FALSE(engine.hasFocus());
    // Two frames are run because a pointer that was just let go may still be listed in the first
    // one; the count is checked after the second.
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(input.touchCount(), 0) << "losing focus lets go of the pointer";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.HandleEvent(quit);
    // The quit was given to HandleEvent directly, so the window has to remember it: PumpEvents
    // must return false although no quit event was put in SDL's queue.
    EXPECT_FALSE(window.PumpEvents());
    window.Present();  // draws an empty frame without a camera
}

}  // namespace
