/*
 * Exercises the engine's UI module through a real Engine: layout numbers, pointer routing,
 * widgets, rich text, draw data and JSON panel templates. A fixture builds small widget trees
 * under the canvases of the UI levels, then either reads rectangles back or feeds pointer, key and
 * text events into Input and steps frames so the module can route them. Expected positions are in
 * canvas units with a bottom-left origin, while pointer events and draw data use screen pixels
 * with a top-left origin, so the fixture converts between them. Events take effect only when a
 * frame runs, and layout groups are read after a refresh, so the order of steps in the tests
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_module.h"

namespace eng {
namespace {

// Uses EXPECT rather than ASSERT so that a wrong rectangle reports all four numbers in one run.
// The 0.01 tolerance absorbs float rounding from scaling, and `what` tells apart cases that share
// this helper.
void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// Records what the router hands it.
class Recorder : public Component, public IPointerHandler {
  public:
    // Every callback appends one word and a trailing space, so tests compare the whole string.
    // That catches a missing, repeated or misordered event as well as a wrong receiver.
    std::string log;
    void OnPointerEnter(const PointerEventData&) override { log += "enter "; }
    void OnPointerExit(const PointerEventData&) override { log += "exit "; }
    void OnPointerDown(const PointerEventData&) override { log += "down "; }
    void OnPointerUp(const PointerEventData&) override { log += "up "; }
    void OnPointerClick(const PointerEventData&) override { log += "click "; }
};

// GoogleTest builds a new fixture for every TEST_F, so widgets, scale modes and root group
// settings made in one test do not reach the next.
class UiTest : public ::testing::Test {
  protected:
    // Must stay declared before the two references below. Members are initialised in declaration
    // order, and both references are bound by calling into this engine.
    Engine engine;
    UiModule& ui = engine.Module<UiModule>();
    Input& input = engine.Module<Input>();

    // At 1080 x 1920 the scale factor is 1, so one canvas unit is one pixel and only the y axis
    // differs between the two spaces. Tests that use raw pixel offsets depend on this.
    void SetUp() override { ui.SetScreenSize(1080, 1920); }

    // When the two anchors coincide, `size` is the widget's actual size. When they differ, it is
    // added to the span between them, so {0, 0} with anchors {0, 0} and {1, 1} fills the parent.
    GameObject* Widget(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                       Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* go = engine.CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go;
    }
    // A 200 x 100 button-sized image with a recorder, centred at canvas point `center`.
    Recorder* Target(const std::string& name, GameObject* parent, Vec2 center) {
        // Both anchors sit at the parent's bottom-left corner, so `center` is really an offset
        // from that corner. It equals a canvas point only while the parent's corner is at the
        // canvas origin; under scrolled content it is relative to the content.
        GameObject* go = Widget(name, parent, {0, 0}, {0, 0}, center, {200, 100});
        go->AddComponent<Image>();
        return go->AddComponent<Recorder>();
    }
    GameObject* Level(CanvasLevel level) { return ui.CanvasFor(level)->gameObject(); }
    // Screen point of a canvas point at the current screen.
    Vec2 At(Vec2 canvas) const { return ui.CanvasToScreen(canvas); }
    void Tap(Vec2 canvas) {
        // Converted on each call, so a tap follows the screen size in force at that moment. Both
        // events are queued before a frame runs, and the two frames together carry the press
        // through to its click and exit, so logs and counters can be read as soon as this returns.
        const Vec2 p = At(canvas);
        input.PointerDown(p.x, p.y);
        input.PointerUp(p.x, p.y);
        engine.Frame(1.0 / 60);  // a quick click: pressed this frame,
        engine.Frame(1.0 / 60);  // released the next
    }
};

// --- layout numbers
// -----------------------------------------------------------------------------------------

TEST_F(UiTest, AnchorsAndPivotsAtBothScreenSizes) {
    // Each expected rectangle is the anchor point plus `pos`, less the pivot's share of the size.
    // For "centred" the pivot lands at (540 + 100, 960 + 50) = (640, 1010), and taking off half of
    // 200 x 100 gives (540, 960). For "top bar, pivot top" the width is 1080 - 100 = 980, the top
    // edge is 1920 - 20 = 1900 and the bottom is 1900 - 150 = 1750.
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        UiRect canvas;  // expected, canvas units (bottom-left origin)
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {540, 960, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {970, 1810, 100, 100}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {50, 60}, {20, 30, 50, 60}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}, {0, 0, 1080, 300}},
        {"top bar, pivot top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-100, 150}, {50, 1750, 980, 150}},
    };
    GameObject* canvas = Level(CanvasLevel::Common);
    for (const Case& c : cases) {
        GameObject* go = Widget(c.name, canvas, c.anchorMin, c.anchorMax, c.pos, c.size, c.pivot);
        auto* rt = go->GetComponent<RectTransform>();
        // Both screens have the same aspect ratio, so the canvas rectangle must stay identical
        // while the screen rectangle halves. The widget is not rebuilt in between, which also
        // checks that its rectangles follow a change of screen size.
        for (Vec2 screen : {Vec2{1080, 1920}, Vec2{540, 960}}) {
            ui.SetScreenSize(screen.x, screen.y);
            const float s = screen.x / 1080;
            ExpectRect(rt->CanvasRect(), c.canvas, std::string(c.name) + " canvas");
            // Screen y runs downwards, so the top of the screen rectangle comes from the canvas
            // rectangle's yMax. The "bottom strip" at 540 x 960 gives 960 - 300 * 0.5 = 810, with
            // a height of 150.
            const UiRect want{c.canvas.x * s, screen.y - c.canvas.yMax() * s, c.canvas.width * s,
                              c.canvas.height * s};
            ExpectRect(rt->ScreenRect(), want,
                       std::string(c.name) + " screen at " + std::to_string(int(screen.x)));
        }
        // Puts the scale back to 1 before the next case creates its widget.
        ui.SetScreenSize(1080, 1920);
    }
}

TEST_F(UiTest, NestedRectsScaleAndLocalMovesFollowTheParent) {
    GameObject* panel =
        Widget("Panel", Level(CanvasLevel::Common), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    GameObject* child = Widget("Child", panel, {1, 0}, {1, 0}, {-50, 50}, {100, 100});
    auto* rt = child->GetComponent<RectTransform>();
    // The panel spans x 240 to 840 and y 760 to 1160. The child is anchored at its bottom-right
    // corner (840, 760), so its centre is (790, 810) and its own corner (740, 760).
    ExpectRect(rt->CanvasRect(), {240 + 600 - 100, 760 + 0, 100, 100}, "nested");

    panel->SetLocalScale({0.5f, 0.5f, 1});
    // The child's centre is (250, -150) from the panel's centre. Scaling by 0.5 makes that (125,
    // -75), and the child's half size drops from 50 to 25.
    ExpectRect(rt->CanvasRect(), {540 + 125 - 25, 960 - 75 - 25, 50, 50}, "parent scaled about its pivot");
    panel->SetLocalScale({1, 1, 1});

    // Someone tweens the local position: the anchored position takes the move.
    child->SetLocalPosition(child->localPosition() + Vec3{0, 30, 0});
    // The move was made on the object's local position, so Sync is what carries it into the
    // anchored position before the check: y goes from 50 to 80 and x stays at -50.
    rt->Sync();
    EXPECT_EQ(rt->anchoredPosition, Vec2(-50, 80));

    // Wider screen, Expand: the canvas keeps 1920 high and grows wide.
    ui.SetScreenSize(1920, 1080);
    // Expand takes the smaller of the two ratios, 1920 / 1080 and 1080 / 1920, here 0.5625. The
    // canvas is then 1080 / 0.5625 = 1920 high and about 3413 wide.
    EXPECT_NEAR(ui.scaleFactor(), 1080.0f / 1920, 1e-6);
    EXPECT_NEAR(ui.canvasSize().x, 1920 / (1080.0f / 1920), 0.01f);
    EXPECT_NEAR(ui.canvasSize().y, 1920, 0.01f);
}

TEST_F(UiTest, ScaleModeMatchBlendsWidthAndHeight) {
    // The second argument is the blend weight: 0 follows the width alone, 1 the height alone. The
    // screen is 720 wide against 1080 but has the full 1920 height, so the two ends give different
    // factors.
    ui.SetScaleMode(UiModule::ScaleMode::MatchWidthOrHeight, 0);
    ui.SetScreenSize(720, 1920);
    EXPECT_NEAR(ui.scaleFactor(), 720.0f / 1080, 1e-6);
    ui.SetScaleMode(UiModule::ScaleMode::MatchWidthOrHeight, 1);
    EXPECT_NEAR(ui.scaleFactor(), 1, 1e-6);
    ui.SetScaleMode(UiModule::ScaleMode::MatchWidthOrHeight, 0.5f);
    // The halfway blend is the geometric mean of the two ratios, sqrt(0.667 * 1), about 0.816. A
    // plain average would give 0.833 and fail.
    EXPECT_NEAR(ui.scaleFactor(), std::sqrt(720.0f / 1080), 1e-5);
}

TEST_F(UiTest, HitTestHonoursRotationAndZeroScale) {
    Recorder* r = Target("Bar", Level(CanvasLevel::Common), {540, 960});  // 200 x 100
    GameObject* go = r->gameObject();
    auto* rt = go->GetComponent<RectTransform>();
    // The unrotated bar covers x 440 to 640 and y 910 to 1010. Turned by 90 degrees it covers x
    // 490 to 590 and y 860 to 1060, so the same two probe points swap results.
    EXPECT_TRUE(rt->ContainsCanvasPoint({630, 960}));
    EXPECT_FALSE(rt->ContainsCanvasPoint({540, 1030}));
    go->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(rt->ContainsCanvasPoint({630, 960}));
    EXPECT_TRUE(rt->ContainsCanvasPoint({540, 1030}));
    // A zero scale leaves the rectangle with no area, and the transform cannot be inverted. Even
    // the pivot point must count as a miss.
    go->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(rt->ContainsCanvasPoint({540, 960})) << "a panel scaled to 0 is not hit";
    EXPECT_FALSE(ui.IsPointOverUI(At({540, 960})));
}

// --- pointer routing
// ----------------------------------------------------------------------------------------

TEST_F(UiTest, TopmostHitGetsThePressByLevelThenSiblingOrder) {
    GameObject* common = Level(CanvasLevel::Common);
    Recorder* low = Target("Low", common, {540, 960});
    Recorder* high = Target("High", common, {540, 960});
    Tap({540, 960});
    EXPECT_EQ(high->log, "enter down up click exit ");
    EXPECT_EQ(low->log, "");

    // Swaps the drawing order without moving either widget, so only the sibling order can explain
    // the change of receiver.
    high->gameObject()->SetAsFirstSibling();
    high->log.clear();
    Tap({540, 960});
    EXPECT_EQ(low->log, "enter down up click exit ") << "later siblings draw and hit on top";

    // A pop-up canvas made after... or before: the level decides.
    Recorder* popup = Target("Popup", Level(CanvasLevel::PopUp), {540, 960});
    Recorder* top = Target("TopOne", Level(CanvasLevel::Top), {540, 2000});  // off the point
    low->log.clear();
    Tap({540, 960});
    EXPECT_EQ(popup->log, "enter down up click exit ");
    EXPECT_EQ(low->log, "");
    EXPECT_EQ(top->log, "");

    // The hits come front to back: the pop-up level first, then the common level with its later
    // sibling ahead. TopOne is on a higher level but spans y 1950 to 2050, so it is absent.
    const auto hits = ui.RaycastAll(At({540, 960}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object, popup->gameObject());
    EXPECT_EQ(hits[1].object, low->gameObject());
    EXPECT_EQ(hits[2].object, high->gameObject());
}

TEST_F(UiTest, SortingOrderWithinALevel) {
    GameObject* a = engine.CreateObject("A");
    a->AddComponent<RectTransform>();
    // A is created first but has the larger sortingOrder. If creation order decided the winner, B
    // would take the press and the test would fail.
    a->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* b = engine.CreateObject("B");
    b->AddComponent<RectTransform>();
    b->AddComponent<Canvas>()->sortingOrder = 1;
    Recorder* ra = Target("InA", a, {540, 960});
    Recorder* rb = Target("InB", b, {540, 960});
    Tap({540, 960});
    EXPECT_EQ(ra->log, "enter down up click exit ");
    EXPECT_EQ(rb->log, "");
}

TEST_F(UiTest, LeavingTheButtonCancelsItsClick) {
    GameObject* common = Level(CanvasLevel::Common);
    Recorder* r = Target("Button", common, {540, 960});
    // The button covers y 910 to 1010, so y 1500 is well outside it.
    const Vec2 on = At({540, 960}), off = At({540, 1500});
    input.PointerDown(on.x, on.y);
    // A frame after every step makes the router see each position. Queued together, the trip off
    // the button and back could not be told apart from staying on it.
    engine.Frame(1.0 / 60);
    input.PointerMove(off.x, off.y);
    engine.Frame(1.0 / 60);
    input.PointerMove(on.x, on.y);
    engine.Frame(1.0 / 60);
    input.PointerUp(on.x, on.y);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(r->log, "enter down exit enter up exit ") << "back on it, released there: still no click";

    // Moving about on the button keeps the click.
    r->log.clear();
    input.PointerDown(on.x, on.y);
    // The shift of 20 by 5 pixels stays inside the button's half size of 100 by 50, so no exit
    // comes before the release.
    input.PointerMove(on.x + 20, on.y + 5);
    input.PointerUp(on.x + 20, on.y + 5);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(r->log, "enter down up click exit ");
}

TEST_F(UiTest, InactiveObjectsAndNonBlockingGroupsGetNothing) {
    GameObject* common = Level(CanvasLevel::Common);
    Recorder* below = Target("Below", common, {540, 960});
    // Fills the pop-up canvas but has no Image of its own, so only its child can catch the pointer
    // there.
    GameObject* panel = Widget("Panel", Level(CanvasLevel::PopUp), {0, 0}, {1, 1}, {}, {});
    Recorder* above = Target("Above", panel, {540, 960});

    panel->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(above->log, "");
    EXPECT_EQ(below->log, "enter down up click exit ") << "an inactive panel is passed through";

    panel->SetActive(true);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    below->log.clear();
    Tap({540, 960});
    EXPECT_EQ(above->log, "");
    EXPECT_EQ(below->log, "enter down up click exit ");

    group->blocksRaycasts = true;
    // Lets the panel's group take its parents' settings into account. This is what allows the root
    // group, changed next, to reach a widget whose own group blocks raycasts.
    group->ignoreParentGroups = false;
    auto* rootGroup = ui.rootGroup();
    rootGroup->blocksRaycasts = false;
    below->log.clear();
    Tap({540, 960});
    EXPECT_EQ(above->log + below->log, "") << "the root group switches the whole interface off";
    // Restored so that the last check rests on raycastTarget alone.
    rootGroup->blocksRaycasts = true;

    // `above` has logged nothing so far, so its log needs no clearing before this check.
    above->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(above->log, "");
}

TEST_F(UiTest, ButtonClicksOnlyWhileInteractable) {
    GameObject* go = Widget("Button", Level(CanvasLevel::Common), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 120});
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.IsPointerOverUI(-1));

    button->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The button's own flag is true again by now, so the group alone must be what stops this
    // click. The count therefore stays at 1.
    go->AddComponent<CanvasGroup>()->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a non-interactable group above stops the click";
    EXPECT_TRUE(ui.IsPointerOverUI(0)) << "but the widget still blocks the world";
}

TEST_F(UiTest, ScrollDragTakesThePressFromTheButton) {
    GameObject* view = Widget("View", Level(CanvasLevel::Common), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // Without inertia the content stays where the drag left it, so the offset can be checked
    // exactly after the release.
    scroll->inertia = false;
    // Anchored and pivoted at the view's top edge, 1000 high in a view of 400. The scrollable
    // distance is 600, and an anchored y of 0 means scrolled to the top.
    GameObject* content = Widget("Content", view, {0, 1}, {1, 1}, {}, {0, 1000}, {0.5f, 1});
    scroll->SetContent(content->GetComponent<RectTransform>());
    // The position is relative to the content, which spans x 340 to 740 and y 160 to 1160. (200,
    // 950) is therefore canvas point (540, 1110), and the row covers y 1060 to 1160.
    Recorder* row = Target("Row", content, {200, 950});  // near the top of the view
    auto* contentRt = content->GetComponent<RectTransform>();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);

    // The row's canvas centre: the view's top is at 960 + 200.
    const Vec2 rowAt = At({540, 1110});
    input.PointerDown(rowAt.x, rowAt.y);
    engine.Frame(1.0 / 60);
    // The content follows by the same 30 units, so the row moves up under the pointer and gets no
    // exit until the release. The normalized position then becomes 1 - 30 / 600 = 0.95.
    input.PointerMove(rowAt.x, rowAt.y - 30);  // finger up the screen, still on the row: content moves up
    engine.Frame(1.0 / 60);
    input.PointerUp(rowAt.x, rowAt.y - 30);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(row->log, "enter down up exit ") << "the drag ended the press without a click";
    EXPECT_NEAR(contentRt->anchoredPosition.y, 30, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 30.0f / 600, 1e-4);

    // Clamped at the end, and rows outside the view are not hit.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(contentRt->anchoredPosition.y, 600, 0.01f);
    // Drags a further 300 up from the end of the range; the content must still be at 600
    // afterwards.
    input.PointerDown(rowAt.x, rowAt.y);
    input.PointerMove(rowAt.x, rowAt.y - 300);
    input.PointerUp(rowAt.x, rowAt.y - 300);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(contentRt->anchoredPosition.y, 600, 0.01f);
    // Drops the events from the earlier drag, so the next check sees only this tap.
    row->log.clear();
    // The row has moved up by 600, so its centre is now at y 1710, far above the view's top at
    // 1160. The tap would land on the row if the mask did not limit hits.
    Tap({540, 1110 + 600});
    EXPECT_EQ(row->log, "") << "masked out above the view";
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    GameObject* tabs = Widget("Tabs", Level(CanvasLevel::Common), {0, 0}, {1, 1}, {}, {});
    tabs->AddComponent<ToggleGroup>();
    Toggle* t[2];
    for (int i = 0; i < 2; ++i) {
        // The tabs are centred at x 200 and x 600 and are 300 wide, so they do not overlap and a
        // tap at (600, 200) can reach only the second.
        GameObject* go =
            Widget("Tab" + std::to_string(i), tabs, {0, 0}, {0, 0}, {200.0f + 400 * i, 200}, {300, 100});
        go->AddComponent<Image>();
        t[i] = go->AddComponent<Toggle>();
        t[i]->SetGroup(tabs->GetComponent<ToggleGroup>());
    }
    // Set before the listener is added, so this change is not recorded. The expected string then
    // holds just the one "0off " sent when the second tab takes over.
    t[0]->SetIsOn(true);
    std::string changes;
    t[0]->onValueChanged.AddListener([&](bool on) { changes += on ? "0on " : "0off "; });
    Tap({600, 200});
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    Tap({600, 200});
    EXPECT_TRUE(t[1]->isOn()) << "the one toggle on stays on";
    EXPECT_EQ(changes, "0off ");
}

TEST_F(UiTest, InputFieldTakesTypedTextUpToItsLimit) {
    GameObject* go = Widget("Field", Level(CanvasLevel::Common), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 80});
    go->AddComponent<Image>();
    // The label fills the field, so the tap at the centre lies inside both rectangles, yet it is
    // the field that must gain focus.
    GameObject* label = Widget("Label", go, {0, 0}, {1, 1}, {}, {});
    label->AddComponent<Text>();
    auto* field = go->AddComponent<InputField>();
    field->Deserialize(
        Json{{"textComponent", "Label"}, {"characterLimit", 3}, {"contentType", "integerNumber"}});
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    Tap({540, 960});
    // An ASSERT, because the typed text below has nowhere to go without focus.
    ASSERT_TRUE(field->isFocused());
    // The integer content type drops the "a", leaving "12". The limit of 3 then lets in the "3"
    // and drops the "4", giving "123".
    input.TextInput("1a2");
    input.TextInput("34");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(label->GetComponent<Text>()->text(), "123");
    // The keys are handled in order within one frame: Backspace shortens the text to "12", then
    // Return ends the edit, reports that value and releases focus.
    input.Key("Backspace");
    input.Key("Return");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ended, "12");
    EXPECT_FALSE(field->isFocused());
}

// --- markup
// -------------------------------------------------------------------------------------------------

TEST(UiText, ColourMarkupBecomesRuns) {
    // The expected colours come from the same colour parsers, so the table checks how text is
    // split and nested rather than the numeric values.
    Color green, grey, red;
    ParseHexColor("#198813", green);
    ParseHexColor("#898989", grey);
    ColorFromMarkupName("red", red);
    const Color base = Color::White();
    // A closing tag returns to the enclosing colour, so "c" is red again after the nested "b". A
    // stray closing tag or an unknown colour name stays as literal text in a single run. A lone
    // "<" is also literal, and an opening tag with no text after it adds no run.
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, Color>> runs;
    } cases[] = {
        {"plain", {{"plain", base}}},
        {"Lv.<color=#198813>12</color>", {{"Lv.", base}, {"12", green}}},
        {"<color=#898989>locked</color> <color=red>x</color>", {{"locked", grey}, {" ", base}, {"x", red}}},
        {"<color=red>a<color=#198813>b</color>c</color>", {{"a", red}, {"b", green}, {"c", red}}},
        {"a</color>b", {{"a</color>b", base}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", base}}},
        {"1 < 2 <color=red>", {{"1 < 2 ", base}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto runs = ParseRichText(c.text, base);
        // Must be an ASSERT: the loop indexes the expected runs with the actual count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
            EXPECT_EQ(runs[i].color, c.runs[i].second) << c.text;
        }
    }
    EXPECT_EQ(StripRichText("<b>Lv</b>.<color=green>3</color>"), "Lv.3");
    // Size and weight are carried on the run itself, so nested tags around one piece of text still
    // give a single run.
    const auto sized = ParseRichText("<size=60><b>Big</b></size>", base);
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_EQ(sized[0].size, 60);
    EXPECT_TRUE(sized[0].bold);
}

// --- layout groups
// ------------------------------------------------------------------------------------------

TEST_F(UiTest, LayoutGroupsPlaceActiveChildren) {
    GameObject* column =
        Widget("Column", Level(CanvasLevel::Common), {0, 0}, {0, 0}, {0, 0}, {400, 1000}, {0, 0});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    // In order these are left, right, top and bottom. The inner width is 400 - 20 = 380, so a
    // centred row of 200 starts at 10 + 90 = 100.
    v->padding = {10, 10, 20, 0};
    v->spacing = 5;
    v->childAlignment = TextAnchor::UpperCenter;
    GameObject* rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = Widget("Row" + std::to_string(i), column, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    rows[1]->SetActive(false);
    // Runs the layout pass, so that the rectangles read below reflect the group's settings and the
    // inactive row.
    ui.Refresh();
    ExpectRect(rows[0]->GetComponent<RectTransform>()->CanvasRect(), {100, 1000 - 20 - 100, 200, 100},
               "first row");
    ExpectRect(rows[2]->GetComponent<RectTransform>()->CanvasRect(), {100, 1000 - 20 - 205, 200, 100},
               "inactive row leaves no gap");

    auto* fitter = column->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ui.Refresh();
    // The preferred height is 225: top padding, two active rows and a single gap. The inactive row
    // adds neither height nor spacing.
    EXPECT_NEAR(column->GetComponent<RectTransform>()->size().y, 20 + 100 + 5 + 100, 0.01f);

    GameObject* row = Widget("Bar", Level(CanvasLevel::Common), {0, 0}, {0, 0}, {0, 0}, {1000, 200}, {0, 0});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childAlignment = TextAnchor::MiddleRight;
    h->spacing = 10;
    h->childControlHeight = true;
    h->childForceExpandHeight = true;
    GameObject* a = Widget("A", row, {0, 0}, {0, 0}, {}, {100, 50});
    GameObject* b = Widget("B", row, {0, 0}, {0, 0}, {}, {200, 50});
    ui.Refresh();
    // The children and the gap take 100 + 10 + 200 = 310, so right alignment starts them at 1000 -
    // 310 = 690. Their width is not controlled and stays as set, while the height grows from 50 to
    // the bar's 200.
    ExpectRect(a->GetComponent<RectTransform>()->CanvasRect(), {690, 0, 100, 200},
               "right-aligned, full height");
    ExpectRect(b->GetComponent<RectTransform>()->CanvasRect(), {800, 0, 200, 200}, "second");

    GameObject* grid =
        Widget("Grid", Level(CanvasLevel::Common), {0, 0}, {0, 0}, {0, 0}, {350, 1000}, {0, 0});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {20, 10};
    GameObject* cells[4];
    // Created stretched over the whole grid, so the 100 x 100 results show that the group replaces
    // the cells' own anchors and size.
    for (int i = 0; i < 4; ++i) cells[i] = Widget("C" + std::to_string(i), grid, {0, 0}, {1, 1}, {}, {});
    ui.Refresh();
    // Three cells need 3 * 100 + 2 * 20 = 340 of the 350 width; a fourth would need 460 and wraps.
    // The second row lies 100 + 10 lower, at 1000 - 210 = 790, and two rows make the preferred
    // height 210.
    ExpectRect(cells[2]->GetComponent<RectTransform>()->CanvasRect(), {240, 900, 100, 100},
               "third cell, first row");
    ExpectRect(cells[3]->GetComponent<RectTransform>()->CanvasRect(), {0, 790, 100, 100}, "fourth wraps");
    EXPECT_NEAR(g->PreferredSize(1), 210, 0.01f);
}

// --- drawing data
// -------------------------------------------------------------------------------------------

TEST_F(UiTest, DrawListInOrderWithGroupAlphaAndClip) {
    // Half the reference size, so canvas units and screen pixels differ and a value left in the
    // wrong space would show.
    ui.SetScreenSize(540, 960);
    GameObject* panel = Widget("Panel", Level(CanvasLevel::PopUp), {0, 0}, {1, 1}, {}, {});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<Image>()->color = {1, 0, 0, 0.8f};
    // Has a mask but no Image or Text, so it contributes a clip and no entry of its own. That is
    // why the list holds three items.
    GameObject* mask = Widget("Mask", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
    mask->AddComponent<RectMask2D>();
    GameObject* label = Widget("Label", mask, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 50});
    label->AddComponent<Text>()->SetText("<color=red>9</color>K");
    // Created last on the lower level, so its place at the front of the list comes from the level
    // and not from creation order.
    Widget("Back", Level(CanvasLevel::Common), {0, 0}, {1, 1}, {}, {})->AddComponent<Image>()->sprite = "bg";

    const UiDrawList list = ui.BuildDrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].image->sprite, "bg") << "the common level draws first";
    // The image's own alpha times the group's: 0.8 * 0.5 = 0.4. The entry also carries the group's
    // 0.5 separately.
    EXPECT_NEAR(list[1].color.a, 0.4f, 1e-6);
    EXPECT_NEAR(list[1].alpha, 0.5f, 1e-6);
    ASSERT_NE(list[2].text, nullptr);
    EXPECT_EQ(list[2].text->runs().size(), 2u);
    EXPECT_TRUE(list[2].clipped);
    // The mask's top edge is at canvas y 1060, so the clip starts at 960 - 530 = 430 pixels.
    ExpectRect(list[2].clip, {220, 430, 100, 100}, "clip in screen pixels");
    // The text rectangle keeps its full 200 pixel width although the clip is only 100 wide.
    // Clipping is passed on beside the rectangle and does not shrink it.
    ExpectRect(list[2].rect, {170, 467.5f, 200, 25}, "text rect in screen pixels");
    EXPECT_NEAR(list[2].pixelScale, 0.5f, 1e-6);
}

// --- panels from templates
// ----------------------------------------------------------------------------------

TEST_F(UiTest, PanelTemplatesByClassName) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto dir =
        std::filesystem::temp_directory_path() / ("ui_test_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "UI");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the panel is read from it. A panel name maps to UI/<name>.json under the assets
    // folder.
    std::ofstream(dir / "UI" / "Page_Sample.json") << R"({
      "name": "Page_Sample",
      "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
      "children": [
        { "name": "Button_Close", "components": [
            { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
              "anchoredPosition": [-20, -20], "sizeDelta": [120, 120] },
            { "type": "Image", "sprite": "btn_close", "atlas": "Common", "color": "#ff8800" },
            { "type": "Button" } ] },
        { "name": "Title", "components": [
            { "type": "RectTransform", "sizeDelta": [600, 80] },
            { "type": "Text", "text": "<color=green>OK</color>", "fontSize": 48, "alignment": "MiddleCenter" } ] }
      ] })";
    engine.Module<Platform>().SetAssetsFolder(FileRoot(dir));

    GameObject* panel = ui.InstantiatePanel("Page_Sample", CanvasLevel::PopUp);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Page_Sample");
    EXPECT_EQ(panel->parent(), ui.CanvasFor(CanvasLevel::PopUp)->gameObject());
    GameObject* close = panel->FindDeep("Button_Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetComponent<Image>()->sprite, "btn_close");
    // The top-right pivot sits 20 units in from the corner, at (1060, 1900). The button's lower
    // left is thus (940, 1780), and the tap below at (1000, 1840) hits its centre.
    ExpectRect(close->GetComponent<RectTransform>()->CanvasRect(), {1080 - 140, 1920 - 140, 120, 120},
               "close");
    const Text* title = panel->FindDeep("Title")->GetComponent<Text>();
    EXPECT_EQ(title->fontSize, 48);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);

    int clicks = 0;
    close->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Tap({1080 - 80, 1920 - 80});
    EXPECT_EQ(clicks, 1);

    // Taken before the failing call, so the scan below looks only at entries logged from here on.
    const auto before = Log::NextSequence();
    EXPECT_EQ(ui.InstantiatePanel("Page_Missing", CanvasLevel::PopUp), nullptr);
    bool logged = false;
    for (const auto& e : Log::Since(before)) logged = logged || e.message == "界面模板不存在:Page_Missing";
    EXPECT_TRUE(logged);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
