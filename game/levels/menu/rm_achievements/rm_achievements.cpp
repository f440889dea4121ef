/*
 * Shows the player's badges from the "achievements" record of the profile and explains the one
 * under the pointer. Init binds the triggers once; each visit then runs PreOpen, where Update sets
 * the badge pictures and starts the reveals still owed, and Open, which starts the ambience and
 * frees the input. A reveal ends in EarnedLook, the same method that settles a badge revealed
 * earlier. The scene objects and string keys of a badge are built from its name, so that name must
 * match in the record, the scene and the strings.
 */
#include "game/levels/menu/rm_achievements/rm_achievements.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/levels/menu/bonus_room.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/rules/achiev.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kContainers[] = {"obj_achievements_obj", "obj_achievements_obj2"};
constexpr const char* kHolderPrefix = "obj_achievements_";
constexpr const char* kClose = "obj_achievements_btn_close";
constexpr const char* kExit = "obj_achievements_btn_exit";
constexpr const char* kWindow = "obj_achievements_window";
constexpr const char* kTitle = "txt_achievements_window_title";
constexpr const char* kText = "txt_achievements_window";
constexpr const char* kFrame = "achievements_window";
constexpr const char* kSoundTimer = "tmr_achievements_snd";
constexpr const char* kBar = "spr_bottom_background_ui";
constexpr const char* kSceneTimer = "tmr_common_anm";
constexpr const char* kEnv = "audio/aud_rm_achievements_env";
constexpr const char* kAppear = "audio/aud_achievments_appear_sound";
constexpr const char* kEnter = "audio/aud_menter";
// In a reveal the pictures hold until 0.4, when the sound is due as well, and have changed places
// by 0.7.
constexpr double kSoundDelay = 0.4, kRevealHold = 0.4, kRevealEnd = 0.7, kFade = 0.3;
constexpr double kBorderW = 60, kBorderH = 44, kMinW = 300, kMaxW = 500, kMinH = 100, kMaxH = 500, kMargin = 171;

// For a badge "x" the holder is "obj_achievements_x", the earned picture "spr_achievements_x", the
// other picture "spr_achievements_x_bad" and the reveal "anm_achievements_x".
std::string Earned(const std::string& a) { return "spr_achievements_" + a; }
std::string NotEarned(const std::string& a) { return "spr_achievements_" + a + "_bad"; }
std::string NotEarnedArea(const std::string& a) { return "obj_achievements_" + a + "_bad"; }
std::string Reveal(const std::string& a) { return "anm_achievements_" + a; }

// Alpha and activity; the input stays as the scene gives it.
void ShowAs(engine::Engine& e, const std::string& name, double alpha, bool active) {
  if (engine::Object* o = e.scene.Find(name)) {
    o->alpha = alpha;
    o->active = active;
  }
}

Json& Record(Game& game) { return state::Obj(game.kelm_global(), "achievements"); }
// A missing entry, an entry that is no object and a "done" other than 1 all count as not earned.
bool IsEarned(Game& game, const std::string& a) {
  const Json* r = state::Find(Record(game), a);
  return r && r->is_object() && state::Num(*r, "done") == 1;
}
}  // namespace

RmAchievements::RmAchievements(Game& game) : RoomModule(game, kName), visit_(*this, "Hide") {
  Declare({RoomOp::Init, RoomOp::PreOpen, RoomOp::Open, RoomOp::Close});
}

