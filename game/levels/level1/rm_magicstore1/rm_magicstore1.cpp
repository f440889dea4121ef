/*
 * Fills the room's tables with lambdas that run as the zones are played, and adds the sequences
 * the tables cannot hold. In the confiscated goods the jar and the apple slice may be used in
 * either order, and the second one plays the beetle catch. In the work mess the amulet has to be
 * used before the feather, which brings out the mini hidden-object layer and starts it; its win
 * event gives the reward and removes the puzzle. Progress is read from the events in `game.cmn`,
 * not from flags of the room's own.
 */
#include "game/levels/level1/rm_magicstore1/rm_magicstore1.hpp"

#include <tuple>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kMailEnv = "audio/level1/env/aud_zz_pneumaticmail1_env";
constexpr const char* kGoodsEnv = "audio/level1/env/aud_zz_confiscated1_env";
constexpr const char* kFirstMusic = "audio/aud_first_appear_1_mus";
constexpr double kFirstPause = 31;
constexpr const char* kWin = "win_workmess1ho";
constexpr const char* kZone = "zz_workmess1";
constexpr const char* kReward = "spr_workmess1_ho_win";
constexpr int kWorkMessObjects = 6;
constexpr double kWorkMessWidth = 512;

}  // namespace

RmMagicstore1::RmMagicstore1(Game& g) : RoomFrame(g, kName, "level1") {
  auto done = DoneTest(game.cmn);
  const ZoneOpenArgs free_open = FreeZoneOpen();
  zones = {
      {.zone = "zz_pneumaticmail1",
       .events = {"get_coordinatestoken1", "get_appleslice1", "get_kerchief1", "get_brokenhacksaw1", "use_hook1",
                  "use_archiverequest1"},
       .Open =
           [this] {
             // The sound belongs to the mail after the hook is used, so opening the zone plays it
             // only from then on. The use itself starts it in its follow_up, as the zone is
             // already open at that moment.
             if (game.cmn.IsEventDone("use_hook1")) PlayZoneEnv(game, kMailEnv);
           },
       .Close =
           [this] {
             if (game.cmn.IsEventDone("use_hook1")) StopZoneEnv(game, kMailEnv);
           }},
      {.zone = "zz_workmess1",
       .events = {"get_paper1", "win_workmess1ho", "use_feather1", "use_featheramulet1"},
       .open = free_open,
       .Open =
           [this] {
             // The layer follows its zone in and out of view only between the puzzle's start and
             // its win.
             if (WorkMessRunning()) workmess1Ho_->Show();
           },
       .PreClose =
           [this] {
             if (WorkMessRunning()) workmess1Ho_->Hide();
           },
       .WinAnim = [this](std::function<void()> next) { WorkMessWinAnim(std::move(next)); }},
      {.zone = "zz_confiscated1",
       .events = {"get_featheramulet1", "get_umbrella1", "use_jar1", "use_appleslice1"},
       .Open =
           [this] {
             // This sound lasts until both the jar and the apple slice are used. From then on
             // neither Open nor Close touches it; BeetleCatch stops it when the poison has faded.
             if (!(game.cmn.IsEventDone("use_appleslice1") && game.cmn.IsEventDone("use_jar1")))
               PlayZoneEnv(game, kGoodsEnv);
           },
       .Close =
           [this] {
             if (!(game.cmn.IsEventDone("use_appleslice1") && game.cmn.IsEventDone("use_jar1")))
               StopZoneEnv(game, kGoodsEnv);
           }},
  };
  pickups = {
      {.event = "get_coordinatestoken1",
       .zone = "zz_pneumaticmail1",
       .final_state = {Del("spr_magicstore1_pneumaticmail1_coordinatestoken1")},
       .follow_up =
           [this] {
             game.interface.KeyTaskAdd("task_1_11", true, nullptr, nullptr);
             // The hacksaw comes along with the token, unless its event is done already.
             if (!game.cmn.IsEventDone("get_brokenhacksaw1")) Pickup("get_brokenhacksaw1", false);
           }},
      {.event = "get_appleslice1",
       .zone = "zz_pneumaticmail1",
       .gate = "",
       .takes = {"get_kerchief1"},
       .follow_up = [this] { game.interface.KeyTaskAdd("task_1_10", true, nullptr, nullptr); }},
      {.event = "get_kerchief1", .zone = "zz_pneumaticmail1", .gate = ""},
      {.event = "get_brokenhacksaw1", .zone = "zz_pneumaticmail1", .gate = "", .by = {"get_coordinatestoken1"}},
      {.event = "get_paper1", .zone = "zz_workmess1", .gate = ""},
      {.event = "get_featheramulet1",
       .zone = "zz_confiscated1",
       .final_state = {Del("spr_confiscated1_featheramulet1_over"), Del("spr_magicstore1_confiscated1_featheramulet1")},
       .gate = "",
       .by = {"get_umbrella1"},
       .silent = true},
      {.event = "get_umbrella1",
       .zone = "zz_confiscated1",
       .final_state = {Del("spr_confiscated1_umbrella1_over"), Del("spr_magicstore1_confiscated1_umbrella1")},
       .follow_up =
           [this] {
             // The umbrella brings the feather amulet with it in the same way.
             if (!game.cmn.IsEventDone("get_featheramulet1")) Pickup("get_featheramulet1", false);
           }},
  };
  uses = {
      {.event = "use_hook1",
       .zone = "zz_pneumaticmail1",
       .before = {Play("anm_pneumaticmail1_air_static")},
       .final_state = {Del("spr_magicstore1_pneumaticmail1_close"), Show("anm_pneumaticmail1_use_hook1"),
                       Input("anm_pneumaticmail1_use_hook1"), Frame("anm_pneumaticmail1_use_hook1", 800),
                       Input("spr_pneumaticmail1_kerchief1"), Input("spr_pneumaticmail1_appleslice1"),
                       Input("obj_pneumaticmail1_use_archiverequest1"), Activate("gfx_pneumaticmail1_kerchief1"),
                       Activate("gfx_pneumaticmail1_appleslice1")},
       .follow_up = [this] { PlayZoneEnv(game, kMailEnv); }},
      {.event = "use_archiverequest1",
       .zone = "zz_pneumaticmail1",
       .before = {Del("anm_pneumaticmail1_use_hook1")},
       .final_state = {Show("anm_pneumaticmail1_use_archiverequest1"), Input("anm_pneumaticmail1_use_archiverequest1"),
                       Frame("anm_pneumaticmail1_use_archiverequest1", 200),
                       Input("spr_pneumaticmail1_coordinatestoken1"), Input("spr_pneumaticmail1_brokenhacksaw1"),
                       Activate("gfx_pneumaticmail1_coordinatestoken1"), Activate("gfx_pneumaticmail1_brokenhacksaw1"),
                       Show("spr_magicstore1_pneumaticmail1_coordinatestoken1")},
       .takes = {"get_appleslice1", "get_kerchief1"}},
      {.event = "use_featheramulet1",
       .zone = "zz_workmess1",
       .final_state = {Del("spr_magicstore1_workmess1_book_close"), Show("anm_workmess1_use_featheramulet1"),
                       Frame("anm_workmess1_use_featheramulet1", 100), Input("obj_workmess1_use_feather1"),
                       Show("spr_magicstore1_workmess1_book_open")},
       .takes = {"get_paper1"}},
      {.event = "use_feather1",
       .zone = "zz_workmess1",
       .final_state = {Del("anm_workmess1_use_feather1"), Del("anm_workmess1_use_featheramulet1"),
                       Show("obj_workmess1_miniho"), Input("obj_workmess1_miniho"), Move("obj_workmess1_miniho", 0, 0),
                       Scale("obj_workmess1_miniho", 1, 1)},
       .guard = [done] { return done("use_featheramulet1"); },
       // The puzzle's layer comes out of the book.
       .stage =
           [this](Step next) {
             // The open book fades out while three animations of 0.3 s run together on the
             // puzzle's layer: it fades in, grows from nothing and moves from -76, -80 to 0, 0.
             // That is the place and scale final_state sets too. Only the last animation carries
             // `next`, so the use goes on once.
             auto& e = engine();
             if (e.scene.Exists("anm_workmess1_use_featheramulet1"))
               e.anim.Play("anm_workmess1_use_featheramulet1", KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.3, {0}}}));
             // With no layer in the scene `next` is called directly, as there is no animation
             // whose end could call it.
             if (!e.scene.Exists("obj_workmess1_miniho")) return next();
             e.scene.At("obj_workmess1_miniho").visible = true;
             e.anim.Play("obj_workmess1_miniho", KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.3, {1}}}));
             e.anim.Play("obj_workmess1_miniho", KeyRows(engine::Prop::Scale, {{0, {0, 0}}, {0.3, {1, 1}}}));
             e.anim.Play("obj_workmess1_miniho", KeyRows(engine::Prop::Pos, {{0, {-76, -80}}, {0.3, {0, 0}}}), next);
           },
       .follow_up =
           [this] {
             if (workmess1Ho_) workmess1Ho_->Start();
           }},
      {.event = "use_jar1",
       .zone = "zz_confiscated1",
       .final_state = {Show("anm_confiscated1_use_jar1"), Frame("anm_confiscated1_use_jar1", 800),
                       Show("spr_magicstore1_confiscated1_jar1")},
       .after_final =
           [this] {
             // If the slice was used before, the catch is over and what both uses left in the
             // scene has to go.
             if (game.cmn.IsEventDone("use_appleslice1")) BeetleCleanup();
           },
       .stage =
           [this](Step next) {
             // The second of the two uses plays the catch. With the slice first, its own stage
             // finds the jar unused and goes straight on; the jar's stage then finds the slice's
             // event done and runs BeetleCatch, which calls `next` later.
             if (game.cmn.IsEventDone("use_appleslice1"))
               BeetleCatch(next);
             else
               next();
           }},
      {.event = "use_appleslice1",
       .zone = "zz_confiscated1",
       .before = {Del("anm_confiscated1_beetles_static_1"), Del("obj_confiscated1_appleslice1_idle")},
       .final_state = {Del("anm_confiscated1_use_appleslice1"), Show("anm_confiscated1_beetles_static_2"),
                       Play("anm_confiscated1_beetles_static_2"), Show("spr_magicstore1_confiscated1_appleslice1")},
       .after_final =
           [this] {
             if (game.cmn.IsEventDone("use_jar1")) BeetleCleanup();
           },
       .stage =
           [this](Step next) {
             // The mirror of the jar's stage, for a jar used first.
             if (game.cmn.IsEventDone("use_jar1"))
               BeetleCatch(next);
             else
               next();
           }},
  };
  idles = {
      {.zone = "zz_pneumaticmail1", .item = "hook1", .sound = "aud_xx_zz_pneumaticmail1_1"},
      {.zone = "zz_pneumaticmail1", .item = "archiverequest1", .sound = "aud_xx_zz_pneumaticmail1_2"},
      {.zone = "zz_workmess1", .item = "feather1", .sound = "aud_xx_zz_workmess1_2"},
      {.zone = "zz_workmess1", .item = "featheramulet1", .sound = "aud_xx_zz_workmess1_1"},
      {.zone = "zz_confiscated1", .item = "jar1", .sound = "aud_xx_zz_confiscated1_1"},
  };
  notes = {{.zone = "zz_pneumaticmail1"}};
  bonuses = {{.event = "get_collect_1_3"}};
  events = {
      {.event = "opn_magicstore1", .from = "rm_worldshall1"},
      {.event = kWin,
       .handler =
           [this] {
             Cmn& cm = game.cmn;
             if (!workmess1Ho_) return;
             // One handler serves two states of the event: started but not won loads the puzzle
             // again, and won gives the reward and clears up. With neither, it does nothing.
             if (cm.IsEventStart(kWin) && !cm.IsEventDone(kWin)) {
               workmess1Ho_->Load();
               return;
             }
             if (!cm.IsEventDone(kWin)) return;
             game.int_.InventoryItemAdd("inv_minitube1", kReward, "", nullptr);
             workmess1Ho_->Destroy(false);
             Apply(engine(), {Del("obj_workmess1_mini_ho"), Del("spr_workmess1_minitube1")});
             cm.CheckZz(Name(), kZone);
           },
       .instant = true,
       .hint = Json{{"type", "click"}, {"room", kName}, {"zz", kZone}, {"zz_gate", "gzz_magicstore1_workmess1"}}},
  };
  PublishDrops();
}

