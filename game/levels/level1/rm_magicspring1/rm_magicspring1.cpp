/*
 * Sets up the room's zones, pickups, item uses, idles, dialogue and events as tables, and plays
 * the flower bed's net puzzle on the scene. The puzzle's rules and state live in net_, while the
 * functions here animate a turn and save it. Using the net starts the puzzle; a cell click then
 * walks the targets, carries the nets across and down, tries the catch, and ends in a save or in
 * the win. Input stays locked from the click until the nets are back up. The room's story runs
 * from the acquaintance video to the keeper's dialogue, whose gift is the lighter.
 */
#include "game/levels/level1/rm_magicspring1/rm_magicspring1.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kPuzzle = "flowers1";
constexpr const char* kWin = "win_flowers1";
// The flower bed's first opening, kept in the room's first-visit entry.
constexpr const char* kVisit = "opn_magicspring1";
constexpr const char* kOpenField = "opn_flowers1";
constexpr const char* kCells = "obj_flowers1_cells";
constexpr const char* kArea = "obj_flowers1_mmg";
constexpr const char* kNets[2] = {"obj_flowers1_net_1", "obj_flowers1_net_2"};
constexpr const char* kNetAnims[2] = {"anm_flowers1_net_1", "anm_flowers1_net_2"};
constexpr const char* kNetSound = "aud_flowers1_net";
constexpr const char* kClickSound = "audio/level1/sfx/aud_mmg_zz_flowers1_click";
constexpr const char* kRightSound = "audio/level1/sfx/aud_mmg_zz_flowers1_right";
constexpr const char* kBedIdle = "anm_flowers1_net1_idle";
constexpr const char* kBedEnv = "audio/level1/env/aud_zz_flowers1_env";
constexpr const char* kSpringEnv = "audio/level1/env/aud_zz_overwhelmedspring1_env";
constexpr const char* kGrottoEnv = "audio/level1/env/aud_zz_grotto1_env";
constexpr const char* kNetVideo = "vid_flowers1_use_net1";
constexpr const char* kNetVideoSound = "audio/level1/sfx/aud_use_net1";
constexpr const char* kAcqVideo = "vid_magicspring1_acquaintance1";
constexpr const char* kAcqMusic = "audio/level1/mus/aud_magicspring1_acquaintance1_mus";
constexpr const char* kAcqVoice = "audio/level1/voc/aud_magicspring1_acquaintance1_voc";
constexpr const char* kAcq = "see_magicspring1_acquaintance1";
constexpr const char* kKeeper = "dlg_magicspring1_keeper1_1";

std::string Item(int t) { return "obj_flowers1_item_" + std::to_string(t + 1); }
std::string ItemAnim(int t) { return "anm_flowers1_item_" + std::to_string(t + 1); }
std::string Decoy(int d) { return "obj_flowers1_wrong_item_" + std::to_string(d + 1); }

// A new bed, saved whole: every flower and decoy at its start, the net over the first column.
void NewNet(Game& game, FlowerNet& net) {
  net.Reset();
  // The rules are reset before this check, so without a writable entry the new bed still exists in
  // memory and just isn't saved.
  Json* entry = WritableRoomEntry(game, kWin);
  if (!entry) return;
  (*entry)["items"] = net.Items();
  (*entry)["wrong"] = net.Wrong();
  (*entry)["net"] = net.Net();
}

}  // namespace

