/*
 * Describes the room in tables of zones, pickups, uses, idles and events, and adds the scenes that
 * tables cannot carry: the zoom of the first visit, the portal raised by two placements in the
 * gazebo, the object search in the garage and the sliding blocks of the basement door. Much of it
 * exists in two forms, a played one and a final state that sets the finished look without the
 * animation, and both must end in the same picture. board_ holds the blocks and is saved through
 * door_. Long animations lock the input and release it in their closing callback.
 */
#include "game/levels/level3/rm_backyard3/rm_backyard3.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/levels/level3/level3_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_backyard3";
constexpr const char* kGarage = "zz_caringarage3";
constexpr const char* kDoorZone = "zz_basementdoor3";
constexpr const char* kGazebo = "zz_gazebotable3";
constexpr const char* kPool = "zz_pool3";
constexpr const char* kGarageWin = "win_caringarage3ho";
constexpr const char* kFragment = "use_portalfragment3";
constexpr const char* kPicture = "use_reservepicture3";
constexpr const char* kNote = "spr_gazebotable3_note";
constexpr const char* kNoteFlag = "gazebotable3_note";
constexpr const char* kPoolNote = "spr_pool3_note";
constexpr const char* kPoolFlag = "opn_pool3";
constexpr const char* kIcons = "obj_caringarage3_icons";
constexpr const char* kSuitcase = "anm_caringarage3_use_travelersamulet3";
constexpr const char* kLock = "obj_basementdoor3_mmg";
constexpr const char* kDoorOpen = "anm_backyard3_basementdoor3_open";
constexpr const char* kPortal = "anm_backyard3_portal";
constexpr const char* kPortalGate = "grm_backyard3_magicalreserve3";
constexpr const char* kPortalEnv = "audio/level3/env/aud_rm_backyard3_portal_env";
constexpr const char* kBlockSound = "audio/level3/sfx/aud_zz_basementdoor3_click";
constexpr int kGarageObjects = 7;
constexpr double kIconFade = 0.3;
constexpr double kNoteDelay = 0.3;
constexpr double kSlide = 0.3;
// How far the pointer must travel along an axis before a drag counts as a move of the block.
constexpr double kDragDelta = 5;
constexpr double kFirstMusic = 31;

// Shared by the end of the played fall and by the opening event's handler, so both leave the same
// scene.
const Changes kBoxFallen = {Del("anm_pool3_boxfall"), Del("spr_backyard3_pool3_boxfall"),
                            Show("anm_pool3_magnettrident3_idle")};

std::string Block(int i) { return "obj_basementdoor3_item_" + std::to_string(i); }
std::string Icon(int i) { return "spr_caringarage3_icon" + std::to_string(i); }
}  // namespace

