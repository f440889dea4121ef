/*
 * Runs a mixing puzzle that starts once two inventory items lie in place. Place() plays an item's
 * animation, EndPlacement() records it, and the second one to finish calls StartMix(). From then
 * on a press on the stand puts the dropper on the pointer, DragDropper() tells board_ which bottle
 * it overlaps, and DropperRelease() turns the board's answer into a fill, a pour or the end of the
 * drag. A pour locks input until EndPour() checks the landed drop and saves the beaker. The rules
 * live in board_, so code that changes it must also update the pictures and the saved entry.
 */
#include "game/levels/level2/mg_perfumemaking2/mg_perfumemaking2.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack = "spr_perfumemaking2_back";
constexpr const char* kBottles = "obj_perfumemaking2_ingridients";
constexpr const char* kTable = "obj_perfumemaking2_objects";
constexpr const char* kClick = "spr_perfumemaking2_dropper_clk";
constexpr const char* kClickLight = "spr_perfumemaking2_dropper_add";
constexpr const char* kGround = "spr_perfumemaking2_dropper_ground";
constexpr const char* kDropper = "spr_perfumemaking2_dropper";
constexpr const char* kDropperFill = "spr_perfumemaking2_dropper_fill";
constexpr const char* kTransporter = "obj_perfumemaking2_transporter";
constexpr const char* kBeaker = "obj_perfumemaking2_beaker";
constexpr const char* kPour = "anm_perfumemaking2_use_pippete";
constexpr const char* kPourFill = "spr_perfumemaking2_anim_pippete_fill";
constexpr const char* kWater = "anm_perfumemaking2_anim_water";
constexpr const char* kWaterPicture = "spr_perfumemaking2_anim_water_water";
constexpr const char* kCap = "spr_perfumemaking2_flask_cap";
constexpr const char* kDefeat = "anm_perfumemaking2_anim_defeat";
constexpr const char* kWin = "anm_perfumemaking2_anim_win";
constexpr const char* kNote1 = "spr_perfumemaking2_note_1";
constexpr const char* kNote1Mirror = "spr_perfumemaking2_note_1_mirror";
constexpr const char* kNote1Big = "obj_perfumemaking2_note_1_big";
constexpr const char* kNote2 = "spr_perfumemaking2_note_2";
constexpr const char* kNote2Big = "obj_perfumemaking2_note_2_big";
constexpr const char* kPerfume = "spr_perfumemaking2_ladyasperfume2";
constexpr const char* kHook = "spr_perfumemaking2_bronzehook2";
constexpr const char* kAtticPerfume = "spr_attic2_perfumemaking2_ladyasperfume2";
constexpr const char* kLayers = "assets/levels/level2/mg_perfumemaking2/layers/";
constexpr const char* kSfx = "audio/level2/sfx/aud_mg_perfumemaking2_";
constexpr int kLastFrame = 100000;  // past any use animation's last frame: its end picture
constexpr double kQuick = 0.1;

using Release = PerfumeBoard::Release;

// Plays a straight alpha change over the given time; an object that is not in the scene is
// skipped.
void Fade(engine::Engine& e, const std::string& object, double from, double to, double time) {
  if (e.scene.Exists(object)) e.anim.Play(object, KeyRows(engine::Prop::Alpha, {{0, from}, {time, to}}, 0));
}
}  // namespace

// Any name but the second entry's event yields the flavorant entry, so an unknown name is not
// reported. The table is static, which lets the callbacks in Init() and Place() keep references to
// its entries.
const MgPerfumemaking2::Use& MgPerfumemaking2::UseOf(const std::string& event) {
  static const Use kUses[2] = {
      {"use_flavorant2", "inv_flavorant2", "obj_perfumemaking2_use_flavorant2", "anm_perfumemaking2_use_flavorant2",
       "aud_use_flavorant2", "anm_perfumemaking2_flavorant2_idle", "aud_xx_mg_perfumemaking2_1"},
      {"use_bottleofperfume2", "inv_bottleofperfume2", "obj_perfumemaking2_use_bottleofperfume2",
       "anm_perfumemaking2_use_bottleofperfume2", "aud_use_bottleofperfume2",
       "anm_perfumemaking2_bottleofperfume2_idle", "aud_xx_mg_perfumemaking2_2"},
  };
  return event == kUses[1].event ? kUses[1] : kUses[0];
}

