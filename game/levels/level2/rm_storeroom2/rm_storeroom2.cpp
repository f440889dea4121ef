/*
 * Describes the storeroom as data tables filled in the constructor, with small closures for the
 * steps that depend on more than one event. Progress is read from event flags in `game.cmn`, which
 * the closures query at the moment they run, so paired uses and the three toys may be done in
 * whatever order the player chooses. The third toy starts the ship search, whose win passes
 * through an animation and then a handler that also serves an unfinished search. Handle and
 * keyboard together lead to the code-cracking game, and that game's events come back here to
 * change the safe. Story picks up a first visit or goblet video that was never completed.
 */
#include "game/levels/level2/rm_storeroom2/rm_storeroom2.hpp"

#include "engine/engine.hpp"
#include "game/levels/level2/level2_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_storeroom2";
constexpr const char* kBoxes = "zz_boxeswithgoods2";
constexpr const char* kShip = "zz_woodenship2";
constexpr const char* kSafe = "zz_electronicsafe2";
constexpr const char* kShipWin = "win_woodenship2ho";
constexpr const char* kGoblet = "get_porcelaingoblet2";
constexpr const char* kGobletSeen = "see_storeroom2_porcelaingoblet2";
constexpr const char* kGameGate = "gmg_storeroom2_codecracking2";
constexpr const char* kGame = "mg_codecracking2";
constexpr const char* kNext = "rm_changedportal2";
constexpr const char* kFirstMusic = "audio/aud_first_appear_3_mus";
constexpr double kFirstPause = 23;
constexpr const char* kVoice = "audio/level2/voc/aud_storeroom2_annavoice_2_voc";
constexpr double kVoiceAt = 1.0;
constexpr const char* kToys[] = {"use_toyboat2", "use_toysteeringwheel2", "use_toynavigator2"};
// A toy is raised to 18 while its fitting animation plays and put back to 16 by its stage step, so
// it passes in front of anything placed between those two depths and then rests behind it.
constexpr int kToyOverZ = 18, kToyRestZ = 16;
constexpr int kShipObjects = 6;
constexpr double kShipWidth = 646;

// A name that is not in the scene is ignored, so callers need no check of their own.
void SetZ(engine::Engine& e, const std::string& object, int z) {
  if (engine::Object* o = e.scene.Find(object)) o->z = z;
}
}  // namespace