// The `done` test guards the grotto's uses into a chain: candle, lighter, essence billet, tube. A
// later use relies on the input areas that the final state of the one before it opens, so guards
// and final states have to change together.
RmMagicspring1::RmMagicspring1(Game& g) : RoomFrame(g, kName, "level1") {
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = "zz_overwhelmedspring1",
       .events = {"get_netpiece1", "use_crowbar1"},
       .Open = [this] { PlayZoneEnv(game, kSpringEnv); },
       .Close = [this] { StopZoneEnv(game, kSpringEnv); }},
      {.zone = "zz_flowers1",
       .events = {"get_crowbar1", "get_petals1", "use_net1", kWin},
       .Open = [this] { FlowerBedOpen(); },
       .PreClose =
           [this] {
             // Before the net is used and after the win there is no running puzzle to hide or
             // stop. FlowerBedOpen shows it and starts it again at the next opening.
             if (!Running()) return;
             game.cmn.MiniGameHide(kPuzzle);
             game.rules.PassingMgStop(kPuzzle);
           },
       .Close =
           [this] {
             // After the win the sound has already been stopped by Flowers1WinAnim, and
             // FlowerBedOpen no longer starts it.
             if (!game.cmn.IsEventDone(kWin)) StopZoneEnv(game, kBedEnv);
           },
       .Skip =
           [this] {
             if (Running()) Flowers1Skip();
           },
       .Reset =
           [this] {
             if (Running()) Flowers1Reset();
           }},
      {.zone = "zz_grotto1",
       .events = {"get_essencevessel1", "get_mortar1", "get_glassplate1", "use_candle1", "use_lighter1",
                  "use_essencebillet1", "use_tube1"},
       .Open =
           [this] {
             // The grotto's sound belongs to the lit grotto. When the lighter is used with the
             // zone already open, the follow-up of use_lighter1 starts the sound instead.
             if (game.cmn.IsEventDone("use_lighter1")) PlayZoneEnv(game, kGrottoEnv);
           },
       .Close =
           [this] {
             if (game.cmn.IsEventDone("use_lighter1")) StopZoneEnv(game, kGrottoEnv);
           }},
      {.zone = "zz_statue1",
       .events = {"get_screensaver_1_5", "get_scoopnetbase1", "get_tube1", "get_daguerreotypeglass1",
                  "use_chimerafigurine1"}},
  };
  // Entries with `by` are taken through another event: the mortar's follow-up picks up the glass
  // plate, and Flowers1Win picks up the petals.
  pickups = {
      {.event = "get_netpiece1",
       .zone = "zz_overwhelmedspring1",
       .final_state = {Del("spr_magicspring1_overwhelmedspring1_netpiece1")}},
      {.event = "get_crowbar1", .zone = "zz_flowers1", .final_state = {Del("spr_magicspring1_flowers1_crowbar1")}},
      {.event = "get_petals1", .zone = "zz_flowers1", .gate = "", .by = {"win_flowers1"}},
      {.event = "get_essencevessel1",
       .zone = "zz_grotto1",
       .sprite = "obj_grotto1_essencevessel1",
       .final_state = {Del("spr_magicspring1_grotto1_essencevessel1")},
       .follow_up = [this] { game.interface.KeyTaskAdd("task_1_8", true, nullptr, nullptr); }},
      {.event = "get_mortar1", .zone = "zz_grotto1", .follow_up = [this] { Pickup("get_glassplate1", false); }},
      {.event = "get_glassplate1", .zone = "zz_grotto1", .gate = "", .by = {"get_mortar1"}},
      {.event = "get_scoopnetbase1", .zone = "zz_statue1"},
      {.event = "get_tube1",
       .zone = "zz_statue1",
       .final_state = {Input("spr_statue1_scoopnetbase1"), Activate("gfx_statue1_scoopnetbase1")}},
      {.event = "get_daguerreotypeglass1", .zone = "zz_statue1", .gate = ""},
      {.event = "get_lighter1"},
  };
  uses = {
      {.event = "use_crowbar1",
       .zone = "zz_overwhelmedspring1",
       .final_state = {Del("spr_magicspring1_overwhelmedspring1_stone"), Show("anm_overwhelmedspring1_use_crowbar1"),
                       Input("anm_overwhelmedspring1_use_crowbar1"), Frame("anm_overwhelmedspring1_use_crowbar1", 800),
                       Input("spr_overwhelmedspring1_netpiece1"), Activate("gfx_overwhelmedspring1_netpiece1")}},
      {.event = "use_net1",
       .zone = "zz_flowers1",
       .anim = "-",
       .final_state = {Del(kNetVideo), Input(kArea), Show(kCells)},
       .after_final =
           [this] {
             // Puts the nets straight at the height that the stage below animates them to, 520,
             // which is also where NetDown starts its way down. The three have to agree, or the
             // nets jump.
             for (const char* n : kNets)
               if (engine::Object* o = engine().scene.Find(n)) o->y = FlowerNet::kNetRestY;
           },
       .guard = [this] { return !opening_; },
       // The net goes in by a video; then the nets drop to their rest and the grid fades in.
       .stage =
           [this](Step next) {
             // `after` is handed to the video and also called directly when the video object is
             // missing or doesn't start. Either way the stage reaches `next`, and with it the rest
             // of the use.
             auto& e = engine();
             game.cmn.PlayAudio("sfx", kNetVideoSound, 0, 0, std::nullopt);
             auto after = [this, next] {
               auto& eng = engine();
               if (eng.scene.Exists(kNetVideo))
                 eng.anim.Play(kNetVideo, KeyRows(engine::Prop::Pos, {{0, {0, 0}}, {0.5, {0, 100}}}, 3));
               // The nets are held at 626 for the first half second, while the video's picture
               // moves away, and take the second half to reach 520. Their x is kept as found.
               for (const char* n : kNets)
                 if (engine::Object* o = eng.scene.Find(n))
                   eng.anim.Play(
                       n, KeyRows(engine::Prop::Pos, {{0, {o->x, 626}}, {0.5, {o->x, 626}}, {1.0, {o->x, 520}}}, 3));
               // Without the grid's parent object there is nothing to fade in, so the stage ends
               // at once.
               if (!eng.scene.Exists(kCells)) return next();
               eng.scene.At(kCells).visible = true;
               // Alpha stays 0 until 1.0 s, the moment the nets reach their rest, and is full at
               // 1.3 s. Making the grid visible beforehand therefore doesn't show it early.
               eng.anim.Play(kCells, KeyRows(engine::Prop::Alpha, {{0, {0}}, {1.0, {0}}, {1.3, {1}}}, 3), next);
             };
             if (!e.scene.Exists(kNetVideo) || !e.video.Play(kNetVideo, after)) after();
           },
       .follow_up = [this] { Flowers1Start(); }},
      {.event = "use_candle1",
       .zone = "zz_grotto1",
       .final_state = {Show("anm_grotto1_use_candle1"), Frame("anm_grotto1_use_candle1", 800),
                       Input("obj_grotto1_use_lighter1"), Show("spr_magicspring1_grotto1_candle1")}},
      {.event = "use_lighter1",
       .zone = "zz_grotto1",
       .before = {Del("anm_grotto1_dark")},
       .final_state = {Del("anm_grotto1_use_candle1"), Del("spr_magicspring1_grotto1_dark"),
                       Del("spr_magicspring1_grotto1_darkness"), Del("anm_grotto1_use_lighter1"),
                       Show("anm_grotto1_candle1_light_1"), Play("anm_grotto1_candle1_light_1"),
                       Show("anm_grotto1_candle1_light_2"), Play("anm_grotto1_candle1_light_2"),
                       Input("spr_grotto1_mortar1"), Activate("gfx_grotto1_mortar1"),
                       Input("obj_grotto1_use_essencebillet1"), Input("spr_grotto1_note"),
                       Show("spr_magicspring1_grotto1_light"), Play("anm_magicspring1_grotto1_fire")},
       .after_final =
           [this] {
             if (engine::Object* o = engine().scene.Find("anm_grotto1_essencebillet1_idle")) o->z = 23;
           },
       .guard = [done] { return done("use_candle1"); },
       .with_anim = [this] { Apply(engine(), {Hide("anm_grotto1_essencebillet1_idle")}); },
       .follow_up =
           [this] {
             // Brings back the idle animation that `with_anim` hid while the lighter's own
             // animation ran. The sound is started here because the zone's Open ran before the
             // event was done.
             Apply(engine(), {Show("anm_grotto1_essencebillet1_idle")});
             PlayZoneEnv(game, kGrottoEnv);
           }},
      {.event = "use_essencebillet1",
       .zone = "zz_grotto1",
       .final_state = {Del("spr_magicspring1_grotto1_cap_1"), Show("anm_grotto1_use_essencebillet1"),
                       Frame("anm_grotto1_use_essencebillet1", 800), Show("spr_magicspring1_grotto1_cap_2"),
                       Input("obj_grotto1_use_tube1")},
       .guard = [done] { return done("use_lighter1"); }},
      {.event = "use_tube1",
       .zone = "zz_grotto1",
       .before = {Show("anm_grotto1_get_essencevessel1")},
       .final_state = {Show("anm_grotto1_use_tube1"), Frame("anm_grotto1_use_tube1", 800),
                       Frame("anm_grotto1_get_essencevessel1", 800), Input("obj_grotto1_essencevessel1"),
                       Activate("gfx_grotto1_essencevessel1"), Show("spr_magicspring1_grotto1_liquid"),
                       Show("spr_magicspring1_grotto1_tube1")},
       .guard = [done] { return done("use_essencebillet1"); },
       .stage =
           [this](Step next) { game.cmn.AnimPlay("anm_grotto1_get_essencevessel1", next, "aud_get_essencevessel1"); }},
      {.event = "use_chimerafigurine1",
       .zone = "zz_statue1",
       .before = {Show("spr_statue1_tube1"), Show("spr_statue1_scoopnetbase1")},
       .final_state = {Show("anm_statue1_use_chimerafigurine1"), Frame("anm_statue1_use_chimerafigurine1", 800),
                       Input("spr_statue1_tube1"), Activate("gfx_statue1_tube1"), Input("spr_statue1_tube1_over"),
                       Show("spr_magicspring1_statue1_chimerafigurine1")},
       .takes = {"get_daguerreotypeglass1"}},
  };
  idles = {
      {.zone = "zz_overwhelmedspring1", .item = "crowbar1", .sound = "aud_xx_zz_overwhelmedspring1_1"},
      {.zone = "zz_flowers1",
       .item = "net1",
       .sound = "aud_xx_zz_flowers1_1",
       .extra = [this] { Targets(false); },
       .at_end =
           [this] {
             // `extra` took the five target animations off the screen while the bed's idle plays;
             // this hides the idle and brings them back, as the end of the first opening does.
             Apply(engine(), {Hide(kBedIdle)});
             Targets(true);
           }},
      {.zone = "zz_grotto1", .item = "candle1", .sound = "aud_xx_zz_grotto1_2"},
      {.zone = "zz_grotto1", .item = "lighter1", .sound = "aud_xx_zz_grotto1_3"},
      {.zone = "zz_grotto1", .item = "essencebillet1", .sound = "aud_xx_zz_grotto1_4_1"},
      {.zone = "zz_grotto1", .item = "tube1", .sound = "aud_xx_zz_grotto1_4_2"},
      {.zone = "zz_statue1", .item = "chimerafigurine1", .sound = "aud_xx_zz_statue1_1"},
  };
  // The lighter is handed over within this dialogue, which is why its pickup entry names no zone.
  dialogues = {{.event = kKeeper,
                .phrases = 3,
                .character = "anm_magicspring1_keeper1_1_keeper_static",
                .location = "anm_magicspring1_keeper1",
                .skip_pictures = {"vid_magicspring1_keeper1_1_1_skip", "vid_magicspring1_keeper1_1_3_skip"},
                .handover = 3,
                .hand = "anm_magicspring1_keeper1_1_keeper_hand",
                .give = "anm_magicspring1_keeper1_1_keeper_give",
                .lipsync = "obj_magicspring1_keeper1_1_keeper_give_lipsink",
                .gifts = {"get_lighter1"},
                .follow_up = [this] {
                  game.interface.KeyTaskAdd(
                      "task_1_7", true, [this] { game.cmn.ShowBbt("bbt_magicspring1_dlg_keeper1_1", 0, false); },
                      nullptr);
                }}};
  // The grotto's note takes taps from the lighter's use on; the grotto's closing puts it back from then on.
  notes = {{.zone = "zz_grotto1", .when = [done] { return done("use_lighter1"); }}};
  bonuses = {
      {.event = "get_collect_1_2"},
      {.event = "get_screensaver_1_5", .zone = "zz_statue1", .room_copy = "spr_magicspring1_statue1_screensaver_1_5"}};
  events = {
      {.event = "opn_magicspring1", .from = "rm_portal1"},
      {.event = kAcq, .hint = false},
      {.event = "opn_worldshall1", .changes = {Del("anm_magicspring1_keeper1")}, .hint = false},
      {.event = kWin,
       .handler =
           [this] {
             // A won puzzle loses its flowers and its input area. One that was started but not won
             // gets its saved positions back on the scene. With neither, the bed stays as the
             // scene has it.
             if (game.cmn.IsEventDone(kWin)) {
               Apply(engine(), {Del("anm_magicspring1_flowers1_flowers"), NoInput(kArea)});
               game.cmn.CheckZz(Name(), "zz_flowers1");
             } else if (game.cmn.IsEventStart(kWin)) {
               Flowers1Load();
             }
           },
       .hint = Json{{"type", "click"},
                    {"clk_obj", kArea},
                    {"room", kName},
                    {"zz", "zz_flowers1"},
                    {"zz_gate", "gzz_magicspring1_flowers1"}}},
  };
  PublishDrops();
}

