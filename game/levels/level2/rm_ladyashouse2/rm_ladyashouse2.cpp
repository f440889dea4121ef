/*
 * Runs a room with four zones whose puzzles unlock one another. The kerchief's use opens the way
 * to the round table and the mantelpiece, the silver mirror's use opens the pictures, and the two
 * pictures start a two-page hidden-object diary that yields the attic key and the perfume. The
 * constructor fills tables of zones, pickups, uses and events, and their callbacks lead into the
 * methods below. The saved `found` count of the diary's win event decides which page is live. The
 * mirror's use spans a zone close, so its flag and its pending step are kept in members until the
 * room's light has played.
 */
#include "game/levels/level2/rm_ladyashouse2/rm_ladyashouse2.hpp"

#include <fmt/format.h>

#include <array>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_ladyashouse2";
constexpr const char* kMantel = "zz_mantelpiece2";
constexpr const char* kPictures = "zz_picturesonwall2";
constexpr const char* kTable = "zz_roundtable2";
constexpr const char* kDoor = "zz_atticdoor2";
constexpr const char* kWin = "win_picturesonwall2ho";
constexpr const char* kMirror = "use_silvermirror2";
constexpr const char* kLady = "use_ladyaspicture2";
constexpr const char* kRichard = "use_richardspicture2";
constexpr const char* kDiaryBox = "obj_picturesonwall2_miniho";
constexpr const char* kPage = "anm_picturesonwall2_opn_page";
constexpr const char* kPageSound = "aud_clk_note2_2";
constexpr const char* kBackGate = "grm_ladyashouse2_anotherportal2";
constexpr const char* kVoice = "audio/level2/voc/aud_ladyashouse2_annavoice_1_voc";
constexpr const char* kFirstMusic = "audio/aud_first_appear_1_mus";
constexpr double kFirstPause = 31;
constexpr double kVoiceTime = 3.0;
constexpr double kFade = 0.3;
constexpr int kObjects = 6;
// Objects 1 to 3 belong to the first page and 4 to 6 to the second, so the third find is the one
// that turns the page.
constexpr int kPageSize = 3;
constexpr double kPanelWidth = 10000;  // the class's own list stands off screen: the zone's texts are the list
constexpr std::array<double, 3> kOpenColour = {0.73046875, 0.10546875, 0.109375};
constexpr std::array<double, 3> kFoundColour = {0.101563, 0.101563, 0.242188};

std::string Obj(int i) { return fmt::format("spr_picturesonwall2_obj{}", i); }
std::string Text(int i) { return fmt::format("txt_picturesonwall2_text_{}", i); }

// The object is made visible before its alpha runs, so a hidden one can fade in. A fade to 0
// leaves it visible but fully transparent; a missing object is skipped.
void Fade(engine::Engine& e, const char* object, double from, double to) {
  engine::Object* o = e.scene.Find(object);
  if (!o) return;
  o->visible = true;
  e.anim.Play(object, KeyRows(engine::Prop::Alpha, {{0, {from}}, {kFade, {to}}}, 0));
}

// The colour goes into the text's first three parameters as strings, so 0.109375 is stored as
// "0.109375". A text that is not in the scene is passed over.
void SetColour(engine::Engine& e, const std::string& text, const std::array<double, 3>& colour) {
  if (engine::Object* t = e.scene.Find(text))
    for (size_t k = 0; k < colour.size(); ++k) t->more.edit().params[k] = fmt::format("{}", colour[k]);
}

// The state a page turn leads to, applied directly when no animation is wanted.
const Changes kSecondPage = {Hide("spr_picturesonwall2_book_1"), Hide("obj_picturesonwall2_mini_ho_1"),
                             Show("spr_picturesonwall2_book_2"), Show("obj_picturesonwall2_mini_ho_2"),
                             Input("obj_picturesonwall2_mini_ho_2")};
// Gives back the input that PageInput takes from objects 4 to 6. It is kept apart from kSecondPage
// because the animated turn applies it only when the page has finished moving.
const Changes kObjectsOfPageTwo = {Input("spr_picturesonwall2_obj4"), Input("spr_picturesonwall2_obj5"),
                                   Input("spr_picturesonwall2_obj6")};
