#pragma once
// How deeply a JSON text nests its arrays and objects, found without parsing it. The JSON library
// parses any depth, but copying, printing or comparing a value recurses once per level, so a text
// nested a hundred thousand deep (a damaged file, a hostile one) would overflow the stack later.
// Readers of outside text check this first and refuse a text deeper than they can use.
#include <string_view>

namespace engine {

// The deepest nesting of '[' and '{' outside strings; stops counting once past `limit` and
// answers limit + 1.
int JsonNestingDepth(std::string_view text, int limit);

}  // namespace engine
