/*
 * Parses JSON text by recursive descent in one forward pass. ReadJson builds a Reader, whose
 * Document calls Value; Value picks a method by the first byte, and Object and Array call back
 * into Value for their contents. The methods share one cursor, p_, and report failure by returning
 * false, which unwinds the whole parse. A failed parse may leave half-built values behind, so
 * ReadJson drops them and returns a discarded value. ReadJsonOrThrow hands refused text to the
 * general parser to get its error message.
 */
#include "engine/core/json_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace eng {

namespace {

// Characters that end the plain stretch of a string: the quote, an escape, a control character, or the first
// byte of a multi-byte sequence (checked on its own).
struct StringStops {
    // Indexed by byte value and filled at compile time, so the string loop needs one lookup per
    // byte instead of several comparisons.
    bool stop[256] = {};
    constexpr StringStops() {
        for (int c = 0; c < 0x20; ++c) stop[c] = true;
        for (int c = 0x80; c < 0x100; ++c) stop[c] = true;
        stop[int('"')] = stop[int('\\')] = true;
    }
};
constexpr StringStops kStops;

class Reader {
  public:
    // Bytes are read as unsigned char so that values from 0x80 up compare correctly and can index
    // kStops. The text is not copied and must outlive the reader.
    explicit Reader(std::string_view text)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

    bool Document(Json& out) {
        // A byte-order mark may open the text; a broken one is an error, as in the general parser.
        if (p_ < end_ && *p_ == 0xEF) {
            if (end_ - p_ < 3 || p_[1] != 0xBB || p_[2] != 0xBF) return false;
            p_ += 3;
        }
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything left after the value and its trailing space makes the document invalid, so "1
        // 2" is refused.
        return p_ == end_;
    }

  private:
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // After a member or an item: a comma (`more`, with the space after it skipped) or the closing bracket.
    bool NextOrClose(unsigned char close, bool& more) {
        // A closing bracket is not checked for after a comma. The caller's next read fails on it
        // instead, which is how trailing commas such as [1,] are refused.
        SkipSpace();
        if (p_ >= end_) return false;
        more = *p_ == ',';
        if (!more && *p_ != close) return false;
        ++p_;
        if (more) SkipSpace();
        return true;
    }