void RmAchievements::Init() {
  auto& e = engine();
  bonus::Park(game, kName);
  // The badges are found through the children of the two containers, so a badge added to the scene
  // gets its popup without a change here.
  std::vector<std::string> holders;
  for (const char* c : kContainers)
    if (const engine::Object* o = e.scene.Find(c))
      for (const engine::Object* child : o->children) holders.push_back(child->name);
  for (const std::string& holder : holders) {
    // "obj_achievements_x" gives "x". A child's name must be at least as long as the prefix,
    // because substr throws when it starts past the end.
    const std::string a = holder.substr(std::string(kHolderPrefix).size());
    // Both pictures get the popup, so it works whichever of the two is showing.
    for (const std::string& pic : {Earned(a), NotEarned(a)}) {
      engine::Object* o = e.scene.Find(pic);
      if (!o) continue;
      bonus::Bind<RmAchievements>(game, *o, engine::Trigger::Enter,
                                  [holder](RmAchievements& r) { r.PopupShow(holder); });
      bonus::Bind<RmAchievements>(game, *o, engine::Trigger::Leave, [](RmAchievements& r) { r.PopupHide(); });
    }
  }
  // The two ways out differ in looks only: `game_rule` sends the cursor through the rules' hook
  // instead of straight to the engine, and `sound` adds a sound when the pointer enters.
  struct Button {
    const char* object;
    const char* focus;
    int cursor;
    bool game_rule;
    bool sound;
  };
  for (const Button& b : {Button{kClose, "spr_achievements_btn_close_focus", CURSOR_DOWN, false, false},
                          Button{kExit, "spr_achievements_btn_exit_focus", CURSOR_HAND, true, true}}) {
    const std::string focus = b.focus;
    auto cursor = [b](RmAchievements& r, int c) {
      if (b.game_rule)
        menu::SetCursor(r.game, c);
      else
        r.engine().cursor.Set(c);
    };
    engine::Object* o = e.scene.Find(b.object);
    if (!o) continue;
    bonus::Bind<RmAchievements>(game, *o, engine::Trigger::Down, [](RmAchievements& r) { r.Hide(); });
    bonus::Bind<RmAchievements>(game, *o, engine::Trigger::Enter, [b, focus, cursor](RmAchievements& r) {
      cursor(r, b.cursor);
      bonus::FadeHighlight(r.engine(), focus, true);
      if (b.sound) menu::Sfx(r.game, kEnter);
    });
    bonus::Bind<RmAchievements>(game, *o, engine::Trigger::Leave, [focus, cursor](RmAchievements& r) {
      cursor(r, CURSOR_DEFAULT);
      bonus::FadeHighlight(r.engine(), focus, false);
    });
  }
  // Update starts this timer, and the sound plays when it ends.
  e.scene.BindIfThere(kSoundTimer, engine::Trigger::End, engine::Handler([g = &game](const engine::PointerEvent&) {
                        menu::Sfx(*g, kAppear);
                        return Json();
                      }));
}

void RmAchievements::PreOpen() {
  // A new visit may report the same badges again.
  reported_.clear();
  visit_.PreOpen();
  // The menu level records no room: there the lock stays until Open.
  if (!game.common.GetCurrentRoom().empty()) game.int_.Lock(false);
  Update();
  if (game.interface.widgets.achievements.ClearQueue) game.interface.widgets.achievements.ClearQueue();
  bar_hidden_ = false;
  // Only a fully opaque bar is hidden and remembered. One at 0.5 or 0 is left alone, and Close
  // then has nothing to put back.
  if (engine::Object* bar = engine().scene.Find(kBar); bar && bar->alpha == 1) {
    bar_alpha_ = bar->alpha;
    bar->alpha = 0;
    bar_hidden_ = true;
  }
}

void RmAchievements::Update() {
  auto& e = engine();
  Json& rec = Record(game);
  // The rules count achievements from 1, so the last index is included.
  for (int i = 1; i <= AchievementRules::GetCountAchiev(); ++i) {
    const std::string a = AchievementRules::GetNameAchiev(i);
    if (!IsEarned(game, a)) {
      // The earned picture is switched off completely while the other picture and its area take
      // over. The reveal object goes back to alpha 1 because EarnedLook leaves it at 0.
      bonus::SetLook(e, Earned(a), 0, false, false);
      ShowAs(e, NotEarned(a), 1, true);
      bonus::SetLook(e, NotEarnedArea(a), 1, true, true);
      bonus::SetAlpha(e, Reveal(a), 1);
      continue;
    }
    for (const std::string& o : {Earned(a), NotEarned(a), NotEarnedArea(a)})
      if (engine::Object* obj = e.scene.Find(o)) obj->active = true;
    Json& badge = state::Obj(rec, a);
    // A reveal seen before is not repeated; the badge goes straight to its final look.
    if (badge.value("anim_played", false) == true) {
      EarnedLook(a);
      continue;
    }
    // The reveal is marked at its start, so leaving during it does not repeat it.
    game.int_.Lock(true);
    badge["anim_played"] = true;
    // Badges revealed in the same pass share this one timer.
    e.timers.SetTime(kSoundTimer, kSoundDelay);
    e.timers.Play(kSoundTimer);
    // The end of the frames calls EarnedLook, which also releases the lock taken above.
    e.anim.PlayFrames(Reveal(a), "DoAnim", {},
                      bonus::Later<RmAchievements>(game, [a](RmAchievements& r) { r.EarnedLook(a); }));
    // The two fades mirror each other and end at alpha 1 and 0, the values EarnedLook sets, so the
    // picture does not jump when the frames end.
    if (e.scene.Exists(Earned(a)))
      e.anim.Play(Earned(a),
                  engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {0}}, {kRevealHold, {0}}, {kRevealEnd, {1}}}));
    if (e.scene.Exists(NotEarned(a)))
      e.anim.Play(NotEarned(a),
                  engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {1}}, {kRevealHold, {1}}, {kRevealEnd, {0}}}));
  }
}

