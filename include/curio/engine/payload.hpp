#pragma once
// Reading the fields of a message from outside the program (the platform's notifications, the console's `send`).
// A field of the wrong type reads as absent and writes one log line naming the message and the field; nothing
// here throws, and every number read is finite and within kMaxPlatformNumber.
#include <optional>
#include <string>
#include <string_view>

#include <curio/engine/json.hpp>

namespace curio::engine {

class Log;

// The largest magnitude a number from the platform keeps: far above any balance, price or time the game shows,
// well inside what a double holds exactly and what an integer of 64 bits holds at all.
constexpr double kMaxPlatformNumber = 1e12;

// A number from the platform as the game may use it: empty for NaN (there is no sensible value), clamped into
// [-kMaxPlatformNumber, kMaxPlatformNumber] otherwise.
std::optional<double> PlatformNumber(double value);

class Payload {
 public:
  // `log` may be null: then wrong types are still read as absent, silently.
  Payload(std::string_view message, const Json& fields, Log* log);

  std::optional<std::string> Text(std::string_view key) const;
  std::optional<double> Number(std::string_view key) const;
  // A whole number, cut toward zero and clamped into the range of int.
  std::optional<int> Int(std::string_view key) const;
  std::optional<bool> Flag(std::string_view key) const;  // a boolean, or a number (0 is false)
  const Json* Record(std::string_view key) const;
  const Json* List(std::string_view key) const;

  std::string TextOr(std::string_view key, std::string fallback = {}) const {
    return Text(key).value_or(std::move(fallback));
  }

 private:
  // The field when present and not null; absent fields and nulls give nullptr (a null with a log line).
  const Json* Field(std::string_view key, const char* wanted) const;
  void Wrong(std::string_view key, const Json& value, const char* wanted) const;

  std::string message_;
  const Json& fields_;
  Log* log_;
};

}  // namespace curio::engine
