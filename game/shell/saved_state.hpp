#pragma once
// Small readers and writers of the saved state `kelm_global`. A missing key reads as its starting value; a
// reader never creates a key.
#include <string>
#include <string_view>
#include <utility>

#include "engine/json.hpp"
#include "engine/json_input.hpp"

namespace curio::game::state {

using engine::Json;

// The value under a key of an object, or null (never creates it). Most records the state keeps hold a few
// fields: those are read in a row, where keys of another length cost no compare of their bytes.
inline const Json* Find(const Json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  const auto& fields = j.get_ref<const Json::object_t&>();
  if (fields.size() <= 4) {
    for (const auto& [k, v] : fields)
      if (k == key) return &v;
    return nullptr;
  }
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &it->second;
}
inline Json* Find(Json& j, std::string_view key) { return const_cast<Json*>(Find(std::as_const(j), key)); }

// A number, read leniently (a boolean counts as 0 or 1; anything else is the fallback).
inline double Num(const Json& j, std::string_view key, double fallback = 0) {
  const Json* v = Find(j, key);
  if (!v) return fallback;
  if (v->is_number()) return v->get<double>();
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  return fallback;
}
// A whole number: a number beyond the range of int (or not finite) reads as absent, as a wrong type does.
inline int Int(const Json& j, std::string_view key, int fallback = 0) {
  return engine::IntFromDouble(Num(j, key, fallback)).value_or(fallback);
}
// A flag: true, or a number other than 0.
inline bool Flag(const Json& j, std::string_view key, bool fallback = false) {
  const Json* v = Find(j, key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0;
  return fallback;
}
inline std::string Text(const Json& j, std::string_view key, std::string fallback = {}) {
  const Json* v = Find(j, key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

// An object member, made an object when absent or of another type.
inline Json& Obj(Json& j, std::string_view key) {
  if (!j.is_object()) j = Json::object();
  Json& v = j[std::string(key)];
  if (!v.is_object()) v = Json::object();
  return v;
}

// The track of a progress type, or null.
inline Json* Track(Json& global, std::string_view type) {
  Json* progress = Find(global, "progress");
  return progress ? Find(*progress, type) : nullptr;
}
inline const Json* Track(const Json& global, std::string_view type) {
  const Json* progress = Find(global, "progress");
  return progress ? Find(*progress, type) : nullptr;
}
// The `common` record of a track, or null.
inline Json* TrackCommon(Json& global, std::string_view type) {
  Json* t = Track(global, type);
  return t ? Find(*t, "common") : nullptr;
}
// The `common` record of a track, made (with the track) when missing.
inline Json& MadeTrackCommon(Json& global, std::string_view type) {
  return Obj(Obj(Obj(global, "progress"), type), "common");
}

// Whether a track's row of that event is done (its `done` is 1).
inline bool RowDone(const Json& track, std::string_view event) {
  const Json* entry = Find(track, event);
  return entry && entry->is_object() && Num(*entry, "done") == 1;
}

// A number as the game writes it in texts: whole numbers without decimals.
std::string NumText(double v);
// The text form of a value for log lines ("nil", "true", numbers by NumText, texts as they are).
std::string ValueText(const Json& v);

}  // namespace curio::game::state