    // Compares just the word's own length. In "truex" the word matches, and the leftover x is
    // refused by whoever reads next.
    bool Literal(std::string_view word) {
        if (size_t(end_ - p_) < word.size() ||
            std::string_view(reinterpret_cast<const char*>(p_), word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // Needs the cursor on the first byte of the value, with space already skipped. `depth` is the
    // number of open containers around it; scalars do not add to it.
    bool Value(Json& out, int depth) {
        if (p_ >= end_) return false;
        switch (*p_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                // Setting the result before the word is checked is harmless, because a false
                // return makes the callers give up the document.
                out = true;
                return Literal("true");
            case 'f':
                out = false;
                return Literal("false");
            case 'n':
                out = nullptr;
                return Literal("null");
            default:
                // Any other byte goes to Number, which refuses it unless it is a digit or a minus
                // sign followed by one.
                return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        // Document starts at 0 and each container adds 1, so 512 nested levels pass and the 513th
        // is refused before it recurses further.
        if (depth > kMaxJsonDepth) return false;
        ++p_;
        out = Json::object();
        // Working on the underlying map directly avoids the type check that Json's own operators
        // make for each member.
        auto& members = *out.get_ptr<Json::object_t*>();
        SkipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        // One key buffer serves all members; String appends, so it has to be cleared before each
        // use.
        std::string key;
        while (true) {
            // Also reached after a comma, so {"a":1,} fails here on the closing brace.
            if (p_ >= end_ || *p_ != '"') return false;
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (p_ >= end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            Json value;
            if (!Value(value, depth)) return false;
            // A repeated key keeps its last value, as the general parser does.
            members.insert_or_assign(key, std::move(value));
            bool more = false;
            if (!NextOrClose('}', more)) return false;
            if (!more) return true;
        }
    }

    // For [1,[2,3],4] the outer base is 0. After 1 is pushed, the inner array starts at base 1,
    // pushes 2 and 3, moves them out and cuts the stack back to size 1. The outer array then
    // pushes the finished inner array and 4, and takes three items.
    bool Array(Json& out, int depth) {
        if (depth > kMaxJsonDepth) return false;
        ++p_;
        SkipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            out = Json::array();
            return true;
        }
        // Items gather on a scratch stack shared by every array being read, so each array is allocated once
        // at its final size instead of growing.
        const size_t base = scratch_.size();
        while (true) {
            Json item;  // not read in place: a nested array grows the stack under it
            if (!Value(item, depth)) return false;
            scratch_.push_back(std::move(item));
            bool more = false;
            if (!NextOrClose(']', more)) return false;
            if (more) continue;
            // Taken after the last push, because push_back may reallocate and invalidate earlier
            // iterators.
            const auto first = scratch_.begin() + std::ptrdiff_t(base);
            out = Json::array_t(std::make_move_iterator(first), std::make_move_iterator(scratch_.end()));
            // Removes the moved-from items, so the enclosing array finds the stack ending with its
            // own items again.
            scratch_.erase(first, scratch_.end());
            return true;
        }
    }

    static int Hex(unsigned char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads exactly four digits, most significant first: "00e9" gives 0xE9. The cursor moves past
    // them only on success.
    bool Hex4(uint32_t& cp) {
        if (end_ - p_ < 4) return false;
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(p_[i]);
            if (h < 0) return false;
            cp = (cp << 4) | uint32_t(h);
        }
        p_ += 4;
        return true;
    }

    // Splits the code point into groups of six bits behind a lead byte that tells the length. 0xE9
    // becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29. The caller has already ruled
    // out lone surrogates.
    static void AppendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    // One well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing past U+10FFFF).
    bool Utf8Sequence(std::string& out) {
        const unsigned char c = *p_;
        int extra;
        unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        // C0 and C1 are left out because they could only start overlong forms of ASCII.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            // The second byte decides the special cases: after E0 a value below A0 would be
            // overlong, and after ED one above 9F would be a surrogate.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would
            // pass U+10FFFF.
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The sequence takes extra + 1 bytes, so equality already means that it is cut off.
        if (end_ - p_ <= extra) return false;
        if (p_[1] < lo || p_[1] > hi) return false;
        for (int i = 2; i <= extra; ++i)
            if (p_[i] < 0x80 || p_[i] > 0xBF) return false;
        out.append(reinterpret_cast<const char*>(p_), size_t(extra) + 1);
        p_ += extra + 1;
        return true;
    }

    // Expects the cursor on the opening quote and appends to `out`, so callers pass an empty
    // string. Plain runs are copied in one piece, and the loop then handles the byte that stopped
    // the run.
    bool String(std::string& out) {
        ++p_;  // the opening quote
        while (true) {
            const unsigned char* from = p_;
            while (p_ < end_ && !kStops.stop[*p_]) ++p_;
            out.append(reinterpret_cast<const char*>(from), size_t(p_ - from));
            // The text ended before a closing quote.
            if (p_ >= end_) return false;
            const unsigned char c = *p_;
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;  // control characters must be escaped
            if (c >= 0x80) {
                if (!Utf8Sequence(out)) return false;
                continue;
            }
            // An escape.
            if (++p_ >= end_) return false;
            const unsigned char e = *p_++;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t low;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    return false;
            }
        }
    }

    static bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }

    // Walks the JSON grammar first, then converts the exact span, so forms that the grammar
    // forbids, such as "1." or ".5", do not reach from_chars. Value guarantees at least one byte
    // to look at.
    bool Number(Json& out) {
        const unsigned char* from = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ >= end_ || !Digit(*p_)) return false;
        // A leading zero ends the integer part. In "01" the 1 is left unread and fails in the
        // caller.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ >= end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ >= end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        const char* first = reinterpret_cast<const char*>(from);
        const char* last = reinterpret_cast<const char*>(p_);
        // Whole numbers are kept as integers while they fit, signed when negative, as the general parser
        // does.
        if (integer) {
            if (negative) {
                int64_t v;
                if (auto r = std::from_chars(first, last, v); r.ec == std::errc() && r.ptr == last) {
                    out = v;
                    return true;
                }
            } else {
                uint64_t v;
                // A whole number beyond 64 bits fails here and falls through to double:
                // 18446744073709551615 stays an integer, and one more becomes a double.
                if (auto r = std::from_chars(first, last, v); r.ec == std::errc() && r.ptr == last) {
                    out = v;
                    return true;
                }
            }
        }
        double d;
        auto r = std::from_chars(first, last, d);
        if (r.ec == std::errc::result_out_of_range) {
            // Too small or too large for a double: the C library rounds the first to zero or a subnormal,
            // and the second is refused below.
            d = std::strtod(std::string(first, last).c_str(), nullptr);
        } else if (r.ec != std::errc() || r.ptr != last) {
            return false;
        }
        // JSON has no infinity, so 1e999 is refused, while 1e-999 is accepted as zero.
        if (!std::isfinite(d)) return false;
        out = d;
        return true;
    }

    const unsigned char* p_;
    const unsigned char* end_;
    // Finished items of the arrays still open, outermost first. Leftovers after a failure go away
    // with the reader.
    std::vector<Json> scratch_;
};

}  // namespace

// A discarded result differs from a null one: the text "null" is valid and gives an ordinary null
// value.
Json ReadJson(std::string_view text) {
    Json out;
    Reader reader(text);
    if (!reader.Document(out)) return Json(Json::value_t::discarded);
    return out;
}

Json ReadJsonOrThrow(std::string_view text) {
    Json out = ReadJson(text);
    // Reader keeps no error position, so refused text is parsed a second time to find it.
    if (out.is_discarded()) return Json::parse(text);  // throws, saying where; parses only broken texts
    return out;
}

}  // namespace eng
