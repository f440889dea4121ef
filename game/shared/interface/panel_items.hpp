#pragma once
// What the panels that hold item sprites share: the inventory strips and the item panel take over four pointer
// triggers of every item they hold and give them back, carry items with the object transporter, and place items
// in a scrolling window; the task panel and the item panel choose hint targets from the same rows of
// alternatives.
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/transporter.hpp"

namespace curio::game::panel_items {

using engine::Json;

// The item's triggers that a panel replaces while it holds the item.
inline constexpr engine::Trigger kItemTriggers[] = {engine::Trigger::DragStart, engine::Trigger::Drop,
                                                    engine::Trigger::Enter, engine::Trigger::Leave};

// The four triggers as scene data set them (a missing one is not kept: running it does nothing).
engine::Triggers Save(const engine::Scene& scene, const std::string& item);
// Puts the saved four back and keeps the item's other triggers.
void Restore(engine::Scene& scene, const std::string& item, const engine::Triggers& saved);
// Runs a saved trigger of the item as the engine would, with the pointer's position.
void RunSaved(engine::Engine& e, const engine::Triggers& saved, const std::string& sprite, engine::Trigger t);

// A transporter request; the end trigger "module.operation" is called with the moved object and `end_args`.
void SendFlight(engine::Engine& e, engine::TransKind kind, const std::string& object, const std::string& target,
                const std::string& end_trig, const engine::Args& end_args, Json extra);
// Ends a carrying to the pointer; the object stays where it is.
void StopCarry(engine::Engine& e, const std::string& object);

// Slot of list index i in a window of `size` starting at `left`: -1 left of it, `size` right of it.
inline int SlotOf(int index, int left, int size) {
  if (index < left) return -1;
  if (index - left < size) return index - left;
  return size;
}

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
