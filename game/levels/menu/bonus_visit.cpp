/*
 * Carries the player into a bonus room and back through one saved field: EnterBonusRoom writes
 * previous_room and Leave reads it through BonusReturnRoom. The leaving_ flag, cleared in PreOpen,
 * lets Leave act once per visit, and Close gives the interface back.
 */
#include "game/levels/menu/bonus_visit.hpp"

#include "engine/engine.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/shell/mod_room.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game::menu {

namespace {
constexpr const char* kDoorSound = "audio/aud_click_menu_closedoor";
constexpr const char* kMap = "int_map";

Json& Achievements(Game& game) { return state::Obj(game.kelm_global(), "achievements"); }
}  // namespace

bool EnterBonusRoom(Game& game, const std::string& room) {
  if (!RoomCanOpen(game, room)) return false;
  // Read before GotoRoom, while the current room is still the one to return to.
  Achievements(game)["previous_room"] = game.room.GetCurrent();
  game.common.GotoRoom(room, 0, true);
  return true;
}

std::string BonusReturnRoom(Game& game) { return state::Text(Achievements(game), "previous_room"); }

BonusVisit::BonusVisit(RoomModule& room, const std::string& leave_op) : room_(room) {
  room.Publish(leave_op, [this](const engine::Args&) {
    Leave();
    return Json();
  });
}

void BonusVisit::PreOpen() {
  leaving_ = false;
  room_.game.cmn.InterfaceSetVisible(false);
}

void GiveBackInterface(Game& game) {
  game.cmn.InterfaceSetVisible(true);
  if (game.cmn.IsFromMap) {
    // Cleared once used, so a later visit that did not start from the map does not bring it up.
    game.cmn.IsFromMap = false;
    SetState(game.engine, kMap, true, true, true, 1.0);
  }
}

void BonusVisit::Close() { GiveBackInterface(room_.game); }

bool BonusVisit::Leave() {
  if (leaving_) return false;
  leaving_ = true;
  Sfx(room_.game, kDoorSound);
  room_.game.common.GotoRoom(BonusReturnRoom(room_.game), 0, true);
  return true;
}

}  // namespace curio::game::menu