// The scene once both pictures are in place. The diary box gets position 0, 0 and scale 1, 1, the
// same values its animation in PictureStage ends on, so a restored room and a played one look
// alike.
const Changes kPictureOpen = {Del("obj_picturesonwall2_picture"),
                              Show("anm_picturesonwall2_picture_open"),
                              Frame("anm_picturesonwall2_picture_open", 1000),
                              Show(kDiaryBox),
                              Input(kDiaryBox),
                              Move(kDiaryBox, 0, 0),
                              Scale(kDiaryBox, 1, 1)};
}  // namespace

RmLadyashouse2::RmLadyashouse2(Game& g) : RoomFrame(g, kName, "level2") {
  auto done = DoneTest(game.cmn);
  const ZoneOpenArgs frameless = FreeZoneOpen(Point{-80, 100});
  zones = {
      {.zone = kMantel,
       .events = {"get_richardspicture2", "get_flavorant2", kMirror, "use_stonepattern2"},
       .Close =
           [this] {
             // The flag is set only by the mirror's use, so an ordinary close of the mantelpiece
             // plays no light.
             if (is_use_silvermirror2_) MirrorLight();
           }},
      {.zone = kPictures,
       .events = {kLady, kRichard, kWin},
       .Open =
           [this] {
             // Three cases meet here: a run in progress is shown again, a puzzle not yet begun
             // starts if both pictures are placed, and otherwise the zone opens without the diary.
             if (DiaryRunning()) {
               // At exactly three finds the second page is set at once, without the turning
               // animation.
               if (state::Int(RoomEntry(game, kWin), "found", 0) == kPageSize) TurnPage(false);
               diary_->Show();
               // Runs after Show: with fewer than three finds, objects 4 to 6 must not take clicks
               // while the first page is up.
               PageInput();
             } else if (!game.cmn.IsEventDone(kWin) && game.cmn.IsEventDone(kLady) && game.cmn.IsEventDone(kRichard)) {
               // A won puzzle is never started again: its start would write the saved finds back to none.
               DiaryStart();
             }
           },
       .PreClose =
           [this] {
             // Hides the diary only during a run; before the start and after the win there is
             // nothing to hide.
             if (DiaryRunning()) diary_->Hide();
           },
       .WinAnim = [this](std::function<void()> next) { DiaryWinAnim(std::move(next)); }},
      {.zone = kTable,
       .events = {"get_silvermirror2_2", "get_stonepattern2", "get_glue2", "use_cowboyfigurine2", "use_horsefigurine2",
                  "get_screensaver_2_2"}},
      {.zone = kDoor, .events = {"get_horsefigurine2", "use_attickey2"}, .open = frameless},
  };
  // The second mirror piece is stored as the item `inv_silvermirror2` under a counter of the same
  // name, not under its event's name. The horse figurine is taken through the attic key's use and
  // then serves at the round table.
  pickups = {
      {.event = "get_richardspicture2",
       .zone = kMantel,
       .final_state = {Del("spr_ladyashouse2_mantelpiece2_richardspicture2")}},
      {.event = "get_flavorant2", .zone = kMantel},
      {.event = "get_silvermirror2_2",
       .zone = kTable,
       .item = "inv_silvermirror2",
       .picture = "assets/levels/level2/rm_anotherportal2/zz_donkeystatue2/inv/inv_silvermirror2_2",
       .final_state = {Del("spr_ladyashouse2_roundtable2_silvermirror2_2")},
       .counter = "silvermirror2"},
      {.event = "get_stonepattern2",
       .zone = kTable,
       .final_state = {Del("spr_ladyashouse2_roundtable2_stonepattern2")}},
      {.event = "get_glue2", .zone = kTable, .final_state = {Del("spr_ladyashouse2_roundtable2_glue2")}},
      // Taken for the player by the attic key's use, so never charged.
      {.event = "get_horsefigurine2",
       .zone = kDoor,
       .final_state = {Del("spr_atticdoor2_horsefigurine2_shadow_1"), Del("spr_atticdoor2_horsefigurine2_shadow_2"),
                       Del("spr_ladyashouse2_atticdoor2_horsefigurine2")},
       .gate = ""},
  };
  // Both picture uses share this ending, each naming the other one. The pictures can therefore be
  // placed in either order, and the open picture appears only when the second is in.
  auto picture_end = [this](const char* other) {
    return [this, other] {
      if (!game.cmn.IsEventDone(other)) return;
      Apply(engine(), kPictureOpen);
      if (engine::Object* big = engine().scene.Find("spr_ladyashouse2_layers_zz_picturesonwall2_big_picture"))
        big->x = 604;
    };
  };
  // The second picture starts the diary straight away, while the zone is still open, so the player
  // need not leave and return. After the first picture nothing follows.
  auto picture_follow = [this](const char* other) {
    return [this, other] {
      if (!game.cmn.IsEventDone(other)) return;
      DiaryStart();
      game.cmn.ShowBbt("bbt_picturesonwall2_dairy", 0, false);
    };
  };
  // Guards set the order of play: the kerchief comes before the mirror, the stone pattern and the
  // figurines, and the mirror before the two pictures. The mirror also needs both of its pieces
  // picked up. A use with a `stage` is finished by calling the step it is given, which may happen
  // much later.
  uses = {
      {.event = kMirror,
       .zone = kMantel,
       .sound = "aud_zz_mantelpiece2_use_mirrors",
       .final_state = {Del("anm_mantelpiece2_use_silvermirror2"), Show("anm_mantelpiece2_silvermirror2_light"),
                       Play("anm_mantelpiece2_silvermirror2_light"), Gate("gzz_ladyashouse2_picturesonwall2"),
                       Show("spr_ladyashouse2_mantelpiece2_silvermirror2"),
                       Show("anm_ladyashouse2_silvermirror2_light")},
       .after_final =
           [this] {
             // The sequence is chosen before Play, so the light runs the one that includes the
             // mirror.
             if (engine::Object* light = engine().scene.Find("anm_ladyashouse2_silvermirror2_light"))
               light->more.edit().sequence = "static_add_mirror";
             Apply(engine(), {Play("anm_ladyashouse2_silvermirror2_light")});
           },
       .guard = [done] { return done("get_silvermirror2_1") && done("get_silvermirror2_2") && done("use_kerchief2"); },
       // The use ends in the room: the zone closes, input held, and the room's light plays.
       .stage =
           [this](Step next) {
             Apply(engine(), {Show("spr_ladyashouse2_mantelpiece2_silvermirror2")});
             // Must be set before the zone is closed, because the mantelpiece's Close callback
             // reads it to decide whether to play the light.
             is_use_silvermirror2_ = true;
             // The step is stored, not called, since the use ends only when MirrorLight's
             // animation is over.
             mirror_end_ = std::move(next);
             // A zone already closed (the back key let the player out during the animation) sends no close of
             // its own: the light plays at once, so the use is never left half done.
             if (game.common.GetCurrentSubRoom() == kMantel)
               game.cmn.CloseSubRoom(true);
             else
               MirrorLight();
           },
       .follow_up = [this] { game.cmn.ShowBbt("bbt_mantelpiece2_use_silvermirror2_after", 0, false); }},
      {.event = "use_stonepattern2",
       .zone = kMantel,
       .final_state = {Show("anm_mantelpiece2_use_stonepattern2"), Input("anm_mantelpiece2_use_stonepattern2"),
                       Frame("anm_mantelpiece2_use_stonepattern2", 800), Input("spr_mantelpiece2_flavorant2"),
                       Activate("gfx_mantelpiece2_flavorant2"), Show("spr_ladyashouse2_mantelpiece2_box_open")},
       .guard = [done] { return done("use_kerchief2"); }},
      {.event = kLady,
       .zone = kPictures,
       .final_state = {Show("anm_picturesonwall2_use_ladyaspicture2"),
                       Frame("anm_picturesonwall2_use_ladyaspicture2", 1000),
                       Show("spr_ladyashouse2_layers_zz_picturesonwall2_ladyaspicture2")},
       .after_final = picture_end(kRichard),
       .guard = [done] { return done(kMirror); },
       .stage = PictureStage(kRichard),
       .follow_up = picture_follow(kRichard),
       .keep_idle = true},
      {.event = kRichard,
       .zone = kPictures,
       .final_state = {Show("anm_picturesonwall2_use_richardspicture2"),
                       Frame("anm_picturesonwall2_use_richardspicture2", 1000),
                       Show("spr_ladyashouse2_layers_zz_picturesonwall2_richardspicture2")},
       .after_final = picture_end(kLady),
       .guard = [done] { return done(kMirror); },
       .stage = PictureStage(kLady),
       .follow_up = picture_follow(kLady),
       .keep_idle = true},
      {.event = "use_cowboyfigurine2",
       .zone = kTable,
       .final_state = {Show("spr_roundtable2_cowboyfigurine2"), Show("spr_roundtable2_cowboyfigurine2_shadow"),
                       Show("spr_ladyashouse2_roundtable2_cowboyfigurine2"),
                       Del("anm_roundtable2_use_cowboyfigurine2")},
       .guard = [done] { return done("use_kerchief2"); }},
      {.event = "use_horsefigurine2",
       .zone = kTable,
       .final_state = {Show("spr_roundtable2_horsefigurine2"), Show("spr_roundtable2_horsefigurine2_shadow"),
                       Show("spr_ladyashouse2_roundtable2_horsefigurine2"), Del("anm_roundtable2_use_horsefigurine2")},
       .guard = [done] { return done("use_kerchief2"); }},
      {.event = "use_attickey2",
       .zone = kDoor,
       .final_state = {Show("anm_atticdoor2_use_attickey2"), Frame("anm_atticdoor2_use_attickey2", 800),
                       Show("spr_ladyashouse2_atticdoor2_open")},
       .after_final = [this] { ShowGate(game, "grm_ladyashouse2_attic2", true); },
       .takes = {"get_horsefigurine2"}},
      {.event = "use_kerchief2",
       .final_state = {Del("anm_ladyashouse2_use_kerchief2"), Show("anm_ladyashouse2_mirror_light"),
                       Play("anm_ladyashouse2_mirror_light"), Gate("gzz_ladyashouse2_roundtable2"),
                       Gate("gzz_ladyashouse2_mantelpiece2"), Show("anm_ladyashouse2_silvermirror2_light")},
       .follow_up = [this] { game.cmn.ShowBbt("bbt_ladyashouse2_use_kerchief2_after", 0, false); }},
  };
  // The table's box depends on both figurines. Its open state is what gives input to the glue and
  // the stone pattern, and the stone pattern in turn opens the box on the mantelpiece.
  groups = {
      {.uses = {"use_cowboyfigurine2", "use_horsefigurine2"},
       .anim = "anm_roundtable2_box_open",
       .sound = "aud_zz_roundtable2_anim",
       .hide = {"anm_roundtable2_box_idle"},
       .idle = "anm_roundtable2_box_idle",
       .final_state = {Show("anm_roundtable2_box_open"), Input("anm_roundtable2_box_open"),
                       Frame("anm_roundtable2_box_open", 800), Input("spr_roundtable2_glue2"),
                       Input("spr_roundtable2_stonepattern2"), Activate("gfx_roundtable2_glue2"),
                       Activate("gfx_roundtable2_stonepattern2"), Move("spr_ladyashouse2_roundtable2_cap", 490, 476)}},
  };
  // The kerchief's entry names no zone because it is used in the room itself.
  idles = {
      {.zone = kMantel, .item = "silvermirror2", .sound = "aud_xx_zz_mantelpiece2_1"},
      {.zone = kMantel, .item = "stonepattern2", .sound = "aud_xx_zz_mantelpiece2_2"},
      {.zone = kPictures, .item = "ladyaspicture2", .sound = "aud_xx_zz_picturesonwall2_1"},
      {.zone = kPictures, .item = "richardspicture2", .sound = "aud_xx_zz_picturesonwall2_2"},
      // Both figurine places answer with the box.
      {.zone = kTable,
       .item = "cowboyfigurine2",
       .sound = "aud_xx_zz_roundtable2_1",
       .anims = {"anm_roundtable2_box_idle"}},
      {.zone = kTable,
       .item = "horsefigurine2",
       .sound = "aud_xx_zz_roundtable2_1",
       .anims = {"anm_roundtable2_box_idle"}},
      {.zone = kDoor, .item = "attickey2", .sound = "aud_xx_zz_atticdoor2_1"},
      {.item = "kerchief2", .sound = "aud_xx_rm_ladyashouse2_1"},
  };
  bonuses = {
      {.event = "get_screensaver_2_2", .zone = kTable, .room_copy = "spr_ladyashouse2_roundtable2_screensaver_2_2"},
  };
  // The win event's handler serves an unfinished diary as well as a won one; DiaryRestore tells
  // the two apart.
  events = {
      {.event = kOpen,
       .handler = [this] { LockOnMap(game, {"anotherportal2"}); },
       .instant = true,
       .from = "rm_anotherportal2"},
      {.event = kWin, .handler = [this] { DiaryRestore(); }, .instant = true, .zone = kPictures},
  };
  PublishDrops();
}

