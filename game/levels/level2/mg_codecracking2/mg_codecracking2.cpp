/*
 * Puts the plug board on the scene: presses on plug objects go to the board, and the objects are
 * then redrawn from the board's answers. PlugClick drives this, choosing sounds, saving, the win
 * or the timed end of a wrong pair from the result of the press. ShowBoard derives the whole look
 * from the board, so it can follow a press, a load or a reset alike. Progress travels through the
 * save entry, and a won game is shown by WonLook instead of the plugs.
 */
#include "game/levels/level2/mg_codecracking2/mg_codecracking2.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
using Side = CodecrackingBoard::Side;
constexpr const char* kBack = "spr_codecracking2_back";
constexpr const char* kDoor = "obj_codecracking2_door";
constexpr const char* kOpen = "anm_codecracking2_open";
constexpr const char* kPressSound = "audio/level2/sfx/aud_mg_codecracking2_1";
constexpr const char* kPairSound = "audio/level2/sfx/aud_mg_codecracking2_2";
constexpr const char* kCandle = "spr_codecracking2_ritualcandle2_4";
constexpr const char* kAmulet = "spr_codecracking2_amuletshiled2";
// Seconds that a wrong pair stays lit before PlugClick's timer ends it.
constexpr double kWrongHold = 1.0;

// The scene names call the left side start and the right side end: Plug(Side::kLeft, 3) gives
// obj_codecracking2_plug_start_3.
const char* SideName(Side side) { return side == Side::kLeft ? "start" : "end"; }
std::string Plug(Side side, int i) {
  return std::string("obj_codecracking2_plug_") + SideName(side) + "_" + std::to_string(i);
}
std::string Cable(Side side, int i) {
  return std::string("spr_codecracking2_cable_") + SideName(side) + "_" + std::to_string(i);
}
std::string LitPlug(Side side, int i) {
  return std::string("anm_codecracking2_plug_") + SideName(side) + "_" + std::to_string(i);
}
std::string Lamp(Side side, int i) {
  return std::string("anm_codecracking2_lamp_") + SideName(side) + "_" + std::to_string(i);
}
std::string Middle(int i) { return "spr_codecracking2_cable_middle_" + std::to_string(i); }

// Shown and running, or hidden and stopped.
void Lit(engine::Engine& e, const std::string& anim, bool on) {
  Apply(e, on ? Changes{Show(anim), Play(anim)} : Changes{Hide(anim), Stop(anim)});
}
}  // namespace

MgCodecracking2::MgCodecracking2(Game& game) : MiniGameFrame(game, kName, "level2", "rm_storeroom2", "") {
  music = "audio/aud_mg_ho_1_mus";
  keep_music = true;
  win_anim = kOpen;
  win_sound = "aud_mg_codecracking2_3";
}

