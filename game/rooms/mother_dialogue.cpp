/*
 * Drives one scripted conversation from registration to its end. Registering ties hint, gift and
 * end handlers to names built from the dialogue's data and publishes an operation; calling it
 * locks the input, fades the figure in and passes control to the shared character dialogue through
 * callbacks. The end callback delivers the gifts, plays the closing animation and only then lets
 * the dialogue finish and be marked done. The callbacks carry their own copy of the dialogue data,
 * because they may run after the function that made them has returned.
 */
#include "game/rooms/mother_dialogue.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/rooms/room_frame.hpp"

namespace curio::game {

namespace {
constexpr const char* kSkullRoom = "int_button_skull";
constexpr const char* kSkullObject = "obj_int_button_skull";
constexpr const char* kSkullDisappear = "anm_int_button_skull_disappearance";
constexpr const char* kDisappearSound = "audio/aud_game_magic_dissapears_1";

std::string Lipsync(const MotherDialogue& d) { return "obj_" + d.owner + "_" + d.name + "_mother_give_lipsink"; }
std::vector<std::string> Ghosts(const MotherDialogue& d) { return {d.Anim("ghost_1"), d.Anim("ghost_2")}; }
// "level2_inv" names its captions after "level2".
std::string CaptionChapter(const MotherDialogue& d) { return d.owner.substr(0, d.owner.find('_')); }

// Runs as the dialogue's `before_end` hook. The gifts' handlers run at once, so the items are
// added as the closing animation starts, but `finish` and the done marks wait for that animation's
// callback.
void BeforeEnd(Game& game, const MotherDialogue& d, std::function<void()> finish) {
  auto& e = game.engine;
  for (const std::string& gift : d.gifts) game.cmn.CallEventHandler("get_" + gift, "");
  game.cmn.GetObjectSfx();
  const std::string give = d.Anim("give");
  if (e.scene.Exists(Lipsync(d)) && e.scene.Exists(give)) e.scene.Attach(Lipsync(d), give);
  for (const std::string& o : {d.Anim("hand"), d.Anim("static")}) {
    SetAlpha(e, o, 0);
    if (e.scene.Exists(o)) e.anim.StopFrames(o);
  }
  if (e.scene.Exists(give)) e.anim.Play(give, KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.5, {0}}}));
  game.cmn.PlayAudio("sfx", kDisappearSound, 0, 0, std::nullopt);
  game.cmn.AnimPlay(
      kSkullDisappear,
      [&game, d, finish = std::move(finish)] {
        // `finish` runs before the event is marked. The gifts' handlers already ran above, so the
        // gifts are only marked here, and the caption and `after` come when all marks are set.
        if (finish) finish();
        game.cmn.SetEventDone(d.Event());
        for (const std::string& gift : d.gifts) game.cmn.SetEventDone("get_" + gift);
        if (d.caption) game.cmn.ShowBbt("bbt_" + CaptionChapter(d) + "_dlg_" + d.name, 0, false);
        if (d.after) d.after();
      },
      "");
}
}  // namespace

void RegisterMotherDialogue(Game& game, engine::Module& owner, const MotherDialogue& d) {
  Cmn& c = game.cmn;
  // Only a RoomModule has a hand-out list; for another module the cast gives null and nothing is
  // listed.
  if (auto* module = dynamic_cast<RoomModule*>(&owner))
    for (const std::string& gift : d.gifts) module->hand_outs.push_back({"get_" + gift, {d.Event()}});
  for (const std::string& gift : d.gifts) {
    // With owner "level2_inv", a gift "key" adds "inv_key" from "spr_level2_inv_key".
    const std::string item = "inv_" + gift;
    const std::string from = "spr_" + d.owner + "_" + gift;
    c.AddSubscriber(
        "get_" + gift, [&game, item, from] { game.int_.InventoryItemAdd(item, from, "", nullptr); }, "");
  }
  const std::string dlg = d.Event();
  game.rules.hint[dlg] = Json{{"type", "click"}, {"clk_obj", kSkullObject}, {"room", kSkullRoom}};
  auto begin = [] {};
  auto end = [&game, dlg] {
    DeleteIfAny(game.engine, dlg);
    game.interface.widgets.button_skull.Deactivate();
  };
  c.AddSubscriber(dlg, begin, "");
  // The end step sits under the plain name and under "_end", so the holder may already be gone
  // when it runs; DeleteIfAny allows that.
  c.AddSubscriber(dlg, end, "");
  c.AddSubscriber(dlg + "_beg", begin, "");
  c.AddSubscriber(dlg + "_end", end, "");
  owner.Publish(dlg, [&game, d](const engine::Args&) {
    StartMotherDialogue(game, d);
    return Json();
  });
}

void StartMotherDialogue(Game& game, const MotherDialogue& d) {
  auto& e = game.engine;
  const std::string dlg = d.Event();
  // Held until `appeared` releases it, so every path below has to reach that callback.
  game.int_.Lock(true);
  game.cmn.CallEventHandler(dlg + "_beg", "");
  const std::string room = game.room.GetCurrent();
  if (e.scene.Exists(dlg) && e.scene.Exists(room)) e.scene.Attach(dlg, room);
  for (const std::string& ghost : Ghosts(d))
    if (e.scene.Exists(ghost)) e.anim.PlayFrames(ghost, {}, {}, {}, true);
  auto appeared = [&game, d] {
    auto& eng = game.engine;
    game.int_.Lock(false);
    if (d.hand_first)
      MotherHandOver(game, d);
    else if (eng.scene.Exists(d.Anim("static")))
      eng.anim.PlayFrames(d.Anim("static"), {}, {}, {}, true);
    // A room conversation leaves its location here; this one has none.
    game.rules.dialog_character_loc.clear();
    CharacterDialogue c;
    c.object = d.name;
    c.owner = d.owner;
    c.phrases = d.phrases;
    c.switch_phrase = true;
    c.skip = [&game, d] {
      auto& en = game.engine;
      if (d.skip_to_give)
        for (const std::string& ghost : Ghosts(d))
          if (en.scene.Exists(ghost) && en.scene.Exists(d.Anim("give"))) en.scene.Attach(ghost, d.Anim("give"));
      for (const std::string& picture : d.skip_pictures) SetAlpha(en, picture, 1);
    };
    c.before_end = [&game, d](std::function<void()> finish) { BeforeEnd(game, d, std::move(finish)); };
    game.cmn.DialogCharacterStart(c);
    game.cmn.PlayAudio("mus", d.music, 0, 0, d.music_pause);
  };
  const std::string first = d.Anim(d.hand_first ? "hand" : "static");
  if (engine::Object* f = e.scene.Find(first)) {
    // Alpha drops to 0 before the picture becomes visible, so it cannot flash up ahead of the
    // fade.
    f->alpha = 0;
    f->visible = true;
    // Alpha stays 0 until 0.5 and reaches 1 at 1.5, while the ghosts' frames are already playing.
    e.anim.Play(first, KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.5, {0}}, {1.5, {1}}}), appeared);
  } else {
    // With no picture to fade, the conversation starts at once; otherwise the input would stay
    // locked.
    appeared();
  }
}

// The ghosts are passed as the layers: they ride under `hand` first, then move under `give` with
// the lip-sync layer.
void MotherHandOver(Game& game, const MotherDialogue& d) {
  HandOver(game, d.Anim("static"), d.Anim("hand"), d.Anim("give"), Lipsync(d), Ghosts(d));
}

}  // namespace curio::game
