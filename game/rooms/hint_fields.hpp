#pragma once
// A hint descriptor filled in key order, so that each field goes in at the end of the object without a search for
// its place (a field out of order would still find it).
#include <utility>

#include "engine/json.hpp"

namespace curio::game {

class HintFields {
 public:
  // The slot becomes an empty object made straight, not through the braced-list constructor `Json::object()` takes.
  explicit HintFields(engine::Json& slot)
      : fields_((slot = engine::Json(engine::Json::value_t::object)).get_ref<engine::Json::object_t&>()) {}
  template <class V>
  HintFields& Add(const char* key, V&& value) {
    fields_.emplace_hint(fields_.end(), key, std::forward<V>(value));
    return *this;
  }

 private:
  engine::Json::object_t& fields_;
};

}  // namespace curio::game
