/*
 * Fills the room's tables of zones, pickups, uses and events in the constructor and adds the
 * behaviour they cannot express. On entry, OnPreOpen prepares the scene and Story picks the first
 * visit, a pending task or the outro. Using the glasses starts the table puzzle; clicks then
 * advance table_ and the saved `items`, and the win runs through the handler that also restores
 * the puzzle. The clew passes from the use's stage through a flag to the zone's Close, then to the
 * video, whose end marks the use done.
 */
#include "game/levels/level1/rm_worldshall1/rm_worldshall1.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kMirrorEnv = "audio/level1/env/aud_zz_probabilitiesmirror1_env";
constexpr const char* kTableEnv = "audio/level1/env/aud_zz_alchemisttable1_env";
constexpr const char* kClewVideo = "vid_worldshall1_clew1";
constexpr const char* kClewMusic = "audio/level1/mus/aud_worldshall1_use_clew1_mus";
constexpr const char* kOutroVideo = "vid_worldshall1_outro1";
constexpr const char* kOutroMusic = "audio/level1/mus/aud_worldshall1_outro1_mus";
constexpr const char* kOutroVoice = "audio/level1/voc/aud_worldshall1_outro1_voc";
constexpr const char* kMother3 = "dlg_level1_inv_mother1_3";
constexpr const char* kTaskFlag = "task_1_9";
constexpr const char* kTaskOp = "level1_inv.level1_inv_task_1_9";
constexpr const char* kCoordinates = "win_mgcoordinates1";
// One name serves as the puzzle's event, the saved entry that holds `items`, and the key of its
// hint.
constexpr const char* kTableWin = "win_alchemisttable1";
constexpr const char* kTableArea = "obj_alchemisttable1_mmg";
// A prefix: the number from AlchemistTable::Sound completes it.
constexpr const char* kTableSound = "aud_miniho_zz_alchemisttable1_";

std::string TableItem(int i) { return "obj_alchemisttable1_item_" + std::to_string(i); }
std::string TableAnim(int i) { return "anm_alchemisttable1_item_" + std::to_string(i); }
}  // namespace