const MgPerfumemaking2::Use& MgPerfumemaking2::Other(const Use& use) {
  return UseOf(std::string(use.event) == "use_flavorant2" ? "use_bottleofperfume2" : "use_flavorant2");
}

MgPerfumemaking2::MgPerfumemaking2(Game& game) : MiniGameFrame(game, kName, "level2", "rm_attic2", "") {
  music = "audio/aud_mg_ho_1_mus";
  keep_music = true;
  win_anim = kWin;
  win_sound = "aud_mg_perfumemaking2_6";
  // Scene data binds the items' drops to these from the module's load on.
  for (const char* use : {"use_flavorant2", "use_bottleofperfume2"})
    Publish(use, [this, use](const engine::Args&) { return Json(Place(use)); });
}

bool MgPerfumemaking2::BothPlaced() {
  return game.cmn.IsEventDone("use_flavorant2") && game.cmn.IsEventDone("use_bottleofperfume2");
}

void MgPerfumemaking2::Init() {
  auto& scene = engine().scene;
  // RestoreMix() loads drops only when the entry holds a list, so this reset supplies the empty
  // start in the other case.
  board_.Reset();
  // The helper borrows the local scene reference, but the handlers it stores capture just this, so
  // they stay valid after Init() returns.
  auto cursor = [this, &scene](const std::string& object) {
    widget_util::OnPointer(scene, object, engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_HAND); });
    widget_util::OnPointer(scene, object, engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
  };
  widget_util::OnPointer(scene, kClick, engine::Trigger::Down, [this] { DropperStartDrag(); });
  widget_util::OnPointer(scene, kClick, engine::Trigger::Enter, [this] {
    game.cmn.SetCursor(CURSOR_HAND);
    SetAlpha(engine(), kClickLight, 1);
  });
  widget_util::OnPointer(scene, kClick, engine::Trigger::Leave, [this] {
    game.cmn.SetCursor(CURSOR_DEFAULT);
    SetAlpha(engine(), kClickLight, 0);
  });
  if (engine::Object* d = scene.Find(kDropper)) {
    d->drag = true;
    widget_util::OnPointer(*d, engine::Trigger::DragMove, [this] { DragDropper(); });
    // Bound directly because a drop handler has to answer: true when the dropper goes back to the
    // table, false to keep it on the pointer.
    engine::Scene::Bind(*d, engine::Trigger::Drop,
                        engine::Handler([this](const engine::PointerEvent&) { return DropperRelease(); }));
  }
  cursor(kNote1);
  // The mirror picture fades opposite to the note: out when the small note is pressed, back in
  // when the enlarged one is.
  widget_util::OnPointer(scene, kNote1, engine::Trigger::Down, [this] {
    game.cmn.NoteScale({kNote1}, false, std::nullopt, std::nullopt);
    Fade(engine(), kNote1Mirror, 1, 0, 0.3);
  });
  widget_util::OnPointer(scene, kNote1Big, engine::Trigger::Down, [this] {
    game.cmn.NoteScale({kNote1}, false, std::nullopt, std::nullopt);
    Fade(engine(), kNote1Mirror, 0, 1, 0.3);
  });
  cursor(kNote2);
  widget_util::OnPointer(scene, kNote2, engine::Trigger::Down,
                         [this] { game.cmn.NoteScale({kNote2}, true, std::nullopt, std::nullopt); });
  // The enlarged recipe closes by a press as the first note does, so it never stays in the way.
  widget_util::OnPointer(scene, kNote2Big, engine::Trigger::Down,
                         [this] { game.cmn.NoteScale({kNote2}, true, std::nullopt, std::nullopt); });
  for (const char* event : {"use_flavorant2", "use_bottleofperfume2"}) {
    const Use& use = UseOf(event);
    RegisterUse(use, [this, &use] { PlacedState(use); });
  }
  InitFrame([this] { RestoreMix(); }, [this] { WonLook(); }, kBack);
  InitRewards({
      {.event = "get_ladyasperfume2",
       .sprite = kPerfume,
       .also_delete = {"gfx_perfumemaking2_ladyasperfume2", kAtticPerfume}},
      {.event = "get_bronzehook2",
       .sprite = kHook,
       .also_delete = {"gfx_perfumemaking2_bronzehook2", "spr_attic2_perfumemaking2_bronzehook2"}},
  });
}

