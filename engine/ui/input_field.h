// A one-line text entry. A click focuses it; typed text (Input::TextInput) goes in up to characterLimit code
// points (0 = no limit) and through its content type's filter; Backspace deletes; Return, or a press
// elsewhere, ends the edit (onEndEdit). Its text child shows the text (stars for a password), its placeholder
// child shows while the text is empty.
//
// JSON: { "type": "InputField", "text": "", "characterLimit": 0,
//         "contentType": "standard"|"integerNumber"|"decimalNumber"|"alphanumeric"|"name"|"pin"|"password",
//         "textComponent": "Text", "placeholder": "Placeholder", ...Selectable fields }
#pragma once

#include <string>

#include "engine/input/key_code.h"
#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_types.h"

namespace eng {

class Text;
class Graphic;

class InputField : public Selectable {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Pin, Password };

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    void Deserialize(const nlohmann::json& fields) override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);  // filtered and cut to the limit; notifies onValueChanged when it changes
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // sends onEndEdit when it was focused

    // Typing, as the UI module forwards it while this field has the focus.
    void Type(std::string_view utf8);
    void PressKey(KeyCode key);

    Text* textComponent() const;
    Graphic* placeholder() const;

    void OnPointerClick(const PointerEventData& event) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    std::string Filter(std::string_view utf8, size_t existingCodePoints) const;
    void Set(std::string text, bool notify);
    void UpdateVisuals() const;

    std::string text_;
    bool focused_ = false;
    std::string textName_, placeholderName_;
    mutable Handle<Text> textComponent_;
    mutable Handle<Graphic> placeholder_;
    mutable bool resolved_ = false;
};

}  // namespace eng