// ---- visits ----

void RmLadyashouse2::OnPreOpen() { HideGate(game, kBackGate); }

void RmLadyashouse2::Story() {
  // The voice belongs to the first visit: once the opening event is done, the room opens without
  // it.
  if (!game.cmn.IsEventDone(kOpen)) StartVoice();
}

void RmLadyashouse2::StartVoice() {
  Cmn& c = game.cmn;
  // Input stays locked for the fixed 3 seconds of kVoiceTime, not until the sound reports its end.
  // A longer recording needs a larger constant.
  game.int_.Lock(true);
  c.PlayAudio("voc", kVoice, 0, 0, std::nullopt);
  c.ShowBbt("sub_ladyashouse2_annavoice_1", 0, false);
  c.WaitAndRun(Action("rm_ladyashouse2_voice_end",
                      [this] {
                        // The lock is released before FirstVisit runs, and the subtitle's black
                        // bar is hidden last.
                        game.int_.Lock(false);
                        FirstVisit();
                        game.cmn.PlayAudio("mus", kFirstMusic, 0, 0, kFirstPause);
                        game.interface.widgets.blackbartext.Hide();
                      }),
               kVoiceTime);
}

// ---- the silver mirror ----

void RmLadyashouse2::MirrorLight() {
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      "anm_ladyashouse2_silvermirror2_light",
      [this] {
        // Cleared before the pending step runs, so a later close of the mantelpiece does not play
        // the light again.
        is_use_silvermirror2_ = false;
        // The step is moved to a local first, so the member is already empty if the step leads
        // back into this class, and it can run only once.
        Step end = std::move(mirror_end_);
        // A moved-from std::function is not guaranteed to be empty, so it is emptied explicitly.
        mirror_end_ = nullptr;
        if (end) end();
      },
      "aud_rm_ladyashouse2_anim");
}