RmStoreroom2::RmStoreroom2(Game& g) : RoomFrame(g, kName, "level2") {
  // The test is copied into each closure below, because the closures are kept in the tables and
  // run long after the constructor's locals are gone.
  auto done = DoneTest(game.cmn);
  // Tells whether all the toys except the named one are fitted. With "use_toyboat2" it looks only
  // at the wheel and the navigator, so the answer for a toy being fitted does not depend on
  // whether its own event is marked yet. With an empty name nothing is skipped and all three must
  // be done.
  auto toys_done = [done](const std::string& but) {
    for (const char* t : kToys)
      if (but != t && !done(t)) return false;
    return true;
  };
  const ZoneOpenArgs wide = FreeZoneOpen();
  zones = {
      {.zone = kBoxes,
       .events = {"get_clockkey2", "get_ritualcandle2_3", "get_magicink2", "get_toynavigator2", "use_owlstatuette2",
                  "use_mousestatuette2", "use_amuletshiled2", "get_screensaver_2_5"},
       .open = wide},
      {.zone = kShip,
       .events = {"get_keyboard2", "use_toyboat2", "use_toysteeringwheel2", "use_toynavigator2", kShipWin},
       .Open =
           [this] {
             // The zone can be opened before the toys are fitted or after the win, and the puzzle
             // is then left alone.
             if (ShipRunning()) ship_->Show();
           },
       .PreClose =
           [this] {
             // Mirrors the opening: only a search in progress was shown, so only that is hidden.
             if (ShipRunning()) ship_->Hide();
           },
       .WinAnim = [this](std::function<void()> next) { ShipWinAnim(std::move(next)); }},
      {.zone = kSafe, .events = {"get_mousestatuette2", "use_safehandle2", "use_keyboard2"}},
  };
  // An event that differs from its inventory item names the item itself: the third candle is its
  // own event but goes into the shared candle item and its counter.
  pickups = {
      {.event = "get_clockkey2", .zone = kBoxes},
      {.event = "get_ritualcandle2_3",
       .zone = kBoxes,
       .item = "inv_ritualcandle2",
       .picture = "assets/levels/level2/rm_anotherstore2/zz_shelfwithbooks2/inv/inv_ritualcandle2_3",
       .final_state = {Del("spr_storeroom2_boxeswithgoods2_ritualcandle2_3")},
       .counter = "ritualcandle2"},
      {.event = "get_magicink2", .zone = kBoxes},
      {.event = "get_toynavigator2",
       .zone = kBoxes,
       .final_state = {Del("spr_storeroom2_boxeswithgoods2_toynavigator2")}},
      // Taken for the player by the navigator's use, so never charged.
      {.event = "get_keyboard2", .zone = kShip, .gate = ""},
      // Taken for the player by the handle's use, so never charged.
      {.event = "get_mousestatuette2",
       .zone = kSafe,
       .final_state = {Del("spr_storeroom2_electronicsafe2_mousestatuette2")},
       .gate = ""},
      // Lifted by the gloves; the video carries the player on.
      {.event = kGoblet, .gate = "", .follow_up = [this] { GobletVideo(); }},
  };
  // Both statuettes leave the same kind of traces, so the list is built from the item name: the
  // use animation at its last set frame and the placed sprite. The group further down removes
  // those use animations again once both are in place.
  auto statuette = [](const char* item) {
    const std::string s = item;
    return Changes{Show("anm_boxeswithgoods2_use_" + s), Frame("anm_boxeswithgoods2_use_" + s, 800),
                   Show("spr_storeroom2_boxeswithgoods2_" + s)};
  };
  // The third toy fitted plays the sail before its end steps and starts the search after them.
  auto toy_stage = [this, toys_done](const char* event, const char* anim) {
    // Sits between the toy's own animation and its end steps, and must call `next` exactly once on
    // either path. For the first two toys that happens at once; for the third, `next` becomes the
    // sail animation's callback, so the end steps wait until the sail has opened.
    return [this, toys_done, event, anim](Step next) {
      SetZ(engine(), anim, kToyRestZ);
      if (!toys_done(event)) return next();
      game.cmn.AnimPlay("anm_woodenship2_sail_open", next, "aud_zz_woodenship2_anim");
    };
  };
  // Adds the sail's end state to whichever toy completes the set. If the boat comes last, wheel
  // and navigator are done and the search area takes input; if it comes first, nothing is added.
  auto toy_final = [this, toys_done](const char* event) {
    return [this, toys_done, event] {
      if (toys_done(event))
        Apply(engine(), {Input("obj_woodenship2_mini_ho"), Frame("anm_woodenship2_sail_open", 800),
                         Del("spr_storeroom2_woodenship2_sail")});
    };
  };
  auto toy_over = [this](const char* anim) { return [this, anim] { SetZ(engine(), anim, kToyOverZ); }; };
  auto toy_start = [this, toys_done] {
    // All three flags are needed here, the current toy's included, so this belongs after the use
    // has been marked done. The start test keeps a search that has already begun from being
    // started a second time.
    if (toys_done("") && ship_ && !game.cmn.IsEventStart(kShipWin)) ship_->Start();
  };
  // Each half of the safe passes the other half's event. Handle first: the keyboard is not done
  // and no gate appears; the keyboard then finds the handle done and sets it.
  auto safe_gate = [this, done](const char* other) {
    return [this, done, other] {
      if (done(other)) Apply(engine(), {Gate(kGameGate)});
    };
  };
  // Same pairing as the gate above, but this one moves the player, so it is a follow-up of the use
  // and not part of its final state.
  auto into_game = [this, done](const char* other) {
    return [this, done, other] {
      if (done(other)) game.common.GotoRoom(kGame, 1, false);
    };
  };
  // The toys share four hooks, each bound to its own event or animation: raise on start, stage,
  // final state, then the start of the search. A new toy would need all of them and an entry in
  // `kToys`, or the completeness test would not count it.
  uses = {
      {.event = "use_owlstatuette2", .zone = kBoxes, .final_state = statuette("owlstatuette2")},
      {.event = "use_mousestatuette2", .zone = kBoxes, .final_state = statuette("mousestatuette2")},
      {.event = "use_amuletshiled2",
       .zone = kBoxes,
       .final_state = {Del("spr_storeroom2_boxeswithgoods2_cover_closed"),
                       Show("anm_boxeswithgoods2_use_amuletshiled2"), Input("anm_boxeswithgoods2_use_amuletshiled2"),
                       Frame("anm_boxeswithgoods2_use_amuletshiled2", 800), Input("spr_boxeswithgoods2_magicink2"),
                       Input("spr_boxeswithgoods2_clockkey2"), Activate("gfx_boxeswithgoods2_magicink2"),
                       Activate("gfx_boxeswithgoods2_clockkey2"), Show("spr_storeroom2_boxeswithgoods2_cover_open")}},
      {.event = "use_toyboat2",
       .zone = kShip,
       .sound = "aud_use_toymast2",
       .final_state = {Show("anm_woodenship2_use_toyboat2"), Frame("anm_woodenship2_use_toyboat2", 800)},
       .after_final = toy_final("use_toyboat2"),
       .with_anim = toy_over("anm_woodenship2_use_toyboat2"),
       .stage = toy_stage("use_toyboat2", "anm_woodenship2_use_toyboat2"),
       .follow_up = toy_start},
      {.event = "use_toysteeringwheel2",
       .zone = kShip,
       .final_state = {Show("anm_woodenship2_use_toysteeringwheel2"),
                       Frame("anm_woodenship2_use_toysteeringwheel2", 800)},
       .after_final = toy_final("use_toysteeringwheel2"),
       .with_anim = toy_over("anm_woodenship2_use_toysteeringwheel2"),
       .stage = toy_stage("use_toysteeringwheel2", "anm_woodenship2_use_toysteeringwheel2"),
       .follow_up = toy_start},
      // Its idle animation stays in the scene after the use.
      {.event = "use_toynavigator2",
       .zone = kShip,
       .final_state = {Show("anm_woodenship2_use_toynavigator2"), Frame("anm_woodenship2_use_toynavigator2", 800)},
       .after_final = toy_final("use_toynavigator2"),
       .takes = {"get_keyboard2"},
       .with_anim = toy_over("anm_woodenship2_use_toynavigator2"),
       .stage = toy_stage("use_toynavigator2", "anm_woodenship2_use_toynavigator2"),
       .follow_up = toy_start,
       .keep_idle = true},
      {.event = "use_safehandle2",
       .zone = kSafe,
       .final_state = {Show("anm_electronicsafe2_use_safehandle2"), Frame("anm_electronicsafe2_use_safehandle2", 800),
                       Show("spr_storeroom2_electronicsafe2_safehandle2")},
       .after_final = safe_gate("use_keyboard2"),
       .takes = {"get_mousestatuette2"},
       .follow_up = into_game("use_keyboard2")},
      {.event = "use_keyboard2",
       .zone = kSafe,
       .final_state = {Del("spr_storeroom2_electronicsafe2_wire1"), Del("spr_storeroom2_electronicsafe2_wire2"),
                       Show("anm_electronicsafe2_use_keyboard2"), Frame("anm_electronicsafe2_use_keyboard2", 800),
                       Show("spr_storeroom2_electronicsafe2_keyboard2")},
       .after_final = safe_gate("use_safehandle2"),
       .follow_up = into_game("use_safehandle2")},
      {.event = "use_enchantedgloves2",
       .before = {Del("anm_storeroom2_porcelaingoblet2_static")},
       .final_state = {Del("anm_storeroom2_use_enchantedgloves2")},
       .hands = {kGoblet}},
  };
  // The second statuette placed opens the box: the navigator and the third candle come free.
  groups = {
      {.uses = {"use_owlstatuette2", "use_mousestatuette2"},
       .anim = "anm_boxeswithgoods2_objects",
       .sound = "aud_zz_boxeswithgoods2_open",
       .final_state = {Del("anm_boxeswithgoods2_use_owlstatuette2"), Del("anm_boxeswithgoods2_use_mousestatuette2"),
                       Del("spr_storeroom2_boxeswithgoods2_mousestatuette2"), Show("anm_boxeswithgoods2_objects"),
                       Input("anm_boxeswithgoods2_objects"), Frame("anm_boxeswithgoods2_objects", 800),
                       Input("spr_boxeswithgoods2_toynavigator2"), Input("spr_boxeswithgoods2_ritualcandle2_3"),
                       Activate("gfx_boxeswithgoods2_toynavigator2"), Activate("gfx_boxeswithgoods2_ritualcandle2_3"),
                       Show("spr_storeroom2_boxeswithgoods2_ritualcandle2_3"),
                       Show("spr_storeroom2_boxeswithgoods2_toynavigator2")}}};
  // Each reaction names the other unfinished uses of the same zone, so a click shows every place
  // there that still waits for an item. When a use is added to a zone, the sibling lists of its
  // neighbours need it too.
  idles = {
      {.zone = kBoxes,
       .item = "owlstatuette2",
       .sound = "aud_xx_zz_boxeswithgoods2_1",
       .extra = Siblings({{"anm_boxeswithgoods2_mousestatuette2_idle", "use_mousestatuette2"}})},
      {.zone = kBoxes,
       .item = "mousestatuette2",
       .sound = "aud_xx_zz_boxeswithgoods2_1",
       .extra = Siblings({{"anm_boxeswithgoods2_owlstatuette2_idle", "use_owlstatuette2"}})},
      {.zone = kBoxes, .item = "amuletshiled2", .sound = "aud_xx_zz_boxeswithgoods2_2"},
      {.zone = kShip,
       .item = "toyboat2",
       .sound = "aud_xx_zz_woodenship2_1",
       .extra = Siblings({{"anm_woodenship2_toysteeringwheel2_idle", "use_toysteeringwheel2"},
                          {"anm_woodenship2_toynavigator2_idle", "use_toynavigator2"}})},
      {.zone = kShip,
       .item = "toysteeringwheel2",
       .sound = "aud_xx_zz_woodenship2_1",
       .extra = Siblings({{"anm_woodenship2_toyboat2_idle", "use_toyboat2"},
                          {"anm_woodenship2_toynavigator2_idle", "use_toynavigator2"}})},
      {.zone = kShip,
       .item = "toynavigator2",
       .sound = "aud_xx_zz_woodenship2_1",
       .extra = Siblings({{"anm_woodenship2_toysteeringwheel2_idle", "use_toysteeringwheel2"},
                          {"anm_woodenship2_toyboat2_idle", "use_toyboat2"}})},
      {.zone = kSafe,
       .item = "safehandle2",
       .sound = "aud_xx_zz_electronicsafe2_1",
       .extra = Siblings({{"anm_electronicsafe2_keyboard2_idle", "use_keyboard2"}})},
      {.zone = kSafe,
       .item = "keyboard2",
       .sound = "aud_xx_zz_electronicsafe2_1",
       .extra = Siblings({{"anm_electronicsafe2_safehandle2_idle", "use_safehandle2"}})},
      {.item = "enchantedgloves2", .sound = "aud_storeroom2_enchantedgloves2_idle"},
  };
  bonuses = {{.event = "get_screensaver_2_5", .zone = kBoxes}};
  // Candle and shield can be taken from the niche in either order, and the gate to the game goes
  // with the second. Candle first: its picture is deleted and the gate stays, as the shield is not
  // done; taking the shield then finds the candle done and removes the gate.
  auto niche_taken = [this, done](const char* picture, const char* other) {
    return [this, done, picture, other] {
      DeleteIfAny(engine(), picture);
      if (done(other)) DeleteIfAny(engine(), kGameGate);
    };
  };
  // Events with an empty handler have nothing to change in the room, but their done flags are what
  // Story reads.
  events = {
      {.event = kOpen, .handler = [] {}, .from = "rm_anotherstore2"},
      {.event = kShipWin, .handler = [this] { ShipHandler(); }, .instant = true, .zone = kShip},
      {.event = kGobletSeen, .handler = [] {}, .hint = false},
      // The code-cracking game's events, seen from the room its gate stands in.
      {.event = "win_codecracking2",
       .handler =
           [this, done] {
             // The handler can be called while the game is still unsolved, and the handle and
             // keyboard must then stay on the safe.
             if (!done("win_codecracking2")) return;
             Apply(engine(),
                   {Del("spr_storeroom2_electronicsafe2_keyboard2"), Del("spr_storeroom2_electronicsafe2_safehandle2"),
                    Show("obj_storeroom2_electronicsafe2_niche")});
           },
       .hint = false},
      {.event = "get_ritualcandle2_4",
       .handler = niche_taken("spr_storeroom2_electronicsafe2_ritualcandle2_4", "get_amuletshiled2"),
       .hint = false},
      {.event = "get_amuletshiled2",
       .handler = niche_taken("spr_storeroom2_electronicsafe2_amuletshiled2", "get_ritualcandle2_4"),
       .hint = false},
  };
  // Comes last, when every table above has been filled.
  PublishDrops();
}

