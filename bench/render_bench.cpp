// Cost of drawing the interface: a panel with 50 widgets (rows of icon, label, price button and bar) drawn by
// the software renderer at the window's default size, as screenshots and slow machines draw it. The text and
// sprite caches are warm after the first frame, so this is the steady cost of a frame of interface.
// The booted game's own first picture (the map, its labels and the interface) is drawn twice: from cold
// caches, as the first frame of the window or a screenshot pays, and warm, as every later frame of the window
// does. Built only where the benchmark links the SDL presentation layer.
#if __has_include(<SDL.h>)

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/driver/driver.h"
#include "bench_support.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/sdl/offscreen_canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

namespace {

using bench::SourceDir;

eng::GameObject* Widget(eng::Engine& engine, const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                        eng::Vec2 size) {
    eng::GameObject* o = engine.CreateObject(name, parent);
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

eng::Sprite Drawing(const char* name, eng::SpriteShape shape, eng::Vec2 size, eng::Color fill,
                    const char* glyph) {
    eng::Sprite s;
    s.name = name;
    s.shape = shape;
    s.size = size;
    s.fill = fill;
    s.fill2 = {fill.r * 0.8f, fill.g * 0.8f, fill.b * 0.8f, 1};
    s.outline = {fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, 1};
    s.outlineWidth = 4;
    s.radius = 28;
    if (shape == eng::SpriteShape::Rounded || shape == eng::SpriteShape::Pill) s.slice = {32, 32, 32, 32};
    if (glyph) s.glyphs.push_back({glyph, eng::Color::White(), 0.6f, {}, false, eng::Color::Clear()});
    return s;
}

void BM_DrawPanel50Widgets(benchmark::State& state) {
    eng::Engine engine;
    auto atlas = std::make_unique<eng::SpriteAtlas>();
    atlas->SetName("Bench");
    atlas->Add(Drawing("panel", eng::SpriteShape::Rounded, {300, 300}, {1, 0.95f, 0.88f, 1}, nullptr));
    atlas->Add(Drawing("button", eng::SpriteShape::Rounded, {240, 96}, {0.36f, 0.79f, 0.35f, 1}, nullptr));
    atlas->Add(Drawing("icon", eng::SpriteShape::Circle, {128, 128}, {1, 0.83f, 0.3f, 1}, "💰"));
    atlas->Add(Drawing("bar", eng::SpriteShape::Pill, {300, 40}, {0.42f, 0.83f, 0.35f, 1}, nullptr));
    engine.Module<eng::SpriteAtlases>().Add(std::move(atlas));

    auto& ui = engine.Module<eng::UiModule>();
    ui.SetScreenSize(540, 960);
    eng::GameObject* canvas = ui.CanvasFor(eng::CanvasLevel::PopUp)->gameObject();
    eng::GameObject* panel = Widget(engine, "Panel", canvas, {0, 0}, {1000, 1700});
    panel->AddComponent<eng::Image>()->sprite = "panel";
    // 1 panel + 12 rows x 4 widgets + a title = 50 drawn items.
    eng::GameObject* title = Widget(engine, "Title", panel, {0, 780}, {800, 100});
    auto* titleText = title->AddComponent<eng::Text>();
    titleText->fontSize = 64;
    titleText->alignment = eng::TextAnchor::MiddleCenter;
    titleText->SetText("设备升级");
    for (int row = 0; row < 12; ++row) {
        const float y = 650 - row * 125.0f;
        Widget(engine, "Icon", panel, {-400, y}, {110, 110})->AddComponent<eng::Image>()->sprite = "icon";
        auto* label = Widget(engine, "Label", panel, {-120, y + 20}, {420, 60})->AddComponent<eng::Text>();
        label->fontSize = 40;
        label->SetText("切片机 等级 <color=#198813>" + std::to_string(row + 1) + "</color>/50");
        auto* bar = Widget(engine, "Bar", panel, {-120, y - 30}, {420, 30})->AddComponent<eng::Image>();
        bar->sprite = "bar";
        bar->imageType = eng::ImageType::Filled;
        bar->fillMethod = eng::FillMethod::Horizontal;
        bar->fillAmount = float(row + 1) / 12.0f;
        auto* price = Widget(engine, "Price", panel, {330, y}, {240, 96})->AddComponent<eng::Image>();
        price->sprite = "button";
    }

    eng::sdl::OffscreenCanvas canvasOut(540, 960);
    canvasOut.Draw(engine);  // warm the caches
    for (auto _ : state) {
        canvasOut.Draw(engine);
        benchmark::DoNotOptimize(canvasOut.Pixel(270, 480));
    }
    state.counters["items"] = canvasOut.renderer().stats().uiItems;
}
BENCHMARK(BM_DrawPanel50Widgets)->Unit(benchmark::kMillisecond);

// The game as a screenshot sees it: booted on a fresh store and played for the screenshot's warm-up.
std::unique_ptr<Driver> BootGame(std::string* error) {
    eng::Log::SetStderr(false);
    Driver::Options o;
    o.savePath = ":memory:";
    o.clock = eng::DateTime::Parse("2026-12-27T10:00:00");
    o.dataDir = SourceDir() / "data";
    o.assetsDir = SourceDir() / "assets";
    auto driver = std::make_unique<Driver>(o);
    if (!driver->Boot(error)) return nullptr;
    driver->Execute("advance 4");
    return driver;
}

void BM_DrawGameFirstFrame(benchmark::State& state) {
    std::string error;
    std::unique_ptr<Driver> driver = BootGame(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = std::make_unique<eng::sdl::OffscreenCanvas>(540, 960);
        state.ResumeTiming();
        canvas->Draw(driver->engine());
        benchmark::DoNotOptimize(canvas->Pixel(270, 480));
        state.PauseTiming();
        canvas.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawGameFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DrawGameFrame(benchmark::State& state) {
    std::string error;
    std::unique_ptr<Driver> driver = BootGame(&error);
    if (!driver) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::sdl::OffscreenCanvas canvas(540, 960);
    canvas.Draw(driver->engine());  // warm the caches
    for (auto _ : state) {
        canvas.Draw(driver->engine());
        benchmark::DoNotOptimize(canvas.Pixel(270, 480));
    }
    state.counters["shapes"] = canvas.renderer().stats().shapes;
    state.counters["items"] = canvas.renderer().stats().uiItems;
}
BENCHMARK(BM_DrawGameFrame)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
