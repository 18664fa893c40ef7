/*
 * Translates between key codes and key names with two constant tables. The main table is indexed
 * by the code itself and serves both directions; the alias table adds further spellings for the
 * lookup by name. That lookup searches the main table first and the aliases after it, through one
 * comparison that ignores case.
 */
#include "engine/input/key_code.h"

#include <cctype>

namespace eng {
namespace {

// The position of a name is the value of its KeyCode: "Z" is at 26 and "0" at 27, like KeyCode::Z
// and KeyCode::Alpha0. A new key must go to the same place in both lists.
constexpr const char* kNames[] = {
    "",          "A",    "B",          "C",           "D",         "E",          "F",        "G",
    "H",         "I",    "J",          "K",           "L",         "M",          "N",        "O",
    "P",         "Q",    "R",          "S",           "T",         "U",          "V",        "W",
    "X",         "Y",    "Z",          "0",           "1",         "2",          "3",        "4",
    "5",         "6",    "7",          "8",           "9",         "Space",      "Return",   "Escape",
    "Backspace", "Tab",  "Delete",     "`",           "-",         "=",          "Left",     "Right",
    "Up",        "Down", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "F1",        "F2",   "F3",         "F4",          "F5",        "F6",         "F7",       "F8",
    "F9",        "F10",  "F11",        "F12",
};
// Compares only the lengths; the order has to be kept by hand.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(KeyCode::Count));

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts are needed because std::tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Alias {
    const char* name;
    KeyCode code;
};
constexpr Alias kAliases[] = {
    {"enter", KeyCode::Return},
    {"esc", KeyCode::Escape},
    {"backquote", KeyCode::BackQuote},
    {"leftarrow", KeyCode::LeftArrow},
    {"rightarrow", KeyCode::RightArrow},
    {"uparrow", KeyCode::UpArrow},
    {"downarrow", KeyCode::DownArrow},
    {"keypad enter", KeyCode::Return},
    {" ", KeyCode::Space},
    {"leftshift", KeyCode::LeftShift},
    {"rightshift", KeyCode::RightShift},
    {"leftcontrol", KeyCode::LeftControl},
    {"rightcontrol", KeyCode::RightControl},
    {"leftalt", KeyCode::LeftAlt},
    {"rightalt", KeyCode::RightAlt},
    {"alpha0", KeyCode::Alpha0},
    {"alpha1", KeyCode::Alpha1},
    {"alpha2", KeyCode::Alpha2},
    {"alpha3", KeyCode::Alpha3},
    {"alpha4", KeyCode::Alpha4},
    {"alpha5", KeyCode::Alpha5},
    {"alpha6", KeyCode::Alpha6},
    {"alpha7", KeyCode::Alpha7},
    {"alpha8", KeyCode::Alpha8},
    {"alpha9", KeyCode::Alpha9},
};

}  // namespace

const char* KeyCodeName(KeyCode code) {
    const int i = int(code);
    return i >= 0 && i < int(KeyCode::Count) ? kNames[i] : "";
}

KeyCode KeyCodeFromName(std::string_view name) {
    if (name.empty()) return KeyCode::None;
    // Index 0 is the empty name of None, so the search starts at 1. "ESC" matches nothing in this
    // loop and is then found as the alias "esc".
    for (int i = 1; i < int(KeyCode::Count); ++i)
        if (SameName(name, kNames[i])) return KeyCode(i);
    for (const Alias& a : kAliases)
        if (SameName(name, a.name)) return a.code;
    return KeyCode::None;
}

}  // namespace eng