// Keeps the room black until the acquaintance video has been seen, so that it doesn't flash up
// before the video. The video's callback sets the tint back to white.
void RmMagicspring1::OnPreOpen() {
  if (!game.cmn.IsEventDone(kAcq)) Apply(engine(), {Tint(Name(), 0, 0, 0)});
}

// The dialogue branch serves a visit where the video is done but the keeper hasn't been heard to
// the end. On the first pass the video's own callback starts the dialogue, so the two must not
// both start here.
void RmMagicspring1::Story() {
  FirstVisit();
  if (!game.cmn.IsEventDone(kAcq))
    AcquaintanceVideo();
  else if (!game.cmn.IsEventDone(kKeeper))
    StartDialogue(kKeeper);
}

// The callback marks the event done before calling its handler, so that a handler asking for the
// state sees it finished. The ambience and the white tint come before the dialogue, which needs
// the room in view.
void RmMagicspring1::AcquaintanceVideo() {
  StoryVideo(*this, kAcqVideo, {{"sfx", kAcqMusic}, {"voc", kAcqVoice}}, false, [this](bool) {
    game.cmn.SetEventDone(kAcq);
    game.cmn.CallEventHandler(kAcq, "");
    game.cmn.PlayAudio("env", ambience, 1, 0, std::nullopt);
    Apply(engine(), {Tint(Name(), 1, 1, 1)});
    StartDialogue(kKeeper);
  });
}