void RmMagicstore1::Init() {
  RoomFrame::Init();
  // The apple slice's place has no idle animation: its highlight fades in and out.
  auto& s = engine().scene;
  // The binding at the end of Init reaches this function by the room's name, a dot and this
  // string, so the two must change together.
  engine::Module::Publish("confiscated1_appleslice1_idle", [this](const engine::Args&) {
    auto& e = engine();
    // Input stays locked for the highlight's 1.2 s and is freed at the animation's end. The way
    // out for a missing object has to unlock it as well, or the player could not go on.
    game.int_.Lock(true);
    game.cmn.PlayAudio("sfx", "audio/level1/sfx/aud_xx_zz_confiscated1_1", 0, 0, std::nullopt);
    game.cmn.ShowBbt("bbt_confiscated1_use_appleslice1", 0, false);
    if (!e.scene.Exists("obj_confiscated1_appleslice1_idle")) {
      game.int_.Lock(false);
      return Json();
    }
    e.scene.At("obj_confiscated1_appleslice1_idle").visible = true;
    // Fully shown at 0.2 s, held until 0.8 s and gone again at 1.2 s. The object stays visible
    // with alpha 0, so the next tap can play it again.
    e.anim.Play("obj_confiscated1_appleslice1_idle",
                KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.2, {1}}, {0.8, {1}}, {1.2, {0}}}),
                [this] { game.int_.Lock(false); });
    return Json();
  });
  s.BindIfThere("obj_confiscated1_use_appleslice1", engine::Trigger::Down,
                engine::Handler::Named(Name() + ".confiscated1_appleslice1_idle"));
}

