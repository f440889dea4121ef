// String tables: a damaged table changes nothing; a table that loads gives every text it holds.
#include <cstdint>
#include <string>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "promise.hpp"

using namespace curio::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Engine e;
  e.strings.Set("str_kept", "kept");
  if (!e.strings.LoadText(text, "fuzz.json")) {
    PROMISE(e.strings.Size() == 1);
    PROMISE(e.strings.Get("str_kept") == "kept");
    return 0;
  }
  JsonFault fault;
  std::optional<Json> table = ParseJson(text, fault, /*comments=*/true);
  PROMISE(table && table->is_object());
  for (auto it = table->begin(); it != table->end(); ++it)
    if (it.value().is_string()) PROMISE(e.strings.Get(it.key()) == it.value().get<std::string>());
  return 0;
}