RmBackyard3::RmBackyard3(Game& g)
    : RoomFrame(g, kName, "level3"), door_(g, "basementdoor3", InZonePuzzle::Hud::MiniGame) {
  Declare({RoomOp::PreClose});
  auto done = DoneTest(game.cmn);
  const ZoneOpenArgs free = FreeZoneOpen();

  // The fresh layout is saved at once, so the entry holds a readable board before the first move.
  door_.start = [this](Json& entry) {
    board_.Reset();
    board_.Save(entry);
    PlaceBlocks();
  };
  door_.load = [this](const Json& entry) {
    // A refused layout leaves the board as it stood, which may be any earlier position, hence the
    // explicit reset.
    if (!board_.Load(entry)) {
      engine().log.Write("Backyard: the basement door's saved blocks are unreadable, the start layout is kept");
      board_.Reset();
    }
    PlaceBlocks();
  };
  door_.reset = [this](Json& entry) {
    board_.Reset();
    board_.Save(entry);
  };
  // The skip wins with the blocks where they stand.
  door_.solve = [] {};
  // Nothing is played at the moment of winning: the door's opening is shown when its zone closes.
  door_.win_anim = [](Step next) { next(); };
  // Puts the opening animation at its first frame, ready for that closing.
  door_.after_win = [this] { Apply(engine(), {Frame(kDoorOpen, 0)}); };

  // The order matters in one place: door_ is bound to the second row by its index.
  zones = {
      {.zone = kGarage,
       .events = {"get_annasbelt3", "get_oilflask3", kGarageWin, "use_metalhanger3", "use_travelersamulet3",
                  "get_screensaver_3_2"},
       .open = free,
       .Open =
           [this] {
             // The search is shown between its start and its win; before and after, opening the
             // zone leaves it alone. PreClose hides it under the same condition.
             if (garage_ && game.cmn.IsEventStart(kGarageWin) && !game.cmn.IsEventDone(kGarageWin)) garage_->Show();
           },
       .PreClose =
           [this] {
             if (garage_ && game.cmn.IsEventStart(kGarageWin) && !game.cmn.IsEventDone(kGarageWin)) garage_->Hide();
           }},
      {.zone = kDoorZone,
       .events = {"use_evermooretoken3", "win_basementdoor3"},
       .Close =
           [this] {
             // Closing the zone with the lock unsolved plays nothing.
             if (!door_.Done()) return;
             PlayLocked(kDoorOpen, "aud_rm_backyard3_open_basement", nullptr);
           }},
      {.zone = kGazebo,
       .events = {"get_reddragonfigurine3", kFragment, kPicture},
       .open = free,
       .Close =
           [this] {
             game.cmn.NoteScaleEnd({kNote}, true);
             // The flags belong to the one closing that follows the second placement: cleared here, so a later
             // closing (the red figurine may still lie on the table) replays nothing.
             const bool handed = is_use_portalfragment3_ || is_use_reservepicture3_;
             is_use_portalfragment3_ = is_use_reservepicture3_ = false;
             // Reached with a flag set when GazeboStage closed the zone after the second
             // placement; an ordinary closing stops short of the portal.
             if (handed) PortalAppear();
           }},
      {.zone = kPool,
       .events = {"get_greendragonfigurine3", "get_metalhanger3", "get_portalfragment3_4", "get_reservepicture3",
                  "get_bottlewithwater3", "use_magnettrident3", "use_annaslocket3", "use_waterbottle3",
                  "get_screensaver_3_3"},
       .open = free,
       .Open =
           [this] {
             // In the expedition mode the box counts as fallen from the start, so the fall is not
             // played there.
             if (EntryFlag(game, kOpen, kPoolFlag) || InExpedition(game)) return;
             PlayLocked("anm_pool3_boxfall", "aud_zz_pool3_drop_water", [this] {
               // The flag is set when the animation has ended, so a fall that was cut short is
               // played again at the next opening.
               SetEntryFlag(game, kOpen, kPoolFlag);
               // The same fallen box a reload rebuilds: the trident's place shows, the fall is gone.
               Apply(engine(), kBoxFallen);
               game.cmn.ShowBbt("bbt_pool3_fall", 0, false);
             });
           }},
  };
  // Index 1 is the basement door's row above; a zone inserted before it would bind the lock to the
  // wrong place.
  door_.Bind(zones[1]);
  // The bag's note is read only; it can be reached once the locket has opened the bag.
  notes = {{.zone = kPool, .picture = kPoolNote, .when = [done] { return done("use_annaslocket3"); }}};

  // The portal fragment is one of four that share an inventory item and a counter, so its row
  // names the item, its own picture and the counter instead of relying on the event's name.
  pickups = {
      {.event = "get_annasbelt3", .zone = kGarage},
      {.event = "get_oilflask3", .zone = kGarage},
      {.event = "get_reddragonfigurine3",
       .zone = kGazebo,
       .final_state = {Del("spr_backyard3_gazebotable3_reddragonfigurine3")}},
      {.event = "get_greendragonfigurine3",
       .zone = kPool,
       .final_state = {Del("spr_backyard3_pool3_greendragonfigurine3")}},
      {.event = "get_metalhanger3", .zone = kPool, .final_state = {Del("spr_backyard3_pool3_metalhanger3")}},
      {.event = "get_portalfragment3_4",
       .zone = kPool,
       .item = "inv_portalfragment3",
       .picture = "assets/levels/level3/rm_worldshall3/zz_keeperscabinet3/inv/inv_portalfragment3_4",
       .final_state = {Del("obj_pool3_note_big_hint")},
       .counter = "portalfragment3",
       // The hint rings the bag's note; the fragment lies on its middle, so a tap there takes it.
       .hint = Json{{"type", "get"},
                    {"get_obj", kPoolNote},
                    {"room", kName},
                    {"zz", kPool},
                    {"zz_gate", "gzz_backyard3_pool3"}}},
      {.event = "get_reservepicture3", .zone = kPool},
      // Filled at the pool by the water bottle's use, which pays for it.
      {.event = "get_bottlewithwater3", .zone = kPool, .sprite = "obj_pool3_bottlewithwater3", .gate = ""},
  };

  // The fragments can be placed once all four have been collected; three out of four are not
  // enough.
  auto fragments = [done] {
    return done("get_portalfragment3_1") && done("get_portalfragment3_2") && done("get_portalfragment3_3") &&
           done("get_portalfragment3_4");
  };
  // Makes a step that sets the depth of an animation, if the scene has it. Both placements rise to
  // 4 while they play and GazeboStage puts them back to 2.
  auto raise = [this](const char* anim, int z) {
    return [this, anim, z] {
      if (engine::Object* o = engine().scene.Find(anim)) o->z = z;
    };
  };
  // Each placement names the other one here, so the portal's standing look is applied only when
  // both are done, whichever came first.
  auto portal_if = [this, done](const char* other) {
    return [this, done, other] {
      if (done(other)) PortalState();
    };
  };
  // The uses build on each other: the amulet is refused until the hanger has opened the car, and
  // the hanger's final state is what turns on input for the things inside. The token, the amulet
  // and the gazebo placements each lead on to something larger through their follow-up or stage.
  uses = {
      {.event = "use_metalhanger3",
       .zone = kGarage,
       .final_state = {Del("anm_caringarage3_use_metalhanger3"), Del("spr_backyard3_caringarage3_door"),
                       Show("anm_caringarage3_travelersamulet3_idle"), Input("anm_caringarage3_travelersamulet3_idle"),
                       Input("spr_caringarage3_annasbelt3"), Input("spr_caringarage3_oilflask3"),
                       Input("obj_caringarage3_use_travelersamulet3"), Input("spr_caringarage3_screensaver_3_2"),
                       Activate("gfx_caringarage3_annasbelt3"), Activate("gfx_caringarage3_oilflask3")}},
      {.event = "use_travelersamulet3",
       .zone = kGarage,
       .final_state = {Del("spr_caringarage3_cap_close"), Del("spr_backyard3_caringarage3_suitcase_cap"),
                       Show(kSuitcase), Input(kSuitcase), Frame(kSuitcase, 800), Show(kIcons)},
       .guard = [done] { return done("use_metalhanger3"); },
       .stage =
           [this](Step next) {
             auto& e = engine();
             // The next step must be called on this path as well, or the use would stop here
             // without finishing.
             if (!e.scene.Exists(kIcons)) return next();
             Apply(e, {Show(kIcons)});
             // Made transparent before the fade so the row does not flash up at full strength.
             SetAlpha(e, kIcons, 0);
             // The rest of the use waits for the fade to end, so the search starts with the icons
             // in view.
             e.anim.Play(kIcons, KeyRows(engine::Prop::Alpha, {{0, {0}}, {kIconFade, {1}}}), std::move(next));
           },
       .follow_up =
           [this] {
             if (garage_) garage_->Start();
           }},
      {.event = "use_evermooretoken3",
       .zone = kDoorZone,
       .before = {Show(kLock)},
       .final_state = {Del("anm_basementdoor3_use_evermooretoken3"), Del("spr_backyard3_basementdoor3_cap"),
                       Input(kLock)},
       .follow_up = [this] { door_.Start(); }},
      {.event = kFragment,
       .zone = kGazebo,
       .final_state = {Show("anm_gazebotable3_use_portalfragment3"), Frame("anm_gazebotable3_use_portalfragment3", 800),
                       Show("spr_backyard3_gazebotable3_portalfragment3")},
       .after_final = portal_if(kPicture),
       .guard = fragments,
       .with_anim = raise("anm_gazebotable3_use_portalfragment3", 4),
       .stage = GazeboStage(kPicture, &is_use_portalfragment3_),
       .keep_idle = true},
      {.event = kPicture,
       .zone = kGazebo,
       .final_state = {Show("anm_gazebotable3_use_reservepicture3"), Frame("anm_gazebotable3_use_reservepicture3", 800),
                       Show("spr_backyard3_gazebotable3_reservepicture3")},
       .after_final = portal_if(kFragment),
       .with_anim = raise("anm_gazebotable3_use_reservepicture3", 4),
       .stage = GazeboStage(kFragment, &is_use_reservepicture3_),
       .keep_idle = true},
      {.event = "use_magnettrident3",
       .zone = kPool,
       .final_state = {Show("anm_pool3_use_magnettrident3"), Input("anm_pool3_use_magnettrident3"),
                       Frame("anm_pool3_use_magnettrident3", 800), Input("spr_pool3_greendragonfigurine3"),
                       Input("spr_pool3_reservepicture3"), Activate("gfx_pool3_greendragonfigurine3"),
                       Activate("gfx_pool3_reservepicture3"), Show("obj_backyard3_pool3_box")}},
      {.event = "use_annaslocket3",
       .zone = kPool,
       .final_state = {Del("spr_backyard3_pool3_bag_close"), Show("anm_pool3_use_annaslocket3"),
                       Input("anm_pool3_use_annaslocket3"), Frame("anm_pool3_use_annaslocket3", 800), Input(kPoolNote),
                       Input("spr_pool3_portalfragment3_4"), Activate("gfx_pool3_portalfragment3_4"),
                       Show("spr_backyard3_pool3_bag_open")}},
      {.event = "use_waterbottle3",
       .zone = kPool,
       .final_state = {Show("anm_pool3_use_waterbottle3"), Frame("anm_pool3_use_waterbottle3", 800)},
       .hands = {"get_bottlewithwater3"}},
  };
  idles = {
      {.zone = kGarage, .item = "metalhanger3", .sound = "aud_xx_zz_caringarage3_gass"},
      {.zone = kGarage, .item = "travelersamulet3", .sound = "aud_xx_zz_caringarage3_chest"},
      {.zone = kDoorZone, .item = "evermooretoken3", .sound = "aud_xx_zz_basementdoor3_lock"},
      // Both table places answer with the table's shine.
      {.zone = kGazebo,
       .item = "portalfragment3",
       .sound = "aud_xx_zz_gazebotable3_shine_1",
       .anims = {"anm_gazebotable3_gazebotable3_idle"}},
      {.zone = kGazebo,
       .item = "reservepicture3",
       .sound = "aud_xx_zz_gazebotable3_shine_1",
       .anims = {"anm_gazebotable3_gazebotable3_idle"}},
      {.zone = kPool, .item = "magnettrident3", .sound = "aud_xx_zz_pool3_in_water"},
      {.zone = kPool, .item = "annaslocket3", .sound = "aud_xx_zz_pool3_bag"},
      {.zone = kPool, .item = "waterbottle3", .sound = "aud_xx_zz_pool3_water"},
  };
  bonuses = {
      {.event = "get_screensaver_3_2", .zone = kGarage},
      {.event = "get_screensaver_3_3", .zone = kPool},
  };
  // The garage win has several rows because its kite and its look are handled apart. GarageKite
  // does nothing until the win is done, and GarageFinalState chooses by the state of the search,
  // so both can be called from more than one row.
  events = {
      {.event = kOpen,
       .handler =
           [this] {
             // The note and the fallen box are flags within the opening event's entry, not events
             // of their own, so their look has to be rebuilt here.
             if (EntryFlag(game, kOpen, kNoteFlag)) NoteRead();
             if (EntryFlag(game, kOpen, kPoolFlag) || InExpedition(game)) Apply(engine(), kBoxFallen);
           },
       .from = "rm_worldshall3"},
      // The keeper leaves once the magical reserve has been opened.
      {.event = "opn_magicalreserve3", .changes = {Del("anm_backyard3_keeper")}},
      // The kite comes with the won dialog's closing, wherever the inventory is.
      {.event = kGarageWin, .handler = [this] { GarageKite(); }, .instant = true},
      {.event = kGarageWin, .handler = [this] { GarageFinalState(); }, .zone = kGarage},
      {.event = std::string(kGarageWin) + "_inv", .handler = [this] { GarageKite(); }},
      {.event = std::string(kGarageWin) + "_end", .handler = [this] { GarageFinalState(); }},
      door_.Row(kDoorZone, kLock, [this] { DoorFinalState(); }),
  };
  PublishDrops();
}