void RmMagicstore1::Story() {
  // The caption and the music belong to the first entry; once the opening event is done, this adds
  // nothing.
  if (game.cmn.IsEventDone("opn_magicstore1")) return;
  FirstVisit();
  game.cmn.ShowBbt("bbt_magicstore1_open", 0, false);
  game.cmn.PlayAudio("mus", kFirstMusic, 0, 0, kFirstPause);
}

// ---- the beetles ----

void RmMagicstore1::BeetleCatch(Step next) {
  // Runs inside the stage of whichever use comes second. `next` is handed to the catch animation,
  // while the poison's fade of 1.5 s runs beside it and stops the zone's sound at its end; the use
  // does not wait for that fade.
  auto& e = engine();
  Apply(e, {Hide("anm_confiscated1_use_jar1"), Hide("anm_confiscated1_use_appleslice1"),
            Hide("anm_confiscated1_beetles_static_2"), Stop("anm_confiscated1_beetles_static_2")});
  game.cmn.AnimPlay("anm_confiscated1_beetles_catch", next, "aud_confiscated1_beetles_catch");
  if (e.scene.Exists("anm_confiscated1_poison_static"))
    e.anim.Play("anm_confiscated1_poison_static", KeyRows(engine::Prop::Alpha, {{0, {1}}, {1.5, {0}}}),
                [this] { StopZoneEnv(game, kGoodsEnv); });
}