// ---- the flower bed ----

bool RmMagicspring1::Running() const { return game.cmn.IsEventStart(kWin) && !game.cmn.IsEventDone(kWin); }

// Stopping also rewinds to frame 0, so the next start begins from the first frame. It covers
// caught targets as well, since these are just the animations; whether a flower can be seen after
// a catch is up to the alpha of its item object.
void RmMagicspring1::Targets(bool play) {
  auto& e = engine();
  for (int t = 0; t < FlowerNet::kTargets; ++t) {
    const std::string a = ItemAnim(t);
    if (!e.scene.Exists(a)) continue;
    if (play) {
      Apply(e, {Show(a), Play(a)});
    } else {
      Apply(e, {Hide(a), Stop(a), Frame(a, 0)});
    }
  }
}

// On the first opening the bed's idle animation plays under an input lock with the targets hidden.
// The flag is written when that animation ends, so an opening that was broken off plays again next
// time. The bed's sound and a running puzzle below don't wait for it.
void RmMagicspring1::FlowerBedOpen() {
  Cmn& c = game.cmn;
  if (!EntryFlag(game, kVisit, kOpenField)) {
    game.int_.Lock(true);
    Targets(false);
    // While this is set, the guard of use_net1 refuses the net, so the puzzle can't start under
    // the opening animation.
    opening_ = true;
    game.cmn.AnimPlay(
        kBedIdle,
        [this] {
          game.int_.Lock(false);
          Apply(engine(), {Hide(kBedIdle)});
          SetEntryFlag(game, kVisit, kOpenField);
          game.cmn.ShowBbt("bbt_flowers1_open", 0, false);
          opening_ = false;
          Targets(true);
        },
        "aud_xx_zz_flowers1_1");
  }
  if (!c.IsEventDone(kWin)) PlayZoneEnv(game, kBedEnv);
  if (Running()) {
    c.MiniGameShow(kPuzzle, 1.0);
    game.rules.PassingMgStart(kPuzzle);
  }
}

