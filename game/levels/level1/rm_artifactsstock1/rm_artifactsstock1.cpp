/*
 * Describes the artifacts stock room as tables for the shared room frame: zones, pickups, item
 * uses, clicks, idles, a bonus and events. The rows depend on each other through the input and
 * gates they switch on: the mirror frees the banana, the banana frees the hairpin, and hairpin and
 * belt together complete the doll, which hands out the hammer and lets the shelf be clicked open.
 * The methods below the tables cover what rows can't express: the doll's completion in either
 * order, the opening with its check of the mother's second dialogue, and the six-task puzzle in
 * the accounting zone, whose page turns after four finds.
 */
#include "game/levels/level1/rm_artifactsstock1/rm_artifactsstock1.hpp"

#include <array>

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kShelf = "zz_artifactsshelf1";
constexpr const char* kCage = "zz_cage1";
constexpr const char* kCollection = "zz_collection1";
constexpr const char* kAccounting = "zz_accounting1";
constexpr const char* kFromRoom = "rm_souvenirshop1";

constexpr const char* kDolls = "anm_artifactsstock1_dolls";
constexpr const char* kDollsSound = "aud_rm_artifactsstock1_anim";
constexpr const char* kOpenCaption = "bbt_artifactsstock1_open";
constexpr const char* kFirstMusic = "audio/aud_first_appear_1_mus";
constexpr double kFirstMusicPause = 31;
constexpr const char* kDoll = "anm_artifactsshelf1_japanesedoll1";
constexpr const char* kDollSound = "aud_zz_artifactsshelf1_doll";
constexpr const char* kRoomDoll = "anm_artifactsstock1_artifactsshelf1_doll_static";
constexpr const char* kRoomDollSequence = "func_kind_doll_static";
constexpr const char* kRoomMonkey = "anm_artifactsstock1_collection1_monkey_static";
constexpr const char* kHairpinIdle = "anm_artifactsshelf1_dollshairpin1_idle";
constexpr const char* kBeltIdle = "anm_artifactsshelf1_dollsbelt1_idle";
constexpr const char* kMoneyGate = "gho_artifactsstock1_homoney1";

// The second ghost-mother dialogue and its note, checked on every opening.
constexpr const char* kFailedMagic = "see_failedmagic1";
constexpr const char* kMotherTwo = "dlg_level1_inv_mother1_2";
constexpr const char* kNoteFlag = "task_1_6";
// The operation that Level1Inv publishes for note 2, with its module's name in front. It sets the
// flag kNoteFlag, so the two names belong together.
constexpr const char* kTakeNote = "level1_inv.level1_inv_task_1_6";

// The accounting zone.
constexpr const char* kWin = "win_accounting1ho";
constexpr const char* kPuzzleBox = "obj_accounting1_mini_ho";
constexpr const char* kPage1 = "obj_accounting1_page_1";
constexpr const char* kPage2 = "obj_accounting1_page_2";
constexpr const char* kPageAnim = "anm_accounting1_page";
constexpr const char* kPageSound = "aud_zz_accounting1_page";
constexpr const char* kCoin = "inv_coin1";
constexpr const char* kReward = "spr_accounting1_ho_win";
constexpr int kTasks = 6;
// Tasks 1 to 4 belong to the first page, and 5 and 6 open once this many are found.
constexpr int kPageTurn = 4;
constexpr double kHiddenPanel = 10000;  // the shared task list stands far right of the screen
constexpr double kPageFade = 0.3;
constexpr double kBoxTime = 0.5;
constexpr std::array<double, 3> kToFind{0.73046875, 0.10546875, 0.109375};
constexpr std::array<double, 3> kFound{0.101563, 0.101563, 0.242188};

std::string Text(int i) { return fmt::format("txt_accounting1_text_{}", i); }

// The common part of a hint: this room, the zone and the gate that leads to it. The caller adds
// the type.
Json Where(const char* zone, const char* gate) {
  return Json{{"room", RmArtifactsstock1::kName}, {"zz", zone}, {"zz_gate", gate}};
}
}  // namespace

