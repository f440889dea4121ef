// A script's options line: any line splits or is refused, never runs anything, and what it splits into comes
// back the same when written out quoted and split again.
#include <cstdint>
#include <string>
#include <vector>

#include "app/script_options.hpp"
#include "promise.hpp"

using curio::app::ScriptOptions;
using curio::app::SplitOptions;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::string error;
  const bool ok = SplitOptions(text, args, error);
  PROMISE(ok == error.empty());
  if (!ok) {
    PROMISE(args.empty());
    return 0;
  }
  std::string again;
  for (const std::string& a : args) {
    PROMISE(a.find_first_of(" \t\r\n") == std::string::npos || text.find_first_of("\"'") != std::string::npos);
    const bool has_single = a.find('\'') != std::string::npos;
    const bool has_double = a.find('"') != std::string::npos;
    if (has_single && has_double) return 0;  // no one quote can hold it whole
    again += (has_single ? "\"" + a + "\"" : "'" + a + "'") + " ";
  }
  std::vector<std::string> back;
  PROMISE(SplitOptions(again, back, error));
  PROMISE(back == args);
  // The options line is the same splitter behind its prefix.
  std::vector<std::string> line;
  const bool line_ok = ScriptOptions("# options: " + text, line, error);
  PROMISE(line_ok && line == args);
  return 0;
}
