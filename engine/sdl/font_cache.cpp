/*
 * Turns UTF-8 text into cached SDL textures, mixing a text font with an emoji font. Layout breaks
 * styled runs into lines of pieces using MeasureWidth; DrawLines then fetches a texture per piece
 * from Line, which on a miss has RenderLine split the text by font and join the parts on one
 * surface. Emoji pass through two caches, full size and scaled. The caller advances frame_ with
 * NextFrame, and that count decides which scaled emoji and, in Trim, which lines are old enough to
 * drop.
 */
#include "engine/sdl/font_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"
#include "engine/sdl/pixel_ops.h"

namespace eng::sdl {

namespace {

constexpr int kMinPx = 4, kMaxPx = 400;
// Scaled emoji pictures kept between frames (a few kilobytes each); older ones go once there are more.
constexpr size_t kScaledEmojiCapacity = 512;
constexpr size_t kNativeEmojiCapacity = 32;

// Marks that modify the character before them: two variation selectors, the five skin tones and
// the enclosing keycap. SplitByFont drops them, so a thumbs-up with a skin tone shows the plain
// picture.
bool IsVariationOrModifier(uint32_t cp) {
    return cp == 0xFE0F || cp == 0xFE0E || (cp >= 0x1F3FB && cp <= 0x1F3FF) || cp == 0x20E3;
}

// Code points that read as a word on their own for line breaking (CJK, kana, emoji, full-width forms).
bool BreaksAlone(uint32_t cp) {
    return cp >= 0x2E80 || (cp >= 0x2600 && cp <= 0x27BF);
}

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// Size 32, bold, white gives the text followed by 0x1f and 32bffffff. Alpha is not part of the
// key, so lines differing only in alpha share one entry.
std::string Key(std::string_view text, int px, Color color, bool bold) {
    const SDL_Color c = ToSdl(color);
    char tail[32];
    std::snprintf(tail, sizeof tail, "\x1f%d%c%02x%02x%02x", px, bold ? 'b' : 'r', c.r, c.g, c.b);
    std::string key(text);
    key += tail;
    return key;
}

// Grows a line's alpha by `radius` pixels into a rim of one colour, for letters drawn over busy pictures.
SDL_Surface* Rim(SDL_Surface* line, int radius, Color color) {
    SDL_Surface* out = NewArgbSurface(line->w + radius * 2, line->h + radius * 2);
    if (!out) return nullptr;
    const SDL_Color c = ToSdl(color);
    const Uint32 rgb = (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
    const float ca = std::clamp(color.a, 0.0f, 1.0f);
    for (int y = 0; y < out->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius && best < 255; ++dy) {
                const int sy = y - radius + dy;
                if (sy < 0 || sy >= line->h) continue;
                const Uint32* src =
                    reinterpret_cast<const Uint32*>(static_cast<Uint8*>(line->pixels) + sy * line->pitch);
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The extra radius rounds out the disc: at radius 1 the limit is 2, so
                    // diagonal neighbours count; at radius 2 it is 6, which takes in (2,1) at 5
                    // but not (2,2) at 8.
                    if (dx * dx + dy * dy > radius * radius + radius) continue;
                    const int sx = x - radius + dx;
                    if (sx < 0 || sx >= line->w) continue;
                    best = std::max(best, int(src[sx] >> 24));
                }
            }
            if (best) row[x] = (Uint32(best * ca) << 24) | rgb;
        }
    }
    return out;
}

}  // namespace

// Glyphs are read through a mapping of the whole file: a glyph costs no seek and read calls, and only the
// pages of glyphs actually used become resident, shared by every size opened.
FontCache::MappedFont::MappedFont(const std::string& path) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        // The mapping outlives the descriptor, which is closed below either way. Without a
        // mapping, Open falls back to the path.
        void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            ::madvise(p, size_t(st.st_size), MADV_RANDOM);
            data_ = p;
            size_ = size_t(st.st_size);
        }
    }
    ::close(fd);
#else
    (void)path;
#endif
}

FontCache::MappedFont::~MappedFont() {
#if defined(__unix__) || defined(__APPLE__)
    if (data_) ::munmap(data_, size_);
#endif
}

TTF_Font* FontCache::MappedFont::Open(const std::string& path, int px, long index) const {
    if (!data_) return TTF_OpenFontIndex(path.c_str(), px, index);
    // The 1 lets SDL_ttf close the stream with the font, but the bytes stay the mapping's, so a
    // font opened here has to be closed before this object dies.
    return TTF_OpenFontIndexRW(SDL_RWFromConstMem(data_, int(size_)), 1, px, index);
}

