/*
 * Runs what chapter 1 shares between its rooms: three dialogues with the mother, the task notes
 * they leave behind, and two videos. Init publishes the operations and connects the notes,
 * dialogues and video events. A dialogue leaves its note in the current room, and taking the note
 * sets a flag in the dialogue's entry and may add a key task. Each video takes back the done mark
 * of the pickup that led to it and restores it at the end, whether or not there is a screen to
 * play it on.
 */
#include "game/levels/level1/mod_level1_inv.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "engine/engine.hpp"
#include "game/rooms/chapter_script.hpp"
#include "engine/json_input.hpp"
#include "game/shell/track.hpp"
#include "game/rooms/mother_dialogue.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {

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
// Dialogue n belongs to task 3n, so dialogue 2 has the note "obj_level1_inv_task_1_6" and the
// operation "level1_inv_task_1_6".
std::string Note(int n) { return fmt::format("obj_level1_inv_task_1_{}", n * 3); }
std::string NoteOp(int n) { return fmt::format("level1_inv_task_1_{}", n * 3); }

// Where a key task stands in the story: "task_1_10" comes after "task_1_9"; no task comes before any.
int TaskOrder(const std::string& task) {
  int chapter = 0, number = 0;
  if (std::sscanf(task.c_str(), "task_%d_%d", &chapter, &number) != 2) return -1;
  // "task_1_10" gives 1010 and "task_1_9" gives 1009, where comparing the texts would put 10
  // before 9. The order holds while task numbers stay below 1000. Text of another form, the empty
  // one included, gives -1.
  return chapter * 1000 + number;
}
}  // namespace

Level1Inv::Level1Inv(Game& game) : RoomModule(game, kName) { Declare({RoomOp::Init, RoomOp::SwitchFrase}); }

// ---- the cameo button ----

void Level1Inv::CameoActivate() {
  // In the expedition mode the button is left as it is, also when the failed magic event calls for
  // it.
  if (InExpedition(game)) return;
  game.interface.widgets.button_skull.Activate();
}

// ---- set-up ----

void Level1Inv::Init() {
  auto& e = engine();
  Cmn& c = game.cmn;
  InitChapterInventory(game, kName, "1", gfx_cache_, gfx_gathered_);
  for (int n = 1; n <= 3; ++n) {
    Publish(NoteOp(n), [this, n](const engine::Args&) {
      TakeTaskNote(n);
      return Json();
    });
    e.scene.BindIfThere(Note(n), engine::Trigger::Down, engine::Handler([this, n](const engine::PointerEvent&) {
                          TapTaskNote(n);
                          return Json();
                        }));
  }
  InitDeploy();

  for (int n = 1; n <= 3; ++n) RegisterMotherDialogue(game, *this, Dialogue(n));
  c.AddSubscriber(
      kTransferEvent, [] {}, "");
  // FailedMagicVideo calls this event's handler at its end, after marking the event done, and the
  // cameo button becomes active through it.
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
  Publish("SwitchFrase", [this](const engine::Args& a) {
    SwitchFrase(a.size() > 0 && a[0].is_string() ? a[0].get<std::string>() : std::string(),
                a.size() > 1 ? engine::IntFromJson(a[1]).value_or(0) : 0);
    return Json();
  });
}

// ---- the dialogues ----

MotherDialogue Level1Inv::Dialogue(int n) {
  const Mother& m = kMothers[n - 1];
  // The type needs its full name here, because the class has a method of the same name that hides
  // it.
  curio::game::MotherDialogue d{.owner = kName,
                                .name = fmt::format("mother1_{}", n),
                                .phrases = m.phrases,
                                .skip_pictures = {m.skip_first, m.skip_last},
                                .music = m.music,
                                .music_pause = m.pause,
                                .gifts = {m.gift}};
  // The task note comes into the room the dialogue was held in, to be taken.
  d.after = [this, n] {
    auto& e = engine();
    // The room is read when the dialogue ends, not when it is described, since Init builds these
    // descriptions long before any dialogue is held.
    const std::string room = game.room.GetCurrent();
    if (engine::Object* note = e.scene.Find(Note(n))) {
      if (e.scene.Exists(room)) e.scene.Attach(Note(n), room);
      note->input = true;
    }
  };
  return d;
}