void MgCodecracking2::Init() {
  auto& scene = engine().scene;
  board_.Reset();
  for (Side side : {Side::kLeft, Side::kRight})
    for (int i = 1; i <= CodecrackingBoard::kPlugs; ++i) {
      const std::string plug = Plug(side, i);
      // The side and number are captured by value, because the handler runs long after the loop
      // variables are gone.
      widget_util::OnPointer(scene, plug, engine::Trigger::Down, [this, side, i] { PlugClick(side, i); });
      widget_util::OnPointer(scene, plug, engine::Trigger::Enter, [this] { game.cmn.SetCursor(CURSOR_HAND); });
      widget_util::OnPointer(scene, plug, engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
    }
  InitFrame([this] { Restore(); }, [this] { WonLook(); }, kBack);
  InitRewards({
      {.event = "get_ritualcandle2_4",
       .sprite = kCandle,
       .also_delete = {"gfx_codecracking2_ritualcandle2_4", "spr_codecracking2_ritualcandle2_4_shadow"},
       .item = "inv_ritualcandle2",
       .picture = "assets/levels/level2/rm_anotherstore2/zz_shelfwithbooks2/inv/inv_ritualcandle2_4",
       .after_add =
           [this] {
             // The part counter is left alone in an expedition and in a replay.
             if (!InExpedition(game) && !Replay()) UpdatePartCounter(game, "ritualcandle2");
           }},
      {.event = "get_amuletshiled2",
       .sprite = kAmulet,
       .also_delete = {"gfx_codecracking2_amuletshiled2", "spr_codecracking2_amuletshiled2_shadow"}},
  });
}

void MgCodecracking2::OnFirstStart() {
  // Writes a dark board to the entry, so the first restore finds both fields.
  board_.Reset();
  SaveBoard();
}

// Redraws every plug from the board's state and keeps nothing of its own, so it must be called
// after each change to the board. A selected plug shows its cable and lit animation; the middle
// cable and the lamps wait until the pair is connected.
void MgCodecracking2::ShowBoard() {
  auto& e = engine();
  for (Side side : {Side::kLeft, Side::kRight})
    for (int i = 1; i <= CodecrackingBoard::kPlugs; ++i) {
      const bool lit = board_.Lit(side, i);
      const bool taken = !board_.TakesInput(side, i);
      Apply(e, {lit ? Show(Cable(side, i)) : Hide(Cable(side, i))});
      Lit(e, LitPlug(side, i), lit);
      // Plugs of a connected pair stop taking input, matching the presses that the board would
      // ignore.
      SetInput(e, Plug(side, i), !taken);
    }
  for (int i = 1; i <= CodecrackingBoard::kPlugs; ++i) {
    const bool connected = board_.Connected(i);
    Apply(e, {connected ? Show(Middle(i)) : Hide(Middle(i))});
    Lit(e, Lamp(Side::kLeft, i), connected);
    const int r = CodecrackingBoard::Link(i);
    // Left 6 links to 0 and has no right lamp to set. As no link leads to right 3, that lamp is
    // not touched here.
    if (r != 0) Lit(e, Lamp(Side::kRight, r), connected);
  }
}

void MgCodecracking2::SaveBoard() {
  if (Json* e = Entry()) board_.Save(*e);
}

void MgCodecracking2::Restore() {
  // Without an entry the board keeps its present state and is still drawn.
  if (const Json* e = Entry()) board_.Load(*e);
  ShowBoard();
}

void MgCodecracking2::PlugClick(Side side, int plug) {
  const CodecrackingBoard::Press press = board_.Click(side, plug);
  // An ignored press leaves the board unchanged, so there is no redraw and no sound.
  if (press == CodecrackingBoard::Press::kIgnored) return;
  ShowBoard();
  game.cmn.PlayAudio("sfx", kPressSound, 0, 0, std::nullopt);
  switch (press) {
    case CodecrackingBoard::Press::kRightPair:
      game.cmn.PlayAudio("sfx", kPairSound, 0, 0, std::nullopt);
      SaveBoard();
      break;
    case CodecrackingBoard::Press::kWon:
      // The won event stands for the last pair: it is not written.
      game.cmn.PlayAudio("sfx", kPairSound, 0, 0, std::nullopt);
      WinAnim();
      break;
    case CodecrackingBoard::Press::kWrongPair:
      // Input stays locked for the whole hold, and the callback has to release it. Until then the
      // board also ignores presses by itself.
      game.int_.Lock(true);
      game.cmn.WaitAndRun(Action("mg_codecracking2_wrong_pair",
                                 [this] {
                                   // The board must let go of the pair before ShowBoard runs, or
                                   // both plugs would be drawn lit again.
                                   board_.EndWrongPair();
                                   SaveBoard();
                                   ShowBoard();
                                   game.int_.Lock(false);
                                 }),
                          kWrongHold);
      break;
    default:
      break;
  }
}

void MgCodecracking2::Reset() {
  board_.Reset();
  // The dark board is saved before Restore, which loads the entry again and would otherwise bring
  // back the old pairs.
  SaveBoard();
  Restore();
}

void MgCodecracking2::Skip() { WinAnim(); }

void MgCodecracking2::WinAnim() {
  // The door is only hidden and switched off here, so that the win animation shows in its place;
  // WonLook is what deletes it.
  if (engine::Object* d = engine().scene.Find(kDoor)) {
    d->alpha = 0;
    d->input = false;
    d->active = false;
  }
  PlayWinAnim();
}

void MgCodecracking2::WonLook() {
  auto& e = engine();
  DeleteIfAny(e, kDoor);
  // Sets the opening animation to frame 100 without playing it, and makes it and both rewards take
  // input.
  Apply(e, {Frame(kOpen, 100), Input(kOpen), Input(kCandle), Input(kAmulet),
            Activate("gfx_codecracking2_ritualcandle2_4"), Activate("gfx_codecracking2_amuletshiled2")});
}

}  // namespace curio::game