// ---- the two placements ----

bool MgPerfumemaking2::Place(const std::string& event) {
  const Use& use = UseOf(event);
  // The order matters: ApplyObj() is not tried once the event is done, so a repeated drop is
  // refused before it touches the item.
  if (game.cmn.IsEventDone(use.event) || !game.cmn.ApplyObj(use.item, use.place)) return false;
  game.cmn.CallEventHandler(std::string(use.event) + "_inv", "");
  game.cmn.CallEventHandler(std::string(use.event) + "_beg", "");
  // Locked until EndPlacement(), so the other item cannot be dropped while this animation runs.
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      use.anim, [this, &use] { EndPlacement(use); }, use.sound);
  return true;
}

void MgPerfumemaking2::EndPlacement(const Use& use) {
  game.int_.Lock(false);
  // The event is set before the other one is looked up. The first item placed finds the other
  // event undone and stops there; the second finds it done and starts the mix, whichever order the
  // player chose.
  game.cmn.SetEventDone(use.event);
  game.cmn.CallEventHandler(std::string(use.event) + "_end", "");
  if (game.cmn.IsEventDone(Other(use).event)) StartMix();
}

// Builds the look of a finished placement without playing it: the use animation is set to its end
// picture and the attic's copy of the item is shown.
void MgPerfumemaking2::PlacedState(const Use& use) {
  auto& e = engine();
  Apply(e, {Frame(use.anim, kLastFrame), Show(use.anim)});
  if (std::string(use.event) == "use_flavorant2")
    Apply(e, {Show("spr_attic2_perfumemaking2_flavorant2")});
  else
    Apply(e, {Show("spr_attic2_perfumemaking2_flask_cap"), Show("spr_attic2_perfumemaking2_flask")});
  if (!BothPlaced()) return;
  // With both items placed, the water animation and the cap take over from the bottle's use
  // animation, and the bottles and the table begin to take input.
  DeleteIfAny(e, "anm_perfumemaking2_use_bottleofperfume2");
  Apply(e, {Frame(kWater, 0), Show(kWater), Input(kBottles), Input(kTable), Show(kCap)});
}

void MgPerfumemaking2::StartMix() {
  EnterMode();
  board_.Reset();
  // Writes an empty list at once, so a mix left before its first drop is restored as empty and not
  // from older drops.
  SaveBeaker();
  game.cmn.PlayAudio("mus", music, 1, 1, std::nullopt);
}

// ---- entering and leaving ----

void MgPerfumemaking2::PreOpen() {
  // A replay that has not begun drops the earlier play's list before ReplayOrVisit() runs; the
  // entry may be absent, hence the pointer test.
  if (Replay() && !Begun())
    if (Json* e = Entry()) (*e)["beaker_content"] = Json::array();
  ReplayOrVisit();
}

void MgPerfumemaking2::Open() {
  FirstVisit();
  if (BothPlaced() && !Won()) EnterMode();
  // Before the mix has begun an empty music name is passed; StartMix() then plays the track
  // itself. PreClose() stops it under the same Begun() test.
  OpenSounds(Begun() ? music : "", keep_music);
}

void MgPerfumemaking2::PreClose() {
  LeaveMode();
  if (Begun()) StopMusic(music);
}

void MgPerfumemaking2::Close() {
  MiniGameFrame::Close();
  game.cmn.NoteScaleEnd({kNote1}, true);
  game.cmn.NoteScaleEnd({kNote2}, true);
}

// ---- the dropper ----

void MgPerfumemaking2::DropperStartDrag() {
  auto& e = engine();
  SetAlpha(e, kClickLight, 0);
  Fade(e, kGround, 1, 0, kQuick);
  // Moved to the transporter before the drag is taken over below; DropperStopDrag() attaches it to
  // the table again.
  if (e.scene.Exists(kDropper) && e.scene.Exists(kTransporter)) e.scene.AttachInPlace(kDropper, kTransporter);
  game.cmn.PlayAudio("sfx", kSfx + std::string("1"), 0, 0, std::nullopt);
  // Input passes from the stand to the dropper, so a second press on the stand cannot start
  // another drag while this one lasts.
  SetInput(e, kClick, false);
  SetInput(e, kDropper, true);
  Fade(e, kDropper, 0, 1, kQuick);
  // The finger that pressed the stand goes on with the dropper: the same drag carries it to a bottle.
  if (e.scene.Exists(kDropper)) e.input.Hold(kDropper);
}