void RmBackyard3::Init() {
  RoomFrame::Init();
  engine::Module::Publish("gazebotable3_note", [this](const engine::Args&) {
    NoteClick();
    return Json();
  });
  auto& scene = engine().scene;
  // Bound by name: the part after the dot must match the name published above.
  scene.BindIfThere(kNote, engine::Trigger::Down, engine::Handler::Named(Name() + ".gazebotable3_note"));
}

void RmBackyard3::InitPuzzles() {
  MiniHoOptions o;
  // One object per icon; the icon numbers in GaragePreclick and GarageFinalState run over the same
  // 1 to 7.
  o.count = kGarageObjects;
  // Far off the canvas: the garage shows its progress through its own icons.
  o.width = 10000;
  o.func.preclick = [this](int i) { GaragePreclick(i); };
  // The options are moved into the search, so anything to be set on them has to come before this
  // line.
  garage_ = MiniHo::New(game, "caringarage3", 1, std::move(o));

  auto& scene = engine().scene;
  for (int i = 1; i <= BasementDoorBoard::kBlocks; ++i) {
    // What the pointer drags is a separate handle named after its block, not the block itself. The
    // block moves by whole cells in TryMove, and the handle returns to it on the drop.
    const std::string handle = Block(i) + "_drag";
    engine::Object* h = scene.Find(handle);
    // A block without a handle stays on the board and still blocks others, but cannot be dragged.
    if (!h) continue;
    h->drag = true;
    engine::Scene::Bind(*h, engine::Trigger::DragStart, engine::Handler([this, i](const engine::PointerEvent& ev) {
      BlockDragStart(i, ev.x, ev.y);
      return Json();
    }));
    engine::Scene::Bind(*h, engine::Trigger::DragMove, engine::Handler([this, i](const engine::PointerEvent& ev) {
      BlockDrag(i, ev.x, ev.y);
      return Json();
    }));
    engine::Scene::Bind(*h, engine::Trigger::Drop, engine::Handler([this, i](const engine::PointerEvent&) {
      BlockDrop(i);
      return Json();
    }));
    widget_util::HoverCursor(game, *h, CURSOR_HAND);
  }
}