// The lambdas stored in the tables capture this, so the room has to stay alive at the same address
// as long as they can be called.
RmWorldshall1::RmWorldshall1(Game& g) : RoomFrame(g, kName, "level1") {
  Declare({RoomOp::Close});
  // Guards copy this predicate, since the local itself ends with the constructor.
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = "zz_probabilitiesmirror1",
       .events = {"get_hook1", "use_magicdust1", "use_glassplate1"},
       .Open =
           [this] {
             // Sounds only until the plate is used: the use's follow_up stops it for good, and
             // both Open and Close then leave it alone.
             if (!game.cmn.IsEventDone("use_glassplate1")) PlayZoneEnv(game, kMirrorEnv);
           },
       .Close =
           [this] {
             if (!game.cmn.IsEventDone("use_glassplate1")) StopZoneEnv(game, kMirrorEnv);
           }},
      {.zone = "zz_alchemisttable1",
       .events = {"get_screensaver_1_6", "get_jar1", "get_developer1", "get_clew1", "use_glasses1"},
       .keep_gate = true,
       .Open =
           [this] {
             if (!game.cmn.IsEventDone("use_glasses1")) PlayZoneEnv(game, kTableEnv);
           },
       .Close =
           [this] {
             if (!game.cmn.IsEventDone("use_glasses1")) StopZoneEnv(game, kTableEnv);
           }},
      {.zone = "zz_birdhouse1",
       .events = {"use_clew1"},
       .Close =
           [this] {
             // Tells the close that ends the clew use from an ordinary one. The flag is cleared
             // before the video starts, so a later close does not play it again.
             if (!is_use_clew1_) return;
             is_use_clew1_ = false;
             SeeClew1();
           }},
  };
  pickups = {
      {.event = "get_hook1",
       .zone = "zz_probabilitiesmirror1",
       .final_state = {Del("anm_probabilitiesmirror1_get_hook1"), Del("spr_worldshall1_probabilitiesmirror1_hook1")}},
      {.event = "get_jar1", .zone = "zz_alchemisttable1", .final_state = {Del("spr_worldshall1_alchemisttable1_jar1")}},
      {.event = "get_developer1",
       .zone = "zz_alchemisttable1",
       .final_state = {Del("spr_alchemisttable1_developer1_light"), Del("spr_worldshall1_alchemisttable1_developer1")}},
      {.event = "get_clew1",
       .zone = "zz_alchemisttable1",
       .final_state = {Del("spr_alchemisttable1_clew1_light"), Del("spr_worldshall1_alchemisttable1_clew1")}},
  };
  uses = {
      {.event = "use_glassplate1",
       .zone = "zz_probabilitiesmirror1",
       .before = {Del("anm_probabilitiesmirror1_fog_static")},
       .final_state = {Del("anm_probabilitiesmirror1_use_glassplate1"), Del("spr_worldshall1_probabilitiesmirror1_fog"),
                       Del("spr_worldshall1_probabilitiesmirror1_slot"), Show("anm_probabilitiesmirror1_anna_static"),
                       Play("anm_probabilitiesmirror1_anna_static"), Input("obj_probabilitiesmirror1_use_magicdust1")},
       .takes = {"get_hook1"},
       .takes_charged = true,
       .follow_up = [this] { StopZoneEnv(game, kMirrorEnv); }},
      {.event = "use_magicdust1",
       .zone = "zz_probabilitiesmirror1",
       .final_state = {Gate("gho_worldshall1_hoidentification1"),
                       Show("spr_worldshall1_probabilitiesmirror1_hoidentification1_1"),
                       Show("spr_worldshall1_probabilitiesmirror1_hoidentification1_light")},
       .guard = [done] { return done("use_glassplate1"); }},
      {.event = "use_glasses1",
       .zone = "zz_alchemisttable1",
       .before = {Del("anm_alchemisttable1_fog")},
       .final_state = {Del("anm_worldshall1_alchemisttable1_fog"), Show("anm_alchemisttable1_use_glasses1"),
                       Frame("anm_alchemisttable1_use_glasses1", 800), Input(kTableArea)},
       .follow_up =
           [this] {
             // The puzzle's event is started here; before that, the kTableWin handler finds it
             // neither done nor started and changes nothing.
             Alchemisttable1Start();
             StopZoneEnv(game, kTableEnv);
           }},
      {.event = "use_clew1",
       .zone = "zz_birdhouse1",
       .before = {Del("anm_birdhouse1_catbird_static")},
       .final_state = {Del("anm_worldshall1_cat_1"), Del("anm_worldshall1_portal_close"), Del("obj_worldshall1_portal"),
                       Show("anm_worldshall1_cat_2"), Play("anm_worldshall1_cat_2"),
                       Show("anm_worldshall1_portal_open"), Play("anm_worldshall1_portal_open")},
       .after_final = [this] { ShowGate(game, "grm_worldshall1_magicstore1", true); },
       // The use is done at the end of the clew video, which starts once the zone has closed.
       .stage =
           [this](Step) {
             game.int_.Lock(false);
             // Set before CloseSubRoom, because the zone's Close reads it to decide on the video.
             // The Step argument goes unused: SeeClew1 finishes the use instead.
             is_use_clew1_ = true;
             game.cmn.CloseSubRoom(false);
           }},
  };
  idles = {
      {.zone = "zz_probabilitiesmirror1", .item = "glassplate1", .sound = "aud_xx_zz_probabilitiesmirror1_1"},
      {.zone = "zz_probabilitiesmirror1", .item = "magicdust1", .sound = "aud_xx_zz_probabilitiesmirror1_2"},
      {.zone = "zz_alchemisttable1", .item = "glasses1", .sound = "aud_xx_zz_alchemisttable1_1"},
      {.zone = "zz_birdhouse1",
       .item = "clew1",
       .sound = "aud_xx_zz_birdhouse1_1",
       .extra =
           [this] {
             // The static animation gives way to the idle one and is rewound to frame 0; at_end
             // brings it back and rewinds the idle in turn.
             Apply(engine(), {Hide("anm_birdhouse1_catbird_static"), Stop("anm_birdhouse1_catbird_static"),
                              Frame("anm_birdhouse1_catbird_static", 0)});
           },
       .at_end =
           [this] {
             Apply(engine(), {Show("anm_birdhouse1_catbird_static"), Play("anm_birdhouse1_catbird_static"),
                              Hide("anm_birdhouse1_clew1_idle"), Frame("anm_birdhouse1_clew1_idle", 0)});
           }},
  };
  // A tap opens each note and a tap on it puts it away; a zone's note is put back as the zone closes, the room's
  // as the room does (Close).
  notes = {{}, {.zone = "zz_probabilitiesmirror1"}, {.zone = "zz_alchemisttable1"}};
  bonuses = {{.event = "get_screensaver_1_6", .zone = "zz_alchemisttable1"}};
  events = {
      {.event = "opn_worldshall1",
       .handler =
           [this] {
             if (InExpedition(game)) return;
             game.interface.widgets.button_skull.Activate();
             LockOnMap(game, {"portal1", "magicspring1"});
           },
       .instant = true,
       .from = "rm_portal1"},
      {.event = "win_hoidentification1",
       .handler =
           [this] {
             // The gate is deleted only once the win is recorded, so a call before that leaves the
             // way to the scene in place.
             if (!game.cmn.IsEventDone("win_hoidentification1")) return;
             Apply(engine(), {Del("gho_worldshall1_hoidentification1"),
                              Del("spr_worldshall1_probabilitiesmirror1_hoidentification1_1"),
                              Show("spr_worldshall1_probabilitiesmirror1_hoidentification1_2")});
           }},
      {.event = kCoordinates,
       .handler =
           [this] {
             if (game.cmn.IsEventDone(kCoordinates)) DeleteIfAny(engine(), "gmg_worldshall1_mgcoordinates1");
           }},
      {.event = "use_coordinatestoken1",
       .changes = {Show("spr_worldshall1_mgcoordinates1_coordinatestoken1")},
       .also_under = {"use_coordinatestoken1_end"},
       .hint = false},
      {.event = kTableWin,
       .handler =
           [this] {
             // Done gives the final look, started but not done restores the items clicked so far.
             // Done is tested first, since the win calls this handler right after marking the
             // event.
             if (game.cmn.IsEventDone(kTableWin))
               TableFinal();
             else if (game.cmn.IsEventStart(kTableWin))
               Alchemisttable1Load();
           },
       .hint = Json{{"type", "click"},
                    {"clk_obj", TableItem(1)},
                    {"room", kName},
                    {"zz", "zz_alchemisttable1"},
                    {"zz_gate", "gzz_worldshall1_alchemisttable1"}}},
  };
  PublishDrops();
}

