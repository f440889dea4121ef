/*
 * Plays twenty notes round and round until the board is right, while the player drags notes
 * between staff lines. PlayItem sounds and lights one note, its end calls AfterItem, and AfterItem
 * starts the next, so a single chain of callbacks drives the melody. The board is read afresh at
 * each note; drops, Reset and Skip change it without touching the chain. A right board at the end
 * of a pass brings one more pass under lock, then CloseSheet and Win. Leaving the scene parks the
 * next note in waiting_, and Open takes it up.
 */
#include "game/levels/levelext/mg_forgesounds4/mg_forgesounds4.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/levels/levelext/numbered_name.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack = "spr_forgesounds4_back";
constexpr const char* kTransporter = "obj_forgesounds4_transporter";
constexpr const char* kOpenSheet = "obj_forgesounds4_note_open";
constexpr const char* kCloseSheet = "anm_forgesounds4_note_close";
constexpr const char* kRune = "spr_forgesounds4_algizrune4";
constexpr const char* kMolding = "spr_forgesounds4_magicalmolding4";
constexpr const char* kRuneEvent = "get_algizrune4";
constexpr const char* kMoldingEvent = "get_magicalmolding4";
constexpr const char* kLayers = "assets/levels/levelext/mg_forgesounds4/layers/";
constexpr const char* kSfx = "audio/levelext/sfx/";
constexpr int kEndFrame = 800;
constexpr double kFirstColumn = -360, kColumn = 80;
// The light is full at 0.2 s and gone at 0.4 s, when the next note starts, so a pass of twenty
// notes takes 8 seconds.
constexpr double kLightUp = 0.2, kNoteTime = 0.4, kSheetFade = 0.3;

std::string Drop(int i) { return MgForgesounds4::Note(i) + "_drop"; }
void ForgeSfx(Game& game, const std::string& name) { game.cmn.PlayAudio("sfx", kSfx + name, 0, 0, std::nullopt); }
}  // namespace

std::string MgForgesounds4::Note(int i) { return NumberedName("obj_forgesounds4_item_", i); }
std::string MgForgesounds4::Line(int k) { return NumberedName("obj_forgesounds4_line_", k); }
std::string MgForgesounds4::LightOf(int i) { return NumberedName("spr_forgesounds4_item_", i, "_light"); }

MgForgesounds4::MgForgesounds4(Game& game) : MiniGameFrame(game, kName, "levelext", "rm_storagelibrary4", "") {}

void MgForgesounds4::Init() {
  auto& scene = engine().scene;
  board_ = MelodyBoard{};
  is_start_ = paused_ = false;
  playing_ = waiting_ = 0;
  for (int i = 1; i <= MelodyBoard::kNotes; ++i) {
    if (engine::Object* d = scene.Find(Drop(i))) {
      d->y = 0;
      const engine::Rect r = d->input_rect.value_or(d->rect);
      d->input_rect = engine::Rect{r.x, -4, r.w, 8};
    }
    engine::Object* o = scene.Find(Note(i));
    if (!o) continue;
    o->drag = true;
    widget_util::OnPointer(*o, engine::Trigger::Enter, [this] { engine().cursor.Set(CURSOR_HAND); });
    widget_util::OnPointer(*o, engine::Trigger::Leave, [this] { engine().cursor.Set(CURSOR_DEFAULT); });
    // Lifted when the drag begins, which the engine follows with exactly one drop.
    widget_util::OnPointer(*o, engine::Trigger::DragStart, [this, i] { ItemClick(i); });
    widget_util::OnPointer(*o, engine::Trigger::Drop, [this, i] { ItemDrop(i); });
  }
  PlaceNotes();
  InitFrame([this] { Restore(); }, [this] { WonLook(); }, kBack);
  InitRewards({{.event = kRuneEvent, .sprite = kRune, .also_delete = {"gfx_forgesounds4_algizrune4"}},
               {.event = kMoldingEvent,
                .sprite = kMolding,
                .also_delete = {"gfx_forgesounds4_magicalmolding4", "spr_forgesounds4_magicalmolding4_shadow"}}});
  // The molding takes the rune first when it is still there, then leads back to the library.
  Publish("TakeMolding", [this](const engine::Args&) {
    TakeMolding();
    return Json();
  });
  scene.BindIfThere(kMolding, engine::Trigger::Down, engine::Handler::Named(Name() + ".TakeMolding"));
}