// ---- the pictures and the diary ----

Stage RmLadyashouse2::PictureStage(const char* other) {
  // The check is made when the stage runs, not when the table is built. If Ladya's picture goes in
  // first, Richard's event is not done and the use ends at once; when Richard's follows, Ladya's
  // is done and the opening plays.
  return [this, other](Step next) {
    if (!game.cmn.IsEventDone(other)) return next();
    game.cmn.AnimPlay(
        "anm_picturesonwall2_picture_open",
        [this, next] {
          auto& e = engine();
          // Without the diary box there is nothing to animate, but the step must still be called
          // or the use would never finish.
          if (!e.scene.Exists(kDiaryBox)) return next();
          e.scene.At(kDiaryBox).visible = true;
          e.anim.Play(kDiaryBox, KeyRows(engine::Prop::Alpha, {{0, {0}}, {kFade, {1}}}));
          e.anim.Play(kDiaryBox, KeyRows(engine::Prop::Scale, {{0, {0, 0}}, {kFade, {1, 1}}}));
          // Only this track carries the step. The three tracks all last 0.3 seconds, so one
          // callback marks the end of the whole move; giving it to more than one would finish the
          // use repeatedly.
          e.anim.Play(kDiaryBox, KeyRows(engine::Prop::Pos, {{0, {73, 60}}, {kFade, {0, 0}}}), next);
        },
        "aud_zz_picturesonwall2_anim");
  };
}