void Level1Inv::MotherDialogue(int n) {
  if (n >= 1 && n <= 3) StartMotherDialogue(game, Dialogue(n));
}

void Level1Inv::SwitchFrase(const std::string& object, int line) {
  for (int n = 1; n <= 3; ++n)
    if (object == fmt::format("mother1_{}", n) && line == kMothers[n - 1].phrases) MotherHandOver(game, Dialogue(n));
}

// A note the player taps always shows its card. Its task replaces the one the button shows, even with the work
// done already (the button would keep an older task), unless a later task has come meanwhile: then the card
// shows the note's task as done.
void Level1Inv::TapTaskNote(int n) {
  if (n < 1 || n > 3) return;
  const Mother& m = kMothers[n - 1];
  // This must be read before TakeTaskNote, which may add the note's own task and so change what is
  // current. With "task_1_9" current and the note of "task_1_6" tapped, 1009 > 1006 makes it true.
  const bool later = TaskOrder(state::Text(game.kelm_global(), "task_current")) > TaskOrder(m.task);
  TakeTaskNote(n);
  // With the work still open, TakeTaskNote has already added the task, and adding it again here
  // would repeat it.
  if (!game.cmn.IsEventDone(m.work)) return;
  if (later)
    game.interface.DialogTaskShow(m.task, "done_task", nullptr, nullptr);
  else
    game.interface.KeyTaskAdd(m.task, true, nullptr, nullptr);
}

void Level1Inv::TakeTaskNote(int n) {
  if (n < 1 || n > 3) return;
  const Mother& m = kMothers[n - 1];
  // The flag is what the artifacts stock room reads to learn whether note 2 was taken. It is
  // written even when the work is done and no task is added.
  if (Json* entry = WriteEntry(game, Dlg(n))) (*entry)[m.note_flag] = true;
  DeleteIfAny(engine(), Note(n));
  if (!game.cmn.IsEventDone(m.work)) game.interface.KeyTaskAdd(m.task, true, nullptr, nullptr);
}

// ---- the videos ----

void Level1Inv::TransferVideo() {
  auto& e = engine();
  const bool screen = static_cast<bool>(game.rules.PlayDialogVideo);
  // One closure serves both ways out of the video, and its argument tells them apart. It restores
  // the pickup and marks the event done before it changes the room.
  auto end = [this](bool skipped) {
    // The pickup was counted when the player made it; it only comes back after the video.
    MarkDoneAgain(game, kTransferPickup);
    game.cmn.SetEventDone(kTransferEvent);
    game.cmn.CallEventHandler(kTransferEvent, "");
    if (skipped) game.cmn.StopAudio("sfx", kTransferMusic, 0);
    game.common.GotoRoom(kTransferRoom, 1, false);
  };
  if (screen) game.rules.PlayDialogVideo(kTransferVideo, end, end);
  game.cmn.PlayAudio("sfx", kTransferMusic, 0, 0, std::nullopt);
  // The pickup's done mark is cleared for the length of the video. Without a screen, end runs
  // further down in this same call, so the clearing has to stand before it or the pickup would
  // remain undone.
  if (Json* entry = FindEntry(game, kTransferPickup); entry && entry->is_object()) (*entry)["done"] = 0;
  const std::string room = game.common.GetCurrentRoom();
  // The room's name is taken now, because the tint comes half a second later and the player may
  // have been sent to another room by then.
  game.cmn.WaitAndRun(Action("level1_inv_transfer_tint", [&e, room] { Apply(e, {Tint(room, 0, 0, 0)}); }), 0.5);
  if (!screen) end(false);
}

void Level1Inv::FailedMagicVideo() {
  auto& e = engine();
  const bool screen = static_cast<bool>(game.rules.PlayDialogVideo);
  // In the artifacts stock room the video gets a different picture, which has to be in place
  // before playback starts.
  if (Contains(game.common.GetCurrentRoom(), "artifactsstock1")) Apply(e, {Picture(kMagicVideo, kMagicStockPicture)});
  auto end = [this](bool skipped) {
    MarkDoneAgain(game, kMagicPickup);
    // The event is marked done before the cameo click, so whatever the click starts already finds
    // the video seen.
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
