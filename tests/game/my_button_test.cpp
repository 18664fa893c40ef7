// The panels' button: growth and sound on press, and drag-button mode firing on release only when the pointer
// stayed on it.
#include "framework/my_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "framework/audio_manager.h"
#include "game_fixture.h"

namespace {

// A component that scene data wires to a button.
class ClickCounter : public eng::Component {
  public:
    void OnClick() { ++clicks; }
    int clicks = 0;
};

}  // namespace

// Scene data refers to components and methods by text. These two lines make ClickCounter and its
// OnClick reachable under those names, which the last test relies on.
ENG_REGISTER_COMPONENT_AS(ClickCounter, "ClickCounter")
MY_BUTTON_METHOD(ClickCounter, OnClick)

namespace {

enum class Path { StayStill, MoveOnIt, LeaveAndReturn, Leave };

class MyButtonTest : public game_test::EngineTest {
  protected:
    MyButtonTest() {
        platform();
        // On this screen the centre is (270, 480), the point where presses and default releases
        // land.
        ui().SetScreenSize(540, 960);
        eng::GameObject* object =
            engine->CreateObject("Button_Go", ui().CanvasFor(eng::CanvasLevel::PopUp)->gameObject());
        auto* rect = object->AddComponent<eng::RectTransform>();
        rect->SetSizeDelta({200, 200});  // centred: screen (270, 480), 100 px across
        object->AddComponent<eng::Image>();
        button = object->AddComponent<MyButton>();
    }
    eng::UiModule& ui() { return engine->Module<eng::UiModule>(); }
    void Pointer(eng::PointerEventKind kind, float x, float y) { ui().HandlePointer({kind, 0, {x, y}}); }
    void Walk(Path path) {
        // The button covers x from 220 to 320 and y from 430 to 530, so (300, 470) is still on it
        // and (10, 10) is off it.
        Pointer(eng::PointerEventKind::Down, 270, 480);
        switch (path) {
            case Path::StayStill:
                break;
            case Path::MoveOnIt:
                Pointer(eng::PointerEventKind::Move, 300, 470);
                break;
            case Path::LeaveAndReturn:
                Pointer(eng::PointerEventKind::Move, 10, 10);
                // Ends where StayStill ends, so the release is identical and only the trip outside
                // can explain a different result.
                Pointer(eng::PointerEventKind::Move, 270, 480);
                break;
            case Path::Leave:
                Pointer(eng::PointerEventKind::Move, 10, 10);
                break;
        }
    }
    void Release(float x = 270, float y = 480) { Pointer(eng::PointerEventKind::Up, x, y); }
    float scale() const { return button->gameObject()->localScale().x; }

    MyButton* button = nullptr;
};

TEST_F(MyButtonTest, DragModeFiresOnReleaseOnlyIfThePointerNeverLeft) {
    // The last case is not interactable and still fires, since the drag action does not depend on
    // that flag.
    const struct {
        Path path;
        bool interactable;
        int fires;
    } cases[] = {
        {Path::StayStill, true, 1}, {Path::MoveOnIt, true, 1},   {Path::LeaveAndReturn, true, 0},
        {Path::Leave, true, 0},     {Path::StayStill, false, 1},
    };
    for (const auto& c : cases) {
        // Set before AddListener, which looks at the mode: in drag mode the handler becomes the
        // single action, otherwise it joins the click handlers.
        button->IsDragButton = true;
        button->SetInteractable(c.interactable);
        int fires = 0;
        // Replaces the action of the previous case, whose captured counter no longer exists.
        button->AddListener([&] { ++fires; });
        Walk(c.path);
        // A pointer that left is released where it is, off the button; the other cases release at
        // the centre.
        Release(c.path == Path::Leave ? 10 : 270, c.path == Path::Leave ? 10 : 480);
        EXPECT_EQ(fires, c.fires) << int(c.path) << " interactable " << c.interactable;
        EXPECT_FALSE(button->isClick());
    }
}

TEST_F(MyButtonTest, NormalModeClicksThroughItsHandlersNotOnRelease) {
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    button->AddListener([&] { ++clicks; });
    Walk(Path::StayStill);
    EXPECT_EQ(clicks, 0);
    Release();
    // Both handlers ran: in normal mode they add up, whereas drag mode keeps only the latest.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button->Action()) << "normal-mode handlers never become the drag action";
}

TEST_F(MyButtonTest, RemoveAllListenersKeepsTheDragAction) {
    button->IsDragButton = true;
    int fires = 0;
    button->AddListener([&] { ++fires; });
    button->AddListener([&] { fires += 10; });  // replaces the first
    button->RemoveAllListeners();
    ASSERT_TRUE(button->Action());
    Walk(Path::StayStill);
    Release();
    // 10 and not 11: the first handler was replaced and never ran, and the second survived
    // RemoveAllListeners.
    EXPECT_EQ(fires, 10);
}

TEST_F(MyButtonTest, PressGrowsOnGameTimeAndPlaysTheButtonSound) {
    button->SetInteractable(false);
    Walk(Path::StayStill);
    EXPECT_EQ(AudioManager::Instance().playedSounds(), std::vector<std::string>{"YX_button"});
    // A quarter of a second is enough for the tween to finish, so the scale can be compared with
    // its end value.
    engine->Advance(0.25);
    EXPECT_FLOAT_EQ(scale(), 1.2f) << "grows even when not interactable";
    Release();
    engine->Advance(0.25);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    // With game time stopped the tween cannot advance, so the scale is still 1 after half a
    // second.
    engine->time().SetTimeScale(0);
    Walk(Path::StayStill);
    engine->Advance(0.5);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "the press tween follows the time scale";
}

TEST_F(MyButtonTest, SceneDataWiresClickHandlersByComponentAndMethodName) {
    const auto scene = nlohmann::json::parse(R"({"name": "Shop", "components": [{"type": "ClickCounter"}],
        "children": [{"name": "Button_Buy", "components": [
            {"type": "MyButton", "onClick": [{"target": "/Shop", "component": "ClickCounter", "method": "OnClick"},
                                             {"target": "/Shop", "component": "ClickCounter", "method": "Nope"}]}]}]})");
    eng::GameObject* shop = eng::SceneLoader(*engine).Instantiate(scene, nullptr, false);
    engine->Frame(1.0 / 60);  // buttons bind when they start
    shop->Find("Button_Buy")->GetComponent<MyButton>()->Press();
    // The entry naming the unknown method Nope is left out with a warning, and its valid neighbour
    // still counts the one press.
    EXPECT_EQ(shop->GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_TRUE(game_test::LoggedExactly("按钮事件无法绑定:Shop/Button_Buy -> /Shop ClickCounter.Nope",
                                         eng::LogLevel::Warning));
}

}  // namespace