// ---- opening ----

bool RmWorldshall1::TaskPending() const {
  // Pending means that kMother3 is done and its entry does not hold the task flag as true. A
  // missing entry, a missing flag or any other value all count as pending.
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kMother3)) return false;
  const Json* entry = FindEntry(game, kMother3);
  return !(entry && entry->is_object() && entry->contains(kTaskFlag) && (*entry)[kTaskFlag] == true);
}

// Repeats the conditions under which Story reaches SeeOutro1, so that the black tint and the outro
// go together. A change to the branches there has to be made here too.
bool RmWorldshall1::OutroDue() const {
  Cmn& c = game.cmn;
  return c.IsEventDone("opn_worldshall1") && !TaskPending() && c.IsEventDone(kCoordinates);
}

void RmWorldshall1::OnPreOpen() {
  HideGate(game, "grm_worldshall1_portal1");
  Apply(engine(), {Input("obj_worldshall1_portal1")});
  // The room fades in black only when the outro follows; an entry that first adds a pending key task stays lit,
  // and the outro comes at the next entry.
  if (OutroDue()) Apply(engine(), {Tint(Name(), 0, 0, 0)});
}

void RmWorldshall1::ExpeditionCorrection() {
  Apply(engine(), {Del("obj_worldshall1_keeper"), Del("anm_worldshall1_keeper"), Show("spr_worldshall1_chair")});
}

