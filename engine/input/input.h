// Pointer, touch and keyboard input for one engine. The app (SDL) and the headless driver inject raw events
// at any time; they are queued and applied in the module's FrameBegin, so every reader in a frame sees the
// same state. Each pointer and key changes at most once a frame: a press and release that arrive together are
// applied in two frames, in order, so a quick click is never lost.
//
// Screen points are window pixels, origin top-left, y down (as SDL reports them); the UI module converts them
// to canvas units. The mouse is touch pointer 0 (left button = finger down); finger -1 in a query means the
// mouse and answers as pointer 0. Real touches use their own finger ids (0, 1, ...).
//
// Gestures for the camera: a pointer is a tap until it has moved `dragThreshold` pixels from where it went
// down; after that it is a drag. One dragging finger gives DragDelta(); two fingers give a pinch
// (PinchScale() is the ratio of their distance now to the previous frame's), and the wheel pinches too (one
// notch = wheelPinchStep).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/input/key_code.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // now
    Vec2 startPosition;  // where it went down
    Vec2 deltaPosition;  // moved this frame
    TouchPhase phase = TouchPhase::Began;
    bool isDrag = false;       // has moved dragThreshold pixels from its start (stays set once set)
    bool beganOverUI = false;  // the interface was under it when it went down (see SetOverUiTest)
    double startTime = 0;      // unscaled time of the press
};

// A press released without becoming a drag.
struct Tap {
    Vec2 position;
    int fingerId = 0;
    bool overUI = false;  // began over the interface
};

// One raw pointer event as the UI module receives it, in arrival order.
// Cancel: the pointer went away without a release (focus lost); no click follows.
enum class PointerEventKind { Down, Move, Up, Cancel };
struct PointerEvent {
    PointerEventKind kind;
    int fingerId;
    Vec2 position;
};

class Input : public EngineModule {
  public:
    explicit Input(Engine& engine);

    // --- injection (queued; applied at the next FrameBegin)
    // ----------------------------------------------------
    void PointerDown(float x, float y, int fingerId = 0);
    void PointerMove(float x, float y, int fingerId = 0);
    void PointerUp(float x, float y, int fingerId = 0);
    // A key that goes down now and up one frame later (the driver's `key B`).
    void Key(std::string_view name);
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    // Typed text (UTF-8), for the focused input field.
    void TextInput(std::string_view utf8);
    // Wheel notches; positive = away from the user (zoom in).
    void Wheel(float notches);
    // Drops held keys and pointers (focus lost).
    void ReleaseAll();

    // --- state this frame
    // --------------------------------------------------------------------------------------
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }
    // The touch of that finger (-1: the mouse = 0), or nullptr when it is not down and did not end this
    // frame.
    const Touch* FindTouch(int fingerId) const;
    // Last known position of a pointer (the mouse keeps its position after release); false when never seen.
    bool PointerPosition(int fingerId, Vec2& out) const;

    // Mouse-style queries on pointer 0 (button 0 only).
    bool GetMouseButtonDown(int button = 0) const;
    bool GetMouseButton(int button = 0) const;
    bool GetMouseButtonUp(int button = 0) const;
    Vec2 mousePosition() const { return mousePosition_; }

    bool GetKeyDown(KeyCode key) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool GetKeyDown(std::string_view name) const { return GetKeyDown(KeyCodeFromName(name)); }
    bool GetKey(std::string_view name) const { return GetKey(KeyCodeFromName(name)); }
    bool GetKeyUp(std::string_view name) const { return GetKeyUp(KeyCodeFromName(name)); }
    bool anyKeyDown() const;

    const std::string& inputString() const { return inputString_; }  // text typed this frame
    float wheelDelta() const { return wheel_; }                      // notches this frame

    // Gestures.
    const std::vector<Tap>& taps() const { return taps_; }  // ended this frame
    bool isDragging() const { return dragging_; }           // exactly one finger down, past the threshold
    Vec2 DragDelta() const { return dragDelta_; }           // screen pixels this frame (0 unless dragging)
    bool isPinching() const { return pinching_; }           // two fingers down (or the wheel this frame)
    float PinchScale() const { return pinchScale_; }        // >1 spreading / wheel forward, 1 when none
    Vec2 PinchCenter() const { return pinchCenter_; }

    float dragThreshold = 10.0f;  // pixels
    float wheelPinchStep = 1.1f;  // pinch scale of one wheel notch

    // --- hooks
    // ------------------------------------------------------------------------------------------------- Asked
    // at each press whether the interface is under the point (the UI module installs it).
    void SetOverUiTest(std::function<bool(Vec2 screen, int fingerId)> test) { overUiTest_ = std::move(test); }
    // Called for every pointer event as it is applied, in order, during FrameBegin.
    using PointerListener = std::function<void(const PointerEvent&)>;
    int AddPointerListener(PointerListener listener);
    void RemovePointerListener(int id);
    // Called for each key that goes down and for typed text, during FrameBegin (the focused input field).
    using TextListener = std::function<void(KeyCode key, std::string_view text)>;
    int AddTextListener(TextListener listener);
    void RemoveTextListener(int id);

    void FrameBegin() override;

  private:
    enum class RawKind { Down, Move, Up, KeyDown, KeyUp, KeyTap, Text, Wheel, ReleaseAll };
    struct Raw {
        RawKind kind;
        int finger = 0;
        Vec2 position{};
        KeyCode key = KeyCode::None;
        std::string text{};
        float amount = 0;
    };
    void Apply(const Raw& raw);
    // The event would be this pointer's or key's second change in the current frame.
    bool ChangedThisFrame(const Raw& raw) const;
    void ApplyDown(int finger, Vec2 p);
    void ApplyMove(int finger, Vec2 p);
    void ApplyUp(int finger, Vec2 p);
    void SetKey(KeyCode key, bool down);
    void UpdateGestures();
    Touch* MutableTouch(int fingerId);
    void Emit(PointerEventKind kind, int finger, Vec2 p);
    static int Normalize(int fingerId) { return fingerId < 0 ? 0 : fingerId; }

    Engine& engine_;
    std::vector<Raw> queue_;
    std::vector<int> changedFingers_;  // pressed or released in the current frame
    std::vector<Touch> touches_;
    std::vector<std::pair<int, Vec2>> lastPositions_;
    std::vector<Tap> taps_;
    Vec2 mousePosition_;
    bool mouseDown_ = false, mouseDownThisFrame_ = false, mouseUpThisFrame_ = false;
    bool keyHeld_[int(KeyCode::Count)] = {};
    bool keyDown_[int(KeyCode::Count)] = {};
    bool keyUp_[int(KeyCode::Count)] = {};
    std::vector<KeyCode> pendingTapRelease_;
    std::string inputString_;
    float wheel_ = 0;
    bool dragging_ = false, pinching_ = false;
    Vec2 dragDelta_, pinchCenter_;
    float pinchScale_ = 1;
    float lastPinchDistance_ = 0;
    std::function<bool(Vec2, int)> overUiTest_;
    std::vector<std::pair<int, PointerListener>> pointerListeners_;
    std::vector<std::pair<int, TextListener>> textListeners_;
    int nextListenerId_ = 1;
};

}  // namespace eng
