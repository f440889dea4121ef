#include "game/levels/level3/mod_level3_inv.hpp"

#include "engine/engine.hpp"
#include "game/rooms/chapter_script.hpp"
#include "game/rooms/mother_dialogue.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/rooms/room_steps.hpp"

namespace curio::game {

namespace {
const char* const kStartItems[] = {"inv_yellowflower3", "inv_ladyasbracelet3", "inv_reticule3"};

// The ghost comes with her hand held out: the crystal of order is handed over as the dialogue ends, and the
// next key task follows.
MotherDialogue Mother() {
  return MotherDialogue{.owner = Level3Inv::kName,
                        .name = "mother3_1",
                        .phrases = 1,
                        .hand_first = true,
                        .skip_to_give = true,
                        .skip_pictures = {"vid_level3_inv_mother3_1_1_skip"},
                        .music = "audio/aud_dialogue_etc_mus",
                        .music_pause = 75,
                        .gifts = {"crystaloforder3"},
                        .caption = false};
}
}  // namespace

Level3Inv::Level3Inv(Game& game) : RoomModule(game, kName) { Declare({RoomOp::Init}); }

void Level3Inv::Init() {
  InitChapterInventory(game, kName, "3", gfx_cache_, gfx_gathered_);
  deploy_.Init(DeployItems());
  // The strip is not saved: the start items come back at every start and the replayed uses take them out.
  for (const char* item : kStartItems) game.int_.InventoryItemAdd(item, "", "", nullptr);

  MotherDialogue d = Mother();
  d.after = [this] { game.interface.KeyTaskAdd("task_3_6", true, nullptr, nullptr); };
  RegisterMotherDialogue(game, *this, d);
}

}  // namespace curio::game
