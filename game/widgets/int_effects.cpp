/*
 * Turns a hint record into one sparkle request for each named target and keeps an entry in
 * event_anim_end until that sparkle's end is reported.
 */
#include "game/widgets/int_effects.hpp"

#include "game/widgets/widget_kinds.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

void IntEffects::Init(int z) {
  event_anim_end.clear();
  Setup(z);
  Subscribe(Command_Effect_ShowHoHint, [this](const Json& f) { ShowHoHint(f); });
}

void IntEffects::ShowHoHint(const Json& record) {
  const Json* hint = state::Find(record, "hint");
  if (!hint || !hint->is_array()) return;
  auto* look = dynamic_cast<IntEffectsLook*>(impl());
  for (const Json& target : *hint) {
    const std::string name = state::Text(target, "obj_name");
    if (name.empty()) continue;
    const std::string id = "ho_hint_show_" + name;
    // Entered before the look is called, since a look may report the end at once, as the base one
    // does.
    event_anim_end[id] = Json::object();
    if (look) look->HoHintShowAnim(name, state::Num(target, "pos_x"), state::Num(target, "pos_y"), id);
  }
}

}  // namespace curio::game
