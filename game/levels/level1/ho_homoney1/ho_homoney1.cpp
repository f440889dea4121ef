/*
 * Runs a twelve-task hidden object scene in which three tasks need a step of their own before the
 * find. Flags in the scene's entry record progress: "obj_4" when the reveal animation ends,
 * "obj_6" when the lens meets its target, "obj_2" when task 2 is found. Load puts the results of
 * the first two back on the scene, and ItemInputOn reads them to choose what takes input. Whether
 * the note is open, and on which page, is held only in the members note_scale and note_page.
 */
#include "game/levels/level1/ho_homoney1/ho_homoney1.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kClickArea = "obj_homoney1_use_obj_4";
constexpr const char* kReveal = "anm_homoney1_obj_4";
constexpr const char* kRevealSound = "aud_ho_homoney1_1";
constexpr const char* kMagnifier = "spr_homoney1_use_obj_6";
constexpr const char* kLens = "obj_homoney1_obj_6";
constexpr const char* kTarget = "obj_homoney1_use_obj_6";
constexpr const char* kRest = "obj_homoney1_use_objects";
constexpr const char* kTransporter = "obj_homoney1_transporter";
constexpr const char* kOver = "spr_homoney1_obj_6_over";
constexpr const char* kShadow = "spr_homoney1_use_obj_6_shadow";
constexpr const char* kNote = "spr_homoney1_note1";
constexpr const char* kNoteBig = "obj_homoney1_note1_big";
constexpr const char* kSheet1 = "spr_homoney1_note1_big1";
constexpr const char* kSheet2 = "spr_homoney1_note1_big2";
constexpr const char* kTurnArea = "obj_homoney1_note1_turn";
constexpr const char* kTargetCaption = "bbt_homoney1_use_obj_6";
constexpr const char* kRestingLook = "assets/levels/level1/ho_homoney1/layers/magniyfing_glass1";
constexpr const char* kHeldLook = "assets/levels/level1/ho_homoney1/layers/magniyfing_glass2";
constexpr const char* kTake = "audio/level1/sfx/aud_ho_homoney1_take";
constexpr const char* kDrop = "audio/level1/sfx/aud_ho_homoney1_drop";
constexpr const char* kGlass = "audio/level1/sfx/aud_ho_homoney1_glass";
constexpr const char* kTurnSound = "audio/level1/sfx/aud_ho_homoney1_2";
constexpr double kLaidX = 72, kLaidY = 295, kSheetTurn = 2.0;

}  // namespace

HoMoney1::HoMoney1(Game& game) : HoFrame(game, kName, "level1", "rm_artifactsstock1", 12, "inv_amuletfountain1") {
  Declare({RoomOp::Hint});
}

bool HoMoney1::Flag(const std::string& key) { return EntryFlag(game, WinEvent(), key); }

void HoMoney1::SetFlag(const std::string& key) { SetEntryFlag(game, WinEvent(), key); }

void HoMoney1::OnInit() {
  auto& scene = engine().scene;
  // This helper takes scene by reference because it is used only inside OnInit. The handlers it
  // installs run later, so they hold just this and a copy of the shape.
  auto cursor = [this, &scene](const std::string& object, int shape) {
    widget_util::OnPointer(scene, object, engine::Trigger::Enter, [this, shape] { game.cmn.SetCursor(shape); });
    widget_util::OnPointer(scene, object, engine::Trigger::Leave, [this] { game.cmn.SetCursor(CURSOR_DEFAULT); });
  };
  cursor(kClickArea, CURSOR_HAND);
  widget_util::OnPointer(scene, kClickArea, engine::Trigger::Down, [this] { ClickObject(); });
  cursor(kMagnifier, CURSOR_GET);
  widget_util::OnPointer(scene, kMagnifier, engine::Trigger::Down, [this] { GetObject(); });
  widget_util::OnPointer(scene, kMagnifier, engine::Trigger::DragMove, [this] { CheckIntersection(); });
  widget_util::OnPointer(scene, kMagnifier, engine::Trigger::Drop, [this] { DropObject(); });
  if (engine::Object* m = scene.Find(kMagnifier)) m->drag = true;
  cursor(kTarget, CURSOR_USE);
  widget_util::OnPointer(scene, kTarget, engine::Trigger::Down, [this] { game.cmn.ShowBbt(kTargetCaption, 0, false); });
  cursor(kNote, CURSOR_HAND);
  widget_util::OnPointer(scene, kNote, engine::Trigger::Down, [this] { NoteOpen(); });
  cursor(kNoteBig, CURSOR_HAND);
  widget_util::OnPointer(scene, kNoteBig, engine::Trigger::Down, [this] { NoteClose(); });
  cursor(kTurnArea, CURSOR_RIGHT);
  widget_util::OnPointer(scene, kTurnArea, engine::Trigger::Down, [this] { NoteTurnPage(); });
}