// Reached in two ways, directly from Update for a badge seen before and from the end of a reveal.
// It therefore sets every part of the look itself and relies on no fade having run.
void RmAchievements::EarnedLook(const std::string& a) {
  auto& e = engine();
  game.int_.Lock(false);
  bonus::SetLook(e, Earned(a), 1, true, true);
  ShowAs(e, NotEarned(a), 0, false);
  bonus::SetLook(e, NotEarnedArea(a), 0, false, false);
  bonus::SetAlpha(e, Reveal(a), 0);
}

void RmAchievements::Open() {
  // The room's own ambience is named as the one to keep, and the music is kept too.
  menu::StopAllEnv(game, kEnv, true);
  menu::PlayAudio(game, "env", kEnv, true);
  game.int_.Lock(false);
}

void RmAchievements::Close() {
  visit_.Close();
  if (engine::Object* t = engine().scene.Find(kSceneTimer)) t->active = true;
  // The flag is cleared after the bar is restored, so a second Close cannot write an old alpha
  // over a newer one.
  if (bar_hidden_) {
    bonus::SetAlpha(engine(), kBar, bar_alpha_);
    bar_hidden_ = false;
  }
}

void RmAchievements::Hide() { visit_.Leave(); }

void RmAchievements::PopupShow(const std::string& holder) {
  const std::string a = holder.substr(std::string(kHolderPrefix).size());
  menu::SetCursor(game, CURSOR_LOUPE);
  // The holder "obj_achievements_x" leads to the keys "str_achievements_name_x" and
  // "str_achievements_description_x".
  WindowShow("str_achievements_name_" + a, "str_achievements_description_" + a);
  // Reported as got only for a badge that is earned, and once a visit.
  if (IsEarned(game, a) && reported_.insert(a).second)
    engine().bridge().Analytics("GotAchievs", Json{{"achive_name", a}});
  if (game.cmn.LogEvents_IsAllProgressDone) game.cmn.LogEvents_IsAllProgressDone();
}

void RmAchievements::PopupHide() {
  bonus::HidePopup(engine(), kWindow, kFade);
  menu::SetCursor(game, CURSOR_DEFAULT);
}

double RmAchievements::PopupX(double px, double app_width) {
  // In a scene 1366 wide, 50 becomes 171, 600 stays and 1300 becomes 1195. The inner max keeps the
  // upper bound from falling below the lower one in a narrow scene, which std::clamp requires.
  return std::clamp(px, kMargin, std::max(kMargin, app_width - kMargin));
}

double RmAchievements::PopupY(double py, double h, double app_height) {
  // Centred above the pointer's height, moved only as far as it takes to keep it inside the scene.
  const double y = py - h / 2;
  // With h 100 and a scene 768 high, py 400 gives 350, py 60 gives 10 and is moved to 50, and py
  // 810 gives 760 and is moved to 718.
  return std::clamp(y, h / 2, std::max(h / 2, app_height - h / 2));
}

void RmAchievements::WindowShow(const std::string& title_key, const std::string& text_key) {
  auto& e = engine();
  for (auto [obj, key] : {std::pair{kTitle, title_key}, {kText, text_key}})
    if (engine::Object* o = e.scene.Find(obj)) {
      // The new keys go in before the texts are measured, since the frame is sized from these
      // measurements.
      o->text_key = key;
      o->text.clear();
    }
  const engine::Point t = e.scene.TextSize(kTitle), d = e.scene.TextSize(kText);
  const double offset = t.y > 40 ? 4 : 0;
  // Title and text are set apart around the window's middle. Heights of 30 and 50 put them at -20
  // and 20; a title 50 high over a text of 50 adds the offset 4 and gives -21 and 27.
  if (engine::Object* o = e.scene.Find(kTitle)) o->y = -(t.y + d.y) / 4 + offset;
  if (engine::Object* o = e.scene.Find(kText)) o->y = (t.y + d.y) / 4 + offset / 2;
  // The wider of the two texts sets the width and their sum the height. Texts of 200 by 30 and 350
  // by 50 make a frame of 410 by 124.
  const double w = std::clamp(std::max(t.x, d.x) + kBorderW, kMinW, kMaxW);
  const double h = std::clamp(t.y + d.y + kBorderH, kMinH, kMaxH);
  const engine::Point p = e.cursor.PositionInScene();
  bonus::ShapePopupFrame(game, kFrame, w, h);
  // The height must be known by now, because PopupY centres the popup with it.
  bonus::ShowPopup(e, kWindow, PopupX(p.x, e.settings.app_width), PopupY(p.y, h, e.settings.app_height), kFade);
}

}  // namespace curio::game