// Decodes one UTF-8 character at i and moves i past it; i must be below s.size(). The bytes E4 BD
// A0 build up as 0x4, 0x13D, 0x4F60. A stray byte or a sequence cut short gives 0xFFFD, and the
// byte that broke the sequence is left for the next call, so decoding picks up again there. Each
// call moves at least one byte, which is what ends the callers' loops.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp;
    if (c < 0x80) {
        cp = c;
    } else if ((c >> 5) == 0x6) {
        cp = c & 0x1f;
        extra = 1;
    } else if ((c >> 4) == 0xe) {
        cp = c & 0x0f;
        extra = 2;
    } else if ((c >> 3) == 0x1e) {
        cp = c & 0x07;
        extra = 3;
    } else {
        ++i;
        return 0xFFFD;
    }
    ++i;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 0x2) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3f);
        ++i;
    }
    return cp;
}

// The file mappings are built from paths_, so the class has to declare paths_ before them. Opening
// size 32 probes for a usable text font; without an emoji font, emoji are sent to the text font
// instead.
FontCache::FontCache(SDL_Renderer* renderer, FontPaths paths)
    : renderer_(renderer), paths_(std::move(paths)), textFile_(paths_.text), emojiFile_(paths_.emoji) {
    textFontOk_ = TextFont(32, false) != nullptr;
    if (!textFontOk_) Log::Error("font: cannot open " + paths_.text + ": " + TTF_GetError());
    emoji_ = emojiFile_.Open(paths_.emoji, paths_.emojiNativeSize, 0);
    if (!emoji_) Log::Warning("font: cannot open " + paths_.emoji + ": " + TTF_GetError());
    // Pictures have nothing to hint, and an unhinted font answers advances from its metrics table instead of
    // decoding each picture to measure it.
    if (emoji_) TTF_SetFontHinting(emoji_, TTF_HINTING_NONE);
}

// Fonts close in the body, before the members holding their mapped files are destroyed. The
// textures need the renderer still alive. Surfaces may be null, for pictures that failed, and
// SDL_FreeSurface accepts that.
FontCache::~FontCache() {
    for (auto& [key, entry] : lines_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [run, surface] : nativeEmoji_) SDL_FreeSurface(surface);
    for (auto& [key, emoji] : scaledEmoji_) SDL_FreeSurface(emoji.surface);
    for (SizedFont* f : {&regular_, &bold_})
        if (f->font) TTF_CloseFont(f->font);
    if (emoji_) TTF_CloseFont(emoji_);
}

// One face per style, resized on demand: every face opened costs its own tables and shaping state, and the
// display asks for some thirty sizes. Lines and widths are kept above, so a resize is rarely paid twice.
TTF_Font* FontCache::TextFont(int px, bool bold) {
    px = std::clamp(px, kMinPx, kMaxPx);
    // The face returned is shared by all sizes of its style, so use it before asking for another
    // size. A failed open is remembered and not tried again, while a failed resize keeps the old
    // px and is retried on the next call.
    SizedFont& f = bold ? bold_ : regular_;
    if (!f.font) {
        if (f.failed) return nullptr;
        f.font = textFile_.Open(paths_.text, px, 0);
        if (!f.font) {
            f.failed = true;
            return nullptr;
        }
        if (bold) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);
        // Unhinted: hinting a face first walks its whole character map, a cost paid again at every size.
        TTF_SetFontHinting(f.font, TTF_HINTING_NONE);
        f.px = px;
    } else if (f.px != px) {
        if (TTF_SetFontSize(f.font, px) != 0) return nullptr;
        f.px = px;
    }
    return f.font;
}

bool FontCache::TextFontHas(uint32_t cp) {
    if (cp < 0x80) return true;
    if (auto it = coverage_.find(cp); it != coverage_.end()) return it->second;
    TTF_Font* font = TextFont(regular_.px, false);  // coverage does not depend on the size
    const bool has = font && TTF_GlyphIsProvided32(font, cp);
    coverage_[cp] = has;
    return has;
}

