#include "game/levels/level1/mod_level1_inv.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "game/shell/track.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kGameModeEvent = "update_game_mode_level1_inv_deploy";
constexpr const char* kHub = "level1_inv_hub";
constexpr const char* kSkullRoom = "int_button_skull";
constexpr const char* kSkullObject = "obj_int_button_skull";
constexpr const char* kSkullDisappear = "anm_int_button_skull_disappearance";
constexpr const char* kDisappearSound = "audio/aud_game_magic_dissapears_1";

// The three dialogues: their phrases and hand-over, music, gift, caption and note.
struct Mother {
  int phrases;
  const char* music;
  double pause;
  const char* gift;
  const char* note_flag;
  const char* task;
  const char* work;  // the step the task asks for: once it is done, the task is not given any more
  const char* skip_first;
  const char* skip_last;
};
const Mother kMothers[3] = {
    {2, "audio/aud_dialogue_etc_mus", 75, "letteropener1", "task_1_3", "task_1_3", "use_letteropener1",
     "vid_level1_inv_mother1_1_1_skip", "vid_level1_inv_mother1_1_2_skip"},
    {3, "audio/aud_tension_1_mus", 86, "ringpass1", "task_1_6", "task_1_6", "use_ringpass1",
     "vid_level1_inv_mother1_2_1_skip", "vid_level1_inv_mother1_2_3_skip"},
    {2, "audio/aud_dialogue_etc_mus", 75, "magicdust1", "task_1_9", "task_1_9", "use_magicdust1",
     "vid_level1_inv_mother1_3_1_skip", "vid_level1_inv_mother1_3_2_skip"},
};

// The videos.
constexpr const char* kTransferEvent = "see_level1_inv_transfer1_2";
constexpr const char* kTransferVideo = "vid_level1_inv_transfer1_2";
constexpr const char* kTransferMusic = "audio/level1/mus/aud_level1_inv_transfer1_2_mus";
constexpr const char* kTransferPickup = "get_emptyvial1";
constexpr const char* kTransferRoom = "rm_portal1";
constexpr const char* kMagicEvent = "see_failedmagic1";
constexpr const char* kMagicVideo = "vid_level1_inv_bag1_failedmagic1";
constexpr const char* kMagicMusic = "audio/level1/mus/aud_level1_inv_bag1_failedmagic1_mus";
constexpr const char* kMagicVoice = "audio/level1/voc/aud_level1_inv_bag1_failedmagic1_voc";
constexpr const char* kMagicPickup = "get_mirroredbill1";
constexpr const char* kMagicStockPicture =
    "assets/levels/level1/common_inventory1/anims/vid_level1_inv_bag1_failedmagic2";

std::string Dlg(int n) { return fmt::format("dlg_level1_inv_mother1_{}", n); }
std::string Obj(int n, const char* part) { return fmt::format("anm_level1_inv_mother1_{}_mother_{}", n, part); }
std::string Lipsync(int n) { return fmt::format("obj_level1_inv_mother1_{}_mother_give_lipsink", n); }
std::string Note(int n) { return fmt::format("obj_level1_inv_task_1_{}", n * 3); }
std::string NoteOp(int n) { return fmt::format("level1_inv_task_1_{}", n * 3); }
}  // namespace

Level1Inv::Level1Inv(Game& game) : RoomModule(game, kName) { Declare({RoomOp::Init, RoomOp::SwitchFrase}); }

// ---- the cameo button ----

void Level1Inv::CameoActivate() {
  if (InExpedition(game)) return;
  game.interface.widgets.button_skull.Activate();
}

void Level1Inv::CameoDeactivate() { game.interface.widgets.button_skull.Deactivate(); }

// ---- set-up ----

