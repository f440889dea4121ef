#include "game/levels/level2/mod_level2_inv.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/rooms/room_steps.hpp"

namespace curio::game {

namespace {
constexpr const char* kGameModeEvent = "update_game_mode_level2_inv_deploy";
constexpr const char* kHub = "level2_inv_hub";
constexpr const char* kSkullRoom = "int_button_skull";
constexpr const char* kSkullObject = "obj_int_button_skull";
constexpr const char* kSkullDisappear = "anm_int_button_skull_disappearance";
constexpr const char* kDisappearSound = "audio/aud_game_magic_dissapears_1";
constexpr const char* kMusic = "audio/aud_dialogue_etc_mus";
constexpr double kMusicPause = 75;
const char* const kStartItems[] = {"inv_kerchief2", "inv_umbrella2", "inv_brokenhacksaw2"};
const char* const kGifts[] = {"ladyaspicture2", "taxinumber2", "number42"};

// The two dialogues: their phrases, the animation that fades in first, the gifts, the skip pictures, the caption
// and the key task at the end.
struct Mother {
  int phrases;
  const char* first;  // "static" or "hand": dialogue 2 hands over right after the fade-in
  std::vector<const char*> gifts;
  std::vector<const char*> skip_pictures;
  const char* task;  // empty for none
};
const Mother kMothers[2] = {
    {3,
     "static",
     {"ladyaspicture2", "taxinumber2"},
     {"vid_level2_inv_mother2_1_1_skip", "vid_level2_inv_mother2_1_3_skip"},
     "task_2_2"},
    {1, "hand", {"number42"}, {"vid_level2_inv_mother2_2_1_skip"}, ""},
};

std::string Dlg(int k) { return fmt::format("dlg_level2_inv_mother2_{}", k); }
std::string Anim(int k, const char* part) { return fmt::format("anm_level2_inv_mother2_{}_mother_{}", k, part); }
std::string Lipsync(int k) { return fmt::format("obj_level2_inv_mother2_{}_mother_give_lipsink", k); }
std::vector<std::string> Ghosts(int k) { return {Anim(k, "ghost_1"), Anim(k, "ghost_2")}; }
}  // namespace

Level2Inv::Level2Inv(Game& game) : RoomModule(game, kName) { Declare({RoomOp::Init, RoomOp::SwitchFrase}); }

void Level2Inv::Init() {
  Cmn& c = game.cmn;
  game.int_.CreateDeployPlus("2");
  c.AddSubscriber(
      kGameModeEvent, [this] { TurnChildGfx(game, {kDeploy}, gfx_cache_, gfx_gathered_); }, "");
  if (game.port.isPortable() == 1) {
    // Touch screens have no hover: a tap runs what the pointer's entry did, then the tap itself.
    game.port.InventoryPopupInit(kHub);
    game.port.VideoResizeInRoom(kName);
    game.port.fixUI();
  }
  deploy_.Init(DeployItems());
  InitPad();
  game.interface.widgets.button_skull.Shown();
  game.interface.widgets.button_skull.Enable();
  // The chapter's own kerchief, umbrella and hacksaw, whatever chapter 1 left: the replayed uses take them out
  // again.
  for (const char* item : kStartItems) game.int_.InventoryItemAdd(item, "", "", nullptr);

  for (const char* gift : kGifts) {
    const std::string item = std::string("inv_") + gift;
    const std::string from = std::string("spr_level2_inv_") + gift;
    c.AddSubscriber(
        std::string("get_") + gift, [this, item, from] { game.int_.InventoryItemAdd(item, from, "", nullptr); }, "");
  }
  for (int k = 1; k <= 2; ++k) {
    const std::string dlg = Dlg(k);
    game.rules.hint[dlg] = Json{{"type", "click"}, {"clk_obj", kSkullObject}, {"room", kSkullRoom}};
    auto begin = [] {};
    auto end = [this, dlg] {
      DeleteIfAny(engine(), dlg);
      game.interface.widgets.button_skull.Deactivate();
    };
    c.AddSubscriber(dlg, begin, "");
    c.AddSubscriber(dlg, end, "");
    c.AddSubscriber(dlg + "_beg", begin, "");
    c.AddSubscriber(dlg + "_end", end, "");
    Publish(dlg, [this, k](const engine::Args&) {
      MotherDialogue(k);
      return Json();
    });
  }
  c.AddSubscriber(
      kTaxiEvent, [this] { game.int_.InventoryItemRemove("inv_disassembledphone2"); }, "");
  Publish(kTaxiEvent, [this](const engine::Args&) {
    TaxiCall();
    return Json();
  });

  using Counter = void (Level2Inv::*)();
  const std::pair<const char*, Counter> counters[] = {{"UpdateSilvermirror2", &Level2Inv::UpdateSilvermirror2},
                                                      {"UpdateChestslider2", &Level2Inv::UpdateChestslider2},
                                                      {"UpdateRitualcandle2", &Level2Inv::UpdateRitualcandle2}};
  for (const auto& [op, fn] : counters)
    Publish(op, [this, fn = fn](const engine::Args&) {
      (this->*fn)();
      return Json();
    });
  Publish("SwitchFrase", [this](const engine::Args& a) {
    SwitchFrase(a.size() > 0 && a[0].is_string() ? a[0].get<std::string>() : std::string(),
                a.size() > 1 ? engine::IntFromJson(a[1]).value_or(0) : 0);
    return Json();
  });
}

// ---- the multi-part items ----

void Level2Inv::UpdateSilvermirror2() { UpdatePartCounter(game, "silvermirror2", 2); }
void Level2Inv::UpdateChestslider2() { UpdatePartCounter(game, "chestslider2", 4); }
void Level2Inv::UpdateRitualcandle2() { UpdatePartCounter(game, "ritualcandle2", 5); }

// ---- the dialogues ----

void Level2Inv::MotherDialogue(int k) {
  if (k < 1 || k > 2) return;
  auto& e = engine();
  const std::string dlg = Dlg(k);
  game.int_.Lock(true);
  game.cmn.CallEventHandler(dlg + "_beg", "");
  for (const std::string& ghost : Ghosts(k)) game.cmn.AnimPlay(ghost, nullptr, "");
  const std::string room = game.room.GetCurrent();
  if (e.scene.Exists(dlg) && e.scene.Exists(room)) e.scene.Attach(dlg, room);
  auto appeared = [this, k] {
    const Mother& m = kMothers[k - 1];
    game.int_.Lock(false);
    if (k == 1)
      game.cmn.AnimPlay(Anim(k, "static"), nullptr, "");
    else
      HandOver(game, "", Anim(k, "hand"), Anim(k, "give"), Lipsync(k), Ghosts(k));
    game.rules.dialog_character_loc.clear();
    CharacterDialogue d;
    d.object = fmt::format("mother2_{}", k);
    d.owner = kName;
    d.phrases = m.phrases;
    d.switch_phrase = true;
    d.skip = [this, k] {
      auto& en = engine();
      if (k == 1)
        for (const std::string& ghost : Ghosts(k))
          if (en.scene.Exists(ghost) && en.scene.Exists(Anim(k, "give"))) en.scene.Attach(ghost, Anim(k, "give"));
      for (const char* picture : kMothers[k - 1].skip_pictures) SetAlpha(en, picture, 1);
    };
    d.before_end = [this, k](std::function<void()> finish) { BeforeEnd(k, std::move(finish)); };
    game.cmn.DialogCharacterStart(d);
    game.cmn.PlayAudio("mus", kMusic, 0, 0, kMusicPause);
  };
  const std::string first = Anim(k, kMothers[k - 1].first);
  if (engine::Object* f = e.scene.Find(first)) {
    f->alpha = 0;
    f->visible = true;
    e.anim.Play(first, KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.5, {0}}, {1.5, {1}}}), appeared);
  } else {
    appeared();
  }
}