// ---- visits ----

void RmBackyard3::Open() {
  RoomFrame::Open();
  // The frame's Open ends early in the expedition mode, where the portal stands too.
  if (InExpedition(game)) PortalEnv();
}

void RmBackyard3::Story() {
  // Comes before the first-visit test, since the portal's sound belongs to later visits as well.
  PortalEnv();
  if (game.cmn.IsEventDone(kOpen)) return;
  // The old music stops here, and new music starts when the zoom ends.
  game.rules.StopMusEnv(false);
  RoomZoom();
}

void RmBackyard3::PreClose() {
  RoomFrame::PreClose();
  // Leaving in the middle of the zoom. The flag is cleared so that the delayed keeper's voice
  // finds it false and stays silent.
  if (!zooming_) return;
  zooming_ = false;
  WithdrawRoomZoom();
}

void RmBackyard3::PortalEnv() {
  // The portal stands when both things lie on the gazebo table; with one of them missing there is
  // no sound.
  if (game.cmn.IsEventDone(kFragment) && game.cmn.IsEventDone(kPicture))
    game.cmn.PlayAudio("env", kPortalEnv, 1, 0, std::nullopt);
}

void RmBackyard3::RoomZoom() {
  auto& e = engine();
  game.int_.Lock(true);
  zooming_ = true;
  const std::string room = Name();
  // Scale and position use the same four times, so the picture grows and shifts as one: in by 1,
  // held until 5.5 and back by 6.5. A change to one track has to be made in the other.
  e.anim.Play(room, KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {1, {1.4, 1.4}}, {5.5, {1.4, 1.4}}, {6.5, {1, 1}}}));
  // Just this track carries the closing step; on both it would run twice.
  e.anim.Play(room, KeyRows(engine::Prop::Pos, {{0, {0, 0}}, {1, {-476, 0}}, {5.5, {-476, 0}}, {6.5, {0, 0}}}), [this] {
    // Cleared first, so a later PreClose does not withdraw a zoom that has already ended.
    zooming_ = false;
    // Pairs with the lock taken at the start of the zoom.
    game.int_.Lock(false);
    FirstVisit();
    game.cmn.ShowBbt("bbt_backyard3_keeper", 0, false);
    game.cmn.PlayAudio("mus", "audio/aud_first_appear_1_mus", 0, 0, kFirstMusic);
    game.interface.KeyTaskAdd(KeyTaskOf(Level3ProgressRows(), kOpen), true, nullptr, nullptr);
  });
  // Timed to the moment the zoom is fully in, at 1.
  game.cmn.WaitAndRun(Action("rm_backyard3_keeper_voice",
                             [this] {
                               // The wait is not tied to the room, so it checks that the zoom is
                               // still running before it speaks.
                               if (!zooming_) return;
                               game.cmn.PlayAudio("voc", "audio/level3/voc/aud_backyard3_keepervoice_1_voc", 0, 0,
                                                  std::nullopt);
                               game.cmn.ShowBbt("sub_backyard3_keepervoice_1", 0, false);
                             }),
                      1.0);
  Sfx(game, "audio/level3/sfx/aud_rm_backyard3_anim");
}

