// Keyboard keys by code and by name. Names are the SDL-style key names, matched without regard to case
// ("B", "Space", "Return", "Escape", "Backspace", "F1", "`"), so the app and the headless driver can both
// pass what they have.
#pragma once

#include <string>
#include <string_view>

namespace eng {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    BackQuote,
    Minus,
    Equals,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "B", "Space", ... (the canonical name); "" for None.
const char* KeyCodeName(KeyCode code);
// Case-insensitive; also accepts a few aliases ("enter", "esc", "0".."9", "up", "left", ...). None when
// unknown.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace eng
