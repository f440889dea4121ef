#include "game/levels/level2/mod_level2_inv.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/chapter_script.hpp"
#include "engine/json_input.hpp"
#include "game/rooms/mother_dialogue.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/rooms/room_steps.hpp"

namespace curio::game {

namespace {
constexpr const char* kMusic = "audio/aud_dialogue_etc_mus";
constexpr double kMusicPause = 75;
const char* const kStartItems[] = {"inv_kerchief2", "inv_umbrella2", "inv_brokenhacksaw2"};

// The two dialogues: the first rests until its third phrase and gives the picture and the taxi number with the
// next key task; the second hands the number over right after the ghost has come.
MotherDialogue Mother(int k) {
  MotherDialogue d{
      .owner = Level2Inv::kName, .name = fmt::format("mother2_{}", k), .music = kMusic, .music_pause = kMusicPause};
  if (k == 1) {
    d.phrases = 3;
    d.skip_pictures = {"vid_level2_inv_mother2_1_1_skip", "vid_level2_inv_mother2_1_3_skip"};
    d.gifts = {"ladyaspicture2", "taxinumber2"};
  } else {
    d.phrases = 1;
    d.hand_first = true;
    d.skip_to_give = false;
    d.skip_pictures = {"vid_level2_inv_mother2_2_1_skip"};
    d.gifts = {"number42"};
  }
  return d;
}
}  // namespace

Level2Inv::Level2Inv(Game& game) : RoomModule(game, kName) { Declare({RoomOp::Init, RoomOp::SwitchFrase}); }

void Level2Inv::Init() {
  Cmn& c = game.cmn;
  InitChapterInventory(game, kName, "2", gfx_cache_, gfx_gathered_);
  deploy_.Init(DeployItems());
  InitPad();
  // The chapter's own kerchief, umbrella and hacksaw, whatever chapter 1 left: the replayed uses take them out
  // again.
  for (const char* item : kStartItems) game.int_.InventoryItemAdd(item, "", "", nullptr);

  for (int k = 1; k <= 2; ++k) {
    auto d = Mother(k);
    if (k == 1) d.after = [this] { game.interface.KeyTaskAdd("task_2_2", true, nullptr, nullptr); };
    RegisterMotherDialogue(game, *this, d);
  }
  c.AddSubscriber(
      kTaxiEvent, [this] { game.int_.InventoryItemRemove("inv_disassembledphone2"); }, "");
  Publish(kTaxiEvent, [this](const engine::Args&) {
    TaxiCall();
    return Json();
  });
  Publish("SwitchFrase", [this](const engine::Args& a) {
    SwitchFrase(a.size() > 0 && a[0].is_string() ? a[0].get<std::string>() : std::string(),
                a.size() > 1 ? engine::IntFromJson(a[1]).value_or(0) : 0);
    return Json();
  });
}

// ---- the dialogues ----

void Level2Inv::SwitchFrase(const std::string& dialogue, int line) {
  if (dialogue == "mother2_1" && line == 3) MotherHandOver(game, Mother(1));
}

}  // namespace curio::game