void RmMagicspring1::InitPuzzles() {
  auto& s = engine().scene;
  net_.Reset();
  // Without the grid's parent object no cells are made and no handlers are published; the rules
  // have been reset all the same.
  if (!s.Exists(kCells)) return;
  const std::string op = Name() + ".Flowers1CellClick";
  engine::Module::Publish("Flowers1CellClick", [this](const engine::Args& a) {
    // The cell's name comes first, then its row and column.
    if (a.size() >= 3 && a[1].is_number_integer() && a[2].is_number_integer())
      Flowers1CellClick(a[1].get<int>(), a[2].get<int>());
    return Json();
  });
  engine::Module::Publish("Flowers1CellEnter", [this](const engine::Args&) {
    game.cmn.SetCursor(CURSOR_HAND);
    return Json();
  });
  engine::Module::Publish("Flowers1CellLeave", [this](const engine::Args&) {
    game.cmn.SetCursor(CURSOR_DEFAULT);
    return Json();
  });
  // The cells are centred on the grid points where targets and nets are placed. Cell (2, 3) lies
  // at x 294, y 196 and reaches from 245 to 343 across, so neighbours meet without a gap or an
  // overlap.
  for (int r = 1; r <= FlowerNet::kRows; ++r) {
    for (int c = 1; c <= FlowerNet::kCols; ++c) {
      const std::string cell = "obj_flowers1_cell_" + std::to_string(r) + "_" + std::to_string(c);
      engine::Object& o = s.Create(cell, kCells);
      o.x = c * FlowerNet::kCell;
      o.y = r * FlowerNet::kCell;
      o.rect = {-49, -49, 98, 98};
      // Row and column travel with the binding, so one handler serves all twenty cells. The bound
      // name is the room's name, a dot and the name published above; renaming one side alone
      // breaks the click.
      s.Bind(cell, engine::Trigger::Down, engine::Handler::Named(op, {Json(r), Json(c)}));
      s.Bind(cell, engine::Trigger::Enter, engine::Handler::Named(Name() + ".Flowers1CellEnter"));
      s.Bind(cell, engine::Trigger::Leave, engine::Handler::Named(Name() + ".Flowers1CellLeave"));
    }
  }
}