RmArtifactsstock1::RmArtifactsstock1(Game& g) : RoomFrame(g, kName, "level1") {
  zones = {
      {.zone = kShelf,
       .events = {"get_screensaver_1_3", "get_hammer1", "get_chisel1", "get_ultravioletlamp1", "get_brokencompass1",
                  "use_amuletfountain1", "use_dollshairpin1", "use_dollsbelt1"}},
      {.zone = kCage, .events = {"get_dollseye1", "get_banana1", "use_mirror1"}},
      {.zone = kCollection, .events = {"get_dollshairpin1", "use_mirroredbill1", "use_banana1", "clk_mirroredbill1"}},
      {.zone = kAccounting,
       .events = {kWin, "use_ultravioletlamp1"},
       .Open =
           [this] {
             // The task panel shows only between the puzzle's start and its win. The pointer is
             // tested too, since the puzzle object is made in InitPuzzles and not in the
             // constructor. PreClose hides the panel under the same condition.
             if (game.cmn.IsEventStart(kWin) && !game.cmn.IsEventDone(kWin) && accounting1Ho_) accounting1Ho_->Show();
           },
       .PreClose =
           [this] {
             if (game.cmn.IsEventStart(kWin) && !game.cmn.IsEventDone(kWin) && accounting1Ho_) accounting1Ho_->Hide();
           }},
  };
  pickups = {
      {.event = "get_chisel1", .zone = kShelf},
      {.event = "get_brokencompass1",
       .zone = kShelf,
       .final_state = {Del("spr_artifactsstock1_artifactsshelf1_brokencompass1")}},
      {.event = "get_dollseye1", .zone = kCage, .final_state = {Del("spr_artifactsstock1_cage1_dollseye1")}},
      {.event = "get_banana1", .zone = kCage, .final_state = {Del("spr_artifactsstock1_cage1_banana1")}},
      {.event = "get_ultravioletlamp1",
       .zone = kShelf,
       .final_state = {Del("spr_artifactsstock1_artifactsshelf1_ultravioletlamp1")}},
      // The doll hands the hammer out at its completion; the sprite never takes input.
      {.event = "get_hammer1",
       .zone = kShelf,
       .gate = "",
       .by = {"use_dollshairpin1", "use_dollsbelt1"},
       .zone_test = false},
      {.event = "get_dollshairpin1",
       .zone = kCollection,
       .final_state = {Input("obj_collection1_clk_mirroredbill1"),
                       Del("spr_artifactsstock1_collection1_dollshairpin1")},
       .zone_test = false},
  };
  // Both names are used several times in the rows below, where the finished animation stays in the
  // scene, visible and with input.
  const std::string fountain = "anm_artifactsshelf1_use_amuletfountain1";
  const std::string mirror = "anm_cage1_use_mirror1";
  uses = {
      {.event = "use_amuletfountain1",
       .zone = kShelf,
       .final_state = {Del("spr_artifactsstock1_artifactsshelf1_cap_close"), Show(fountain), Input(fountain),
                       Frame(fountain, 200), Input("spr_artifactsshelf1_brokencompass1"),
                       Input("spr_artifactsshelf1_chisel1"), Activate("gfx_artifactsshelf1_brokencompass1"),
                       Activate("gfx_artifactsshelf1_chisel1"), Show("spr_artifactsstock1_artifactsshelf1_cap_open")},
       .guard = [this] { return game.cmn.IsEventDone("use_dollshairpin1") && game.cmn.IsEventDone("use_dollsbelt1"); }},
      {.event = "use_mirror1",
       .zone = kCage,
       .before = {Del("anm_cage1_mirror1_idle_1"), Del("anm_cage1_mirror1_idle_2"), Del("anm_cage1_bird_static")},
       .final_state = {Del("spr_artifactsstock1_cage1_bird"), Show(mirror), Input(mirror), Frame(mirror, 200),
                       Input("spr_cage1_banana1"), Activate("gfx_cage1_banana1"),
                       Show("spr_artifactsstock1_cage1_mirror1"), Show("spr_artifactsstock1_cage1_banana1")}},
      {.event = "use_mirroredbill1",
       .zone = kCollection,
       .final_state = {Gate(kMoneyGate)},
       .guard = [this] { return game.cmn.IsEventDone("clk_mirroredbill1"); }},
      {.event = "use_banana1",
       .zone = kCollection,
       .sound = "aud_zz_collection1_use_banana",
       .before = {Del("anm_collection1_monkey_static")},
       .final_state = {Del("anm_collection1_use_banana1"), Del(kRoomMonkey), Input("spr_collection1_dollshairpin1"),
                       Activate("gfx_collection1_dollshairpin1")}},
      {.event = "use_ultravioletlamp1",
       .zone = kAccounting,
       .final_state = {Frame("anm_accounting1_use_ultravioletlamp1", 200), Show(kPuzzleBox), Input(kPuzzleBox),
                       Move(kPuzzleBox, 0, 0), Scale(kPuzzleBox, 1, 1),
                       Show("spr_artifactsstock1_accounting1_ultravioletlamp1")},
       // The puzzle's container grows in before the use is done; input stays locked meanwhile.
       .stage =
           [this](Step next) {
             // The frame passes next as the continuation, and it has to be called on every path.
             // Without the container there is nothing to animate, so the use goes straight on.
             auto& e = engine();
             if (!e.scene.Exists(kPuzzleBox)) {
               next();
               return;
             }
             // The end values, scale 1 and position 0, 0, are those the final state sets with
             // Scale and Move, so the container stands the same whether or not this growth was
             // played.
             e.anim.Play(kPuzzleBox, engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, {0, 0}}, {kBoxTime, {1, 1}}}));
             e.anim.Play(kPuzzleBox,
                         engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {140, -20}}, {kBoxTime, {0, 0}}}));
             // Three animations of equal length run side by side, and only this one carries next,
             // so the use continues once and not three times.
             e.anim.Play(kPuzzleBox, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, {0}}, {kBoxTime, {1}}}), next);
           },
       .follow_up =
           [this] {
             // The puzzle starts only when the lamp has really been used, after the container has
             // grown in.
             if (accounting1Ho_) accounting1Ho_->Start();
           }},
      {.event = "use_dollshairpin1",
       .zone = kShelf,
       .final_state = {Del(kHairpinIdle), Del("anm_artifactsshelf1_use_dollshairpin1"),
                       Show("spr_artifactsshelf1_dollshairpin1_1"), Show("spr_artifactsshelf1_dollshairpin1_2"),
                       Show("spr_artifactsshelf1_dollshairpin1_3"), Show("spr_artifactsshelf1_dollshairpin1_4"),
                       Show("spr_artifactsshelf1_dollshairpin1_shadow_1"),
                       Show("spr_artifactsshelf1_dollshairpin1_shadow_2"),
                       Show("spr_artifactsstock1_artifactsshelf1_dollshairpin1")},
       .after_final =
           [this] {
             // The hairpin and the belt can go in either order. Whichever comes second finds the
             // other done and completes the doll; the first one shows the idle of the part still
             // wanted.
             if (game.cmn.IsEventDone("use_dollsbelt1"))
               DollComplete();
             else
               Apply(engine(), {Show(kBeltIdle)});
           },
       .stage = DollStage("use_dollsbelt1", "anm_artifactsshelf1_use_dollshairpin1"),
       .follow_up =
           [this] {
             // The same test decides on the hammer: the first part gives nothing, the second gives
             // it. The belt's row mirrors this, so exactly one of the two rows hands it out in
             // either order.
             if (game.cmn.IsEventDone("use_dollsbelt1")) Pickup("get_hammer1", false);
           },
       .keep_idle = true,
       .zone_test = false},
      {.event = "use_dollsbelt1",
       .zone = kShelf,
       .sound = "aud_use_handle1",
       .final_state = {Del(kBeltIdle), Del("anm_artifactsshelf1_use_dollsbelt1"),
                       Show("spr_artifactsshelf1_dollsbelt1"), Show("spr_artifactsshelf1_dollsbelt1_shadow"),
                       Show("spr_artifactsshelf1_dollsbelt1_over"),
                       Show("spr_artifactsstock1_artifactsshelf1_dollsbelt1")},
       .after_final =
           [this] {
             // DollComplete deletes the room sprites of both parts, one of which this row's final
             // state has just shown, so it has to come after that state and not before it.
             if (game.cmn.IsEventDone("use_dollshairpin1"))
               DollComplete();
             else
               Apply(engine(), {Show(kHairpinIdle)});
           },
       .with_anim =
           [this] { Apply(engine(), {Hide(game.cmn.IsEventDone("use_dollshairpin1") ? kBeltIdle : kHairpinIdle)}); },
       .stage = DollStage("use_dollshairpin1", "anm_artifactsshelf1_use_dollsbelt1"),
       .follow_up =
           [this] {
             if (game.cmn.IsEventDone("use_dollshairpin1")) Pickup("get_hammer1", false);
           },
       .keep_idle = true,
       .zone_test = false},
  };
  // Both clicks wait for input from elsewhere: the glass gets it when the hairpin is taken, the
  // shelf door from DollComplete. Opening the door in turn gives input to the lamp, the
  // screensaver part and the amulet's place.
  clicks = {
      {.event = "clk_mirroredbill1",
       .zone = kCollection,
       .place = "obj_collection1_clk_mirroredbill1",
       .anim = "anm_collection1_clk_mirroredbill1",
       .sound = "aud_zz_collection1_open_window",
       .final_state = {Del("anm_collection1_clk_mirroredbill1"), Del("spr_artifactsstock1_collection1_glass_close"),
                       Show("anm_collection1_mirroredbill1_idle"), Show("spr_artifactsstock1_collection1_glass_open"),
                       Input("obj_collection1_use_mirroredbill1")}},
      {.event = "clk_artifactsshelf1",
       .zone = kShelf,
       .place = "obj_artifactsshelf1_clk_artifactsshelf1",
       .anim = "anm_artifactsshelf1_clk_artifactsshelf1",
       .sound = "aud_zz_artifactsshelf1_click",
       .final_state = {Del("anm_artifactsshelf1_clk_artifactsshelf1"), Input("spr_artifactsshelf1_ultravioletlamp1"),
                       Input("obj_artifactsshelf1_use_amuletfountain1"), Input("spr_artifactsshelf1_screensaver_1_3"),
                       Activate("gfx_artifactsshelf1_ultravioletlamp1"),
                       Show("obj_artifactsstock1_artifactsshelf1_door_open")},
       .zone_test = false},
  };
  // The mirror and banana idles stand in for a looping still animation of the bird or the monkey.
  // Their extra step hides and stops that one, and at_end brings it back and rewinds the idle to
  // frame 0 for the next time. The uses delete the still animation beforehand, so it doesn't show
  // through the use.
  idles = {
      {.zone = kShelf, .item = "amuletfountain1", .sound = "aud_xx_zz_artifactsshelf1_2"},
      {.zone = kShelf, .item = "dollshairpin1", .sound = "aud_xx_zz_artifactsshelf1_1"},
      {.zone = kShelf, .item = "dollsbelt1", .sound = "aud_xx_zz_artifactsshelf1_1"},
      {.zone = kCage,
       .item = "mirror1",
       .sound = "aud_xx_zz_cage1_1",
       .anims = {"anm_cage1_mirror1_idle_1", "anm_cage1_mirror1_idle_2"},
       .extra =
           [this] {
             Apply(engine(), {Hide("anm_cage1_bird_static"), Stop("anm_cage1_bird_static")});
           },
       .at_end =
           [this] {
             // Only the first of the two mirror idles is hidden and rewound here, before the
             // bird's still animation returns in its place.
             Apply(engine(), {Hide("anm_cage1_mirror1_idle_1"), Frame("anm_cage1_mirror1_idle_1", 0),
                              Show("anm_cage1_bird_static"), Play("anm_cage1_bird_static")});
           }},
      {.zone = kCollection, .item = "mirroredbill1", .sound = "aud_xx_zz_collection1_2"},
      {.zone = kCollection,
       .item = "banana1",
       .sound = "aud_xx_zz_collection1_1",
       .extra =
           [this] {
             Apply(engine(), {Hide("anm_collection1_monkey_static"), Stop("anm_collection1_monkey_static")});
           },
       .at_end =
           [this] {
             Apply(engine(), {Show("anm_collection1_monkey_static"), Play("anm_collection1_monkey_static"),
                              Hide("anm_collection1_banana1_idle"), Frame("anm_collection1_banana1_idle", 0)});
           }},
      {.zone = kAccounting, .item = "ultravioletlamp1", .sound = "aud_xx_zz_accounting1_1"},
  };
  bonuses = {{.event = "get_screensaver_1_3",
              .zone = kShelf,
              .room_copy = "spr_artifactsstock1_artifactsshelf1_screensaver_1_3"}};
  // The opening row swaps the dolls' animation for the standing doll and monkey. Story calls the
  // handler of the opening event once the dolls have played.
  events = {
      {.event = "opn_artifactsstock1",
       .changes = {Del(kDolls), Show(kRoomDoll), Play(kRoomDoll), Show(kRoomMonkey), Play(kRoomMonkey)},
       .from = kFromRoom},
      {.event = kWin,
       .handler = [this] { AccountingHandler(); },
       .instant = true,
       .hint =
           [] {
             // The lambda is called on the spot, so the hint is built once, when the room is
             // constructed.
             Json h = Where(kAccounting, "gzz_artifactsstock1_accounting1");
             h["type"] = "click";
             return h;
           }()},
      {.event = "win_homoney1",
       .handler =
           [this] {
             // The gate to the money scene appears with the use of the mirrored bill and goes when
             // that scene is won. The test keeps it in place if the handler runs earlier.
             if (game.cmn.IsEventDone("win_homoney1")) DeleteIfAny(engine(), kMoneyGate);
           },
       .hint = false},
  };
}