// Finds the bottle under the dropper and moves the highlight to it. Where targets overlap, the
// first in Ingredients() order wins, so alcohol comes before oil.
void MgPerfumemaking2::DragDropper() {
  auto& e = engine();
  if (!e.scene.Exists(kDropper)) return;
  std::string under;
  for (const PerfumeIngredient& i : PerfumeBoard::Ingredients())
    if (e.scene.Exists(i.drag_target) && e.scene.HitTest(kDropper, i.drag_target)) {
      under = i.id;
      break;
    }
  // Most movements stay over the same bottle or over none, and end here without touching a
  // highlight. Going from oil to alcohol, PointerLeave() answers "oil", that highlight goes off,
  // and alcohol's goes on.
  if (under == board_.PointerIngredient()) return;
  if (const std::string left = board_.PointerLeave(); !left.empty()) SetAlpha(e, PerfumeBoard::Highlight(left), 0);
  if (under.empty()) return;
  board_.PointerEnter(under);
  SetAlpha(e, PerfumeBoard::Highlight(under), 1);
}

Json MgPerfumemaking2::DropperRelease() {
  auto& e = engine();
  // Tests the bottles once more at the release position, since the board decides by the bottle it
  // last heard of.
  DragDropper();
  // Copied before the release: a pour empties the dropper in the board, and EndPour() still needs
  // the ingredient for the water's picture.
  const std::string held = board_.DropperIngredient();
  const bool over_beaker = e.scene.Exists(kBeaker) && e.scene.HitTest(kDropper, kBeaker);
  const Release r = board_.ReleaseDropper(over_beaker);
  switch (r) {
    // The one answer that ends the drag. The dropper's content is unchanged, so its fill picture
    // needs no update.
    case Release::kPutBack:
      DropperStopDrag();
      game.cmn.SetCursor(CURSOR_DEFAULT);
      return true;
    case Release::kPour:
      // Locked until EndPour(), which also brings back the dropper hidden on the next line.
      game.int_.Lock(true);
      SetAlpha(e, kDropper, 0);
      game.cmn.AnimPlay(
          kPour, [this, held] { EndPour(held); }, "aud_mg_perfumemaking2_5");
      break;
    case Release::kFill:
      game.cmn.PlayAudio("sfx", kSfx + std::string("3"), 0, 0, std::nullopt);
      break;
    default:
      break;
  }
  // Refused: the dropper stays on the pointer.
  UpdateDropperIcon();
  return false;
}

// Undoes DropperStartDrag(): the stand shows and takes presses again, while the dropper is hidden
// and deaf. What it holds stays in board_ for the next drag.
void MgPerfumemaking2::DropperStopDrag() {
  auto& e = engine();
  Fade(e, kGround, 0, 1, kQuick);
  SetInput(e, kClick, true);
  if (e.scene.Exists(kDropper) && e.scene.Exists(kTable)) e.scene.Attach(kDropper, kTable);
  game.cmn.PlayAudio("sfx", kSfx + std::string("2"), 0, 0, std::nullopt);
  SetAlpha(e, kDropper, 0);
  SetInput(e, kDropper, false);
}

void MgPerfumemaking2::UpdateDropperIcon() {
  auto& e = engine();
  const PerfumeIngredient* held = PerfumeBoard::Find(board_.DropperIngredient());
  const std::string picture = held ? kLayers + std::string(held->dropper_picture) : "";
  if (engine::Object* f = e.scene.Find(kPourFill)) f->picture = picture;
  if (!e.scene.Exists(kDropperFill)) return;
  // An emptied dropper shrinks its fill to nothing first and drops the picture at the end, as
  // clearing it at once would leave nothing to shrink. A filled one gets its picture before it
  // grows.
  if (picture.empty()) {
    e.anim.Play(kDropperFill, KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {kQuick, {0, 0}}}, 0), [this] {
      if (engine::Object* f = engine().scene.Find(kDropperFill)) f->picture.clear();
    });
  } else {
    e.scene.At(kDropperFill).picture = picture;
    e.anim.Play(kDropperFill, KeyRows(engine::Prop::Scale, {{0, {0, 0}}, {kQuick, {1, 1}}}, 0));
  }
}

