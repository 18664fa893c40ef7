// Text for the whole game: a CJK font for letters and a colour emoji font for pictures, chosen per code point
// (what the text font lacks comes from the emoji font). The emoji font is a bitmap font, opened at its one
// native size and scaled down; each emoji is scaled once per size and kept. The text font is one face per
// style, resized as sizes are asked for. Lines are rendered once and kept as textures keyed by (text, size,
// colour).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng::sdl {

struct FontPaths {
    std::string text = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    int emojiNativeSize = 109;
};

// One styled stretch of text (the ui's colour markup gives several per label).
struct StyledRun {
    std::string text;
    Color color = Color::White();
    bool bold = false;
    int px = 0;  // 0: the label's size
};

enum class TextAlign { Left, Center, Right };

class FontCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };

    explicit FontCache(SDL_Renderer* renderer, FontPaths paths = {});
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool hasTextFont() const { return textFontOk_; }
    bool hasEmojiFont() const { return emoji_ != nullptr; }

    // Line height in pixels for a font size.
    int LineHeight(int px);
    // Width of one line of text at a size (no wrapping; newlines are not interpreted).
    int MeasureWidth(std::string_view text, int px, bool bold = false);
    // The line as a texture (cached); nullptr for an empty line or when no font could draw it.
    const Entry* Line(std::string_view text, int px, Color color, bool bold = false);
    // The line as a fresh ARGB surface that the caller frees, with an optional rim around the letters.
    SDL_Surface* RenderLine(std::string_view text, int px, Color color, bool bold = false,
                            Color outline = Color::Clear());

    // Lays out coloured runs inside a width: breaks at spaces and between CJK characters, honours '\n'.
    struct Piece {
        std::string text;
        Color color;
        bool bold = false;
        int px = 0;
        int x = 0, width = 0;
    };
    struct LaidLine {
        std::vector<Piece> pieces;
        int width = 0;
    };
    std::vector<LaidLine> Layout(const std::vector<StyledRun>& runs, int px, int maxWidth, bool wrap);
    // Draws laid-out lines into a rectangle; vertical alignment 0 top, 0.5 middle, 1 bottom.
    // `lineSpacing` multiplies the line height; `gray` draws every piece in its grey value.
    void DrawLines(const std::vector<LaidLine>& lines, int px, const SDL_FRect& rect, TextAlign align,
                   float valign, float alpha, float lineSpacing = 1.0f, bool gray = false);

    // Frame stamp for eviction; the renderer calls it once per frame.
    void NextFrame();
    // Drops textures not used for a while once the cache is above `capacity` entries.
    void Trim(size_t capacity);
    size_t cachedCount() const { return lines_.size(); }
    uint64_t renderedCount() const { return rendered_; }
    // Emoji pictures decoded at full size and scaled down so far (each scaled size is kept and reused).
    uint64_t emojiDecodedCount() const { return emojiDecoded_; }
    uint64_t emojiScaledCount() const { return emojiScaled_; }

  private:
    struct Run {
        std::string text;
        bool emoji = false;
    };
    TTF_Font* TextFont(int px, bool bold);
    std::vector<Run> SplitByFont(std::string_view text);
    bool TextFontHas(uint32_t codepoint);
    // Emoji runs: the width at the font's native size, the picture at that size (kept for the frame only) and
    // the picture scaled to a height in pixels (kept). Surfaces belong to the cache; nullptr when not
    // drawable.
    int EmojiWidth(const std::string& run);
    SDL_Surface* NativeEmoji(const std::string& run);
    SDL_Surface* ScaledEmoji(const std::string& run, int height);

    class MappedFont {
      public:
        explicit MappedFont(const std::string& path);
        ~MappedFont();
        MappedFont(const MappedFont&) = delete;
        MappedFont& operator=(const MappedFont&) = delete;
        // A font at a size from the mapping (or from the file when it could not be mapped).
        TTF_Font* Open(const std::string& path, int px, long index) const;

      private:
        void* data_ = nullptr;
        size_t size_ = 0;
    };

    SDL_Renderer* renderer_;
    FontPaths paths_;
    MappedFont textFile_, emojiFile_;  // before the fonts: they read from it until they are closed
    bool textFontOk_ = false;
    struct SizedFont {
        TTF_Font* font = nullptr;
        int px = 0;
        bool failed = false;
    };
    SizedFont regular_, bold_;
    std::unordered_map<int, int> lineHeights_;  // by px
    TTF_Font* emoji_ = nullptr;
    std::unordered_map<uint32_t, bool> coverage_;
    std::unordered_map<std::string, Entry> lines_;
    std::unordered_map<std::string, int> widths_;
    struct ScaledEmojiEntry {
        SDL_Surface* surface = nullptr;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, int> emojiWidths_;
    std::unordered_map<std::string, SDL_Surface*> nativeEmoji_;
    std::unordered_map<std::string, ScaledEmojiEntry> scaledEmoji_;
    uint64_t frame_ = 0;
    uint64_t rendered_ = 0;
    uint64_t emojiDecoded_ = 0, emojiScaled_ = 0;
};

// UTF-8 decoding of one code point at `i`, advancing it; U+FFFD on bad bytes.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace eng::sdl