// ---- the doll ----

void RmArtifactsstock1::DollComplete() {
  auto& e = engine();
  // The two room sprites of the single parts give way to the finished doll, set to its frame 200
  // without playing. Input on the shelf door is what lets the player go on to the lamp and the
  // fountain.
  Apply(e, {Del("spr_artifactsstock1_artifactsshelf1_dollsbelt1"),
            Del("spr_artifactsstock1_artifactsshelf1_dollshairpin1"), Show(kDoll), Frame(kDoll, 200),
            Input("obj_artifactsshelf1_clk_artifactsshelf1")});
  if (engine::Object* doll = e.scene.Find(kRoomDoll)) {
    // The doll in the room view changes to another sequence, set on the object as well as played,
    // so that both name the same one.
    doll->more.edit().sequence = kRoomDollSequence;
    e.anim.PlayFrames(kRoomDoll, kRoomDollSequence, {}, {}, true);
  }
}

// Builds the stage for one of the doll's two parts; other is the event of the opposite part. While
// that is not done the stage passes straight on. When it is, the doll's animation plays between
// the use and its final state, and next runs at its end.
Stage RmArtifactsstock1::DollStage(const char* other, const std::string& hide) {
  return [this, other, hide](Step next) {
    if (!game.cmn.IsEventDone(other)) {
      next();
      return;
    }
    // The part's own animation and the hairpin's idle are hidden first, or they would stand over
    // the doll while it moves.
    Apply(engine(), {Hide(hide), Hide(kHairpinIdle)});
    game.cmn.AnimPlay(kDoll, next, kDollSound);
  };
}