void Level1Inv::Init() {
  auto& e = engine();
  Cmn& c = game.cmn;
  game.int_.CreateDeployPlus("1");
  c.AddSubscriber(
      kGameModeEvent, [this] { TurnChildGfx(game, {kDeploy}, gfx_cache_, gfx_gathered_); }, "");
  if (game.port.isPortable() == 1) {
    // Touch screens have no hover: a tap runs what the pointer's entry did, then the tap itself.
    game.port.InventoryPopupInit(kHub);
    game.port.VideoResizeInRoom(kName);
    game.port.fixUI();
  }
  for (int n = 1; n <= 3; ++n) {
    Publish(NoteOp(n), [this, n](const engine::Args&) {
      TakeTaskNote(n);
      return Json();
    });
    if (e.scene.Exists(Note(n)))
      e.scene.Bind(Note(n), engine::Trigger::Down, engine::Handler::Named(std::string(kName) + "." + NoteOp(n)));
  }
  InitDeploy();
  game.interface.widgets.button_skull.Shown();
  game.interface.widgets.button_skull.Enable();

  for (const Mother& m : kMothers) {
    const std::string item = std::string("inv_") + m.gift;
    const std::string picture = std::string("spr_level1_inv_") + m.gift;
    c.AddSubscriber(
        std::string("get_") + m.gift, [this, item, picture] { game.int_.InventoryItemAdd(item, picture, "", nullptr); },
        "");
  }
  for (int n = 1; n <= 3; ++n) {
    const std::string dlg = Dlg(n);
    game.rules.hint[dlg] = Json{{"type", "click"}, {"clk_obj", kSkullObject}, {"room", kSkullRoom}};
    auto begin = [] {};
    auto end = [this, dlg] {
      DeleteIfAny(engine(), dlg);
      CameoDeactivate();
    };
    c.AddSubscriber(dlg, begin, "");
    c.AddSubscriber(dlg, end, "");
    c.AddSubscriber(dlg + "_beg", begin, "");
    c.AddSubscriber(dlg + "_end", end, "");
    Publish(dlg, [this, n](const engine::Args&) {
      MotherDialogue(n);
      return Json();
    });
  }
  c.AddSubscriber(
      kTransferEvent, [] {}, "");
  c.AddSubscriber(
      kMagicEvent, [this] { CameoActivate(); }, "");
  Publish(kTransferEvent, [this](const engine::Args&) {
    TransferVideo();
    return Json();
  });
  Publish(kMagicEvent, [this](const engine::Args&) {
    FailedMagicVideo();
    return Json();
  });
  using Counter = void (Level1Inv::*)();
  const std::pair<const char*, Counter> counters[] = {{"UpdateScannerbuttons1", &Level1Inv::UpdateScannerbuttons1},
                                                      {"UpdateDomino1", &Level1Inv::UpdateDomino1},
                                                      {"UpdateCrystal1", &Level1Inv::UpdateCrystal1}};
  for (const auto& counter : counters) {
    const Counter fn = counter.second;
    Publish(counter.first, [this, fn](const engine::Args&) {
      (this->*fn)();
      return Json();
    });
  }
  Publish("SwitchFrase", [this](const engine::Args& a) {
    SwitchFrase(a.size() > 0 && a[0].is_string() ? a[0].get<std::string>() : std::string(),
                a.size() > 1 ? engine::IntFromJson(a[1]).value_or(0) : 0);
    return Json();
  });
}

// ---- the dialogues ----

void Level1Inv::MotherDialogue(int n) {
  if (n < 1 || n > 3) return;
  auto& e = engine();
  const std::string dlg = Dlg(n);
  game.int_.Lock(true);
  game.cmn.CallEventHandler(dlg + "_beg", "");
  const std::string room = game.room.GetCurrent();
  if (e.scene.Exists(dlg) && e.scene.Exists(room)) e.scene.Attach(dlg, room);
  for (const char* ghost : {"ghost_1", "ghost_2"})
    if (e.scene.Exists(Obj(n, ghost))) e.anim.PlayFrames(Obj(n, ghost), {}, {}, {}, true);
  auto appear_end = [this, n] {
    auto& eng = engine();
    const Mother& m = kMothers[n - 1];
    game.int_.Lock(false);
    if (eng.scene.Exists(Obj(n, "static"))) eng.anim.PlayFrames(Obj(n, "static"), {}, {}, {}, true);
    game.rules.dialog_character_loc.clear();
    CharacterDialogue d;
    d.object = fmt::format("mother1_{}", n);
    d.owner = kName;
    d.phrases = m.phrases;
    d.switch_phrase = true;
    d.skip = [this, n] {
      auto& en = engine();
      const Mother& mo = kMothers[n - 1];
      for (const char* ghost : {"ghost_1", "ghost_2"})
        if (en.scene.Exists(Obj(n, ghost)) && en.scene.Exists(Obj(n, "give")))
          en.scene.Attach(Obj(n, ghost), Obj(n, "give"));
      Apply(en, {Show(mo.skip_first), Show(mo.skip_last)});
    };
    d.before_end = [this, n](std::function<void()> finish) { BeforeEnd(n, std::move(finish)); };
    game.cmn.DialogCharacterStart(d);
    game.cmn.PlayAudio("mus", m.music, 0, 0, m.pause);
  };
  const std::string still = Obj(n, "static");
  if (engine::Object* s = e.scene.Find(still)) {
    s->alpha = 0;
    s->visible = true;
    e.anim.Play(still, KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.5, {0}}, {1.5, {1}}}), appear_end);
  } else {
    appear_end();
  }
}

void Level1Inv::SwitchFrase(const std::string& object, int line) {
  for (int n = 1; n <= 3; ++n)
    if (object == fmt::format("mother1_{}", n) && line == kMothers[n - 1].phrases) HandOver(n);
}