// Removes what the final states of both uses show, along with the beetles and the poison, and
// opens the umbrella for taking. Call it only when both events are done: after one use alone it
// would delete things the other still works with, such as the beetles.
void RmMagicstore1::BeetleCleanup() {
  Apply(engine(), {Del("anm_confiscated1_use_jar1"), Del("anm_confiscated1_use_appleslice1"),
                   Del("anm_confiscated1_beetles_static_2"), Del("anm_confiscated1_beetles_catch"),
                   Del("spr_magicstore1_confiscated1_beetles"), Del("spr_magicstore1_confiscated1_appleslice1"),
                   Del("spr_magicstore1_confiscated1_jar1"), Del("anm_confiscated1_poison_static"),
                   Input("spr_confiscated1_umbrella1"), Activate("gfx_confiscated1_umbrella1")});
}

// ---- the work mess ----

void RmMagicstore1::InitPuzzles() {
  // Until this has run `workmess1Ho_` is null, which is why the lambdas and WorkMessRunning test
  // the pointer before using it.
  MiniHoOptions o;
  o.count = kWorkMessObjects;
  o.width = kWorkMessWidth;
  workmess1Ho_ = MiniHo::New(game, "workmess1", 3, std::move(o));
}

bool RmMagicstore1::WorkMessRunning() const {
  return workmess1Ho_ && game.cmn.IsEventStart(kWin) && !game.cmn.IsEventDone(kWin);
}

void RmMagicstore1::WorkMessWinAnim(std::function<void()> done) {
  auto& e = engine();
  // Locked here and unlocked in `end`, so each path through this function has to reach `end`.
  game.int_.Lock(true);
  for (const auto& [o, from, to] :
       {std::tuple{"spr_workmess1_book_1", 1.0, 0.0}, std::tuple{"spr_workmess1_book_2", 0.0, 1.0}})
    if (engine::Object* b = e.scene.Find(o)) {
      // Made visible first, since alpha alone does not bring back a hidden picture. The first
      // picture goes from 1 to 0 while the second goes from 0 to 1, which turns one into the other
      // in 0.3 s.
      b->visible = true;
      e.anim.Play(o, KeyRows(engine::Prop::Alpha, {{0, {from}}, {0.3, {to}}}));
    }
  game.cmn.AnimPlay("anm_workmess1_page", nullptr, "aud_zz_workmess1_turn");
  // Shared by both ways out. `done` is moved into it, so the parameter must not be used after
  // this; an empty one is passed over.
  auto end = [this, done = std::move(done)] {
    game.int_.Lock(false);
    if (done) done();
  };
  // Without the tube's picture there is nothing to wait for, so the ending runs at once.
  if (!e.scene.Exists("spr_workmess1_minitube1")) return end();
  // The tube stays fully shown for 1 s and is gone at 1.3 s. The ending hangs on this animation
  // and not on the book's shorter fade, so the reward is seen before the win goes on.
  e.anim.Play("spr_workmess1_minitube1", KeyRows(engine::Prop::Alpha, {{0, {1}}, {1.0, {1}}, {1.3, {0}}}), end);
}

}  // namespace curio::game
