#pragma once
// Hints in the gameplay rules. Every module registers, at its Init, a hint descriptor per progress event in
// `hint` of common_impl:
//   {"type": "get"|"use"|"click"|"win"|"get_scr", "room": module | "int_deploy_inv" | "int_button_skull",
//    "zz": zone or "deploy_inv_<item>", "zz_gate": its gate or "inv_<item>",
//    "get_obj" | "use_obj" + "use_place" | "clk_obj": the target}
// The same table holds the effect tuning under field names that are no event names. A press of the hint button
// walks the chapter's progress rows, takes the first one not done that has a descriptor and shows where to act:
// a ring on the target, on the gate of its zone, on the close button of another open zone, the inventory hint on a
// deploy item, or the teleport card to another room. In a hidden-object scene the task panel hints instead.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

// The first progress row in story order whose event is not done and has a descriptor in `hint`, among those
// `stands` accepts (all when it is empty); null when none. Prerequisites are not tested.
const ProgressRow* FirstHintedRow(const std::vector<ProgressRow>& rows, const Json& hint,
                                  const std::function<bool(const std::string&)>& is_done,
                                  const std::function<bool(const Json&)>& stands = {});

// Whether the scene still holds what the descriptor points at, in a state a player can act on: the object to tap
// is there, shown and taking input (a hint mark over it, or a mini-game's background, the ring over the whole
// board, needs only to be there), the object to take is there and shown, the place of a use is there and so is
// the thing used (an item in the strip, or a piece of the scene), and so is the zone gate or deploy item that
// leads there. A descriptor that names no target (a puzzle that has not set one yet) stands.
bool HintTargetsStand(const engine::Scene& scene, const Json& descriptor);

// The effect tuning the hint table starts every level with.
const Json& HintTuning();

class HintRules {
 public:
  HintRules(Game& game, CommonImpl& impl) : game_(game), impl_(impl) {}

  // Writes the tuning into the hint table and publishes the press and the effect operations.
  void Init();

  // The press of the hint button; `hint_state` is true when the button was charged.
  void ButtonHint_Click(bool hint_state);
  // Whether the game mode gives hints at all (hardcore gives none, the custom mode by its switch).
  bool HintsOn() const;
  // The hint action for the room of the press. With `dry` nothing happens: the answer tells whether the action
  // would show anything, so a press that shows nothing is not charged.
  bool HintAction(const std::string& room, bool dry);
  // What a press in the room would show: nothing, again what is on screen already (every ring or inventory hint
  // it would draw is up), or something new.
  enum class Shows { Nothing, Again, New };
  Shows Foresee(const std::string& room);

  // The row the story rule shows: the first one not done whose descriptor's targets stand.
  const ProgressRow* HintedRow() const;

  // Effects.
  void HintShowAnim(const std::string& target, bool deploy, const std::string& event);
  void CreateHintObj(const std::string& target, const std::string& room);
  void CreateSinglePartySys(int index, const std::string& target, const std::vector<Point>& start,
                            const std::vector<Point>& end, double fly, const std::string& holder);
  void CreateCenterPartSys(const std::string& target, const std::string& holder);
  // Point i (from 1) at the angle 360 / count * (i + shift) degrees.
  static std::vector<Point> GetCircleCoord(int count, double radius = 70, double shift = 0);
  void CreateInvHintPartSys(const std::string& item, const std::string& room);
  void HintShowAnimEnd(const std::string& target, const std::string& room);
  void HintHideInventoryEnd(const std::string& item);
  void DeleteHintFx();
  // Deletes the particle system of the target marked for the room; nothing calls it.
  void HintAdditionalFunc(const std::string& room);

 private:
  const Json* Descriptor(const std::string& event) const;
  std::string Field(const std::string& event, const char* key) const;
  bool CheckHintType(const std::string& event, bool deploy, bool dry);
  bool CheckRoomState(const std::string& event, const std::string& room_on_screen, bool dry);
  bool StoryRule(const std::string& room, bool dry);
  bool ExpeditionRule(const std::string& room, bool dry);
  bool TeleportCard(const std::string& event, bool dry);
  // The descriptor's room is where the player stands: its zone, or its targets in the room.
  bool InPlace(const std::string& event, const std::string& room_on_screen, bool dry);
  bool TakesInput(const std::string& object) const;
  void Recharge();
  void CloseZone();
  double Tune(const char* key, double fallback) const;
  std::string TuneText(const char* key) const;
  void SetLiveSlot(size_t slot, const std::string& holder);
  // A dry run notes what it would show: the targets of its rings and inventory hints, or (`fresh`) something a
  // ring already up does not stand for (a hidden-object scene's panels, the teleport card, a recharge).
  struct Answer {
    std::vector<std::string> targets;
    bool fresh = false;
  };
  bool Would(std::initializer_list<std::string> targets);
  bool WouldShowNew();

  Game& game_;
  CommonImpl& impl_;
  Answer* answer_ = nullptr;  // while a dry run notes its answer
};

}  // namespace curio::game