// The order of the branches is their priority, and at most one runs per entry: a first visit comes
// before a pending task, and a pending task before the outro.
void RmWorldshall1::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone("opn_worldshall1")) {
    FirstVisit();
    c.ShowBbt("bbt_worldshall1_open", 0, false);
    game.rules.StopMusEnv(false);
  } else if (TaskPending()) {
    engine().modules.CallNamed(kTaskOp);
  } else if (c.IsEventDone(kCoordinates)) {
    SeeOutro1();
  }
}

void RmWorldshall1::Close() { game.cmn.NoteScaleEnd({"spr_worldshall1_note"}, true); }

// ---- videos ----

void RmWorldshall1::SeeClew1() {
  // The use is recorded in the callback, so nothing marks it done before the video hands control
  // back. The callback also starts the room's ambience again.
  StoryVideo(*this, kClewVideo, {{"sfx", kClewMusic}}, false, [this](bool) {
    Cmn& c = game.cmn;
    c.SetEventDone("use_clew1");
    c.CallEventHandler("use_clew1_end", "");
    c.PlayAudio("env", ambience, 1, 0, std::nullopt);
    c.ShowBbt("bbt_worldshall1_clew1", 0, false);
  });
}

void RmWorldshall1::SeeOutro1() {
  // Held from here through the video; the callback lets it go before the level switch.
  game.int_.Lock(true);
  game.cmn.InterfaceSetVisible(false);
  StoryVideo(*this, kOutroVideo, {{"sfx", kOutroMusic}, {"voc", kOutroVoice}}, true, [this](bool) {
    auto& e = engine();
    game.int_.Lock(false);
    e.resources.ReleaseUnused();
    // With no record for the current profile the two fields are skipped, while the save and the
    // switch still go ahead.
    if (Json* common = state::TrackCommon(game.kelm_global(), game.prg.current)) {
      (*common)["chapter"] = kNextLevel;
      (*common)["currentroom"] = kNextRoom;
    }
    // Saved before the switch: a game closed in between, or a next chapter that is not there, would otherwise
    // leave the disk in this chapter's last room and replay the outro at every Continue.
    game.common.SaveProfiles();
    game.SwitchLevel(kNextLevel, std::nullopt);
  });
}

// ---- the alchemist table ----

void RmWorldshall1::InitPuzzles() {
  // Starts with all items open; saved progress comes back later, when the kTableWin handler calls
  // Alchemisttable1Load.
  table_.Reset();
  auto& s = engine().scene;
  engine::Module::Publish("Alchemisttable1ItemClick", [this](const engine::Args& a) {
    // The item number is read from the second argument, although it is the only one bound below. A
    // call without an integer there is ignored.
    if (a.size() >= 2 && a[1].is_number_integer()) Alchemisttable1ItemClick(a[1].get<int>());
    return Json();
  });
  engine::Module::Publish("Alchemisttable1ItemEnter", [this](const engine::Args&) {
    game.cmn.SetCursor(CURSOR_HAND);
    return Json();
  });
  engine::Module::Publish("Alchemisttable1ItemLeave", [this](const engine::Args&) {
    game.cmn.SetCursor(CURSOR_DEFAULT);
    return Json();
  });
  for (int i = 1; i <= AlchemistTable::kCount; ++i) {
    engine::Object* o = s.Find(TableItem(i));
    // An item object absent from the scene is skipped and the others are still bound.
    if (!o) continue;
    engine::Scene::Bind(*o, engine::Trigger::Down,
                        engine::Handler::Named(Name() + ".Alchemisttable1ItemClick", {Json(i)}));
    engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler::Named(Name() + ".Alchemisttable1ItemEnter"));
    engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler::Named(Name() + ".Alchemisttable1ItemLeave"));
  }
}

// Saves five false values at once, so that a game left before the first click has a complete array
// to load. table_ is not touched.
void RmWorldshall1::Alchemisttable1Start() {
  game.cmn.SetEventStart(kTableWin);
  if (Json* entry = WritableRoomEntry(game, kTableWin)) (*entry)["items"] = AlchemistTable{}.Items();
}

