#include "engine/scene/scene_text.h"

#include "engine/core/json_reader.h"

namespace eng {

namespace {

// Bytes the shallow scan stops at; everything else is stepped over in a tight loop.
struct Stops {
    bool inString[256] = {}, inValue[256] = {};
    constexpr Stops() {
        inString[int('"')] = inString[int('\\')] = true;
        for (char c : {'"', '{', '[', '}', ']'}) inValue[int(c)] = true;
    }
};
constexpr Stops kStops;

// A shallow scan: strings (with escapes) and bracket nesting only; what lies between is left to the JSON
// parser, which reads the outside of the roots here and each root when it is built.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : s_(text) {}

    void SkipSpace() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
            ++at_;
    }
    bool Peek(char c) {
        SkipSpace();
        return at_ < s_.size() && s_[at_] == c;
    }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++at_;
        return true;
    }
    bool String(std::string_view* body = nullptr) {
        if (!Take('"')) return false;
        const size_t from = at_;
        while (true) {
            while (at_ < s_.size() && !kStops.inString[static_cast<unsigned char>(s_[at_])]) ++at_;
            if (at_ >= s_.size() || s_[at_] == '"') break;
            at_ += 2;  // an escape and the character it escapes
        }
        if (at_ >= s_.size()) return false;
        if (body) *body = s_.substr(from, at_ - from);
        ++at_;
        return true;
    }
    // Any value; its text in `span`.
    bool Value(std::string_view& span) {
        SkipSpace();
        const size_t from = at_;
        if (at_ >= s_.size()) return false;
        if (s_[at_] == '"') {
            if (!String()) return false;
        } else if (s_[at_] == '{' || s_[at_] == '[') {
            int depth = 0;
            while (at_ < s_.size()) {
                while (at_ < s_.size() && !kStops.inValue[static_cast<unsigned char>(s_[at_])]) ++at_;
                if (at_ >= s_.size()) break;
                const char c = s_[at_];
                if (c == '"') {
                    if (!String()) return false;
                    continue;
                }
                ++at_;
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    break;
            }
            if (depth != 0) return false;
        } else {
            while (at_ < s_.size() && s_[at_] != ',' && s_[at_] != '}' && s_[at_] != ']' && s_[at_] != ' ' &&
                   s_[at_] != '\n' && s_[at_] != '\r' && s_[at_] != '\t')
                ++at_;
            if (at_ == from) return false;
        }
        span = s_.substr(from, at_ - from);
        return true;
    }
    size_t at() const { return at_; }
    void Seek(size_t at) { at_ = at; }
    bool AtEnd() {
        SkipSpace();
        return at_ == s_.size();
    }

  private:
    std::string_view s_;
    size_t at_ = 0;
};

// A root's text around its children's array contents, and the children.
struct RootSplit {
    std::string_view before, after;
    std::vector<std::string_view> children;
};

// The object at `from`, scanned at its own level: false when it is not a well-formed object there. Its
// "children" items are noted on the way, unless it has none, has the key twice or holds no array under it
// (then `split` is left empty and the root is parsed whole).
bool ScanRootObject(Scanner& scan, std::string_view all, size_t from, RootSplit& split) {
    bool seen = false, splittable = true;
    if (!scan.Take('{')) return false;
    if (scan.Take('}')) return true;
    do {
        std::string_view key, value;
        if (!scan.String(&key) || !scan.Take(':')) return false;
        if (key == "children" && !seen && scan.Peek('[')) {
            seen = true;
            scan.Take('[');
            split.before = all.substr(from, scan.at() - from);
            if (!scan.Take(']')) {
                do {
                    if (!scan.Value(value)) return false;
                    split.children.push_back(value);
                } while (scan.Take(','));
                if (!scan.Take(']')) return false;
            }
            split.after = all.substr(scan.at() - 1);  // cut at the root's end below
        } else {
            if (key == "children") splittable = false;
            if (!scan.Value(value)) return false;
        }
    } while (scan.Take(','));
    if (!scan.Take('}')) return false;
    if (!seen || !splittable) {
        split = {};
        return true;
    }
    const size_t afterAt = size_t(split.after.data() - all.data());
    split.after = all.substr(afterAt, scan.at() - afterAt);
    return true;
}

// One root, located in a single pass with its children; a root that is not an object, or is broken at its own
// level, is located as any value (its parse shows the fault).
bool LocateRoot(Scanner& scan, std::string_view all, std::string_view& span, RootSplit& split) {
    scan.SkipSpace();
    const size_t from = scan.at();
    if (ScanRootObject(scan, all, from, split)) {
        span = all.substr(from, scan.at() - from);
        return true;
    }
    split = {};
    scan.Seek(from);
    return scan.Value(span);
}

}  // namespace

bool SceneText::Read(std::string text) {
    text_ = std::move(text);
    roots_.clear();
    if (Locate()) return true;
    Release();
    return false;
}

bool SceneText::Locate() {
    const std::string_view all(text_);
    Scanner scan(all);
    // The document with its roots cut out, parsed to check everything but the roots.
    std::string outline;
    size_t copied = 0;
    bool haveObjects = false;
    if (!scan.Take('{')) return false;
    if (!scan.Take('}')) {
        do {
            std::string_view key, value;
            if (!scan.String(&key) || !scan.Take(':')) return false;
            if (key == "objects" && scan.Peek('[')) {
                // A repeated key: the last one counts, as when the whole document is parsed.
                roots_.clear();
                haveObjects = true;
                scan.Take('[');
                outline.append(all.substr(copied, scan.at() - copied));
                splits_.clear();
                if (!scan.Take(']')) {
                    do {
                        RootSplit split;
                        if (!LocateRoot(scan, all, value, split)) return false;
                        roots_.push_back(value);
                        splits_.push_back({split.before, split.after, std::move(split.children)});
                    } while (scan.Take(','));
                    if (!scan.Take(']')) return false;
                }
                outline += ']';
                copied = scan.at();
            } else if (!scan.Value(value)) {
                return false;
            }
        } while (scan.Take(','));
        if (!scan.Take('}')) return false;
    }
    if (!scan.AtEnd()) return false;
    outline.append(all.substr(copied));
    const Json check = ReadJson(outline);
    const auto objects = check.is_object() ? check.find("objects") : check.end();
    return !check.is_discarded() && haveObjects && objects != check.end() && objects->is_array();
}

Json SceneText::ParseRoot(size_t index) const {
    if (index >= roots_.size()) return Json(Json::value_t::discarded);
    return ReadJson(roots_[index]);
}

size_t SceneText::childCount(size_t index) const {
    return index < splits_.size() ? splits_[index].children.size() : 0;
}

Json SceneText::ParseRootShell(size_t index) const {
    if (childCount(index) == 0) return ParseRoot(index);
    const Split& split = splits_[index];
    std::string shell(split.before);
    shell.append(split.after);
    return ReadJson(shell);
}

Json SceneText::ParseChild(size_t index, size_t child) const {
    if (child >= childCount(index)) return Json(Json::value_t::discarded);
    return ReadJson(splits_[index].children[child]);
}

void SceneText::Release() {
    roots_.clear();
    splits_.clear();
    std::string().swap(text_);
}

}  // namespace eng