// ---- the opening ----

void RmArtifactsstock1::Story() {
  Cmn& c = game.cmn;
  const std::string opn = "opn_" + Short();
  // The event is marked done when the dolls' animation ends, not when it starts. If it doesn't get
  // to its end, the next opening plays it again. The caption and the music follow the handler.
  if (!c.IsEventDone(opn)) {
    PlayLocked(kDolls, kDollsSound, [this, opn] {
      game.cmn.SetEventDone(opn);
      game.cmn.CallEventHandler(opn, "");
      game.cmn.ShowBbt(kOpenCaption, 0, false);
      game.cmn.PlayAudio("mus", kFirstMusic, 0, 0, kFirstMusicPause);
    });
  }
  // The second ghost-mother dialogue waits for the cameo; once held, its note is taken here.
  if (c.IsEventDone(kFailedMagic) && !c.IsEventDone(kMotherTwo)) {
    c.ButtonSkullClick();
  } else if (c.IsEventDone(kMotherTwo)) {
    const Json* entry = FindEntry(game, kMotherTwo);
    // A missing entry, a missing flag and a flag that is not a boolean all count as not taken. The
    // type is checked before get, which would throw on another type.
    const bool taken = entry && entry->is_object() && entry->contains(kNoteFlag) && entry->at(kNoteFlag).is_boolean() &&
                       entry->at(kNoteFlag).get<bool>();
    // Calling the operation rather than the module's class keeps this room free of the inventory
    // module's header. It takes note 2 as a tap would, but shows no card when the work is already
    // done.
    if (!taken) engine().modules.CallNamed(kTakeNote);
  }
}