// Cuts text into stretches drawn by a single font, leaving out modifiers and control characters. A
// run is marked emoji only when emoji_ is open, which is why the emoji methods use it unchecked.
std::vector<FontCache::Run> FontCache::SplitByFont(std::string_view text) {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < text.size()) {
        const uint32_t cp = NextCodepoint(text, i);
        if (IsVariationOrModifier(cp)) continue;
        if (cp == 0x200D) {
            // A joined emoji sequence: without shaping we show its first picture only.
            if (i < text.size()) NextCodepoint(text, i);
            continue;
        }
        if (cp < 0x20) continue;
        size_t peek = i;
        const bool wantsEmoji = peek < text.size() && NextCodepoint(text, peek) == 0xFE0F;
        const bool emojiHas = emoji_ && TTF_GlyphIsProvided32(emoji_, cp);
        // U+1F600 goes to the emoji font whenever that has it. A heart, U+2764, does so only when
        // the selector U+FE0F follows or the text font lacks it; otherwise it is drawn as text.
        const bool emoji = emojiHas && (cp >= 0x1F000 || wantsEmoji || !TextFontHas(cp));
        // Encoded afresh from the code point, so a broken byte reaches the font as U+FFFD, EF BF
        // BD, and not raw.
        char buf[4];
        int n = 0;
        if (cp < 0x80)
            buf[n++] = char(cp);
        else if (cp < 0x800) {
            buf[n++] = char(0xC0 | (cp >> 6));
            buf[n++] = char(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            buf[n++] = char(0xE0 | (cp >> 12));
            buf[n++] = char(0x80 | ((cp >> 6) & 0x3f));
            buf[n++] = char(0x80 | (cp & 0x3f));
        } else {
            buf[n++] = char(0xF0 | (cp >> 18));
            buf[n++] = char(0x80 | ((cp >> 12) & 0x3f));
            buf[n++] = char(0x80 | ((cp >> 6) & 0x3f));
            buf[n++] = char(0x80 | (cp & 0x3f));
        }
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back({"", emoji});
        runs.back().text.append(buf, size_t(n));
    }
    return runs;
}

int FontCache::LineHeight(int px) {
    px = std::clamp(px, kMinPx, kMaxPx);
    if (auto it = lineHeights_.find(px); it != lineHeights_.end()) return it->second;
    TTF_Font* font = TextFont(px, false);
    const int h = font ? TTF_FontHeight(font) : px;
    lineHeights_[px] = h;
    return h;
}

int FontCache::MeasureWidth(std::string_view text, int px, bool bold) {
    if (text.empty()) return 0;
    // Colour does not affect width, so black stands in for all of them.
    const std::string key = Key(text, px, Color::Black(), bold);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int total = 0;
    const int lineH = LineHeight(px);
    for (const Run& run : SplitByFont(text)) {
        int w = 0, h = 0;
        if (run.emoji) {
            // Uses the scaling RenderLine draws with, so layout matches the picture: 136 wide in a
            // font 160 high, at line height 40, is 136 * 42 / 160 = 35.7, hence 36.
            if (const int native = EmojiWidth(run.text); native > 0)
                total += int(std::lround(double(native) * lineH * 1.05 / TTF_FontHeight(emoji_)));
        } else if (TTF_Font* font = TextFont(px, bold)) {
            if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) total += w;
        }
    }
    if (widths_.size() > 20000) widths_.clear();
    widths_[key] = total;
    return total;
}

// Draws each run with its own font, then places the parts side by side on one surface that the
// caller must free. Text is drawn opaque and a color alpha below 1 is applied to the whole line
// afterwards, so emoji fade with it.
SDL_Surface* FontCache::RenderLine(std::string_view text, int px, Color color, bool bold, Color outline) {
    px = std::clamp(px, kMinPx, kMaxPx);
    const int lineH = LineHeight(px);
    struct Part {
        SDL_Surface* surface;
        bool owned;  // text parts are made here; emoji parts belong to the emoji cache
    };
    std::vector<Part> parts;
    int width = 0;
    for (const Run& run : SplitByFont(text)) {
        Part part{nullptr, false};
        if (run.emoji) {
            part.surface = ScaledEmoji(run.text, int(std::lround(lineH * 1.05)));
        } else if (TTF_Font* font = TextFont(px, bold)) {
            SDL_Surface* raw = TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(color));
            if (raw) {
                part = {ToArgb(raw), true};
                SDL_FreeSurface(raw);
            }
        }
        if (part.surface) {
            width += part.surface->w;
            parts.push_back(part);
        }
    }
    SDL_Surface* line = NewArgbSurface(width, lineH);
    int x = 0;
    for (const Part& part : parts) {
        if (line) CopyInto(line, part.surface, x, (lineH - part.surface->h) / 2);
        x += part.surface->w;
        if (part.owned) SDL_FreeSurface(part.surface);
    }
    if (line && color.a < 1.0f) {
        SDL_Surface* faded = NewArgbSurface(line->w, line->h);
        BlendOver(faded, line, 0, 0, color.a);
        SDL_FreeSurface(line);
        line = faded;
    }
    if (line && outline.a > 0) {
        const int radius = std::max(1, px / 14);
        // The rim is larger by radius on each side, hence the offset. If it cannot be made, the
        // plain line is returned.
        if (SDL_Surface* rim = Rim(line, radius, outline)) {
            BlendOver(rim, line, radius, radius);
            SDL_FreeSurface(line);
            line = rim;
        }
    }
    ++rendered_;
    return line;
}