void RmLadyashouse2::InitPuzzles() {
  // Every text starts in the open colour; TaskColours later repaints those already found.
  for (int i = 1; i <= kObjects; ++i) SetColour(engine(), Text(i), kOpenColour);
  MiniHoOptions o;
  o.count = kObjects;
  o.width = kPanelWidth;
  // The clicked object's number is ignored, because DiaryFound works from the saved entry.
  o.func.click = [this](int) { DiaryFound(); };
  diary_ = MiniHo::New(game, "picturesonwall2", 1, std::move(o));
}

bool RmLadyashouse2::DiaryRunning() const {
  // True only between start and win. The zone's Open and PreClose both rely on it to leave an
  // unstarted or finished diary alone.
  return diary_ && game.cmn.IsEventStart(kWin) && !game.cmn.IsEventDone(kWin);
}

void RmLadyashouse2::DiaryStart() {
  if (!diary_) return;
  // Start comes before PageInput, which then finds a fresh count of 0 and shuts off objects 4 to
  // 6.
  diary_->Start();
  PageInput();
}

void RmLadyashouse2::PageInput() {
  // This method only takes input away. From the third find on it changes nothing, so it cannot
  // undo what kObjectsOfPageTwo has given.
  if (state::Int(RoomEntry(game, kWin), "found", 0) >= kPageSize) return;
  for (int i = kPageSize + 1; i <= kObjects; ++i) SetInput(engine(), Obj(i), false);
}