// The list is captured by value, since the returned step outlives the call. The done test is made
// on each click, so a sibling drops out as soon as its use is finished.
Step RmStoreroom2::Siblings(std::vector<std::pair<const char*, const char*>> anims) {
  return [this, anims] {
    for (const auto& [anim, use] : anims)
      if (!game.cmn.IsEventDone(use)) game.cmn.AnimPlay(anim, nullptr, "");
  };
}

// The puzzle is created here and not in the constructor, so `ship_` is null until this has run;
// that is why its users test it first.
void RmStoreroom2::InitPuzzles() {
  MiniHoOptions o;
  o.count = kShipObjects;
  o.width = kShipWidth;
  ship_ = MiniHo::New(game, "woodenship2", 1, std::move(o));
}

// True only between the start of the search and its win, and false while there is no puzzle
// object.
bool RmStoreroom2::ShipRunning() const {
  return ship_ && game.cmn.IsEventStart(kShipWin) && !game.cmn.IsEventDone(kShipWin);
}

// Input stays locked from the start of the win animation to the end of the fades. The weight and
// its shadow fade with the same timing, so one callback on the second fade is enough to unlock and
// go on. An early exit added here would have to unlock as well.
void RmStoreroom2::ShipWinAnim(std::function<void()> next) {
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      "anm_woodenship2_win",
      [this, next = std::move(next)] {
        auto& e = engine();
        e.anim.Fade("spr_woodenship2_pineconeweight2_2_shadow", 1, 0, 0.3, 3);
        e.anim.Fade("spr_woodenship2_pineconeweight2_2", 1, 0, 0.3, 3, [this, next] {
          game.int_.Lock(false);
          if (next) next();
        });
      },
      "aud_zz_woodenship2_anim_2");
}