int FontCache::EmojiWidth(const std::string& run) {
    if (auto it = emojiWidths_.find(run); it != emojiWidths_.end()) return it->second;
    // Measured on the full-size picture, which the label draws moments later anyway: sizing a bitmap glyph
    // decodes its picture just as drawing it does.
    const SDL_Surface* native = NativeEmoji(run);
    const int w = native ? native->w : 0;
    if (emojiWidths_.size() > 4096) emojiWidths_.clear();
    emojiWidths_[run] = w;
    return w;
}

// The surface stays the cache's: it can vanish at NextFrame or when another run is added at
// capacity, so use it at once. A failed picture is stored as null and not tried again until then.
SDL_Surface* FontCache::NativeEmoji(const std::string& run) {
    if (auto it = nativeEmoji_.find(run); it != nativeEmoji_.end()) return it->second;
    SDL_Surface* argb = nullptr;
    if (SDL_Surface* raw = TTF_RenderUTF8_Blended(emoji_, run.c_str(), SDL_Color{255, 255, 255, 255})) {
        argb = ToArgb(raw);
        SDL_FreeSurface(raw);
        ++emojiDecoded_;
    }
    // Full-size pictures are large; a few recent ones cover a label asked again at a smaller size.
    if (nativeEmoji_.size() >= kNativeEmojiCapacity) {
        for (auto& [key, surface] : nativeEmoji_) SDL_FreeSurface(surface);
        nativeEmoji_.clear();
    }
    nativeEmoji_[run] = argb;
    return argb;
}

SDL_Surface* FontCache::ScaledEmoji(const std::string& run, int h) {
    std::string key = run;
    key += '\x1f';
    key += std::to_string(h);
    if (auto it = scaledEmoji_.find(key); it != scaledEmoji_.end()) {
        it->second.lastUsed = frame_;
        return it->second.surface;
    }
    SDL_Surface* scaled = nullptr;
    if (SDL_Surface* argb = NativeEmoji(run)) {
        // h is the height wanted for the font's whole line, not for the picture. At h 42, a 136 by
        // 128 picture in a font 160 high becomes 36 by 34.
        const int w = std::max(1, int(std::lround(double(argb->w) * h / TTF_FontHeight(emoji_))));
        // The font's line box may be taller than the bitmap; keep the aspect of the glyph box.
        scaled =
            ScaleArea(argb, w, std::max(1, int(std::lround(double(argb->h) * h / TTF_FontHeight(emoji_)))));
        ++emojiScaled_;
    }
    scaledEmoji_[key] = {scaled, frame_};
    return scaled;
}