// ---- the gazebo ----

void RmBackyard3::NoteClick() {
  game.cmn.NoteScale({kNote}, true, std::nullopt, std::nullopt);
  // The note opens on every press, but the changes below belong to the first reading.
  if (EntryFlag(game, kOpen, kNoteFlag)) return;
  game.cmn.WaitAndRun(Action("rm_backyard3_note_read",
                             [this] {
                               // Stored so that the opening event can repeat NoteRead when the
                               // room is rebuilt.
                               SetEntryFlag(game, kOpen, kNoteFlag);
                               NoteRead();
                             }),
                      kNoteDelay);
}

void RmBackyard3::NoteRead() {
  // Besides the new look of the note, this turns on input for the red dragon figurine, which lay
  // under no other unlocking step in the room's tables.
  Apply(engine(), {Del("spr_gazebotable3_note_shadow"), Del("spr_backyard3_gazebotable3_note_1"),
                   Show("spr_backyard3_gazebotable3_note_2"), Move(kNote, 160, 70),
                   Picture(kNote, "assets/levels/level3/rm_backyard3/zz_gazebotable3/layers/note_light"),
                   Input("spr_gazebotable3_reddragonfigurine3")});
}

// Builds the stage of one placement from the event of the other one. The first placement simply
// goes on; the second plays the table's activation and leads to the portal. The flag must belong
// to this room, since it is written after the animation.
Stage RmBackyard3::GazeboStage(const char* other, bool* flag) {
  // Compares pointers, not text, so callers have to pass the constants kPicture or kFragment
  // themselves. With kPicture as the other one, the animation is the fragment's.
  const char* anim =
      other == kPicture ? "anm_gazebotable3_use_portalfragment3" : "anm_gazebotable3_use_reservepicture3";
  return [this, other, flag, anim](Step next) {
    if (engine::Object* o = engine().scene.Find(anim)) o->z = 2;
    // The other thing is still missing: this placement ends here and the portal waits.
    if (!game.cmn.IsEventDone(other)) return next();
    Apply(engine(), {Hide("anm_gazebotable3_use_reservepicture3")});
    game.cmn.AnimPlay(
        "anm_gazebotable3_reservepicture3_activate",
        [this, flag, next = std::move(next)] {
          *flag = true;
          // The rest of the use is kept here and runs when the portal's animation is over, not
          // when the table's is.
          gazebo_end_ = next;
          // A zone already closed sends no closing of its own: the portal comes at once.
          if (game.common.GetCurrentSubRoom() == kGazebo) {
            // The zone's Close handler sees the flag and calls PortalAppear, so it is not called
            // here as well.
            game.cmn.CloseSubRoom(true);
          } else {
            // No closing will follow to clear the flags; left set, they would raise the portal
            // again the next time the zone is closed.
            is_use_portalfragment3_ = is_use_reservepicture3_ = false;
            PortalAppear();
          }
        },
        "aud_zz_gazebotable3_anim_after");
  };
}