// Handles three states: a search not started changes nothing, one started but not won is loaded
// again, and a won one gives the weight and puts the ship in its final look.
void RmStoreroom2::ShipHandler() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kShipWin)) {
    // A save taken during the search.
    if (ship_ && c.IsEventStart(kShipWin)) ship_->Load();
    return;
  }
  game.int_.InventoryItemAdd("inv_pineconeweight2_2", "spr_woodenship2_ho_win", "", nullptr);
  if (ship_) ship_->Destroy(false);
  // The ship rests on its won picture with the weight gone, after a load as well as after the win.
  Apply(engine(),
        {Del("obj_woodenship2_mini_ho"), Del("obj_woodenship2_tasks"), Del("spr_woodenship2_pineconeweight2_2_shadow"),
         Hide("spr_woodenship2_pineconeweight2_2"), Show("anm_woodenship2_win"), Frame("anm_woodenship2_win", 800)});
  c.CheckZz(Name(), kShip);
}

// White tint, meaning the picture's own colours. Both entry hooks below use it, so neither way in
// leaves the room dark.
void RmStoreroom2::Lit() { Apply(engine(), {Tint(Name(), 1, 1, 1)}); }
void RmStoreroom2::OnPreOpen() { Lit(); }
void RmStoreroom2::ExpeditionCorrection() { Lit(); }

