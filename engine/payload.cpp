/*
 * Reads typed fields out of a message's JSON record, turning a missing, null or wrongly typed
 * field into an absent value. The typed getters fetch through `Field`, which passes over a missing
 * key in silence but reports a null, and then check the type themselves, reporting a mismatch
 * through `Wrong`. Without a log the answers are the same and nothing is reported.
 */
#include "engine/payload.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/log.hpp"

namespace curio::engine {

namespace {
const char* TypeWord(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a truth value";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "a record";
    // Signed, unsigned and floating-point numbers are separate types in the library and share this
    // word.
    default:
      return "a number";
  }
}
}  // namespace

std::optional<double> PlatformNumber(double value) {
  // NaN must go first, as clamping cannot bring it into range; an infinity becomes the limit of
  // its sign.
  if (std::isnan(value)) return std::nullopt;
  return std::clamp(value, -kMaxPlatformNumber, kMaxPlatformNumber);
}

Payload::Payload(std::string_view message, const Json& fields, Log* log)
    : message_(message), fields_(fields), log_(log) {
  // Null fields count as a message without any and are not reported. Other non-records are
  // reported once here, since `Field` then returns null for every key without a word.
  if (!fields_.is_object() && !fields_.is_null() && log_)
    log_->Write("Bus: " + message_ + ": the fields are " + TypeWord(fields_) +
                ", not a record; they are read as absent");
}

void Payload::Wrong(std::string_view key, const Json& value, const char* wanted) const {
  if (!log_) return;
  log_->Write("Bus: " + message_ + ": the field " + std::string(key) + " is " + TypeWord(value) + ", not " + wanted +
              "; it is read as absent");
}

const Json* Payload::Field(std::string_view key, const char* wanted) const {
  if (!fields_.is_object()) return nullptr;
  auto it = fields_.find(key);
  if (it == fields_.end()) return nullptr;
  if (it->is_null()) {
    Wrong(key, *it, wanted);
    return nullptr;
  }
  // Points into the payload's fields, and `Record` and `List` hand it on, so it must not be used
  // after they are gone.
  return &*it;
}

std::optional<std::string> Payload::Text(std::string_view key) const {
  const Json* v = Field(key, "a text");
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  Wrong(key, *v, "a text");
  return std::nullopt;
}

std::optional<double> Payload::Number(std::string_view key) const {
  const Json* v = Field(key, "a number");
  if (!v) return std::nullopt;
  if (v->is_number()) return PlatformNumber(v->get<double>());
  Wrong(key, *v, "a number");
  return std::nullopt;
}

std::optional<int> Payload::Int(std::string_view key) const {
  const Json* v = Field(key, "a whole number");
  if (!v) return std::nullopt;
  if (!v->is_number()) {
    Wrong(key, *v, "a whole number");
    return std::nullopt;
  }
  // Beyond the range of int a count is as large as it gets.
  const double n = std::trunc(PlatformNumber(v->get<double>()).value_or(0));
  // Clamped while still a double, because converting one outside the range of int is undefined.
  // The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int>(std::clamp(n, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

std::optional<bool> Payload::Flag(std::string_view key) const {
  const Json* v = Field(key, "a truth value");
  if (!v) return std::nullopt;
  if (v->is_boolean()) return v->get<bool>();
  // Numbers count as flags: 0 is false, while 1, -1 and 0.5 are true. The text "true" is not
  // accepted.
  if (v->is_number()) return v->get<double>() != 0;
  Wrong(key, *v, "a truth value");
  return std::nullopt;
}

const Json* Payload::Record(std::string_view key) const {
  const Json* v = Field(key, "a record");
  if (!v) return nullptr;
  if (v->is_object()) return v;
  Wrong(key, *v, "a record");
  return nullptr;
}

const Json* Payload::List(std::string_view key) const {
  const Json* v = Field(key, "a list");
  if (!v) return nullptr;
  if (v->is_array()) return v;
  Wrong(key, *v, "a list");
  return nullptr;
}

}  // namespace curio::engine