// Runs as the follow-up of use_net1 and begins with a new bed. It touches the rules and the saved
// entry but moves no scene objects; Flowers1Reset does both.
void RmMagicspring1::Flowers1Start() {
  game.cmn.MiniGameShow(kPuzzle, 1.0);
  game.rules.PassingMgStart(kPuzzle);
  NewNet(game, net_);
}

// The decoys are left out because no turn moves them: NewNet has already written `wrong`, and it
// stays valid until the next new bed.
void RmMagicspring1::Flowers1Save() {
  Json* entry = WritableRoomEntry(game, kWin);
  if (!entry) return;
  (*entry)["items"] = net_.Items();
  (*entry)["net"] = net_.Net();
}

void RmMagicspring1::PlaceNets(double x) {
  for (const char* n : kNets)
    if (engine::Object* o = engine().scene.Find(n)) o->x = x;
}

// Brings the scene in line with the saved entry. With a first target on leg 2 and the net at 4,
// the flower goes to cell (3, 4), that is x 392, y 294, and the nets go to x 392.
void RmMagicspring1::Flowers1Load() {
  auto& e = engine();
  net_.Load(RoomEntry(game, kWin));
  for (int t = 0; t < FlowerNet::kTargets; ++t) {
    engine::Object* o = e.scene.Find(Item(t));
    if (!o) continue;
    // A caught target has no cell any more; it is made transparent, the state its fade would have
    // left it in, and its position is left alone.
    if (!net_.InPlay(t)) {
      o->alpha = 0;
      continue;
    }
    const GridCell at = net_.Standing(t);
    o->x = at.col * FlowerNet::kCell;
    o->y = at.row * FlowerNet::kCell;
  }
  for (int d = 0; d < FlowerNet::kDecoys; ++d)
    if (engine::Object* o = e.scene.Find(Decoy(d))) o->x = net_.Decoys()[d].col * FlowerNet::kCell;
  PlaceNets(net_.Net() * FlowerNet::kCell);
}