// The first visit has priority, and the goblet case is looked at only once that is done. A goblet
// lifted but with its video not marked as seen means the game was left in between, so the video
// plays again and the player is still carried on.
void RmStoreroom2::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kOpen))
    FirstVisitZoom();
  else if (c.IsEventDone(kGoblet) && !c.IsEventDone(kGobletSeen))
    GobletVideo();
}

// Scale and position run on the same four key times: in by 1.0, held until 5.5, back at 6.5.
// Change them together, or the room drifts while zoomed. Only the position track has the callback,
// which stands for the end of both. The voice starts at 1.0, just as the zoom arrives.
void RmStoreroom2::FirstVisitZoom() {
  auto& e = engine();
  Cmn& c = game.cmn;
  game.int_.Lock(true);
  c.PlayAudio("mus", kFirstMusic, 0, 0, kFirstPause);
  e.anim.Play(Name(), KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {1.0, {1.4, 1.4}}, {5.5, {1.4, 1.4}}, {6.5, {1, 1}}}));
  e.anim.Play(Name(), KeyRows(engine::Prop::Pos, {{0, {0, 0}}, {1.0, {70, -140}}, {5.5, {70, -140}}, {6.5, {0, 0}}}),
              [this] {
                game.int_.Lock(false);
                // Marked only now: a zoom cut short by leaving the game runs again.
                FirstVisit();
                game.interface.KeyTaskAdd(KeyTaskOf(Level2ProgressRows(), kOpen), true, nullptr, nullptr);
                game.cmn.ShowBbt("bbt_storeroom2_annavoice_2_after", 0, false);
              });
  c.WaitAndRun(Action("rm_storeroom2_first_voice",
                      [this] {
                        game.cmn.PlayAudio("voc", kVoice, 0, 0, std::nullopt);
                        game.cmn.ShowBbt("sub_storeroom2_annavoice_2", 0, false);
                      }),
               kVoiceAt);
}

// Reached from the goblet's pickup and from Story. The flag the callback receives is ignored, so
// both of its values lead to the same steps.
void RmStoreroom2::GobletVideo() {
  StoryVideo(*this, "vid_storeroom2_porcelaingoblet2", VideoSounds(*this, "porcelaingoblet2", true), true,
             [this](bool) {
               // Marked before leaving the room, so that coming back does not make Story play the
               // video again.
               game.cmn.SetEventDone(kGobletSeen);
               game.cmn.CallEventHandler(kGobletSeen, "");
               game.common.GotoRoom(kNext, 1, false);
             });
}

}  // namespace curio::game
