/*
 * Keeps an edited string and mirrors it into a text child and a placeholder child. Text from JSON,
 * from SetText and from typing passes through Filter before it is stored, while Backspace only
 * shortens what is there. A change made at run time updates the visuals first and then raises
 * onValueChanged, unless the caller asked for silence. Typing and keys act only while focused_ is
 * set, and the activate and deactivate methods keep that flag in step with the UI module's focused
 * field.
 */
#include "engine/ui/input_field.h"

#include <cctype>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_find.h"
#include "engine/ui/ui_module.h"

namespace eng {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "né", three bytes long,
// gives 2.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Splits UTF-8 into code points (as byte strings).
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        // The first byte is taken unchecked, so the loop advances even on a stray continuation
        // byte.
        size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

void InputField::Deserialize(const nlohmann::json& fields) {
    Selectable::Deserialize(fields);
    ReadField(fields, "characterLimit", characterLimit);
    if (auto it = fields.find("contentType"); it != fields.end() && it->is_string()) {
        const auto& t = it->get_ref<const std::string&>();
        if (t == "integerNumber")
            contentType = ContentType::IntegerNumber;
        else if (t == "decimalNumber")
            contentType = ContentType::DecimalNumber;
        else if (t == "alphanumeric")
            contentType = ContentType::Alphanumeric;
        else if (t == "name")
            contentType = ContentType::Name;
        else if (t == "pin")
            contentType = ContentType::Pin;
        else if (t == "password")
            contentType = ContentType::Password;
        else
            contentType = ContentType::Standard;
    }
    ReadField(fields, "textComponent", textName_);
    ReadField(fields, "placeholder", placeholderName_);
    // The names may have changed, so the next textComponent() call must search again.
    resolved_ = false;
    std::string t;
    ReadField(fields, "text", t);
    // Filter depends on the limit and content type, which are read by now. No event is raised and
    // nothing is redrawn here; Awake shows the result.
    if (!t.empty()) text_ = Filter(t, 0);
}

Text* InputField::textComponent() const {
    if (!resolved_) {
        // One search serves both children, and a child that was not found is not looked for again
        // until Deserialize resets the flag.
        resolved_ = true;
        textComponent_ = FindNamedBelow<Text>(*gameObject(), textName_);
        placeholder_ = FindNamedBelow<Graphic>(*gameObject(), placeholderName_);
    }
    return textComponent_.Get();
}

Graphic* InputField::placeholder() const {
    // Called for its side effect: it fills placeholder_ as well.
    textComponent();
    return placeholder_.Get();
}

// The existing count is 0 when the whole text is replaced and the current length when typing. With
// a limit of 5 and "abc" in place, typing "xyz" yields "xy". Rejected characters are skipped and
// use up none of the limit.
std::string InputField::Filter(std::string_view utf8, size_t existing) const {
    std::string out;
    size_t count = existing;
    for (std::string_view cp : Split(utf8)) {
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        const unsigned char c = static_cast<unsigned char>(cp[0]);
        const bool ascii = cp.size() == 1;
        bool ok = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                // A minus sign passes only as the very first character of the text.
                ok = ascii && (std::isdigit(c) || (c == '-' && existing + out.size() == 0));
                break;
            case ContentType::DecimalNumber:
                ok = ascii && (std::isdigit(c) || (c == '-' && existing + out.size() == 0) ||
                               (c == '.' && out.find('.') == std::string::npos &&
                                text_.find('.') == std::string::npos));
                break;
            case ContentType::Pin:
                ok = ascii && std::isdigit(c);
                break;
            case ContentType::Alphanumeric:
                ok = ascii && std::isalnum(c);
                break;
            case ContentType::Name:
                ok = !ascii || std::isalpha(c) || c == ' ' || c == '\'';
                break;
            default:
                ok = c != '\n' && c != '\r';
                break;
        }
        if (!ok) continue;
        out += cp;
        ++count;
    }
    return out;
}

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
    text = Filter(text, 0);
    // Compared after filtering, so input that filters down to the current text raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateVisuals() const {
    if (!gameObject()) return;
    if (Text* t = textComponent())
        t->SetText(contentType == ContentType::Password ? std::string(CodePoints(text_), '*') : text_);
    if (Graphic* p = placeholder()) p->SetEnabled(text_.empty());
}

void InputField::Awake() {
    UpdateVisuals();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field ends its edit, so onEndEdit can fire from here.
    DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    UiOf(*this).SetFocusedInputField(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a nested call returns at the guard and onEndEdit fires
    // once per edit.
    focused_ = false;
    // If another field has taken the focus by now, it must keep it.
    if (UiModule* ui = engine().FindModule<UiModule>(); ui && ui->focusedInputField() == this)
        ui->SetFocusedInputField(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
    if (!focused_) return;
    const std::string add = Filter(utf8, CodePoints(text_));
    if (add.empty()) return;
    text_ += add;
    UpdateVisuals();
    onValueChanged.Invoke(text_);
}

void InputField::PressKey(KeyCode key) {
    if (!focused_) return;
    if (key == KeyCode::Backspace && !text_.empty()) {
        // Steps back over continuation bytes to delete a whole code point: for "é" (C3 A9) the cut
        // moves from A9 to C3.
        size_t cut = text_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
        text_.erase(cut);
        UpdateVisuals();
        onValueChanged.Invoke(text_);
    } else if (key == KeyCode::Return || key == KeyCode::Escape) {
        // Escape ends the edit just as Return does and keeps the typed text.
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) ActivateInputField();
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::InputField, "InputField")