// Unlike loading, this has to set alpha back to 1, since flowers caught earlier have faded to 0.
// The new bed is saved straight away, so the old progress is gone even if no click follows.
void RmMagicspring1::Flowers1Reset() {
  auto& e = engine();
  NewNet(game, net_);
  for (int t = 0; t < FlowerNet::kTargets; ++t) {
    if (engine::Object* o = e.scene.Find(Item(t))) {
      const GridCell at = net_.Standing(t);
      o->alpha = 1;
      o->x = at.col * FlowerNet::kCell;
      o->y = at.row * FlowerNet::kCell;
    }
  }
  for (int d = 0; d < FlowerNet::kDecoys; ++d)
    if (engine::Object* o = e.scene.Find(Decoy(d))) o->x = net_.Decoys()[d].col * FlowerNet::kCell;
  PlaceNets(FlowerNet::kCell);
}

// Clicks outside the grid or without a running puzzle are dropped before the lock is taken. The
// lock taken here is released by `end` in NetDown, so each path from here on has to lead there.
void RmMagicspring1::Flowers1CellClick(int row, int col) {
  if (row < 1 || row > FlowerNet::kRows || col < 1 || col > FlowerNet::kCols || !Running()) return;
  auto& e = engine();
  game.int_.Lock(true);
  double delay = 0;
  for (int t = 0; t < FlowerNet::kTargets; ++t) {
    if (!net_.InPlay(t)) continue;
    // The rules move on even when the flower's object is missing; such a target just adds nothing
    // to the wait.
    const std::vector<FlowerNet::Key> keys = net_.Move(t);
    if (keys.empty() || !e.scene.Exists(Item(t))) continue;
    engine::Keyframes k{engine::Prop::Pos, {}};
    for (const FlowerNet::Key& key : keys)
      k.Add(key.time, 0, {key.cell.col * FlowerNet::kCell, key.cell.row * FlowerNet::kCell});
    e.anim.Play(Item(t), k);
    // The net has to wait for the longest walk. On the first click of a new bed the walks take
    // 1.5, 1.5, 1.0, 1.5 and 1.0 s, so the net sets off after 1.5 s.
    delay = std::max(delay, keys.back().time);
  }
  game.cmn.PlayAudio("sfx", kClickSound, 0, 0, std::nullopt);
  game.cmn.WaitAndRun(
      Action("Flowers1NetAcross",
             [this, row, col] {
               auto& eng = engine();
               // net_ still holds the column of the last turn, because SetNet is called once the
               // nets are back up. From column 1 to column 4 this gives a move from x 98 to x 392
               // in 1.5 s.
               const double from = net_.Net() * FlowerNet::kCell, to = col * FlowerNet::kCell, time = net_.Across(col);
               // Both nets move together, but just the first one found carries the callback;
               // otherwise NetDown would run twice for one click.
               bool first = true;
               for (const char* n : kNets) {
                 engine::Object* o = eng.scene.Find(n);
                 if (!o) continue;
                 eng.anim.Play(n, KeyRows(engine::Prop::Pos, {{0, {from, o->y}}, {time, {to, o->y}}}),
                               first ? std::function<void()>([this, row, col] { NetDown(row, col); }) : nullptr);
                 first = false;
               }
               if (first) NetDown(row, col);  // no net in the scene: the rules go on
             }),
      delay);
}

