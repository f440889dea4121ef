/*
 * Runs a timed object search stage by stage. The first stage whose event is not done becomes the
 * current task, its unfound objects in the current room blink, and a click marks one found; when
 * no room has one left, the next stage begins. Found flags, task and hinted object live in the
 * saved record, so a loaded game resumes from them. SecretroomInit must come before any stage, as
 * it sets final_ and builds the record. The blink is a loop of animations in which each end
 * callback starts the next phase.
 */
#include "game/rules/secret.hpp"

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/rules/ho.hpp"
#include "game/rules/tutorial.hpp"
#include "game/shell/track.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kRecord = "secret";
constexpr const char* kFindSound = "audio/aud_hide_sfx";
constexpr const char* kPage5 = "tutorial_page_5_scr";
constexpr const char* kPage6 = "tutorial_page_6_scr";
constexpr double kCrossFade = 0.5;
// Blink holds, in tenths of a second.
constexpr int kHoldMin = 15, kHoldMax = 30;
// Keys of two tables in the record: achiev starts with each of them false, while achiev_temp is
// set back to true for each at every reset.
const char* const kMedals[] = {"win_scr", "less_12minutes", "less_6minutes", "no_hint"};

// Looks the rules up at the moment of a call, and gives null while the common module or its
// SecretRules is absent. Callbacks that can outlive the rules object go through here instead of
// keeping a pointer to it.
SecretRules* Live(Game& game) {
  auto* rules = game.engine.modules.Get<CommonImpl>(CommonImpl::kName);
  return rules ? rules->secret.get() : nullptr;
}

// Whether the tutorial of the search now shows this page.
bool PageOnScreenIn(Game& game, const std::string& page) {
  // TutorialShow writes currentpage only after its checks have passed, so a page it refuses does
  // not become the current one. Without a record or a state table the answer is false.
  const Json* rec = FindEntry(game, TutorialRules::kEntryScr);
  const Json* st = rec ? state::Find(*rec, "state") : nullptr;
  return st && state::Text(*st, "currentpage") == page;
}

// Alpha keyframes, linear between the rows.
engine::Keyframes Linear(std::initializer_list<engine::Keyframes::Row> rows) {
  // Each row is a time in seconds and an alpha: {0, 1}, {2.2, 1}, {2.7, 0} stays opaque for 2.2 s
  // and then fades out in half a second.
  return engine::Keyframes::Of(engine::Prop::Alpha, 0, rows);
}
}  // namespace

// The order is the order of play: MorphingSecretLoad walks it from the front and Count derives
// from the position. The saved flag arrays take their length from Count, so moving a name also
// stops older records from fitting.
const std::vector<std::string>& SecretRules::Stages() {
  static const std::vector<std::string> kStages = {"puppet", "top_hat", "hourglass", "compass", "lollipop", "cameo"};
  return kStages;
}

const std::vector<std::string>& SecretRules::Rooms() {
  static const std::vector<std::string> kRooms = {"rm_street_scr", "rm_museum_scr", "rm_featshall_scr",
                                                  "rm_theaterhall_scr"};
  return kRooms;
}

int SecretRules::Count(const std::string& stage) {
  const auto& s = Stages();
  // A stage has its position plus one objects per room, except the last, which has 2: puppet 1,
  // hourglass 3, lollipop 5, cameo 2.
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == stage) return i + 1 < s.size() ? static_cast<int>(i) + 1 : 2;
  return 0;
}

// The index counts from 1. The same name serves as scene object, hint target and, with "_morph"
// added, as the name of the other picture.
std::string SecretRules::Object(const std::string& room, const std::string& stage, int i) {
  return "spr_" + ShortName(room) + "_" + stage + "_" + std::to_string(i);
}