void HoMoney1::OnFirstEntry() {
  if (Json* e = Entry()) (*e)["obj_6"] = false;
}

Json HoMoney1::Rows() {
  Json rows = Json::array();
  for (int n = 1; n <= Strip(); ++n) {
    // Each alternative is a list of object names. Tasks 2, 4 and 6 name the object of their extra
    // step first and the task's own object second; the magnifier and its target stand together in
    // one alternative because they are used on each other.
    Json alts;
    if (n == 2)
      alts = Json::array({Json::array({kNote}), Json::array({Obj(2)})});
    else if (n == 4)
      alts = Json::array({Json::array({kClickArea}), Json::array({Obj(4)})});
    else if (n == 6)
      alts = Json::array({Json::array({kMagnifier, kTarget}), Json::array({Obj(6)})});
    else
      alts = Json::array({Json::array({Obj(n)})});
    game.interface.TaskPanelTaskAdd(rows, TaskName(n), 1, 0, alts);
  }
  return rows;
}

void HoMoney1::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  auto& e = engine();
  if (Flag("obj_4")) {
    DeleteIfAny(e, kClickArea);
    if (engine::Object* m = e.scene.Find(Mark(4))) m->visible = false;
    DeleteIfAny(e, kReveal);
    SetInput(e, Obj(4), true);
  }
  // LayMagnifier is shared with UseObject, so a restored lens ends up exactly as a freshly used
  // one, but without the sound.
  if (Flag("obj_6")) {
    DeleteIfAny(e, kTarget);
    if (engine::Object* m = e.scene.Find(Mark(6))) m->visible = false;
    LayMagnifier();
  }
}

// ---- input rules ----

void HoMoney1::ItemInputOn() {
  auto& e = engine();
  // Each find moves the window on by one task: after three finds, objects up to kWindow + 3 are
  // open.
  const int limit = kWindow + static_cast<int>(Found().size());
  for (int n = 1; n <= Strip(); ++n) {
    if (IsFound(n)) continue;
    SetInput(e, Obj(n), n <= limit);
  }
  // These two blocks must follow the loop, which may just have opened objects 4 and 6 as part of
  // the window. Until their step is done, the click area, or the target and magnifier, take the
  // input instead.
  if (!Flag("obj_4")) {
    SetInput(e, Obj(4), false);
    SetInput(e, kClickArea, true);
  }
  if (!Flag("obj_6")) {
    SetInput(e, Obj(6), false);
    SetInput(e, kTarget, true);
    SetInput(e, kMagnifier, true);
  }
}

// Closes the scene behind the open note. NoteOpen calls it first and then opens object 2 alone;
// the other order would close that object again.
void HoMoney1::ItemInputOff() {
  auto& e = engine();
  for (int n = 1; n <= Strip(); ++n)
    if (!IsFound(n)) SetInput(e, Obj(n), false);
  SetInput(e, kNote, false);
  if (!Flag("obj_4")) SetInput(e, kClickArea, false);
  if (!Flag("obj_6")) {
    SetInput(e, kTarget, false);
    SetInput(e, kMagnifier, false);
  }
}

// ---- task 4 ----

void HoMoney1::ClickObject() {
  auto& e = engine();
  // The area goes before the animation starts, so the reveal cannot be started twice.
  DeleteIfAny(e, kClickArea);
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      kReveal,
      [this] {
        auto& eng = engine();
        game.int_.Lock(false);
        // The flag is set only when the animation ends. Up to then ItemInputOn still keeps object
        // 4 closed.
        SetFlag("obj_4");
        DeleteIfAny(eng, kReveal);
        SetInput(eng, Obj(4), true);
        if (engine::Object* m = eng.scene.Find(Mark(4))) m->visible = false;
      },
      kRevealSound);
}

// ---- task 6 ----

void HoMoney1::Look(bool held) {
  // Picture and offsets change together: the held picture is drawn at 48, -40 and the resting one
  // at 6, 98. Changing one without the other would make the lens jump.
  if (engine::Object* m = engine().scene.Find(kMagnifier)) {
    m->picture = held ? kHeldLook : kRestingLook;
    m->dx = held ? 48 : 6;
    m->dy = held ? -40 : 98;
  }
}

void HoMoney1::GetObject() {
  engine().scene.AttachInPlace(kMagnifier, kTransporter);
  Look(true);
  game.cmn.PlayAudio("sfx", kTake, 0, 0, std::nullopt);
}

void HoMoney1::CheckIntersection() {
  auto& e = engine();
  // This runs on every drag step, so the flag is tested first and the lens is used only once.
  if (Flag("obj_6") || !e.scene.Exists(kLens) || !e.scene.Exists(kTarget)) return;
  if (!e.scene.HitTest(kLens, kTarget)) return;
  // UseObject moves the magnifier under kRest before the drag is ended. DropObject tests for that
  // parent to tell a used lens from one that was merely let go.
  UseObject();
  e.input.EndDrag();
}