void Level2Inv::SwitchFrase(const std::string& dialogue, int line) {
  if (dialogue == "mother2_1" && line == 3)
    HandOver(game, Anim(1, "static"), Anim(1, "hand"), Anim(1, "give"), Lipsync(1), Ghosts(1));
}

void Level2Inv::BeforeEnd(int k, std::function<void()> finish) {
  auto& e = engine();
  const Mother& m = kMothers[k - 1];
  for (const char* gift : m.gifts) game.cmn.CallEventHandler(std::string("get_") + gift, "");
  game.cmn.GetObjectSfx();
  const std::string give = Anim(k, "give");
  if (e.scene.Exists(Lipsync(k)) && e.scene.Exists(give)) e.scene.Attach(Lipsync(k), give);
  std::vector<std::string> gone{Anim(k, "hand")};
  if (k == 1) gone.push_back(Anim(k, "static"));
  for (const std::string& o : gone) {
    SetAlpha(e, o, 0);
    if (e.scene.Exists(o)) e.anim.StopFrames(o);
  }
  if (e.scene.Exists(give)) e.anim.Play(give, KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.5, {0}}}));
  game.cmn.PlayAudio("sfx", kDisappearSound, 0, 0, std::nullopt);
  game.cmn.AnimPlay(
      kSkullDisappear,
      [this, k, finish = std::move(finish)] {
        const Mother& mo = kMothers[k - 1];
        if (finish) finish();
        game.cmn.SetEventDone(Dlg(k));
        for (const char* gift : mo.gifts) game.cmn.SetEventDone(std::string("get_") + gift);
        game.cmn.ShowBbt(fmt::format("bbt_level2_dlg_mother2_{}", k), 0, false);
        if (*mo.task) game.interface.KeyTaskAdd(mo.task, true, nullptr, nullptr);
      },
      "");
}

}  // namespace curio::game