// A click counts only when the item's animation has ended: table_ and the save change in the
// callback, not here. A number outside 1 to 5 or an item already done is dropped before anything
// is locked.
void RmWorldshall1::Alchemisttable1ItemClick(int i) {
  if (i < 1 || i > AlchemistTable::kCount || table_.IsDone(i)) return;
  game.int_.Lock(true);
  // Never given back by the click, since an item counts once; Alchemisttable1Load takes the input
  // away again after a reload.
  Apply(engine(), {NoInput(TableItem(i))});
  // The sound number differs from the item number: item 1 plays the sound ending in 4, item 5 the
  // one ending in 1.
  game.cmn.AnimPlay(
      TableAnim(i),
      [this, i] {
        game.int_.Lock(false);
        // With items 1 and 2 done, a click on 3 makes three flags true, moves the hint to item 4
        // and sets items[2] in the save. The last item takes the win branch instead and returns
        // before this partial save.
        table_.Done(i);
        if (table_.IsWin()) {
          Alchemisttable1WinAnim();
          return;
        }
        Alchemisttable1UpdateHint();
        Json* entry = WritableRoomEntry(game, kTableWin);
        if (!entry) return;
        Json& items = (*entry)["items"];
        // Indexing needs an array of exactly five, so a missing or misshapen one is replaced by
        // five false values first.
        if (!items.is_array() || items.size() != AlchemistTable::kCount) items = AlchemistTable{}.Items();
        items[i - 1] = true;
      },
      kTableSound + std::to_string(AlchemistTable::Sound(i)));
}

void RmWorldshall1::Alchemisttable1WinAnim() {
  game.int_.Lock(true);
  game.int_.Lock(false);
  // The click's callback returned before its own save, so the complete array is written here.
  if (Json* entry = WritableRoomEntry(game, kTableWin)) (*entry)["items"] = table_.Items();
  // Marked done before the handler is called: the handler chooses by this state, and with the
  // event merely started it would reload the puzzle instead of running TableFinal.
  game.cmn.SetEventDone(kTableWin);
  game.cmn.CallEventHandler(kTableWin, "");
}

void RmWorldshall1::Alchemisttable1Load() {
  const Json* entry = FindEntry(game, kTableWin);
  // A missing entry or missing `items` becomes a null value, which the table's Load treats as all
  // items open.
  table_.Load(entry && entry->is_object() && entry->contains("items") ? (*entry)["items"] : Json());
  // Done items lose their input and get the same frame that TableFinal sets, so a half-solved
  // table looks as it was left.
  for (int i = 1; i <= AlchemistTable::kCount; ++i)
    if (table_.IsDone(i)) Apply(engine(), {NoInput(TableItem(i)), Frame(TableAnim(i), 800)});
  Alchemisttable1UpdateHint();
}

// Points the hint at the lowest open item: with 1 and 3 done it names item 2.
void RmWorldshall1::Alchemisttable1UpdateHint() {
  const int open = table_.FirstOpen();
  if (open == 0) return;
  // A hint that is not an object is left as it is.
  Json& h = Hints()[kTableWin];
  if (h.is_object()) h["clk_obj"] = TableItem(open);
}

// Serves both the moment of the win and later entries. It covers all five items without asking
// table_, which is still empty after a reload because the done branch skips Alchemisttable1Load.
void RmWorldshall1::TableFinal() {
  Changes c;
  for (int i = 1; i <= AlchemistTable::kCount; ++i) {
    c.push_back(NoInput(TableItem(i)));
    c.push_back(Frame(TableAnim(i), 800));
  }
  // Winning gives the developer and the clew their input.
  for (const char* o : {"spr_alchemisttable1_developer1", "spr_alchemisttable1_clew1"}) c.push_back(Input(o));
  for (const char* o : {"gfx_alchemisttable1_developer1", "gfx_alchemisttable1_clew1"}) c.push_back(Activate(o));
  c.push_back(Show("spr_worldshall1_alchemisttable1_items_2"));
  // The area that use_glasses1 opened for input goes, as the puzzle is over.
  c.push_back(Del(kTableArea));
  c.push_back(Del("spr_worldshall1_alchemisttable1_items_1"));
  Apply(engine(), c);
  game.cmn.CheckZz(Name(), "zz_alchemisttable1");
}

}  // namespace curio::game