void HoMoney1::LayMagnifier() {
  auto& e = engine();
  if (e.scene.Exists(kMagnifier) && e.scene.Exists(kRest)) e.scene.Attach(kMagnifier, kRest);
  if (engine::Object* o = e.scene.Find(Obj(6))) {
    o->alpha = 1;
    o->input = true;
  }
  SetAlpha(e, kOver, 1);
  SetAlpha(e, kShadow, 1);
  if (engine::Object* m = e.scene.Find(kMagnifier)) {
    // A laid lens takes no more input, so it cannot be picked up again. Its place is set after the
    // attach, and so does not depend on where the drag left it.
    m->input = false;
    m->x = kLaidX;
    m->y = kLaidY;
  }
  Look(true);
}

void HoMoney1::UseObject() {
  auto& e = engine();
  DeleteIfAny(e, kTarget);
  SetFlag("obj_6");
  LayMagnifier();
  if (engine::Object* m = e.scene.Find(Mark(6))) m->visible = false;
  game.cmn.PlayAudio("sfx", kGlass, 0, 0, std::nullopt);
}

void HoMoney1::DropObject() {
  auto& e = engine();
  if (e.scene.ParentName(kMagnifier) == kRest) {
    // Already laid by the lens test: only the release's sound.
  } else {
    e.scene.AttachInPlace(kMagnifier, kRest);
  }
  // A used lens keeps the held look that LayMagnifier gave it; one let go elsewhere returns to the
  // resting look.
  if (!Flag("obj_6")) Look(false);
  game.cmn.PlayAudio("sfx", kDrop, 0, 0, std::nullopt);
}

// ---- task 2, the note ----

void HoMoney1::NoteOpen() {
  note_scale = 1;
  game.cmn.NoteScale({kNote}, true, std::nullopt, std::nullopt);
  // The page outlives a closing, since NoteClose resets only note_scale. The note opens again at
  // the sheet it was left on.
  if (!note_page) note_page = 1;
  // Once task 2 is found the note is only something to read, and the inputs of the scene are left
  // alone.
  if (Flag("obj_2")) return;
  ItemInputOff();
  SetInput(engine(), Obj(2), true);
  if (engine::Object* m = engine().scene.Find(Mark(2))) m->visible = false;
}

void HoMoney1::NoteClose() {
  note_scale.reset();
  game.cmn.NoteScale({kNote}, false, std::nullopt, std::nullopt);
  if (Flag("obj_2")) return;
  ItemInputOn();
  // ItemInputOn may have opened object 2 as part of the window, so it is closed afterwards: it can
  // be found only while the note is open.
  SetInput(engine(), Obj(2), false);
  if (engine::Object* m = engine().scene.Find(Mark(2))) m->visible = true;
}

void HoMoney1::NoteTurnPage() {
  auto& e = engine();
  game.int_.Lock(true);
  // The sheet slides from x 60 to 400 and back in two seconds. The depth swap below is timed for
  // second 1.0, when the sheet is farthest out. The lock lasts for the whole slide, so turns
  // cannot overlap.
  if (const engine::Object* s = e.scene.Find(kSheet1))
    e.anim.Play(
        kSheet1,
        engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {60, s->y}}, {1.0, {400, s->y}}, {kSheetTurn, {60, s->y}}}),
        [this] { game.int_.Lock(false); });
  else
    game.cmn.DelayFunc(
        kSheetTurn, [this] { game.int_.Lock(false); }, "", "tmr_homoney1_sheet");
  game.cmn.WaitAndRun(Action("ho_homoney1_sheet_swap",
                             [this] {
                               auto& eng = engine();
                               const int page = note_page.value_or(1);
                               // The two sheets trade depths 1 and 2. From page 1, the first sheet
                               // gets z 1, note_page becomes 2 and the second sheet gets z 2; the
                               // next turn gives them 2 and 1.
                               if (engine::Object* s = eng.scene.Find(kSheet1)) s->z = page;
                               note_page = page == 1 ? 2 : 1;
                               if (engine::Object* s = eng.scene.Find(kSheet2)) s->z = *note_page;
                             }),
                      1.0);
  game.cmn.PlayAudio("sfx", kTurnSound, 0, 0, std::nullopt);
}

void HoMoney1::AfterFindStarted(int task) {
  if (task != 2) return;
  // From here on NoteOpen and NoteClose leave the inputs alone, so the scene behind the note has
  // to be opened again now.
  SetFlag("obj_2");
  ItemInputOn();
}

void HoMoney1::Hint(const std::string& event) {
  (void)event;
  // A hint closes the note only after its task is found. Before that the note stays open, because
  // object 2 can be reached only there.
  if (note_scale == 1 && Flag("obj_2")) NoteClose();
}

void HoMoney1::OnClose() {
  game.cmn.NoteScaleEnd({kNote}, true);
  note_scale.reset();
}

}  // namespace curio::game