void MgForgesounds4::OnFirstStart() {
  if (Json* e = Entry()) MelodyBoard::SaveFresh(*e);
}

// ---- entering and leaving ----

void MgForgesounds4::PreOpen() {
  MiniGameFrame::PreOpen();
  // Started once per Init: a second PlayItem(1) would set another chain running beside the first.
  if (!is_start_ && !Won()) {
    is_start_ = true;
    paused_ = false;
    PlayItem(1, false);
  }
}

void MgForgesounds4::Open() {
  FirstVisit();
  if (!Won()) EnterMode();
  OpenSounds("", true);
  // The melody goes on where it waited while the scene was left.
  paused_ = false;
  // When the scene opens again before the sounding note has ended, waiting_ is still 0 and that
  // note's callback carries the chain on by itself. Clearing waiting_ as it is read keeps a later
  // Open from starting a second chain.
  if (const int next = std::exchange(waiting_, 0)) PlayItem(next, waiting_win_);
}

void MgForgesounds4::PreClose() {
  LeaveMode();
  // The melody is heard only in its scene: the loop waits at the end of the note that sounds now.
  paused_ = true;
}

// ---- the loop ----

void MgForgesounds4::PlayItem(int i, bool win_pass) {
  auto& e = engine();
  playing_ = i;
  // The lock is held from the first note of the win pass until Win releases it, so the solved
  // notes stay put meanwhile.
  if (win_pass) game.int_.Lock(true);
  const MelodyBoard::Light light = win_pass ? MelodyBoard::Light::kTrue : board_.LightOf(i);
  const std::string sound = board_.SoundOf(i);
  if (!sound.empty()) ForgeSfx(game, sound);
  engine::Object* l = e.scene.Find(LightOf(i));
  if (!l) {
    // A scene without the light keeps the melody's time all the same.
    game.cmn.WaitAndRun(Action("mg_forgesounds4_note", [this, i, win_pass] { AfterItem(i, win_pass); }), kNoteTime);
    return;
  }
  l->picture = kLayers + std::string(MelodyBoard::LightName(light));
  e.anim.Play(LightOf(i), KeyRows(engine::Prop::Alpha, {{0, 0.0}, {kLightUp, 1.0}, {kNoteTime, 0.0}}),
              [this, i, win_pass] { AfterItem(i, win_pass); });
}

void MgForgesounds4::AfterItem(int i, bool win_pass) {
  int next = MelodyBoard::Next(i);
  bool win = win_pass;
  // The board is judged only after note 20. Put right during note 7, it still plays 8 to 20 as an
  // ordinary pass; then win turns true and notes 1 to 20 run as the win pass, whose own end leads
  // to the sheet.
  if (MelodyBoard::PassEnds(i)) {
    if (win_pass) {
      playing_ = 0;
      CloseSheet();
      return;
    }
    win = board_.AllRight();
  }
  if (paused_) {
    waiting_ = next;
    waiting_win_ = win;
    return;
  }
  PlayItem(next, win);
}

// ---- the notes ----

void MgForgesounds4::PutNote(int i) {
  auto& e = engine();
  const int l = board_.line(i);
  if (l == MelodyBoard::kHeld) return;
  const std::string note = Note(i), line = Line(l);
  if (!e.scene.Exists(note) || !e.scene.Exists(line)) return;
  e.scene.Attach(note, line);
  // Each note keeps its place in the melody along the line.
  engine::Object& n = e.scene.At(note);
  // Notes 1 and 11 stand at -360, notes 10 and 20 at -360 + 80 * 9 = 360.
  n.x = kFirstColumn + kColumn * ((i - 1) % (MelodyBoard::kNotes / 2));
  n.y = 0;
}

void MgForgesounds4::PlaceNotes() {
  for (int i = 1; i <= MelodyBoard::kNotes; ++i) PutNote(i);
}