// ---- the accounting zone ----

void RmArtifactsstock1::InitPuzzles() {
  // The three numbers go in as text, since params holds strings. Each task text starts in the
  // to-find state, and PaintTexts later overwrites those that are found.
  for (int i = 1; i <= kTasks; ++i)
    if (engine::Object* t = engine().scene.Find(Text(i)))
      for (size_t k = 0; k < 3; ++k) t->more.edit().params[k] = fmt::format("{}", kToFind[k]);
  MiniHoOptions o;
  o.count = kTasks;
  o.width = kHiddenPanel;
  // Each find comes back through AccountingFound, which repaints the texts and watches for the
  // page turn.
  o.func.click = [this](int index) { AccountingFound(index); };
  accounting1Ho_ = MiniHo::New(game, "accounting1", 2, std::move(o));
  // Tasks 5 and 6 wait until the page turns.
  accounting1Ho_->SetMarkedTask(5);
  accounting1Ho_->SetMarkedTask(6);
}

// Takes the found tasks from the saved entry, so it serves a fresh find and a loaded game alike. A
// 0 in the list means found: with [0, 3, 0, 2, 1, 1] texts 1 and 3 are repainted. It changes texts
// in one direction only and doesn't set any back to the to-find state.
void RmArtifactsstock1::PaintTexts() {
  const Json* entry = FindEntry(game, kWin);
  const Json* task = entry && entry->is_object() ? state::Find(*entry, "task") : nullptr;
  for (int i = 1; i <= kTasks; ++i) {
    // The size is compared before indexing, so a list shorter than six leaves the remaining texts
    // alone.
    const bool found = task && task->is_array() && static_cast<size_t>(i) <= task->size() && (*task)[i - 1] == 0;
    if (!found) continue;
    if (engine::Object* t = engine().scene.Find(Text(i)))
      for (size_t k = 0; k < 3; ++k) t->more.edit().params[k] = fmt::format("{}", kFound[k]);
  }
}