// The callbacks capture the Game and ask Live each time, so they keep working when the rules
// object is replaced; capturing this would tie them to the old one. Without live rules the counts
// answer nullopt and the final object an empty name.
void SecretRules::Init() {
  Cmn& c = game_.cmn;
  Game* g = &game_;
  game_.rules.SecretStageCount = [g](const std::string& stage) -> std::optional<std::pair<int, int>> {
    if (SecretRules* r = Live(*g)) return r->StageCount(stage);
    return std::nullopt;
  };
  game_.rules.SecretRoomLeft = [g](const std::string& room, const std::string& stage) -> std::optional<bool> {
    if (SecretRules* r = Live(*g)) return r->RoomLeft(room, stage);
    return std::nullopt;
  };
  c.ResetSecretroom = [g] {
    if (SecretRules* r = Live(*g)) r->ResetSecretroom();
  };
  c.GetSecretroomFinalObject = [g] {
    SecretRules* r = Live(*g);
    return r ? r->GetSecretroomFinalObject() : std::string();
  };
  c.StartMorhpTask = [g] {
    if (SecretRules* r = Live(*g)) r->StartMorhpTask();
  };
  c.SrartMorphItemSecret = [g] {
    if (SecretRules* r = Live(*g)) r->SrartMorphItemSecret();
  };
  c.SecretroomhAddObj = [g](const std::string& room, const std::string& stage, int quantity) {
    if (SecretRules* r = Live(*g)) r->SecretroomhAddObj(room, stage, quantity);
  };
  c.MorphingSecretLoad = [g] {
    if (SecretRules* r = Live(*g)) r->MorphingSecretLoad();
  };
  c.DefaultMorphItemSecret = [g] {
    if (SecretRules* r = Live(*g)) r->DefaultMorphItemSecret();
  };
  impl_.Publish("PassingSecretWin", [g](const engine::Args&) {
    if (SecretRules* r = Live(*g)) r->PassingSecretWin();
    return Json();
  });
  // The tutorial page's button changes the stage again.
  impl_.Publish("ChangeStage", [g](const engine::Args&) {
    if (SecretRules* r = Live(*g)) r->ChangeStage();
    return Json();
  });
}

// ---- the saved state ----

Json& SecretRules::Secret() { return state::Obj(game_.kelm_global(), kRecord); }

void SecretRules::SecretroomInit() {
  // Set before the early return because final_ is not saved: with a loaded record it would
  // otherwise stay empty, and no stage would be treated as the last.
  final_ = kFinal;
  if (state::Find(game_.kelm_global(), kRecord)) return;
  Json achiev = Json::object();
  for (const char* m : kMedals) achiev[m] = false;
  game_.kelm_global()[kRecord] = Json{{"game", false}, {"best_time", 0}, {"achiev", std::move(achiev)}};
  ResetSecretroom();
}

// Starts a run afresh but leaves best_time and achiev alone. Each room gets one false per object,
// for example five for lollipop.
void SecretRules::ResetSecretroom() {
  Json& s = Secret();
  s["curr_time"] = 0;
  s["curren_task"] = "";
  s["curren_object"] = "";
  Json temp = Json::object();
  for (const char* m : kMedals) temp[m] = true;
  s["achiev_temp"] = std::move(temp);
  Json location = Json::object();
  for (const std::string& room : Rooms())
    for (const std::string& stage : Stages()) location[room][stage] = Json(std::vector<bool>(Count(stage), false));
  s["location"] = std::move(location);
}

// The pointer leads into the saved record, so a write through it changes the save, and it must not
// be kept across a reset, which replaces location. An unknown room or stage, or an index outside 1
// to the array's size, gives null and creates no entry.
Json* SecretRules::Flag(const std::string& room, const std::string& stage, int i) {
  Json* loc = state::Find(Secret(), "location");
  Json* r = loc ? state::Find(*loc, room) : nullptr;
  Json* flags = r ? state::Find(*r, stage) : nullptr;
  if (!flags || !flags->is_array() || i < 1 || static_cast<size_t>(i) > flags->size()) return nullptr;
  return &(*flags)[static_cast<size_t>(i - 1)];
}

// A missing or non-boolean slot counts as not found.
bool SecretRules::IsTaskIndexDone(const std::string& room, const std::string& stage, int i) {
  const Json* f = Flag(room, stage, i);
  return f && f->is_boolean() && f->get<bool>();
}

std::pair<int, int> SecretRules::StageCount(const std::string& stage) {
  // For hourglass the total is 3 objects in 4 rooms, 12. StartLastStage presets seven of the eight
  // cameo flags, so a plain count there would read 7 of 8 before the player found anything; the
  // special case gives 0 of 1, then 1 of 1.
  int found = 0, total = 0;
  for (const std::string& room : Rooms())
    for (int i = 1; i <= Count(stage); ++i, ++total)
      if (IsTaskIndexDone(room, stage, i)) ++found;
  // The last stage has one object left to find.
  if (stage == final_) return {CheckSecretMorphStage(stage) ? 1 : 0, 1};
  return {found, total};
}

