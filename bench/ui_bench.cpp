// The interface kit's cost for one panel of 50 widgets: building it, laying it out, hit-testing and
// flattening it for the drawer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

namespace {

using namespace eng;

// With equal anchors `size` is the rect's own size, so a row is 900 by 64. With anchors {0, 0} and
// {1, 1} it is a difference from the parent, so a label with {-20, 0} is 20 units narrower than
// its row.
RectTransform* AddRect(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    return rt;
}

// 25 rows in a column, each a button image with a text label: 50 widgets.
GameObject* BuildPanel(Engine& engine) {
    UiModule& ui = engine.Module<UiModule>();
    // Created inactive and switched on after the last row is added, so activation meets the
    // complete tree once.
    GameObject* panel =
        engine.CreateInactiveObject("Page_Bench", ui.CanvasFor(CanvasLevel::PopUp)->gameObject());
    AddRect(panel, {0, 0}, {1, 1}, {});
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    // 25 rows of 64, 24 gaps of 8 and 40 of padding above and below come to 1872 units, so the
    // column fits the 1920 height that BM_UiRaycast reckons with.
    column->spacing = 8;
    column->padding = {20, 20, 40, 40};
    for (int i = 0; i < 25; ++i) {
        GameObject* row = engine.CreateObject("Row" + std::to_string(i), panel);
        AddRect(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 64});
        row->AddComponent<Image>()->sprite = "row_bg";
        row->AddComponent<Button>();
        GameObject* label = engine.CreateObject("Label", row);
        AddRect(label, {0, 0}, {1, 1}, {-20, 0});
        label->AddComponent<Text>()->SetText("Lv.<color=#198813>" + std::to_string(i) + "</color>");
    }
    panel->SetActive(true);
    return panel;
}

void BM_UiBuildPanel(benchmark::State& state) {
    Engine engine;
    engine.Module<UiModule>().SetScreenSize(540, 960);
    for (auto _ : state) {
        GameObject* panel = BuildPanel(engine);
        engine.Module<UiModule>().Refresh();
        benchmark::DoNotOptimize(panel);
        // Teardown stays out of the timing, and runs in each pass so that panels do not pile up
        // under the canvas.
        state.PauseTiming();
        engine.Destroy(panel);
        engine.Frame(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UiBuildPanel);

void BM_UiLayout(benchmark::State& state) {
    Engine engine;
    UiModule& ui = engine.Module<UiModule>();
    BuildPanel(engine);
    // Nothing changes between passes, so this times Refresh on a panel that stays the same,
    // without the cost of building it.
    for (auto _ : state) ui.Refresh();
}
BENCHMARK(BM_UiLayout);

void BM_UiRaycast(benchmark::State& state) {
    Engine engine;
    UiModule& ui = engine.Module<UiModule>();
    BuildPanel(engine);
    // 40 is the top padding and 32 half a row's height, so y is 1848, the middle of row 0 counted
    // from the bottom.
    const Vec2 p = ui.CanvasToScreen(Vec2{540, 1920 - 40 - 32});  // the first row
    for (auto _ : state) benchmark::DoNotOptimize(ui.RaycastAll(p));
}
BENCHMARK(BM_UiRaycast);

void BM_UiDrawList(benchmark::State& state) {
    Engine engine;
    UiModule& ui = engine.Module<UiModule>();
    BuildPanel(engine);
    for (auto _ : state) benchmark::DoNotOptimize(ui.BuildDrawList());
}
BENCHMARK(BM_UiDrawList);

}  // namespace