void Level1Inv::HandOver(int n) {
  game::HandOver(game, Obj(n, "static"), Obj(n, "hand"), Obj(n, "give"), Lipsync(n),
                 {Obj(n, "ghost_1"), Obj(n, "ghost_2")});
}

void Level1Inv::BeforeEnd(int n, std::function<void()> finish) {
  auto& e = engine();
  const Mother& m = kMothers[n - 1];
  const std::string gift = std::string("get_") + m.gift;
  game.cmn.CallEventHandler(gift, "");
  game.cmn.GetObjectSfx();
  const std::string give = Obj(n, "give");
  if (e.scene.Exists(Lipsync(n)) && e.scene.Exists(give)) e.scene.Attach(Lipsync(n), give);
  for (const std::string& o : {Obj(n, "hand"), Obj(n, "static")}) {
    if (engine::Object* x = e.scene.Find(o)) x->alpha = 0;
    if (e.scene.Exists(o)) e.anim.StopFrames(o);
  }
  if (e.scene.Exists(give)) e.anim.Play(give, KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.5, {0}}}));
  game.cmn.PlayAudio("sfx", kDisappearSound, 0, 0, std::nullopt);
  game.cmn.AnimPlay(
      kSkullDisappear,
      [this, n, gift, finish = std::move(finish)] {
        auto& en = engine();
        if (finish) finish();
        game.cmn.SetEventDone(Dlg(n));
        game.cmn.SetEventDone(gift);
        game.cmn.ShowBbt(fmt::format("bbt_level1_dlg_mother1_{}", n), 0, false);
        const std::string room = game.room.GetCurrent();
        if (engine::Object* note = en.scene.Find(Note(n))) {
          if (en.scene.Exists(room)) en.scene.Attach(Note(n), room);
          note->input = true;
        }
      },
      "");
}

void Level1Inv::TakeTaskNote(int n) {
  if (n < 1 || n > 3) return;
  const Mother& m = kMothers[n - 1];
  if (Json* entry = WriteEntry(game, Dlg(n))) (*entry)[m.note_flag] = true;
  DeleteIfAny(engine(), Note(n));
  if (!game.cmn.IsEventDone(m.work)) game.interface.KeyTaskAdd(m.task, true, nullptr, nullptr);
}

// ---- the videos ----

void Level1Inv::TransferVideo() {
  auto& e = engine();
  const bool screen = static_cast<bool>(game.rules.PlayDialogVideo);
  auto end = [this](bool skipped) {
    // The pickup was counted when the player made it; it only comes back after the video.
    MarkDoneAgain(game, kTransferPickup);
    game.cmn.SetEventDone(kTransferEvent);
    game.cmn.CallEventHandler(kTransferEvent, "");
    if (skipped) game.cmn.StopAudio("sfx", kTransferMusic, 0);
    game.cmn.GotoRoom(kTransferRoom, 1, false);
  };
  if (screen) game.rules.PlayDialogVideo(kTransferVideo, end, end);
  game.cmn.PlayAudio("sfx", kTransferMusic, 0, 0, std::nullopt);
  if (Json* entry = FindEntry(game, kTransferPickup); entry && entry->is_object()) (*entry)["done"] = 0;
  const std::string room = game.common.GetCurrentRoom();
  game.cmn.WaitAndRun(Action("level1_inv_transfer_tint", [&e, room] { Apply(e, {Tint(room, 0, 0, 0)}); }), 0.5);
  if (!screen) end(false);
}

void Level1Inv::FailedMagicVideo() {
  auto& e = engine();
  const bool screen = static_cast<bool>(game.rules.PlayDialogVideo);
  if (Contains(game.common.GetCurrentRoom(), "artifactsstock1")) Apply(e, {Picture(kMagicVideo, kMagicStockPicture)});
  auto end = [this](bool skipped) {
    MarkDoneAgain(game, kMagicPickup);
    game.cmn.SetEventDone(kMagicEvent);
    game.cmn.CallEventHandler(kMagicEvent, "");
    game.cmn.ButtonSkullClick();
    if (skipped) {
      game.cmn.StopAudio("sfx", kMagicMusic, 0);
      game.cmn.StopAudio("voc", kMagicVoice, 0);
    }
  };
  if (screen) game.rules.PlayDialogVideo(kMagicVideo, end, end);
  game.cmn.PlayAudio("sfx", kMagicMusic, 0, 0, std::nullopt);
  game.cmn.PlayAudio("voc", kMagicVoice, 0, 0, std::nullopt);
  if (Json* entry = FindEntry(game, kMagicPickup); entry && entry->is_object()) (*entry)["done"] = 0;
  if (!screen) end(false);
}

}  // namespace curio::game
