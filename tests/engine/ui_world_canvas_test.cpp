// Taps on world-space canvases: their targets are hit where the main camera shows them, under the overlay
// canvases, and only answering targets keep a tap from reaching the world.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace eng {
namespace {

class UiWorldCanvasTest : public ::testing::Test {
  protected:
    Engine engine;
    UiModule& ui = engine.Module<UiModule>();
    Input& input = engine.Module<Input>();
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    int clicks = 0;

    // The camera looks along +z from the origin, 5 units up and down: on a 1080 x 1920 screen one world unit
    // at any distance is 192 pixels, the screen centre is (540, 960) and world +x runs to the right.
    void SetUp() override {
        ui.SetScreenSize(1080, 1920);
        GameObject* cam = engine.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;

        canvas = engine.CreateObject("Bubble");
        canvas->SetPosition({0, 0, 10});
        canvas->AddComponent<Canvas>()->renderMode = CanvasRenderMode::World;
        canvas->AddComponent<RectTransform>()->sizeDelta = {4, 2};
    }

    // A w x h (world units) rectangle centred at `center` on the canvas plane.
    GameObject* Rect(const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
        GameObject* go = engine.CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        go->AddComponent<Image>();
        return go;
    }
    Button* WorldButton(Vec2 center = {0, 0}) {
        auto* b = Rect("Button_Upgreade", canvas, center, {2, 1})->AddComponent<Button>();
        b->onClick.AddListener([this] { ++clicks; });
        return b;
    }
    void Tap(Vec2 p) {
        input.PointerDown(p.x, p.y);
        input.PointerUp(p.x, p.y);
        engine.Frame(1.0 / 60);  // pressed,
        engine.Frame(1.0 / 60);  // released
    }
};

TEST_F(UiWorldCanvasTest, ButtonOnAWorldCanvasClicksWhereTheCameraShowsIt) {
    WorldButton({1, 0});  // one unit right of the centre: x 540 + 192, 384 x 192 pixels
    engine.Frame(1.0 / 60);
    struct Case {
        Vec2 screen;
        int clicks;
        const char* what;
    } cases[] = {
        {{732, 960}, 1, "centre"},
        {{545, 870}, 1, "inside the top-left corner"},
        {{530, 960}, 0, "left of it"},
        {{732, 1060}, 0, "below it"},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Tap(c.screen);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(ui.IsPointOverUI(c.screen), c.clicks > 0) << c.what;
    }

    // Behind the camera nothing projects.
    canvas->SetPosition({0, 0, -10});
    clicks = 0;
    Tap({732, 960});
    EXPECT_EQ(clicks, 0) << "behind the camera";
}

TEST_F(UiWorldCanvasTest, OverlayCanvasesAndNearerWorldTargetsComeFirst) {
    WorldButton();
    // A nearer world canvas with a plain image over the same spot.
    GameObject* near = engine.CreateObject("Near");
    near->SetPosition({0, 0, 5});
    near->AddComponent<Canvas>()->renderMode = CanvasRenderMode::World;
    near->AddComponent<RectTransform>()->sizeDelta = {4, 2};
    GameObject* label = Rect("Label", near, {0, 0}, {1, 1});
    engine.Frame(1.0 / 60);

    std::vector<UiRaycastResult> hits = ui.RaycastAll({540, 960});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, label);
    EXPECT_EQ(hits[1].object->name(), "Button_Upgreade");

    // The label takes the press, so the button behind it gets no click; a label answers nothing, so on its
    // own it does not count as over the interface.
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    label->GetComponent<Image>()->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.IsPointOverUI({540, 960}));
    canvas->SetActive(false);
    label->GetComponent<Image>()->raycastTarget = true;
    EXPECT_FALSE(ui.IsPointOverUI({540, 960})) << "a world label does not block taps on the map";
    canvas->SetActive(true);

    // An overlay panel over the spot wins over the world.
    GameObject* panel = engine.CreateObject("Panel", ui.CanvasFor(CanvasLevel::PopUp)->gameObject());
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>();
    hits = ui.RaycastAll({540, 960});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].object, panel);
    clicks = 0;
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiWorldCanvasTest, WorldCanvasesDrawUnderEveryScreenCanvas) {
    // A screen panel made before the world label, on the same level: the label still goes under it.
    GameObject* panel = engine.CreateObject("Panel", ui.CanvasFor(CanvasLevel::Common)->gameObject());
    panel->AddComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>();
    GameObject* late = engine.CreateObject("LateBubble");
    late->SetPosition({0, 0, 5});
    auto* lateCanvas = late->AddComponent<Canvas>();
    lateCanvas->renderMode = CanvasRenderMode::World;
    lateCanvas->level = CanvasLevel::Top;
    late->AddComponent<RectTransform>()->sizeDelta = {4, 2};
    GameObject* label = Rect("Label", late, {0, 0}, {1, 1});
    engine.Frame(1.0 / 60);

    const UiDrawList list = ui.BuildDrawList();
    auto index = [&](const GameObject* o) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].object == o) return int(i);
        return -1;
    };
    ASSERT_GE(index(label), 0);
    ASSERT_GE(index(panel), 0);
    EXPECT_LT(index(label), index(panel));
}

TEST_F(UiWorldCanvasTest, NoMainCameraNoWorldHits) {
    WorldButton();
    camera->gameObject()->SetActive(false);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(ui.RaycastAll({540, 960}).empty());
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace eng
