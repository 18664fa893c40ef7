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
    // Frees the text (the roots can no longer be parsed).
    void Release();

private:
    bool Locate();

    std::string text_;
    std::vector<std::string_view> roots_;
};

}  // namespace eng
