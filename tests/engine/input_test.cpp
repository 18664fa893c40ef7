/*
 * Feeds pointer, key and wheel events to the input module and checks what code polling once a
 * frame would see. Each test queues events and then runs the engine for a frame; touches, key
 * states, taps, drag and pinch values change only there. Queue order matters: a release that
 * follows its own press in the same frame waits for the next one and holds back what was queued
 * after it. Phases, deltas and scales describe a single frame, so the number of frames run between
 * two events is part of every expectation.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/engine.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
  protected:
    Engine engine;
    // Must stay below engine: members are built in the order of declaration, and this reference
    // comes out of the engine.
    Input& input = engine.Module<Input>();
    void Frame() { engine.Frame(1.0 / 60); }
};

TEST_F(InputTest, EventsWaitForTheNextFrame) {
    input.PointerDown(10, 20, 0);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonDown());
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_EQ(input.FindTouch(-1), input.FindTouch(0)) << "finger -1 is the mouse, pointer 0";
    // A frame without new events moves the touch on from Began to Stationary, while the button
    // stays held.
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButton());
    input.PointerUp(10, 20, 0);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp());
    // The released touch is still listed for this one frame, so a reader can see its Ended phase
    // before it goes.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    Vec2 last;
    ASSERT_TRUE(input.PointerPosition(-1, last));
    EXPECT_EQ(last, Vec2(10, 20)) << "the mouse keeps its position after release";
}

// A quick click (press and release read in one window pump) is pressed for a frame and released the next, so
// a reader that polls "down this frame" and later "up" sees both; a burst of them keeps its order.
TEST_F(InputTest, QuickClicksAreDeliveredOneChangeAFrame) {
    std::vector<PointerEventKind> events;
    // The listener keeps the order across all frames, which the polled state, showing one frame at
    // a time, cannot.
    input.AddPointerListener([&](const PointerEvent& e) { events.push_back(e.kind); });
    input.PointerDown(5, 5);
    input.PointerUp(5, 5);
    input.PointerDown(7, 7);
    input.PointerUp(7, 7);
    // Four queued events need four frames, one change in each. The fifth row shows that nothing
    // lingers: the up flag and the tap last one frame.
    struct Expect {
        bool down, held, up;
        size_t taps;
    } frames[] = {{true, true, false, 0},
                  {false, false, true, 1},
                  {true, true, false, 0},
                  {false, false, true, 1},
                  {false, false, false, 0}};
    for (size_t f = 0; f < std::size(frames); ++f) {
        Frame();
        EXPECT_EQ(input.GetMouseButtonDown(), frames[f].down) << "frame " << f;
        EXPECT_EQ(input.GetMouseButton(), frames[f].held) << "frame " << f;
        EXPECT_EQ(input.GetMouseButtonUp(), frames[f].up) << "frame " << f;
        EXPECT_EQ(input.taps().size(), frames[f].taps) << "frame " << f;
    }
    EXPECT_EQ(input.taps().size(), 0u);
    EXPECT_EQ(events, (std::vector<PointerEventKind>{PointerEventKind::Down, PointerEventKind::Up,
                                                     PointerEventKind::Down, PointerEventKind::Up}));
}

// Frame one takes only the press of pointer 0. Its release waits for frame two, where finger 1 and
// the press of A follow it, and the release of A then waits for frame three.
TEST_F(InputTest, AWaitingReleaseHoldsBackLaterEventsOfOtherPointersAndKeys) {
    input.PointerDown(5, 5, 0);
    input.PointerUp(5, 5, 0);
    input.PointerDown(50, 50, 1);
    input.KeyDown("a");
    input.KeyUp("a");
    Frame();
    EXPECT_EQ(input.touchCount(), 1) << "finger 1 came after the waiting release";
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp());
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::A)) << "the key's release waits a frame too";
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
}

TEST_F(InputTest, KeysByNameAndCode) {
    input.Key("b");
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::B));
    EXPECT_TRUE(input.GetKeyDown("B"));
    EXPECT_TRUE(input.GetKey("b"));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::B));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::B)) << "a tapped key goes up one frame later";
    EXPECT_FALSE(input.GetKey(KeyCode::B));

    input.KeyDown("Space");
    Frame();
    Frame();
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    // Pressed as "Space" and released as "space": both spellings must reach the same key, or it
    // would stay held.
    input.KeyUp("space");
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));

    EXPECT_EQ(KeyCodeFromName("enter"), KeyCode::Return);
    EXPECT_EQ(KeyCodeFromName("nonsense"), KeyCode::None);
    EXPECT_STREQ(KeyCodeName(KeyCode::F12), "F12");
}

TEST_F(InputTest, TapOrDragByThreshold) {
    // The limit is 10 units and belongs to the drag side: 9.9 is still a tap, exactly 10 is a
    // drag.
    struct Case {
        float move;
        bool tap;
    } cases[] = {{0, true}, {9.9f, true}, {10, false}, {40, false}};
    for (const Case& c : cases) {
        input.PointerDown(100, 100);
        Frame();
        input.PointerMove(100 + c.move, 100);
        Frame();
        EXPECT_EQ(input.isDragging(), !c.tap) << "moved " << c.move;
        if (!c.tap) {
            // The delta covers the whole way from the press, with the threshold distance not taken
            // off: a move of 10 reports 10.
            EXPECT_EQ(input.DragDelta(), Vec2(c.move, 0));
        }
        input.PointerUp(100 + c.move, 100);
        Frame();
        EXPECT_EQ(input.taps().size(), c.tap ? 1u : 0u) << "moved " << c.move;
        EXPECT_FALSE(input.isDragging());
        // Lets the ended touch and its tap drop out before the next case presses again.
        Frame();
    }
}

TEST_F(InputTest, DragDeltaIsPerFrameAndBackTrackingStaysADrag) {
    input.PointerDown(0, 0);
    Frame();
    input.PointerMove(30, 0);
    input.PointerMove(50, 10);
    Frame();
    // Both moves fall into one frame, so the delta runs from the frame's start to the last
    // position, not from (30, 0).
    EXPECT_EQ(input.DragDelta(), Vec2(50, 10));
    Frame();
    EXPECT_EQ(input.DragDelta(), Vec2(0, 0));
    // Ends 1 unit from the press, well within tap distance, yet the earlier drag still rules the
    // tap out.
    input.PointerMove(1, 0);
    input.PointerUp(1, 0);
    Frame();
    EXPECT_TRUE(input.taps().empty()) << "once a drag, never a tap";
}

TEST_F(InputTest, TwoFingersPinchAndWheelPinches) {
    input.PointerDown(100, 100, 0);
    input.PointerDown(200, 100, 1);
    Frame();
    EXPECT_TRUE(input.isPinching());
    EXPECT_FLOAT_EQ(input.PinchScale(), 1) << "the first frame only sets the reference distance";
    input.PointerMove(50, 100, 0);
    input.PointerMove(250, 100, 1);
    Frame();
    // The fingers go from 100 apart to 200 apart, hence 2. The scale is relative to the previous
    // frame, so holding still brings it back to 1.
    EXPECT_FLOAT_EQ(input.PinchScale(), 2);
    EXPECT_EQ(input.PinchCenter(), Vec2(150, 100));
    EXPECT_FALSE(input.isDragging()) << "two fingers pinch, they do not drag";
    Frame();
    EXPECT_FLOAT_EQ(input.PinchScale(), 1);
    input.PointerUp(50, 100, 0);
    input.PointerUp(250, 100, 1);
    Frame();
    EXPECT_FALSE(input.isPinching());

    input.Wheel(2);
    Frame();
    EXPECT_TRUE(input.isPinching());
    // Each wheel notch is a factor of 1.1: two give 1.1 * 1.1 = 1.21, and one back gives 1 / 1.1.
    EXPECT_NEAR(input.PinchScale(), 1.21f, 1e-5);
    input.Wheel(-1);
    Frame();
    EXPECT_NEAR(input.PinchScale(), 1 / 1.1f, 1e-5);
}

TEST_F(InputTest, ReleaseAllCancelsPointersAndKeys) {
    int cancels = 0;
    input.AddPointerListener([&](const PointerEvent& e) { cancels += e.kind == PointerEventKind::Cancel; });
    input.PointerDown(1, 1);
    input.KeyDown("a");
    Frame();
    input.ReleaseAll();
    Frame();
    // One cancel for the one held pointer. It had not moved, so a normal release would have
    // counted as a tap.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(input.taps().empty());
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    EXPECT_FALSE(input.GetMouseButton());
}

TEST_F(InputTest, OverUiTestIsAskedAtThePress) {
    input.SetOverUiTest([](Vec2 p, int) { return p.y < 100; });
    input.PointerDown(10, 50);
    input.PointerDown(10, 500, 1);
    Frame();
    EXPECT_TRUE(input.FindTouch(0)->beganOverUI);
    EXPECT_FALSE(input.FindTouch(1)->beganOverUI);
}

}  // namespace
}  // namespace eng
