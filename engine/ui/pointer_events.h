// What a component implements to receive the pointer. The UI module hits the topmost graphic under the
// pointer (canvases by level, then sibling order: later siblings are on top) and hands the event to the
// nearest component, on that object or up its parents, that implements the interface.
//
// Per press: Enter and Down go to the handler under the pointer. Moving off it sends Exit (and cancels the
// click for good); moving back sends Enter again. Release sends Up to the pressed handler, then Click if the
// pointer never left it, then Exit. A drag (past the input's threshold) that a different IDragHandler picks
// up (a scroll view under a button) sends Up and Exit to the pressed handler and cancels its click. Inactive
// objects, disabled graphics and subtrees under a CanvasGroup with blocksRaycasts false are not hit.
#pragma once

#include "engine/core/math.h"

namespace eng {

class GameObject;

struct PointerEventData {
    int fingerId = 0;
    Vec2 position;                        // screen pixels now
    Vec2 pressPosition;                   // screen pixels at the press
    Vec2 delta;                           // screen pixels since the previous event of this pointer
    Vec2 canvasPosition;                  // position in canvas units
    Vec2 canvasDelta;                     // delta in canvas units (y up)
    GameObject* pressedObject = nullptr;  // the object of the pressed handler
    GameObject* hitObject = nullptr;      // the graphic's object under the pointer now (may be null)
    bool eligibleForClick = false;
    bool dragging = false;
};

class IPointerHandler {
  public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace eng
