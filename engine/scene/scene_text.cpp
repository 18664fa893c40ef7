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
    bool AtEnd() {
        SkipSpace();
        return at_ == s_.size();
    }

  private:
    std::string_view s_;
    size_t at_ = 0;
};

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
                if (!scan.Take(']')) {
                    do {
                        if (!scan.Value(value)) return false;
                        roots_.push_back(value);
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
    if (check.is_discarded() || !haveObjects || objects == check.end() || !objects->is_array()) return false;
    splits_.clear();
    for (std::string_view root : roots_) splits_.push_back(SplitChildren(root));
    return true;
}

SceneText::Split SceneText::SplitChildren(std::string_view root) {
    Split split;
    Scanner scan(root);
    bool seen = false;
    if (!scan.Take('{') || scan.Take('}')) return {};
    do {
        std::string_view key, value;
        if (!scan.String(&key) || !scan.Take(':')) return {};
        if (key == "children") {
            if (seen || !scan.Peek('[')) return {};  // a repeated key: the whole root is parsed instead
            seen = true;
            scan.Take('[');
            split.before = root.substr(0, scan.at());
            if (!scan.Take(']')) {
                do {
                    if (!scan.Value(value)) return {};
                    split.children.push_back(value);
                } while (scan.Take(','));
                if (!scan.Take(']')) return {};
            }
            split.after = root.substr(scan.at() - 1);
        } else if (!scan.Value(value)) {
            return {};
        }
    } while (scan.Take(','));
    if (!scan.Take('}') || !scan.AtEnd()) return {};
    return split;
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