void MgForgesounds4::ItemClick(int i) {
  auto& e = engine();
  if (!board_.Lift(i)) return;
  if (e.scene.Exists(kTransporter)) e.scene.AttachInPlace(Note(i), kTransporter);
  ForgeSfx(game, "aud_mg_forgesounds4_take");
}

void MgForgesounds4::ItemDrop(int i) {
  auto& e = engine();
  if (board_.held() != i) return;
  std::optional<int> hit;
  // Only the five lines of the note's own staff are tried, and the lowest numbered one wins when
  // the drop area touches two.
  for (int k = MelodyBoard::FirstLine(i); k < MelodyBoard::FirstLine(i) + MelodyBoard::kLines / 2; ++k)
    if (!hit && e.scene.Exists(Line(k)) && e.scene.Exists(Drop(i)) && e.scene.HitTest(Drop(i), Line(k))) hit = k;
  if (board_.Drop(i, hit))
    if (Json* en = Entry()) {
      Json& v = (*en)["value"];
      if (v.is_array() && v.size() == MelodyBoard::kNotes)
        v[i - 1] = board_.line(i);
      else
        board_.Save(*en);
    }
  // Needed after a miss too: the board still has the old line, and this takes the note back there.
  PutNote(i);
  ForgeSfx(game, "aud_mg_forgesounds4_drop");
}

// ---- saved state, reset and skip ----

void MgForgesounds4::Restore() {
  const Json* en = Entry();
  if (!en || !board_.Load(*en)) {
    // Damaged lines would leave notes nowhere: the melody starts afresh and says so.
    engine().log.Write("Mini-game mg_forgesounds4: saved lines are damaged, the notes start afresh");
    board_.Reset();
    if (Json* w = Entry()) board_.Save(*w);
  }
  PlaceNotes();
}

void MgForgesounds4::Reset() {
  // The fresh lines go through the entry because Restore loads the board from there.
  if (Json* e = Entry()) MelodyBoard::SaveFresh(*e);
  Restore();
}

// Only sets the notes right; the win comes from the running loop, which finds the board solved
// after note 20 and then plays the win pass. Solve also ends a hold, so ItemDrop ignores the drop
// of a note that was still being dragged.
void MgForgesounds4::Skip() {
  game.int_.Lock(true);
  board_.Solve();
  PlaceNotes();
}

// ---- the win ----

void MgForgesounds4::CloseSheet() {
  auto& e = engine();
  if (e.scene.Exists(kOpenSheet)) e.anim.Play(kOpenSheet, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {kSheetFade, 0.0}}));
  // Without the closing sheet there is no animation to wait for, yet Win must run, as it releases
  // the lock.
  if (!e.scene.Exists(kCloseSheet)) {
    Win();
    return;
  }
  Apply(e, {Show(kCloseSheet)});
  e.anim.Play(kCloseSheet, KeyRows(engine::Prop::Alpha, {{0, 0.0}, {kSheetFade, 1.0}}), [this] {
    game.cmn.AnimPlay(
        kCloseSheet, [this] { Win(); }, "aud_mg_forgesounds4_win");
  });
}

void MgForgesounds4::Win() {
  game.int_.Lock(false);
  if (Json* e = Entry()) MelodyBoard::SaveSolved(*e);
  FinishWin();
}

// Shows the closed sheet at once, opaque and on frame 800, with the open sheet deleted and no
// animation played.
void MgForgesounds4::WonLook() {
  auto& e = engine();
  DeleteIfAny(e, kOpenSheet);
  Apply(e, {Input(kRune), Input(kMolding), Activate("gfx_forgesounds4_algizrune4"),
            Activate("gfx_forgesounds4_magicalmolding4"), Show(kCloseSheet), Frame(kCloseSheet, kEndFrame)});
  SetAlpha(e, kCloseSheet, 1);
}

void MgForgesounds4::TakeMolding() {
  // The test keeps the rune from being given a second time when it was taken before the molding.
  if (!game.cmn.IsEventDone(kRuneEvent)) TakeReward(kRuneEvent);
  TakeReward(kMoldingEvent);
}

}  // namespace curio::game
