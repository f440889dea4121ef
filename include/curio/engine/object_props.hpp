#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <curio/engine/scene.hpp>

namespace curio::engine {

// What a scene record's key sets on its object: one of the plain fields, or a property of its own kind. Every
// reader of records goes by this one table, so a property is added in one place.
enum class PropSpecial : std::uint8_t { None, Z, Rect, InputRect, User, FrameTime, Crop, Params };
struct PropSlot {
  double Object::*number = nullptr;
  bool Object::*flag = nullptr;
  std::string Object::*text = nullptr;
  std::string ObjectMore::*rare_text = nullptr;
  PropSpecial special = PropSpecial::None;
};

// The slot of a property's key, or null for a key that sets no property.
const PropSlot* PropFor(std::string_view key);

// Sets a property's value on its object by its slot, the one rule for every reader of records. `V` reads the
// value of the reader's own kind: IsNumber/Number, IsFlag/Flag, IsText/Text, Int (the z, empty beyond int),
// AsRect, AsJson, IsList/Size/Item(i). A value of another kind than its slot's leaves the object as it was. The
// rarely set block is made only for a value other than its default, so a plain sprite's record leaves the object
// without one; which key comes first does not matter, as a value written into a block just made from the defaults
// is the one a skipped write would have left.
template <class V>
void SetProperty(Object& o, const PropSlot& slot, const V& v) {
  const ObjectMore& none = Rare<ObjectMore>::Default();
  auto rare = [&](auto ObjectMore::*member, const auto& value) {
    if (o.more.set() || value != none.*member) o.more.edit().*member = value;
  };
  if (slot.number) {
    if (v.IsNumber()) o.*(slot.number) = v.Number();
  } else if (slot.flag) {
    if (v.IsFlag()) o.*(slot.flag) = v.Flag();
  } else if (slot.text) {
    if (v.IsText()) o.*(slot.text) = v.Text();
  } else if (slot.rare_text) {
    if (v.IsText()) rare(slot.rare_text, v.Text());
  } else if (slot.special == PropSpecial::Z) {
    // A z beyond the range of int is no z: it is left as it was.
    if (std::optional<int> z = v.Int()) o.z = *z;
  } else if (slot.special == PropSpecial::Rect) {
    o.rect = v.AsRect();
  } else if (slot.special == PropSpecial::InputRect) {
    o.input_rect = v.AsRect();
  } else if (slot.special == PropSpecial::User) {
    o.user = v.AsJson();
  } else if (slot.special == PropSpecial::FrameTime) {
    if (v.IsNumber()) rare(&ObjectMore::frame_time, v.Number());
  } else if (slot.special == PropSpecial::Crop) {
    o.more.edit().crop = v.AsRect();
  } else if (slot.special == PropSpecial::Params && v.IsList()) {
    for (size_t i = 0; i < v.Size() && i < none.params.size(); ++i) {
      const V p = v.Item(i);
      if (!p.IsText()) continue;
      const auto& text = p.Text();
      if (o.more.set() || !text.empty()) o.more.edit().params[i] = text;
    }
  }
}

}  // namespace curio::engine