bool SecretRules::RoomLeft(const std::string& room, const std::string& stage) {
  for (int i = 1; i <= Count(stage); ++i)
    if (!IsTaskIndexDone(room, stage, i)) return true;
  return false;
}

// An unknown stage has no slots to fail on and gives true, so the caller has to pass a known one.
bool SecretRules::CheckSecretMorphStage(const std::string& stage) {
  for (const std::string& room : Rooms())
    for (int i = 1; i <= Count(stage); ++i)
      if (!IsTaskIndexDone(room, stage, i)) return false;
  return true;
}

void SecretRules::Widget(const std::string& op, const engine::Args& args) {
  const auto dot = op.find('.');
  // The part before the dot names the module: "int_timer_scr.StartTimer" goes out only if
  // int_timer_scr exists, and is dropped otherwise.
  if (game_.engine.modules.Exists(op.substr(0, dot))) game_.engine.modules.CallNamed(op, args);
}

// ---- stages ----

void SecretRules::StartMorhpTask() {
  const std::string stage = state::Text(Secret(), "curren_task");
  if (Count(stage) == 0) {
    game_.engine.log.Write("Secret room: no current stage \"" + stage + "\"");
    return;
  }
  // Until the stage's event has started, only the announcement goes out. Hint, blinking and clock
  // wait for another call made after the start.
  if (!game_.cmn.IsEventStart(Event(stage))) {
    Widget("int_dialog_scr.ShowAnim", {stage});
    return;
  }
  SrartMorphItemSecret();
  Json& s = Secret();
  // The flag stays set across stage changes, so a later stage does not start the clock again.
  if (!state::Flag(s, "game")) {
    s["game"] = true;
    Widget("int_timer_scr.StartTimer");
    Widget("int_morph_scr.Show");
    Widget("int_taskpanel_scr.UpdateProgressPanel");
  }
}

void SecretRules::SrartMorphItemSecret() {
  const std::string room = game_.room.GetCurrent();
  const std::string stage = state::Text(Secret(), "curren_task");
  MakeSecretHint(room, stage);
  Widget("int_morph_scr.UpdateTaskIcon", {stage});
  Widget("int_morph_scr.SetTaskCount", {stage});
  // Only objects of the current room are set blinking, so this has to run again after the player
  // enters another room.
  for (int i = 1; i <= Count(stage); ++i)
    if (!IsTaskIndexDone(room, stage, i)) MorphItemMorphingSecret(Object(room, stage, i));
}

void SecretRules::MakeSecretHint(const std::string& room, const std::string& stage) {
  std::string object, hint_room = room;
  // The current room comes first, lowest index first; other rooms are tried in the order of Rooms
  // only when it has nothing left. If nothing is left anywhere, the hint is stored with an empty
  // object and the given room.
  for (int i = 1; i <= Count(stage) && object.empty(); ++i)
    if (!IsTaskIndexDone(room, stage, i)) object = Object(room, stage, i);
  for (const std::string& other : Rooms()) {
    if (!object.empty()) break;
    if (other == room) continue;
    for (int i = 1; i <= Count(stage); ++i)
      if (!IsTaskIndexDone(other, stage, i)) {
        object = Object(other, stage, i);
        hint_room = other;
        break;
      }
  }
  Secret()["curren_object"] = object;
  impl_.hint[Event(stage)] = Json{{"type", "get_scr"}, {"get_obj", object}, {"room", hint_room}};
}

void SecretRules::SetDoneSecretMorph(const std::string& room, const std::string& stage, int i) {
  if (Json* f = Flag(room, stage, i)) *f = true;
  // The last stage keeps its pictures in the scene. Most of its flags are preset rather than
  // earned, and deleting by flag would remove objects the player never took.
  if (stage == final_) return;
  const std::string o = Object(room, stage, i);
  for (const std::string& name : {o, o + "_morph", "obj_" + ShortName(room) + "_" + stage + "_" + std::to_string(i)})
    game_.engine.scene.Delete(name);
}

void SecretRules::DeleteMorphSecretDone(const std::string& stage) {
  for (const std::string& room : Rooms())
    for (int i = 1; i <= Count(stage); ++i)
      if (IsTaskIndexDone(room, stage, i)) SetDoneSecretMorph(room, stage, i);
}

