// Reading JSON text into a Json value several times faster than the general parser, for the large files read
// at start-up (the scene, templates, tables, texts). It accepts exactly the documents the general parser
// accepts and builds the same values, with one limit more: nesting deeper than kMaxJsonDepth is refused, so a
// hostile file cannot exhaust the stack.
#pragma once

#include <string_view>

#include "engine/core/json_fields.h"

namespace eng {

inline constexpr int kMaxJsonDepth = 512;

// The document's value; a discarded value (is_discarded()) when the text is not one valid JSON document.
Json ReadJson(std::string_view text);
// The same, but a text that is not valid JSON throws the general parser's exception, whose message says where
// the text goes wrong.
Json ReadJsonOrThrow(std::string_view text);

}  // namespace eng