void RmBackyard3::PortalAppear() {
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      kPortal,
      [this] {
        game.int_.Lock(false);
        // Taken out of the member before it is called, so the step cannot run a second time and
        // may itself store a new one. The explicit null is needed because a move need not leave
        // the source empty.
        Step end = std::move(gazebo_end_);
        gazebo_end_ = nullptr;
        if (end) end();
        // Started here for the current visit; PortalEnv starts it on later ones.
        game.cmn.PlayAudio("env", kPortalEnv, 1, 0, std::nullopt);
      },
      "aud_rm_backyard3_appear_portal");
}

// The portal as it stands after the event, without the appearing animation. It also removes the
// table's idle shine, which invited the placements.
void RmBackyard3::PortalState() {
  auto& e = engine();
  Apply(e, {Del("anm_gazebotable3_use_reservepicture3"), Del("anm_gazebotable3_gazebotable3_idle"),
            Show("anm_gazebotable3_reservepicture3_activate"), Frame("anm_gazebotable3_reservepicture3_activate", 800),
            Show(kPortal)});
  // The standing sequence has to be chosen before the animation is started below.
  if (engine::Object* portal = e.scene.Find(kPortal)) portal->more.edit().sequence = "static_portal";
  Apply(e, {Play(kPortal)});
  ShowGate(game, kPortalGate, true);
}