// Earlier stages are swept too, because a freshly loaded scene holds their objects again. If every
// stage's event is done, curren_task keeps its old value.
void SecretRules::MorphingSecretLoad() {
  for (const std::string& stage : Stages()) {
    if (!game_.cmn.IsEventDone(Event(stage))) {
      Secret()["curren_task"] = stage;
      DeleteMorphSecretDone(stage);
      return;
    }
    DeleteMorphSecretDone(stage);
  }
}

void SecretRules::StartLastStage() {
  if (Count(final_) == 0) {
    game_.engine.log.Write("Secret room: no final stage");
    return;
  }
  const std::string last = game_.common.GetCurrentRoom();
  std::vector<std::string> rooms;
  // The current room is left out, so the last object is hidden elsewhere and the player has to
  // walk to it.
  for (const std::string& r : Rooms())
    if (r != last) rooms.push_back(r);
  auto& rnd = game_.engine.random;
  const std::string room = rooms[static_cast<size_t>(rnd.Int(0, static_cast<int>(rooms.size()) - 1))];
  const int keep = rnd.Int(1, Count(final_));
  Secret()["curren_object"] = Object(room, final_, keep);
  // Everything but the drawn object is marked found. If rm_museum_scr and 2 are drawn, that one
  // flag is false and the other seven are true, so a single find completes the stage and
  // MakeSecretHint can only arrive at this object.
  for (const std::string& r : Rooms())
    for (int i = 1; i <= Count(final_); ++i)
      if (Json* f = Flag(r, final_, i)) *f = !(r == room && i == keep);
}

void SecretRules::ChangeStage() {
  Json& s = Secret();
  // The page comes up at most once per record. tutorial_complete is set before the return, so the
  // call made by the page's button gets past this test.
  if (!game_.cmn.IsTutorialShown(kPage6) && !game_.cmn.IsTutorialDone() && !state::Flag(s, "tutorial_complete")) {
    game_.cmn.TutorialShow(kPage6);
    s["tutorial_complete"] = true;
    // The page's button changes the stage again; a page that could not show would leave the run stuck.
    if (PageOnScreen(kPage6)) return;
  }
  MorphingSecretLoad();
  // The final object must be drawn before StartMorhpTask, which builds the hint and the blinking
  // from the flags.
  if (state::Text(Secret(), "curren_task") == final_) StartLastStage();
  StartMorhpTask();
}

bool SecretRules::PageOnScreen(const std::string& page) { return PageOnScreenIn(game_, page); }

void SecretRules::PassingSecretWin() { Secret()["tutorial_complete"] = true; }

// ---- objects ----

void SecretRules::SecretroomhAddObj(const std::string& room, const std::string& stage, int quantity) {
  auto& scene = game_.engine.scene;
  Game* g = &game_;
  for (int i = 1; i <= quantity; ++i) {
    const std::string o = Object(room, stage, i);
    engine::Object* obj = scene.Find(o);
    if (!obj) continue;
    // Objects begin hidden and deaf to clicks; BlinkShown turns input on. The handler holds copies
    // of room, stage and index, since it runs long after this loop.
    obj->input = false;
    obj->alpha = 0;
    engine::Scene::Bind(*obj, engine::Trigger::Down, engine::Handler([g, room, stage, i](const engine::PointerEvent&) {
      if (SecretRules* r = Live(*g)) r->GetSecretMorph(room, stage, i);
      return Json();
    }));
    widget_util::HoverCursor(*g, *obj, CURSOR_GET);
  }
}

// First phase of the blink: the morph picture holds for 1.5 to 3 s, then both pictures cross-fade.
// A draw of 22 gives t1 = 2.2 and a fade that ends at 2.7 s. An object that has left the scene
// ends the loop here, as in the other two phases.
void SecretRules::MorphItemMorphingSecret(const std::string& object) {
  auto& e = game_.engine;
  engine::Object* o = e.scene.Find(object);
  if (!o) return;
  const std::string morph = object + "_morph";
  o->input = false;
  o->alpha = 0;
  if (engine::Object* m = e.scene.Find(morph)) m->alpha = 1;
  const double t1 = e.random.Int(kHoldMin, kHoldMax) / 10.0;
  if (e.scene.Exists(morph)) e.anim.Play(morph, Linear({{0, 1}, {t1, 1}, {t1 + kCrossFade, 0}}));
  Game* g = &game_;
  // The loop hangs on the object's animation, not the morph's, so it also runs for an object
  // without a morph picture.
  e.anim.Play(object, Linear({{0, 0}, {t1, 0}, {t1 + kCrossFade, 1}}), [g, object] {
    if (SecretRules* r = Live(*g)) r->BlinkShown(object);
  });
}

