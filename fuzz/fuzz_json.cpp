// Reading JSON: whatever the reader makes of a text is what the library makes of it, the same values of the same
// types all the way down, and a text the library refuses is refused; only nesting past the limit is refused
// where the library would read it.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json_input.hpp"
#include "promise.hpp"
#include "tests/support/json_reading.hpp"

using namespace curio::engine;
using curio::test::LibraryReading;
using curio::test::SameJson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const bool comments : {false, true}) {
    JsonFault fault;
    const std::optional<Json> ours = ParseJson(text, fault, comments);
    PROMISE(ours.has_value() == fault.what.empty());
    if (ours) {
      const std::optional<Json> theirs = LibraryReading(text, comments);
      PROMISE(theirs.has_value());
      PROMISE(SameJson(*ours, *theirs));
    } else if (fault.what.rfind("nested deeper than", 0) != 0) {
      PROMISE(!LibraryReading(text, comments).has_value());
    }
  }
  return 0;
}