// The page turn's end state without its animation, for a loaded game that is already past the
// fourth find.
void RmArtifactsstock1::PageTwo() { Apply(engine(), {Hide(kPage1), NoInput(kPage1), Show(kPage2), Input(kPage2)}); }

void RmArtifactsstock1::AccountingFound(int) {
  PaintTexts();
  // Equality, not at least: the page turns on the fourth find alone. Finds 1 to 3 and 5 to 6 end
  // here after the repaint, and a >= would replay the turn on the last two.
  if (!accounting1Ho_ || accounting1Ho_->found() != kPageTurn) return;
  accounting1Ho_->SetUnmarkedTask(5);
  accounting1Ho_->SetUnmarkedTask(6);
  auto& e = engine();
  // The lock holds from the fourth find until the page animation ends. The first page loses its
  // input at once and the second gets it only in the callback, so no click lands on either page
  // while they cross-fade.
  game.int_.Lock(true);
  Apply(e, {NoInput(kPage1)});
  if (e.scene.Exists(kPage1))
    e.anim.Play(kPage1, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, {1}}, {kPageFade, {0}}}));
  if (e.scene.Exists(kPage2))
    e.anim.Play(kPage2, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, {0}}, {kPageFade, {1}}}));
  game.cmn.AnimPlay(
      kPageAnim,
      [this] {
        game.int_.Lock(false);
        Apply(engine(), {Input(kPage2)});
      },
      kPageSound);
}

// Serves both the win and a load. A finished puzzle hands over the coin and is taken down, a
// running one is restored, and one not yet started is left alone.
void RmArtifactsstock1::AccountingHandler() {
  if (!accounting1Ho_) return;
  Cmn& c = game.cmn;
  if (c.IsEventDone(kWin)) {
    game.int_.InventoryItemAdd(kCoin, kReward, "", nullptr);
    // The panel goes before its container is deleted, and CheckZz comes last, when the zone
    // already looks finished.
    accounting1Ho_->Destroy(false);
    DeleteIfAny(engine(), kPuzzleBox);
    c.CheckZz(Name(), kAccounting);
    return;
  }
  if (!c.IsEventStart(kWin)) return;
  // A load while the puzzle runs.
  accounting1Ho_->Load();
  PaintTexts();
  if (accounting1Ho_->found() >= kPageTurn) PageTwo();
}

}  // namespace curio::game