void SecretRules::BlinkShown(const std::string& object) {
  auto& e = game_.engine;
  engine::Object* o = e.scene.Find(object);
  if (!o) return;
  o->input = true;
  const double t2 = e.random.Int(kHoldMin, kHoldMax) / 10.0;
  Game* g = &game_;
  // A flat animation serves as the hold timer. Being on the object's alpha, it is covered by the
  // same Stop in GetSecretMorph as the fades.
  e.anim.Play(object, Linear({{0, 1}, {t2, 1}}), [g, object] {
    if (SecretRules* r = Live(*g)) r->BlinkHide(object);
  });
}

void SecretRules::BlinkHide(const std::string& object) {
  auto& e = game_.engine;
  engine::Object* o = e.scene.Find(object);
  if (!o) return;
  // Input goes off before the fade begins, so a half-visible object cannot be taken.
  o->input = false;
  const std::string morph = object + "_morph";
  if (e.scene.Exists(morph)) e.anim.Play(morph, Linear({{0, 0}, {kCrossFade, 1}}));
  Game* g = &game_;
  e.anim.Play(object, Linear({{0, 1}, {kCrossFade, 0}}), [g, object] {
    if (SecretRules* r = Live(*g)) r->MorphItemMorphingSecret(object);
  });
}

void SecretRules::GetSecretMorph(const std::string& room, const std::string& stage, int i) {
  if (!game_.cmn.IsTutorialShown(kPage5)) game_.cmn.TutorialShow(kPage5);
  Sfx(game_, kFindSound);
  auto& e = game_.engine;
  const std::string o = Object(room, stage, i);
  // Both alpha animations are stopped first, so that the blink does not fade the object or switch
  // its input while the find effect plays.
  e.anim.Stop(o, engine::Prop::Alpha);
  e.anim.Stop(o + "_morph", engine::Prop::Alpha);
  // Locked until found runs, which keeps a second click from landing during the effect.
  game_.int_.Lock(true);
  Game* g = &game_;
  auto found = [g, room, stage, i] {
    SecretRules* r = Live(*g);
    if (!r) return;
    g->int_.Lock(false);
    // The flag must be set before the widgets and the stage check read the counts. It also deletes
    // the object, which is why this waits for the effect that plays on it.
    r->SetDoneSecretMorph(room, stage, i);
    r->Widget("int_morph_scr.UpdateTaskIcon", {stage});
    r->Widget("int_morph_scr.SetTaskCount", {stage});
    r->Widget("int_taskpanel_scr.UpdateProgressPanel");
    if (!r->CheckSecretMorphStage(stage)) {
      r->MakeSecretHint(room, stage);
      return;
    }
    // The event has to be done before ChangeStage, because MorphingSecretLoad takes the first
    // stage whose event is not; in the other order the finished stage would be chosen again.
    g->cmn.SetEventDone(Event(stage));
    r->Widget("int_taskpanel_scr.UpdateProgressPanel");
    if (stage == r->final_)
      g->common.WinSecretRoom();
    else
      r->ChangeStage();
  };
  if (impl_.ho && e.scene.Exists(o))
    impl_.ho->PlayEffectHO(o, found);
  else
    found();
}

// Puts every object back to its resting look, morph picture visible and real one hidden without
// input. It starts no blinking and leaves the found flags as they are.
void SecretRules::DefaultMorphItemSecret() {
  auto& scene = game_.engine.scene;
  for (const std::string& room : Rooms())
    for (const std::string& stage : Stages())
      for (int i = 1; i <= Count(stage); ++i) {
        const std::string o = Object(room, stage, i);
        if (engine::Object* obj = scene.Find(o)) {
          obj->alpha = 0;
          obj->input = false;
        }
        if (engine::Object* m = scene.Find(o + "_morph")) m->alpha = 1;
      }
  Widget("int_taskpanel_scr.UpdateAchievpanel");
  Widget("int_taskpanel_scr.UpdateProgressPanel");
}

}  // namespace curio::game