// Finds or makes the texture for one line. The text is drawn opaque whatever color.a says, so a
// fade reuses one texture and the drawer sets the alpha. A failure is stored too, as an entry with
// a null texture, and answers nullptr without another attempt until Trim drops it.
const FontCache::Entry* FontCache::Line(std::string_view text, int px, Color color, bool bold) {
    if (text.empty() || !renderer_) return nullptr;
    px = std::clamp(px, kMinPx, kMaxPx);
    const std::string key = Key(text, px, color, bold);
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        Entry entry;
        Color opaque = color;
        opaque.a = 1;
        if (SDL_Surface* surface = RenderLine(text, px, opaque, bold)) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.w = surface->w;
            entry.h = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
        it = lines_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

// Works through each run token by token, measuring and placing as it goes. A token is a word, a
// single space or one wide character with its modifiers. The result has at least one line, even
// for no runs.
std::vector<FontCache::LaidLine> FontCache::Layout(const std::vector<StyledRun>& runs, int basePx,
                                                   int maxWidth, bool wrap) {
    std::vector<LaidLine> lines(1);
    for (const StyledRun& run : runs) {
        const int px = run.px > 0 ? run.px : basePx;
        const bool bold = run.bold;
        auto place = [&](const std::string& token, const Color& color, bool spaceOnly) {
            const int w = MeasureWidth(token, px, bold);
            LaidLine* line = &lines.back();
            // A token too wide for an empty line stays whole and overflows. With maxWidth 100, a
            // word of 60, a space of 8 and a word of 50 make 118, so the second word moves down
            // and the first line stays 68 wide.
            if (wrap && maxWidth > 0 && line->width > 0 && line->width + w > maxWidth) {
                if (spaceOnly) return;  // a space at the break disappears
                lines.emplace_back();
                // emplace_back may have moved the lines, so the pointer is taken again.
                line = &lines.back();
            }
            if (!line->pieces.empty() && line->pieces.back().color == color &&
                line->pieces.back().bold == bold && line->pieces.back().px == px) {
                line->pieces.back().text += token;
                line->pieces.back().width += w;
            } else {
                line->pieces.push_back({token, color, bold, px, line->width, w});
            }
            line->width += w;
        };
        std::string token;
        size_t i = 0;
        auto flush = [&] {
            if (!token.empty()) place(token, run.color, token.find_first_not_of(' ') == std::string::npos);
            token.clear();
        };
        while (i < run.text.size()) {
            const size_t start = i;
            const uint32_t cp = NextCodepoint(run.text, i);
            // Breaks even without wrap; two in a row leave an empty line between.
            if (cp == '\n') {
                flush();
                lines.emplace_back();
                continue;
            }
            if (cp == ' ') {
                flush();
                place(std::string(1, ' '), run.color, true);
                continue;
            }
            if (BreaksAlone(cp) && !IsVariationOrModifier(cp) && cp != 0x200D) {
                flush();
                token.assign(run.text, start, i - start);
                // Keep variation selectors and joiners with the picture they belong to.
                while (i < run.text.size()) {
                    size_t peek = i;
                    const uint32_t next = NextCodepoint(run.text, peek);
                    if (!IsVariationOrModifier(next) && next != 0x200D) break;
                    token.append(run.text, i, peek - i);
                    i = peek;
                    // A joiner also takes the character after it, so the sequence cannot be split
                    // across lines; SplitByFont skips that same character.
                    if (next == 0x200D && i < run.text.size()) {
                        peek = i;
                        NextCodepoint(run.text, peek);
                        token.append(run.text, i, peek - i);
                        i = peek;
                    }
                }
                flush();
                continue;
            }
            token.append(run.text, start, i - start);
        }
        flush();
    }
    return lines;
}

void FontCache::DrawLines(const std::vector<LaidLine>& lines, int px, const SDL_FRect& rect, TextAlign align,
                          float valign, float alpha, float lineSpacing, bool gray) {
    const float lineH = float(LineHeight(px)) * lineSpacing;
    const float total = lineH * float(lines.size());
    // valign 0 is top, 0.5 middle, 1 bottom: two lines of 20 in a height of 100 at 0.5 start 30
    // down.
    float y = rect.y + (rect.h - total) * valign;
    for (const LaidLine& line : lines) {
        const float w = float(line.width);
        float x = rect.x;
        if (align == TextAlign::Center)
            x += (rect.w - w) * 0.5f;
        else if (align == TextAlign::Right)
            x += rect.w - w;
        for (const Piece& piece : line.pieces) {
            Color color = piece.color;
            if (gray) {
                const float l = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
                color = {l, l, l, color.a};
            }
            const Entry* e = Line(piece.text, piece.px, color, piece.bold);
            if (!e) continue;
            const float a = std::clamp(alpha * piece.color.a, 0.0f, 1.0f);
            // Set before every draw, because pieces with the same key share the texture and its
            // alpha.
            SDL_SetTextureAlphaMod(e->texture, Uint8(a * 255.0f + 0.5f));
            // Pieces of another size share the line's baseline area: centre them on it.
            const float dy = (float(LineHeight(px)) - float(e->h)) * 0.5f;
            const SDL_FRect dst{std::round(x + float(piece.x)), std::round(y + dy), float(e->w), float(e->h)};
            SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
        }
        y += lineH;
    }
}

void FontCache::NextFrame() {
    ++frame_;
    // Full-size pictures only serve the sizes asked for in one frame; the scaled ones are what is kept.
    for (auto& [run, surface] : nativeEmoji_) SDL_FreeSurface(surface);
    nativeEmoji_.clear();
    if (scaledEmoji_.size() > kScaledEmojiCapacity) {
        for (auto it = scaledEmoji_.begin(); it != scaledEmoji_.end();) {
            // At frame 10 a picture last used in 8 stays and one from 7 goes, so the count may
            // remain above capacity while the pictures are in use.
            if (it->second.lastUsed + 2 < frame_) {
                SDL_FreeSurface(it->second.surface);
                it = scaledEmoji_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// capacity sets off the clean-up but is not the size it leaves: above it, every line unused for
// more than two frames goes, and recent ones stay however many there are. NextFrame does not touch
// lines_, so this needs a call of its own.
void FontCache::Trim(size_t capacity) {
    if (lines_.size() <= capacity) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.lastUsed + 2 < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::sdl