void RmLadyashouse2::TaskColours() {
  // The saved `task` array is matched to the texts by position, entry 0 to text 1, and a value of
  // 0 marks a find. With [1, 0, 1] only text 2 is repainted. A missing or malformed array leaves
  // the colours as they are, and a short one is read only to its end.
  const Json& entry = RoomEntry(game, kWin);
  const Json* task = entry.is_object() && entry.contains("task") ? &entry["task"] : nullptr;
  if (!task || !task->is_array()) return;
  for (int i = 1; i <= kObjects && static_cast<size_t>(i) <= task->size(); ++i)
    if ((*task)[i - 1].is_number() && (*task)[i - 1].get<int>() == 0) SetColour(engine(), Text(i), kFoundColour);
}

// Called on each find. Finds 1 and 2 keep the second page's objects shut, find 3 turns the page,
// and after that PageInput returns at once. The test is for equality, so finds 4 and 5 do not turn
// the page again.
void RmLadyashouse2::DiaryFound() {
  TaskColours();
  // At the last find the class calls back before it writes that find: the count stands at five then.
  if (state::Int(RoomEntry(game, kWin), "found", 0) == kPageSize)
    TurnPage(true);
  else
    PageInput();
}

void RmLadyashouse2::TurnPage(bool animated) {
  auto& e = engine();
  // The direct form swaps the pages at once and needs no lock, as nothing is left moving.
  if (!animated) {
    Apply(e, kSecondPage);
    return;
  }
  // Locked while both pages are half visible, so that no click lands on either during the turn.
  game.int_.Lock(true);
  Fade(e, "spr_picturesonwall2_book_1", 1, 0);
  Fade(e, "spr_picturesonwall2_book_2", 0, 1);
  Fade(e, "obj_picturesonwall2_mini_ho_1", 1, 0);
  Fade(e, "obj_picturesonwall2_mini_ho_2", 0, 1);
  game.cmn.AnimPlay(
      kPage,
      [this] {
        game.int_.Lock(false);
        // The second page takes clicks only now, when the turn is over: first its container, then
        // objects 4 to 6.
        Apply(engine(), {Input("obj_picturesonwall2_mini_ho_2")});
        Apply(engine(), kObjectsOfPageTwo);
      },
      kPageSound);
}

