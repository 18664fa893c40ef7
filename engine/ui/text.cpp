/*
 * Turns rich-text markup into runs of evenly styled text and backs the label component that caches
 * them. ParseRichText scans for '<' and asks ParseTag what stands there; a recognised tag first
 * closes off the text before it in the old style, then changes the open-style state, which is a
 * stack each for colours and sizes and a counter each for bold and italic. Text::runs rebuilds its
 * cache lazily, when it was invalidated or the label's colour or style differs from what it was
 * built with. StripRichText goes through the same parser, so both agree on what counts as a tag.
 */
#include "engine/ui/text.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/json_fields.h"
#include "engine/scene/component_registry.h"

namespace eng {
namespace {

// Names must be lower case: ColorFromMarkupName lowers its query and then compares exactly.
struct NamedColor {
    const char* name;
    const char* hex;
};
// The usual web colour names; "green" is the web's dark green, as markup authors expect.
constexpr NamedColor kNamedColors[] = {
    {"aqua", "#00ffff"},    {"black", "#000000"},    {"blue", "#0000ff"},      {"brown", "#a52a2a"},
    {"cyan", "#00ffff"},    {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"},   {"green", "#008000"},
    {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
    {"magenta", "#ff00ff"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#ffa500"},  {"purple", "#800080"},   {"red", "#ff0000"},       {"silver", "#c0c0c0"},
    {"teal", "#008080"},    {"white", "#ffffff"},    {"yellow", "#ffff00"},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, and a UTF-8 byte above 0x7f is negative where
    // char is signed, hence the cast.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one matching pair of quotes; a lone quote or two different ones stay. The result points
// into the caller's text.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind {
    None,
    ColorOpen,
    ColorClose,
    BoldOpen,
    BoldClose,
    ItalicOpen,
    ItalicClose,
    SizeOpen,
    SizeClose
};
struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    int size = 0;
    size_t length = 0;  // of the whole tag, brackets included
};

// The tag at text[0] == '<', or kind None when it is not one we know.
Tag ParseTag(std::string_view text) {
    Tag tag;
    const size_t close = text.find('>');
    if (close == std::string_view::npos) return tag;
    const std::string_view body = text.substr(1, close - 1);
    // In "a <b <i>x" the first '<' would reach to the '>' of the second tag. Refusing it here
    // makes it literal, and the scan then finds "<i>" by itself.
    if (body.find('<') != std::string_view::npos) return tag;
    // Set before the kind is known, so it means nothing while kind is None.
    tag.length = close + 1;
    const std::string lower = Lower(body);
    if (lower == "/color")
        tag.kind = TagKind::ColorClose;
    else if (lower == "b")
        tag.kind = TagKind::BoldOpen;
    else if (lower == "/b")
        tag.kind = TagKind::BoldClose;
    else if (lower == "i")
        tag.kind = TagKind::ItalicOpen;
    else if (lower == "/i")
        tag.kind = TagKind::ItalicClose;
    else if (lower == "/size")
        tag.kind = TagKind::SizeClose;
    else if (lower.rfind("color=", 0) == 0) {
        // Lower keeps the byte count, so an offset found in the lowered copy fits the original
        // body; 6 is the length of "color=".
        const std::string value(Unquote(std::string_view(body).substr(6)));
        if (ParseHexColor(value.c_str(), tag.color) || ColorFromMarkupName(value, tag.color))
            tag.kind = TagKind::ColorOpen;
    } else if (lower.rfind("size=", 0) == 0) {
        const std::string value(Unquote(std::string_view(body).substr(5)));
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        // Rejects a value that does not start with a number, zero and negatives. Text after the
        // number is ignored, so "24px" gives 24.
        if (end && end != value.c_str() && n > 0) {
            tag.kind = TagKind::SizeOpen;
            tag.size = int(n);
        }
    }
    return tag;
}

}  // namespace

bool ColorFromMarkupName(std::string_view name, Color& out) {
    const std::string lower = Lower(name);
    for (const NamedColor& c : kNamedColors)
        if (lower == c.name) return ParseHexColor(c.hex, out);
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool bold, bool italic) {
    std::vector<TextRun> runs;
    // A closing tag returns to the enclosing value, so in
    // "<color=red>a<color=blue>b</color>c</color>" the c is red again. Bold and italic need just a
    // depth.
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bolds = 0, italics = 0;
    // Adds text in the style now open. Merging with an equal last run matters for tags that cancel
    // out: "a<b></b>b" gives the single run "ab".
    auto append = [&](std::string_view piece) {
        TextRun style;
        style.color = colors.empty() ? baseColor : colors.back();
        style.colored = !colors.empty();
        style.bold = bold || bolds > 0;
        style.italic = italic || italics > 0;
        style.size = sizes.empty() ? 0 : sizes.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.color == style.color && last.colored == style.colored && last.bold == style.bold &&
                last.italic == style.italic && last.size == style.size) {
                last.text += piece;
                return;
            }
        }
        style.text = std::string(piece);
        runs.push_back(std::move(style));
    };
    size_t i = 0, plainStart = 0;
    auto flush = [&](size_t end) {
        if (end > plainStart) append(text.substr(plainStart, end - plainStart));
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const Tag tag = ParseTag(text.substr(i));
        bool used = true;
        switch (tag.kind) {
            case TagKind::None:
                used = false;
                break;
            case TagKind::ColorOpen:
                flush(i);
                colors.push_back(tag.color);
                break;
            case TagKind::ColorClose:
                if (colors.empty())
                    used = false;
                else {
                    flush(i);
                    colors.pop_back();
                }
                break;
            case TagKind::BoldOpen:
                flush(i);
                ++bolds;
                break;
            case TagKind::BoldClose:
                if (bolds == 0)
                    used = false;
                else {
                    flush(i);
                    --bolds;
                }
                break;
            case TagKind::ItalicOpen:
                flush(i);
                ++italics;
                break;
            case TagKind::ItalicClose:
                if (italics == 0)
                    used = false;
                else {
                    flush(i);
                    --italics;
                }
                break;
            case TagKind::SizeOpen:
                flush(i);
                sizes.push_back(tag.size);
                break;
            case TagKind::SizeClose:
                if (sizes.empty())
                    used = false;
                else {
                    flush(i);
                    sizes.pop_back();
                }
                break;
        }
        if (used) {
            i += tag.length;
            plainStart = i;
        } else {
            // plainStart stays put, so the refused tag is kept with the text around it: "x</b>y"
            // comes out as one run.
            ++i;  // a literal '<'
        }
    }
    flush(text.size());
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The colour is irrelevant here, as only the text of the runs is kept.
    for (const TextRun& r : ParseRichText(text, Color::White())) out += r.text;
    return out;
}

void Text::Deserialize(const nlohmann::json& fields) {
    Graphic::Deserialize(fields);
    if (auto it = fields.find("text"); it != fields.end() && it->is_string()) SetText(it->get<std::string>());
    ReadField(fields, "fontSize", fontSize);
    if (auto it = fields.find("alignment"); it != fields.end() && it->is_string())
        TextAnchorFromName(it->get<std::string>(), alignment);
    if (auto it = fields.find("fontStyle"); it != fields.end() && it->is_string()) {
        // Lowered so that "boldItalic" matches. A string naming neither style clears both flags;
        // without the field they keep their values.
        const std::string s = Lower(it->get<std::string>());
        bold = s == "bold" || s == "bolditalic";
        italic = s == "italic" || s == "bolditalic";
    }
    ReadField(fields, "lineSpacing", lineSpacing);
    ReadField(fields, "richText", richText);
    ReadField(fields, "bestFit", bestFit);
    // SetText does nothing for equal text, yet richText may have changed, so the cache is dropped
    // regardless.
    runsValid_ = false;
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runsValid_ = false;
}

// The reference is to the cache itself, whose contents a later rebuild replaces.
const std::vector<TextRun>& Text::runs() const {
    if (!runsValid_ || !(runsColor_ == color) || runsBold_ != bold || runsItalic_ != italic) {
        if (richText) {
            runs_ = ParseRichText(text_, color, bold, italic);
        } else {
            runs_.clear();
            if (!text_.empty()) runs_.push_back({text_, color, false, bold, italic, 0});
        }
        runsValid_ = true;
        runsColor_ = color;
        runsBold_ = bold;
        runsItalic_ = italic;
    }
    return runs_;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Text, "Text")
