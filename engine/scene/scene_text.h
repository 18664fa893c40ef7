// A scene file's text with its roots located but not parsed: each root is parsed when it is built and dropped
// after, so a large scene never sits whole in memory as a JSON tree beside the objects built from it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_fields.h"

namespace eng {

class SceneText {
  public:
    // False when the text is not a scene document: not one JSON object whose "objects" member is an array, or
    // malformed outside the roots. A malformed root shows only when that root is parsed.
    bool Read(std::string text);
    size_t rootCount() const { return roots_.size(); }
    // The root's JSON; a discarded value when that root is malformed.
    Json ParseRoot(size_t index) const;
    // A root object's own "children", located the same way, so a large root can be parsed one child at a
    // time: childCount is 0 when the root has none or cannot be split (then ParseRoot is the way).
    // ParseRootShell answers the root with an empty "children" array.
    size_t childCount(size_t index) const;
    Json ParseRootShell(size_t index) const;
    Json ParseChild(size_t index, size_t child) const;
    // Frees the text (the roots can no longer be parsed).
    void Release();

  private:
    bool Locate();

    struct Split {
        std::string_view before, after;  // the root's text around its children's array contents
        std::vector<std::string_view> children;
    };

    std::string text_;
    std::vector<std::string_view> roots_;
    std::vector<Split> splits_;
};

}  // namespace eng