// ---- the garage ----

void RmBackyard3::GaragePreclick(int i) {
  auto& e = engine();
  // The count does not yet include this click, so the last of seven objects is found with 6 on
  // record.
  const int found = state::Int(RoomEntry(game, kGarageWin), "found", 0);
  if (e.scene.Exists(Icon(i))) e.anim.Play(Icon(i), KeyRows(engine::Prop::Alpha, {{0, {0}}, {kIconFade, {1}}}));
  // The last find: the whole row of icons goes.
  if (found >= kGarageObjects - 1 && e.scene.Exists(kIcons))
    e.anim.Play(kIcons, KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.7, {1}}, {1.0, {0}}}));
}

void RmBackyard3::GarageKite() {
  // The test lets the event rows call this early: the kite is handed over once the win is done,
  // and not while the search is open.
  if (game.cmn.IsEventDone(kGarageWin)) game.int_.InventoryItemAdd("inv_kite3", "spr_caringarage3_ho_win", "", nullptr);
}

void RmBackyard3::GarageFinalState() {
  Cmn& c = game.cmn;
  if (c.IsEventStart(kGarageWin) && !c.IsEventDone(kGarageWin)) {
    if (!garage_) return;
    // The search is still running: it is loaded back and the icons of the objects already found
    // are shown again.
    garage_->Load();
    const Json& entry = RoomEntry(game, kGarageWin);
    // Left null when the entry is not an object or has no task list, so the icons are then
    // skipped.
    const Json* task = entry.is_object() && entry.contains("task") ? &entry["task"] : nullptr;
    if (!task || !task->is_array()) return;
    // Stops at seven or at the end of the saved list, whichever is shorter. A 0 marks a found
    // object: a list beginning 0, 1, 0 lights icons 1 and 3 and leaves 2 dark.
    for (int t = 1; t <= kGarageObjects && static_cast<size_t>(t) <= task->size(); ++t)
      if ((*task)[t - 1].is_number() && (*task)[t - 1].get<int>() == 0) SetAlpha(engine(), Icon(t), 1);
    return;
  }
  // Outside a running search its parts are cleared away and the suitcase stops taking input.
  if (garage_) garage_->Destroy(false);
  Apply(engine(), {Del("obj_caringarage3_tasks"), Del(kIcons), NoInput(kSuitcase)});
  c.CheckZz(Name(), kGarage);
}

// ---- the basement door ----

void RmBackyard3::PlaceBlocks() {
  auto& scene = engine().scene;
  for (int i = 1; i <= BasementDoorBoard::kBlocks; ++i) {
    // Rows and columns count from 1 and are multiplied as they are, so block 9 at (2, 2) goes to x
    // = 132, y = 132, and a block in the first column stands at 66, not 0.
    const auto [r, c] = board_.Anchor(i);
    // Block 9 has a second sprite that must stand at the same place; for the other blocks the
    // second name is empty and is skipped.
    for (const std::string& name :
         {Block(i), i == BasementDoorBoard::kBlocks ? std::string("spr_basementdoor3_item_0") : std::string()}) {
      if (engine::Object* o = name.empty() ? nullptr : scene.Find(name)) {
        o->x = c * BasementDoorBoard::kCell;
        o->y = r * BasementDoorBoard::kCell;
      }
    }
  }
}

