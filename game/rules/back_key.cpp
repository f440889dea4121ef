// The device's back key: it undoes the topmost thing on screen, and in a chapter opens the in-game options as
// the menu button does.
#include <algorithm>
#include <string>
#include <string_view>

#include "curio.hpp"
#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/mod_common.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kInputBlocker = "obj_int_lock";
constexpr const char* kMenuRoom = "rm_menu";
constexpr const char* kExtraRoom = "rm_extra";
// Collection rooms return to the room they were opened from, by their own way out where they have one (it
// goes back without recording the visit and makes one trip however often it is asked).
const char* const kCollectionRooms[] = {"rm_achievements", "rm_secretroom", "rm_collectibles", "rm_screensavers"};
const char* const kCollectionLeave[] = {"rm_achievements.Hide", "rm_secretroom.Exit", "rm_collectibles.Hide",
                                        "rm_screensavers.Exit"};
const char* const kMenuSideRooms[] = {"rm_moregames", "rm_extra", "rm_sequel"};

template <size_t N>
bool OneOf(const std::string& name, const char* const (&list)[N]) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* n) { return name == n; });
}
}  // namespace

void CommonImpl::AndroidBackPressed() {
  auto& e = engine();
  // No finger is on a touch screen while its key is pressed: what the last tap hovered (a strip icon grown
  // under it, a button's highlight) is left, so that nothing keeps a hover look after what the key closes.
  if (widget_util::OnPhone(e)) e.input.EndHover();
  WindowOps& window = game.interface.widgets.window;
  const std::string on_screen = game.room.GetCurrent();
  const std::string profile = e.profiles.Current();
  if (profile == engine::Profiles::kNoProfiles || (profile == engine::Profiles::kError && on_screen == kMenuRoom)) {
    window.GetIntShown();
    return;
  }
  if (!android_back_) return;

  // The key may come while an animation holds the lock: it lets the player out first.
  if (engine::Object* lock = e.scene.Find(kInputBlocker); lock && lock->input) lock->input = false;
  // An economy tutorial step stands over everything, the shop it may hold included.
  if (game.port_common.TutorialBack && game.port_common.TutorialBack()) return;
  if (window.GetIntShown()) return;
  WidgetOps& widgets = game.interface.widgets;
  if (!widgets.dialog_story.GetDialogVideoActive().empty()) {
    widgets.dialog_story.SkipClick();
    return;
  }
  if (!widgets.dialog_video.GetDialogVideoActive().empty()) {
    widgets.dialog_video.SkipClick();
    return;
  }
  if (!game.common.GetCurrentSubRoom().empty()) {
    game.common.CloseSubRoom(false);
    return;
  }
  // The key stands for the menu button, which takes no press while a room switch runs: the options would open
  // over the room being left, the switch held by their pause and every button of theirs dead.
  const bool switching = game.room.Switching && game.room.Switching();
  const std::string prefix = Common::GetObjectPrefix(on_screen);
  if (prefix == "mg" || prefix == "ho") {
    if (!switching) e.bus.Send(msg::Event_ButtonMenu_Click);
    return;
  }
  if (prefix != "rm") return;
  if (OneOf(on_screen, kCollectionRooms)) {
    const auto leave = std::find_if(std::begin(kCollectionLeave), std::end(kCollectionLeave), [&](const char* op) {
      return std::string_view(op).substr(0, on_screen.size() + 1) == on_screen + ".";
    });
    if (leave != std::end(kCollectionLeave) && e.modules.Resolves(*leave)) {
      e.modules.CallNamed(*leave);
      return;
    }
    const std::string back = game.common.GetCurrentRoom();
    game.common.GotoRoom(back.empty() ? std::string(kExtraRoom) : back, 1, false);
  } else if (on_screen == "rm_credits") {
    if (game.common.CreditsExit) game.common.CreditsExit();
  } else if (OneOf(on_screen, kMenuSideRooms)) {
    game.common.GotoRoom(kMenuRoom, 1, false);
  } else if (on_screen == kMenuRoom) {
    if (game.common.MenuGearOpen && game.common.MenuGearOpen())
      game.common.MenuGearClose();
    else
      game.common.MenuQuit();
  } else if (std::find(game.game.room_names.begin(), game.game.room_names.end(), on_screen) !=
             game.game.room_names.end()) {
    if (!switching) e.bus.Send(msg::Event_ButtonMenu_Click);
  }
}

bool BackKey(Game& game) {
  engine::Engine::Dispatch guard(game.engine);
  auto* rules = game.engine.modules.Get<CommonImpl>(CommonImpl::kName);
  if (!rules) return false;
  rules->AndroidBackPressed();
  return true;
}

}  // namespace curio::game
