#pragma once
// What the panels that hold item sprites share: the inventory strips and the item panel take over four pointer
// triggers of every item they hold and give them back, carry items with the object transporter, and place items
// in a scrolling window; the task panel and the item panel choose hint targets from the same rows of
// alternatives.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "engine/transporter.hpp"
#include "game/widgets/item_strip_look.hpp"

namespace curio::game::panel_items {

using engine::Json;

// The item's triggers that a panel replaces while it holds the item.
inline constexpr engine::Trigger kItemTriggers[] = {engine::Trigger::DragStart, engine::Trigger::Drop,
                                                    engine::Trigger::Enter, engine::Trigger::Leave};

// The four triggers as scene data set them (a missing one is not kept: running it does nothing).
engine::Triggers Save(const engine::Scene& scene, const std::string& item);
// Gives the item the panel's own four handlers (`panel`, nothing but those four) in place of its four and keeps
// its other triggers; answers what Save would have answered before.
engine::Triggers TakeOver(engine::Object& item, const engine::Triggers& panel);
// Puts the saved four back and keeps the item's other triggers.
void Restore(engine::Scene& scene, const std::string& item, const engine::Triggers& saved);
// A panel's saved four, by the item holding them.
using SavedTriggers = std::map<std::string, engine::Triggers>;
// Runs a saved trigger of the item as the engine would, with the pointer's position, and answers its handler's
// answer; nothing when the item has none saved. The trigger may change `saved`.
engine::Json RunSaved(engine::Engine& e, const SavedTriggers& saved, const std::string& sprite, engine::Trigger t);
// The same with the item's saved four at hand (null: none saved).
engine::Json RunSaved(engine::Engine& e, const engine::Triggers* saved, const std::string& sprite, engine::Trigger t);

// A transporter request; the end trigger "module.operation" is called with the moved object and `end_args`.
void SendFlight(engine::Engine& e, engine::TransKind kind, const std::string& object, const std::string& target,
                const std::string& end_trig, const engine::Args& end_args, Json extra);
// Ends a carrying to the pointer; the object stays where it is.
void StopCarry(engine::Engine& e, const std::string& object);

// An item's name after its first underscore (all of it when it has none): the part its panel objects carry.
std::string_view ShortView(std::string_view item);
// The same as a text of its own.
std::string Short(const std::string& item);
// The slot count the settings give ("inventory_size"), at least one; `fallback` when it is not a number.
int WindowSize(engine::Engine& e, int fallback);

// The look's slot spacing and re-layout time, or their defaults when the panel has no look.
inline double SlotSpacing(const ItemStripLook* l) { return l ? l->ITEM_POSITION_OFFSET : 90; }
inline double MoveTime(const ItemStripLook* l) { return l ? l->ITEM_MOVE_ANIM_TIME : 0.3; }

// List index of the row named `item`; -1 when absent.
template <class Row>
int IndexOf(const std::vector<Row>& rows, const std::string& item) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == item) return static_cast<int>(i);
  return -1;
}

// Slot of list index i in a window of `size` starting at `left`: -1 left of it, `size` right of it.
inline int SlotOf(int index, int left, int size) {
  if (index < left) return -1;
  if (index - left < size) return index - left;
  return size;
}

// How a slot holder moves from slot `old` to `now`: 0 slides, 1 leaves the window, 2 enters it.
inline int MoveType(int old, int now, int size) {
  if ((old > -1 && now == -1) || (old < size && now == size)) return 1;
  if ((old == -1 && now > -1) || (old == size && now < size)) return 2;
  return 0;
}
// The window's start once list index `index` is taken out: the items after it close up.
inline int LeftAfterRemoval(int index, int left, int size) {
  if (index < left) return left - 1;
  if (index - left < size && left > 0) return left - 1;
  return left;
}
// The nearest start whose window shows list index `index`.
inline int LeftShowing(int index, int left, int size) {
  if (index < left) return index;
  if (index >= left + size) return index - size + 1;
  return left;
}
// One slot of scrolling for the arrow "left" or "right"; false when the window is already at that end.
inline bool Scroll(const std::string& arrow, int& left, int size, int count) {
  if (arrow == "left" && left > 0) {
    --left;
    return true;
  }
  if (arrow == "right" && left + size < count) {
    ++left;
    return true;
  }
  return false;
}

// Puts a scene object into a new holder `fly` under `layer`, where the object stood; the holder takes no input.
void MakeFlyHolder(engine::Scene& scene, const std::string& fly, const std::string& object, const std::string& layer);
// Keeps an item the panel lets go of under `parking` (made under `owner` when missing).
void Park(engine::Scene& scene, std::string_view item, std::string_view parking, std::string_view owner);

// Hint choice among rows: each open row offers the first of its alternatives ("hint": lists of object names)
// whose objects all exist and take input; the alternatives tried before it count as misses.
struct HintChoice {
  std::vector<const Json*> candidates;
  int misses = 0;
};
// `alternatives` is a row's "hint" list.
void Offer(engine::Engine& e, const Json& alternatives, HintChoice& choice);
// The sparkle record {"hint": [{"pos_x", "pos_y", "obj_name"}, ...]} of one alternative, in scene coordinates.
Json HintRecord(engine::Engine& e, const Json& alternative);

}  // namespace curio::game::panel_items
