// The checked reader of message fields: whatever the fields hold, every read answers (never throws), a value is
// given only for a field of the right kind, every number is finite and clamped, and one wrong field costs one line.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json_input.hpp"
#include "engine/log.hpp"
#include "engine/payload.hpp"
#include "promise.hpp"

using namespace curio::engine;

namespace {
void ReadEveryWay(const Payload& p, const Json& fields, const std::string& key, Log& log) {
  const Json* v = fields.is_object() && fields.contains(key) ? &fields[key] : nullptr;
  const size_t before = log.Lines().size();
  const auto text = p.Text(key);
  PROMISE(text.has_value() == (v && v->is_string()));
  PROMISE(log.Lines().size() <= before + 1);
  if (const auto n = p.Number(key)) {
    PROMISE(v && v->is_number());
    PROMISE(std::isfinite(*n) && std::fabs(*n) <= kMaxPlatformNumber);
  }
  if (p.Int(key)) PROMISE(v && v->is_number());
  if (p.Flag(key)) PROMISE(v && (v->is_boolean() || v->is_number()));
  if (const Json* r = p.Record(key)) PROMISE(r->is_object());
  if (const Json* l = p.List(key)) PROMISE(l->is_array());
  (void)p.TextOr(key, "fallback");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  JsonFault fault;
  std::optional<Json> fields = ParseJson(text, fault);
  if (!fields) return 0;
  Log log;
  const Payload p("Event_Bridge_SignInReply", *fields, &log);
  // The platform's own keys, and every key the fields happen to hold.
  std::vector<std::string> keys = {"source", "result", "username", "id", "email", "energy", "coins", "key", ""};
  if (fields->is_object())
    for (auto it = fields->begin(); it != fields->end(); ++it) keys.push_back(it.key());
  for (const std::string& key : keys) ReadEveryWay(p, *fields, key, log);
  return 0;
}