// ---- the beaker ----

void MgPerfumemaking2::SetWaterFrame(int frame) { Apply(engine(), {Frame(kWater, frame)}); }

void MgPerfumemaking2::SaveBeaker() {
  if (Json* e = Entry()) board_.Save(*e);
}

void MgPerfumemaking2::EndPour(const std::string& ingredient) {
  auto& e = engine();
  game.int_.Lock(false);
  SetAlpha(e, kPour, 0);
  SetAlpha(e, kDropper, 1);
  // The board counted the drop when it was released, so the fourth drop gives frame 12 here.
  SetWaterFrame(board_.WaterFrame());
  if (const PerfumeIngredient* i = PerfumeBoard::Find(ingredient))
    if (engine::Object* w = e.scene.Find(kWaterPicture)) w->picture = kLayers + std::string(i->water_picture);
  const PerfumeBoard::Check check = board_.EndPour();
  // Has to follow board_.EndPour(): until then the drop counts as falling and Save() would leave
  // it out. After a wrong drop this stores an empty list.
  SaveBeaker();
  if (check == PerfumeBoard::Check::kWon) {
    WinAnim();
  } else if (check == PerfumeBoard::Check::kWrong) {
    // Locked a second time, for the defeat animation. The water is set to empty and hidden
    // meanwhile, and its callback shows it again for a fresh start from the first recipe step.
    game.int_.Lock(true);
    SetWaterFrame(0);
    SetAlpha(e, kWater, 0);
    if (engine::Object* w = e.scene.Find(kWaterPicture)) w->picture.clear();
    game.cmn.AnimPlay(
        kDefeat,
        [this] {
          game.int_.Lock(false);
          SetAlpha(engine(), kDefeat, 0);
          SetAlpha(engine(), kWater, 1);
        },
        "aud_mg_perfumemaking2_4");
  }
}

void MgPerfumemaking2::RestoreMix() {
  const Json* e = Entry();
  // An entry without the list is normal and passes silently; a list that Load() refuses is logged.
  // Load() resets the board first, so the frame set below is then 0.
  if (e && e->contains("beaker_content") && !board_.Load(*e))
    engine().log.Write("Mini-game mg_perfumemaking2: saved beaker is damaged, the beaker starts empty");
  SetWaterFrame(board_.WaterFrame());
  // The last saved drop's water, so a restored beaker shows its colour.
  if (!board_.Beaker().empty())
    if (const PerfumeIngredient* i = PerfumeBoard::Find(board_.Beaker().back()))
      if (engine::Object* w = engine().scene.Find(kWaterPicture)) w->picture = kLayers + std::string(i->water_picture);
}

void MgPerfumemaking2::Reset() {
  board_.Reset();
  // Stores the emptied beaker too, or the next restore would bring the old drops back.
  SaveBeaker();
  SetWaterFrame(0);
  UpdateDropperIcon();
}

// ---- the win ----

void MgPerfumemaking2::Skip() { WinAnim(); }

// Shared by a solved recipe and Skip(), so it must not rely on what the beaker holds.
void MgPerfumemaking2::WinAnim() {
  DeleteIfAny(engine(), kCap);
  PlayWinAnim();
}

// Sets the won picture directly: the flask, cap and water go, here and in the attic's view, and
// the perfume takes their place. WinAnim() may have removed the cap already, hence DeleteIfAny().
void MgPerfumemaking2::WonLook() {
  auto& e = engine();
  for (const char* o : {kWin, kCap, "spr_attic2_perfumemaking2_flask_cap", "spr_attic2_perfumemaking2_flask", kWater})
    DeleteIfAny(e, o);
  Apply(e, {Show(kPerfume), Input(kPerfume), Activate("gfx_perfumemaking2_ladyasperfume2"), Show(kAtticPerfume),
            NoInput(kBottles), NoInput(kTable)});
}

}  // namespace curio::game
