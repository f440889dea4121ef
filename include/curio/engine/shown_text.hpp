#pragma once
// What a text object shows, as a renderer draws it.
#include <string>
#include <string_view>

namespace curio::engine {

class Engine;

// The object's own text, else its key's text from the string tables, with the parameters "%param0%" to
// "%param4%" filled in from its params; empty for a missing object.
std::string ShownText(const Engine& engine, std::string_view name);

}  // namespace curio::engine