void RmBackyard3::BlockDragStart(int block, double x, double y) {
  (void)block;
  // BlockDrag measures from this point, not from the block's own position.
  drag_x_ = x;
  drag_y_ = y;
  Sfx(game, kBlockSound);
}

void RmBackyard3::BlockDrag(int block, double x, double y) {
  using Dir = BasementDoorBoard::Dir;
  // The sideways pull is tested first, so a drag of 6 across and 20 down counts as a move to the
  // right. A pull of exactly 5 is not yet a move.
  const double dx = x - drag_x_, dy = y - drag_y_;
  std::optional<Dir> d;
  if (dx > kDragDelta)
    d = Dir::Right;
  else if (dx < -kDragDelta)
    d = Dir::Left;
  else if (dy > kDragDelta)
    d = Dir::Down;
  else if (dy < -kDragDelta)
    d = Dir::Up;
  // A vertical pull of a block that only slides sideways lets the drag go on.
  if (!d || !BasementDoorBoard::HasDir(block, *d)) return;
  // Ends the drag before the move is tried, so one drag gives at most one step, even when the way
  // turns out to be blocked.
  engine().input.EndDrag();
  TryMove(block, *d);
}

void RmBackyard3::BlockDrop(int block) {
  drag_x_ = drag_y_ = 0;
  // The handle was carried with the pointer: it goes back onto its block.
  if (engine::Object* h = engine().scene.Find(Block(block) + "_drag")) h->x = h->y = 0;
}

// Moves the block on the board at once and lets the sprite follow. Saving and the win test wait
// for the sprite to arrive.
void RmBackyard3::TryMove(int block, BasementDoorBoard::Dir d) {
  // A second move during a slide would start from a place the sprite has not reached, so it is
  // refused, as is any move while the puzzle is not running.
  if (sliding_ || !door_.Runs() || !board_.CanMove(block, d)) return;
  auto& e = engine();
  // Read before the board moves, because the slide starts from the old anchor. Block 9 going left
  // from (2, 2) slides from x = 132 to 66 with y staying at 132.
  const auto [r, c] = board_.Anchor(block);
  const auto [dr, dc] = BasementDoorBoard::Step(d);
  const double k = BasementDoorBoard::kCell;
  // Structured bindings cannot be captured by every compiler: the target is worked out first.
  const double to_x = (c + dc) * k, to_y = (r + dr) * k;
  auto slide = [to_x, to_y](double x0, double y0) {
    return KeyRows(engine::Prop::Pos, {{0, {x0, y0}}, {kSlide, {to_x, to_y}}});
  };
  game.int_.Lock(true);
  sliding_ = true;
  // The board shows the block at its new place while it still slides.
  board_.Move(block, d);
  auto arrived = [this] {
    game.int_.Lock(false);
    sliding_ = false;
    // On a win the slide ends in WinAnim and the layout is not saved here.
    if (board_.IsWin()) {
      door_.WinAnim();
      return;
    }
    // Without an entry the move still stands on the board but is not stored.
    if (Json* entry = door_.Entry()) board_.Save(*entry);
  };
  // The second sprite of block 9 slides along without a callback, so the arrival is handled once,
  // by the block itself.
  if (block == BasementDoorBoard::kBlocks && e.scene.Exists("spr_basementdoor3_item_0"))
    e.anim.Play("spr_basementdoor3_item_0", slide(c * k, r * k));
  // With no sprite to animate, the arrival is called directly; the input would otherwise stay
  // locked and sliding_ would stay set.
  if (e.scene.Exists(Block(block)))
    e.anim.Play(Block(block), slide(c * k, r * k), arrived);
  else
    arrived();
}

void RmBackyard3::DoorFinalState() {
  // Shows the door open at once and takes input from the lock, for a door already won.
  Apply(engine(), {Del("spr_backyard3_basementdoor3_lock"), NoInput(kLock), Show("spr_backyard3_basementdoor3_open"),
                   Frame(kDoorOpen, 800)});
  // The way into the basement opens together with the open door's picture.
  ShowGate(game, "grm_backyard3_housebasement3", true);
  game.cmn.CheckZz(Name(), kDoorZone);
}

}  // namespace curio::game