void RmMagicspring1::NetDown(int row, int col) {
  auto& e = engine();
  // The rest lies beyond row 4, so row 4 is the nearest at 0.5 s and row 1 the farthest at 2.0 s.
  // A click on row 2 takes 1.5 s down to y 196, and the catch is tried at 1.8 s.
  const double d = FlowerNet::Down(row);
  const double low = row * FlowerNet::kCell;
  game.cmn.WaitAndRun(Action("Flowers1Catch",
                             [this, row, col] {
                               // The catch takes the target out of play in net_, which IsWin reads
                               // in `end`. It has to come first, and it does: the way down and up
                               // takes 2 * d, and since d is at least 0.5 s that is more than d +
                               // 0.3.
                               const int caught = net_.Catch(row, col);
                               if (caught < 0) return;
                               auto& eng = engine();
                               if (eng.scene.Exists(Item(caught)))
                                 eng.anim.Play(Item(caught), KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.2, 0.0}}));
                               game.cmn.PlayAudio("sfx", kRightSound, 0, 0, std::nullopt);
                             }),
                      d + FlowerNet::kCatchDelay);
  // Closes the turn. The entry is written here and not during the turn, so until now it holds the
  // state from before the click. A winning turn isn't saved as positions, since the done event
  // takes their place.
  auto end = [this, col] {
    game.int_.Lock(false);
    net_.SetNet(col);
    if (net_.IsWin())
      Flowers1WinAnim();
    else
      Flowers1Save();
  };
  bool first = true;
  for (int i = 0; i < 2; ++i) {
    engine::Object* o = e.scene.Find(kNets[i]);
    if (!o) continue;
    const double x = o->x;
    const std::string net = kNets[i], anim = kNetAnims[i];
    // The first net found leads and is the one to call `end`, so the turn closes once although two
    // nets move. If `first` is still true after the loop, there was no net at all.
    const bool lead = first;
    first = false;
    const engine::Keyframes down = KeyRows(engine::Prop::Pos, {{0, {x, FlowerNet::kNetRestY}}, {d, {x, low}}}, 0);
    // Down, the net's own animation and up are chained by callbacks that run after this function
    // has returned. That is why the names, the coordinates and `end` are captured by value.
    e.anim.Play(net, down, [this, net, anim, x, d, low, lead, end] {
      game.cmn.AnimPlay(
          anim,
          [this, net, x, d, low, lead, end] {
            const engine::Keyframes up = KeyRows(engine::Prop::Pos, {{0, {x, low}}, {d, {x, FlowerNet::kNetRestY}}}, 0);
            engine().anim.Play(net, up, lead ? std::function<void()>(end) : nullptr);
          },
          kNetSound);
    });
  }
  // Without nets the way down and up takes its time all the same, so the catch still comes first.
  if (first) game.cmn.WaitAndRun(Action("Flowers1NetBack", end), 2 * d + FlowerNet::kCatchDelay);
}

// Fades out what is still in play and goes straight to the win, without marking the targets caught
// in net_ or asking IsWin. The wait of 1.0 s leaves the 0.3 s fade time to finish.
void RmMagicspring1::Flowers1Skip() {
  auto& e = engine();
  game.int_.Lock(true);
  for (int t = 0; t < FlowerNet::kTargets; ++t) {
    if (!net_.InPlay(t) || !e.scene.Exists(Item(t))) continue;
    e.anim.Play(Item(t), KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 0.0}}));
  }
  game.cmn.WaitAndRun(Action("Flowers1SkipWin", [this] { Flowers1WinAnim(); }), 1.0);
}

// Both ways to the win meet here, the last catch and the skip. The bed's sound is stopped at this
// point because the zone's Close leaves it alone once the win is done.
void RmMagicspring1::Flowers1WinAnim() {
  game.int_.Lock(true);
  game.int_.Lock(false);
  Flowers1Win();
  StopZoneEnv(game, kBedEnv);
}

// The event is set done before its handler is called, because the handler chooses its branch by
// that state and would otherwise reload the puzzle instead of clearing the flowers. From then on
// Running() is false and the zone's PreClose does nothing, so the puzzle has to be hidden here.
// The petals come last, as their pickup depends on the win.
void RmMagicspring1::Flowers1Win() {
  game.cmn.MiniGameHide(kPuzzle);
  game.cmn.SetEventDone(kWin);
  game.cmn.CallEventHandler(kWin, "");
  game.rules.PassingMgWin(kPuzzle);
  Pickup("get_petals1", false);
}

}  // namespace curio::game
