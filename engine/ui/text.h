// A text label. Colour markup is parsed into runs: "<color=#rrggbb>", "<color=#rrggbbaa>" or a colour name
// ("<color=red>", "<color=green>", ...) up to "</color>", nestable; "<b>", "<i>" and "<size=n>" likewise. A
// tag that does not parse, or a closing tag without its opening, stays in the text as written. Text outside
// any colour tag has the label's colour.
//
// JSON: { "type": "Text", "text": "...", "fontSize": 40, "alignment": "MiddleCenter", "color": "#ffffff",
//         "fontStyle": "normal"|"bold"|"italic"|"boldItalic", "lineSpacing": 1, "richText": true,
//         "bestFit": false, "raycastTarget": false }
#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"

namespace eng {

struct TextRun {
    std::string text;      // UTF-8, may hold '\n'
    Color color;           // the markup colour, or the label's colour
    bool colored = false;  // a colour tag set it
    bool bold = false;
    bool italic = false;
    int size = 0;  // canvas units; 0 = the label's font size
};

// Markup to runs. Adjacent text with the same style is one run.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool bold = false,
                                   bool italic = false);
// The text without its markup.
std::string StripRichText(std::string_view text);
// "red", "green", ...: the colour names the markup knows.
bool ColorFromMarkupName(std::string_view name, Color& out);

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    int fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1;
    bool richText = true;
    bool bestFit = false;  // kept for the data; the drawer does not shrink text

    void Deserialize(const nlohmann::json& fields) override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Runs with the label's colour at the time of the call (cached until text, colour or style change).
    const std::vector<TextRun>& runs() const;
    std::string plainText() const { return richText ? StripRichText(text_) : text_; }

  private:
    std::string text_;
    mutable std::vector<TextRun> runs_;
    mutable bool runsValid_ = false;
    mutable Color runsColor_;
    mutable bool runsBold_ = false, runsItalic_ = false;
};

}  // namespace eng