void RmLadyashouse2::DiaryWinAnim(std::function<void()> done) {
  auto& e = engine();
  // The second page fades out as the spread with the prizes fades in, and the lock lasts until the
  // page animation ends.
  game.int_.Lock(true);
  Fade(e, "spr_picturesonwall2_book_2", 1, 0);
  Fade(e, "anm_picturesonwall2_diary_with_items", 0, 1);
  Fade(e, "obj_picturesonwall2_mini_ho_2", 1, 0);
  // Each prize stays opaque for half a second and then fades out over the next half, so the player
  // sees it before it goes.
  for (const char* prize : {"spr_picturesonwall2_perfume2", "spr_picturesonwall2_perfume2_shadow",
                            "spr_picturesonwall2_attickey2", "spr_picturesonwall2_attickey2_shadow"})
    if (e.scene.Exists(prize)) e.anim.Play(prize, KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.5, {1}}, {1.0, {0}}}, 0));
  game.cmn.AnimPlay(
      kPage,
      [this, done = std::move(done)] {
        // Input is freed before the win's next step is called, so that step may set a lock of its
        // own without losing it here.
        game.int_.Lock(false);
        if (done) done();
      },
      kPageSound);
}

void RmLadyashouse2::DiaryRestore() {
  Cmn& c = game.cmn;
  // A run in progress is rebuilt from the save. With 4 finds the second page and its objects are
  // live; with 2 the first page stays and objects 4 to 6 are shut.
  if (c.IsEventStart(kWin) && !c.IsEventDone(kWin)) {
    if (!diary_) return;
    // The saved puzzle is loaded first, and the texts and pages are then set on top of it.
    diary_->Load();
    TaskColours();
    if (state::Int(RoomEntry(game, kWin), "found", 0) >= kPageSize) {
      Apply(engine(), kSecondPage);
      Apply(engine(), kObjectsOfPageTwo);
    } else {
      PageInput();
    }
    // Leaves before the won state below, which would hand out the prizes and remove the puzzle.
    return;
  }
  // The won state: both pages give way to the spread, set to its end frame.
  Apply(engine(), {Hide("spr_picturesonwall2_book_1"), Hide("spr_picturesonwall2_book_2"),
                   Hide("obj_picturesonwall2_mini_ho_1"), Hide("obj_picturesonwall2_mini_ho_2"),
                   Show("anm_picturesonwall2_diary_with_items"), Frame("anm_picturesonwall2_diary_with_items", 1000),
                   // The prizes drawn on the spread have gone into the strip.
                   Hide("spr_picturesonwall2_attickey2"), Hide("spr_picturesonwall2_attickey2_shadow"),
                   Hide("spr_picturesonwall2_perfume2"), Hide("spr_picturesonwall2_perfume2_shadow")});
  // Both prizes are added here, the attic key and the perfume; the key is what the attic door's
  // use needs.
  game.int_.InventoryItemAdd("inv_attickey2", "spr_picturesonwall2_ho_win", "", nullptr);
  game.int_.InventoryItemAdd("inv_bottleofperfume2", "spr_picturesonwall2_ho_win2", "", nullptr);
  // The puzzle is destroyed before its scene object is deleted on the next line. The null test
  // allows for a win restored with no puzzle built.
  if (diary_) diary_->Destroy(false);
  Apply(engine(), {Del("obj_picturesonwall2_mini_ho"), Del("spr_ladyashouse2_layers_zz_picturesonwall2_diarylady")});
  // The zone is checked last, once the prizes are added and the puzzle's objects are gone.
  c.CheckZz(Name(), kPictures);
}

}  // namespace curio::game
