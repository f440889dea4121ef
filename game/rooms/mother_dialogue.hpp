#pragma once
// The mother's ghost dialogues of a chapter inventory module, started from the cameo button: the ghost fades in,
// the conversation runs with the module's hand-over phrase hook, and at its end the gifts fly into the strip
// while the cameo's disappearance plays; then the dialogue and its gifts are done and the caption shows.
// Names follow the owner and the dialogue's name ("level2_inv", "mother2_1"): the event and holder
// `dlg_<owner>_<name>`, the animations `anm_<owner>_<name>_mother_<part>` (ghost_1, ghost_2, static, hand,
// give), the lip-sync layer `obj_<owner>_<name>_mother_give_lipsink`, the gift pickups `get_<gift>` flying from
// `spr_<owner>_<gift>`, the caption `bbt_<chapter>_dlg_<name>`.
#include <functional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

struct MotherDialogue {
  std::string owner{};  // the inventory module
  std::string name{};   // "mother2_1"
  int phrases = 1;
  // Hands over right after the fade-in instead of resting until the hand-over phrase.
  bool hand_first = false;
  // The skip moves the ghosts under the give animation before showing the skip pictures.
  bool skip_to_give = true;
  std::vector<std::string> skip_pictures{};
  std::string music{};
  double music_pause = 0;
  std::vector<std::string> gifts{};  // the gifts' short names
  bool caption = true;               // the caption after the gifts
  std::function<void()> after{};     // after the caption: what the chapter adds (a task, a note)

  std::string Event() const { return "dlg_" + owner + "_" + name; }
  std::string Anim(const std::string& part) const { return "anm_" + owner + "_" + name + "_mother_" + part; }
};

// Registers the dialogue's hint on the cameo button, its gifts' inventory changes, its beginning and end
// handlers (the end deletes the holder and lets the cameo rest) and the operation under the event's name that
// the cameo's press calls.
void RegisterMotherDialogue(Game& game, engine::Module& owner, const MotherDialogue& d);
// The cameo's press: the ghost fades in under the input lock, then the conversation starts.
void StartMotherDialogue(Game& game, const MotherDialogue& d);
// The hand-over at the dialogue's hand-over phrase.
void MotherHandOver(Game& game, const MotherDialogue& d);

}  // namespace curio::game
