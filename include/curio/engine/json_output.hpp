#pragma once
// Writing JSON text for the files the program keeps (saved states, the profile list). Nothing here throws.
#include <string>

#include <curio/engine/json.hpp>

namespace curio::engine {

// The value as JSON text laid out one tab per level, "key": value, the keys of a record in their sorted order:
// the text of `value.dump(1, '\t', false, Json::error_handler_t::replace)`, written several times faster. A text
// that is not valid UTF-8 gets U+FFFD in place of each bad sequence, as there. A double is written in its shortest
// form that reads back as the same double, which may differ from dump's form (1e+20 where it writes the digits);
// NaN and the infinities are null. `expected` is the length the caller expects (e.g. the last save's), so the
// text is laid out in one piece.
std::string JsonText(const Json& value, size_t expected = 0);

}  // namespace curio::engine
