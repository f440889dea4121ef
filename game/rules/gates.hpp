#pragma once
// Gates (`grm_` to a room, `gho_` to a hidden-object scene, `gmg_` to a mini-game, `gzz_` to a zoom zone) and
// the popups that name where they lead. Scene data binds a gate's press to a go operation with the target's
// short name and its hover to GateMouseEnter and GateMouseLeave with a cursor and a popup text.
#include <optional>
#include <string>

#include "game/shell/game.hpp"

namespace curio::game {

class GateRules {
 public:
  static constexpr const char* kZoneHintHolder = "obj_hint_obj_int_frame_subroom_button";

  explicit GateRules(Game& game) : game_(game) {}

  void GotoRm(const std::string& name, int fade = 1);
  void GotoHo(const std::string& name, int fade = 1);
  void GotoMg(const std::string& name, int fade = 1);
  void GotoZz(const std::string& name, std::optional<Point> start = std::nullopt);

  // No cursor (negative) means the default cursor.
  void GateMouseEnter(int cursor, const std::string& suffix, const std::string& gate);
  void GateMouseLeave(const std::string& gate);
  void PopupShow(const std::string& suffix);
  void PopupHide();

  // The object that lights up for a gate: the gate itself, or "<gate>_focus" for a gate without a picture.
  std::string Highlight(const std::string& gate) const;
  // The tooltip's distance from the pointer for a cursor shape.
  static double PopupOffset(int cursor);

 private:
  void Go(const std::string& room, int fade);
  void DeleteHintFx();
  void SetCursor(int cursor);

  Game& game_;
};

// A cursor named in scene data: a number, or the name of a cursor constant ("CURSOR_DOWN"); -1 when none.
int CursorFromJson(const Json& value);

}  // namespace curio::game
