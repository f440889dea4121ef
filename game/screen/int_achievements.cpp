/*
 * Shows one notice at a time and makes later names wait. A shown name slides the panel in; the end
 * of that slide reaches EventAnimEnd, which arms the stay timer, the timer's end calls Hide, and
 * the end of the slide out takes the next name from the queue. The shown flag holds from the start
 * of the slide in to the end of the slide out, so it alone decides between showing and queueing.
 * The stay timer's active flag and the saved remainder together pause the countdown under the
 * pointer.
 */
#include "game/screen/int_achievements.hpp"

#include "game/shell/cursors.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/mod_room.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
// Each slide's Reporter carries one of these two ids, and EventAnimEnd tells the slides apart by
// them.
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
// The bare name without "obj_": Highlight puts its own "pfx_" or "spr_" in front.
constexpr const char* kButtonName = "int_achievements_button";
constexpr const char* kShowSound = "audio/aud_achievement_show";
constexpr const char* kHideSound = "audio/aud_achievement_hide";
constexpr const char* kSceneTimer = "tmr_common_anm";
constexpr const char* kRoom = "rm_achievements";
constexpr const char* kIconDir = "assets/levels/menu/rm_achievements/layers/icon/";
constexpr const char* kNameKey = "str_achievements_name_";
constexpr const char* kFont = "assets/fonts/vl_interface_bold";
constexpr const char* kAnalytics = "GotAchievs";
constexpr double TEXT_NAME_X = -60;
constexpr double TEXT_NAME_Y = -10;

// The pointer, timer and port handlers look the widget up by name at each call and do nothing on
// null, so they hold the Game and no pointer to the widget.
IntAchievements* Self(Game& g) { return g.engine.modules.Get<IntAchievements>(IntAchievements::kName); }
}  // namespace

// Built at the first call and shared afterwards. The rows give places only: a name without a row
// still gets its picture in CreatObjAchiev, but the icon stays wherever it was.
const std::map<std::string, engine::Point, std::less<>>& IntAchievements::Icons() {
  static const std::map<std::string, engine::Point, std::less<>> kIcons = {
      {"ho_not_hint_1", {-5, -2}},    {"ho_not_hint_3", {3, 2}},     {"ho_not_hint_5", {-4, -1}},
      {"ho_not_hint_10", {-13, -1}},  {"ho_not_hint_all", {5, -14}}, {"ho_three_3", {-6, -6}},
      {"ho_three_5", {-8, -2}},       {"ho_three_10", {-3, -2}},     {"ho_three_obj_three", {-8, 0}},
      {"ho_five_obj_five", {-6, -5}}, {"ho_ten_obj_ten", {-1, -7}},  {"ho_one_min", {-3, 1}},
      {"ho_ten_min", {-1, -4}},       {"not_skip_mg_1", {-5, 0}},    {"not_skip_mg_3", {-8, -8}},
      {"not_skip_mg_5", {0, -1}},     {"not_skip_mg_10", {-5, -1}},  {"not_skip_mg_all", {1, -6}},
      {"mg_one_min", {0, 7}},         {"get_screensavers", {0, 1}},  {"get_collect", {2, -2}},
  };
  return kIcons;
}

IntAchievements::IntAchievements(Game& game) : Widget(game, kName) {
  // The collectible and screensaver notices push this one out by name.
  Publish("Hide", [this](const engine::Args&) {
    Hide();
    return Json();
  });
  // Drops the waiting names only; a notice that already stands runs its course.
  Publish("ClearQueue", [this](const engine::Args&) {
    ClearQueue();
    return Json();
  });
}

void IntAchievements::Init(int z) {
  auto& e = engine();
  const std::string& root = game.interface.originhub;
  if (!e.scene.Exists(Name())) e.scene.Create(Name(), root);
  e.scene.Attach(Name(), root);
  e.scene.At(Name()).z = z;
  Subscribe(Command_Interface_UpdateTextures, [this](const Json&) { WideScreenUpdate(); });
  // The queue and the flag are cleared together: with shown_ left true and no slide running, later
  // names would only be queued, with no slide end to take them out.
  queue_.clear();
  shown_ = false;
  current_.clear();
  // Zero means kOther has no shift yet, so the WideScreenUpdate below gives it the full offset.
  other_shift_ = 0;
  e.scene.At(Name()).alpha = 0;
  Game& g = game;
  widget_util::OnPointer(e.scene, kButton, engine::Trigger::Down, [&g] {
    if (auto* w = Self(g)) w->GoAchievements();
  });
  widget_util::OnPointer(e.scene, kButton, engine::Trigger::Enter, [&g] {
    if (auto* w = Self(g)) w->MouseEnter(kButtonName);
  });
  widget_util::OnPointer(e.scene, kButton, engine::Trigger::Leave, [&g] {
    if (auto* w = Self(g)) w->MouseLeave(kButtonName);
  });
  WideScreenUpdate();
  game.int_.IsShowAchiev = [&g] {
    auto* w = Self(g);
    return w && w->IsShown();
  };
  AchievementsOps& port = game.interface.widgets.achievements;
  port.Show = [&g](const std::string& name) {
    if (auto* w = Self(g)) w->Show(name);
  };
  port.Hide = [&g] {
    if (auto* w = Self(g)) w->Hide();
  };
  port.ClearQueue = [&g] {
    if (auto* w = Self(g)) w->ClearQueue();
  };
}

// With A standing, B and C go into the queue as [B, C]; when A has slid out, B is shown and [C]
// remains. A name that arrives during the slide out is queued too, since shown_ falls only at its
// end.
void IntAchievements::Show(const std::string& name) {
  if (shown_) {
    queue_.push_back(name);
    return;
  }
  widget_util::SetState(engine(), Name(), true, true, true);
  shown_ = true;
  ShowAnim(name);
}

void IntAchievements::ShowAnim(const std::string& name) {
  auto& e = engine();
  if (engine::Object* root = e.scene.Find(Name())) root->alpha = 1;
  // An earlier slide or countdown must not run on into this notice, or it could move the panel or
  // hide it early.
  e.anim.Stop(kPanel, engine::Prop::Pos);
  e.timers.Stop(kStayTimer);
  e.audio.Play(engine::Channel::Effects, kShowSound);
  // The panel goes from x -200 to 200 in 0.6 s at its own y. Without a panel the end of the slide
  // is reported at once, so the stay countdown starts all the same.
  if (engine::Object* panel = e.scene.Find(kPanel)) {
    engine::Keyframes k{engine::Prop::Pos, {}};
    k.Add(0, 2, {MOVE_ANIM_POS_X_BEG, panel->y}).Add(MOVE_ANIM_TIME, 2, {MOVE_ANIM_POS_X_END, panel->y});
    e.anim.Play(kPanel, k, widget_util::Reporter(game, Name(), kShow));
  } else {
    EventAnimEnd(kShow);
  }
  current_ = name;
  CreatObjAchiev(name);
  // At most one bonus notice stands at a time; a notice the level did not add is not asked.
  if (game.interface.IsAdded(InterfaceWidget_Collectibles) && game.int_.IsShowCollectibles())
    game.int_.HideCollectibles();
  if (game.interface.IsAdded(InterfaceWidget_Screensaver) && game.int_.IsShowScreensavers())
    game.int_.HideScreensavers();
}

void IntAchievements::CreatObjAchiev(const std::string& given) {
  auto& e = engine();
  const std::string name = given.empty() ? current_ : given;
  // DeleteObjAchiev removes the text after each slide out, so it is made anew for the next notice.
  // The panel is its parent and has to exist first.
  if (!e.scene.Exists(kText) && e.scene.Exists(kPanel)) {
    engine::Object& t = e.scene.Create(kText, kPanel);
    t.x = TEXT_NAME_X;
    t.y = TEXT_NAME_Y;
    t.z = 4;
    t.input = false;
    t.r = 0.867188;
    t.g = 0.914063;
    t.b = 0.976563;
    t.more.edit().font = kFont;
    t.maxwidth = 240;
    // What the headless scene has no property for travels with the object for a renderer.
    t.user = Json{{"font_size", 20}, {"align", 1}, {"line_spacing", 1}, {"outline", true}, {"outline_size", 2}};
  }
  if (engine::Object* icon = e.scene.Find(kIcon)) {
    auto it = Icons().find(name);
    if (it != Icons().end()) {
      icon->x = it->second.x;
      icon->y = it->second.y;
    }
    icon->picture = kIconDir + name;
  }
  widget_util::SetTextKey(e, kText, kNameKey + name);
  // Reached when a name is displayed, not when it is queued: a waiting name is reported at its
  // turn, and one dropped by ClearQueue is not reported from here.
  e.bridge().Analytics(kAnalytics, {{"achive_name", name}});
  game.cmn.LogEvents_IsAllProgressDone();
}

void IntAchievements::DeleteObjAchiev() {
  engine().scene.Delete(kText);
  current_.clear();
}

// Takes the full 3 s after a slide in, or the saved remainder from MouseLeave. The timer is made
// on first use; a switched-off timer is not started, and the seconds are kept in stay_left_
// instead.
void IntAchievements::ArmStay(double seconds) {
  auto& e = engine();
  if (!e.scene.Exists(kStayTimer)) e.timers.Create(kStayTimer, Name());
  Game& g = game;
  e.scene.Bind(kStayTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
                 if (auto* w = Self(g)) w->Hide();
                 return Json();
               }));
  // While the pointer rests on the button the countdown waits for it to leave.
  if (!e.scene.At(kStayTimer).active) {
    stay_left_ = seconds;
    return;
  }
  e.timers.SetTime(kStayTimer, seconds);
  e.timers.Play(kStayTimer);
}

void IntAchievements::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow) {
    widget_util::SetInput(e, kPanel, true);
    ArmStay(kStayTime);
    if (engine::Object* fx = e.scene.Find(kFx)) {
      fx->active = true;
      e.particles.Start(kFx);
    }
  } else if (id == kHide) {
    // Has to fall before the Show below, which would otherwise put the name back into the queue.
    shown_ = false;
    widget_util::SetState(e, Name(), false, false, widget_util::Input(e, Name()));
    widget_util::SetInput(e, kPanel, false);
    if (engine::Object* fx = e.scene.Find(kFx)) fx->active = false;
    // Comes before the next Show because it clears current_ and deletes the text, both of which
    // the next notice sets again.
    DeleteObjAchiev();
    if (!queue_.empty()) {
      // A copy, not a reference: pop_front destroys the front element before Show reads the name.
      const std::string next = queue_.front();
      queue_.pop_front();
      Show(next);
    }
  }
}

void IntAchievements::Hide() {
  widget_util::SetInput(engine(), Name(), false);
  HideAnim();
}

void IntAchievements::HideAnim() {
  auto& e = engine();
  // Without this, a pointer leaving the button during the slide out would arm the countdown again
  // from the old remainder.
  stay_left_.reset();
  e.anim.Stop(kPanel, engine::Prop::Pos);
  e.audio.Play(engine::Channel::Effects, kHideSound);
  if (engine::Object* panel = e.scene.Find(kPanel)) {
    // Starts from the x the panel has now, so a notice hidden halfway in, say at x 50, goes from
    // 50 to -200 without a jump, still in 0.6 s.
    engine::Keyframes k{engine::Prop::Pos, {}};
    k.Add(0, 1, {panel->x, panel->y}).Add(MOVE_ANIM_TIME, 1, {MOVE_ANIM_POS_X_BEG, panel->y});
    e.anim.Play(kPanel, k, widget_util::Reporter(game, Name(), kHide));
  } else {
    EventAnimEnd(kHide);
  }
  e.timers.Stop(kStayTimer);
}

void IntAchievements::GoAchievements() {
  auto& e = engine();
  // No lock for a room that will not open: only its entry would release it.
  if (!RoomCanOpen(game, kRoom)) return;
  if (engine::Object* t = e.scene.Find(kSceneTimer)) t->active = false;
  // Read before GotoRoom, while the current room is still the one being left.
  state::Obj(game.kelm_global(), "achievements")["previous_room"] = game.room.GetCurrent();
  if (game.cmn.current_zz.empty()) {
    LeaveForRoom();
    return;
  }
  // With a sub-room open the way out has two steps: it is closed under the input lock, and
  // LeaveForRoom follows 0.7 s later from the timer.
  game.common.CloseSubRoom(false);
  game.int_.Lock(true);
  if (!e.scene.Exists(kGoTimer)) e.timers.Create(kGoTimer, Name());
  Game& g = game;
  e.scene.Bind(kGoTimer, engine::Trigger::End, engine::Handler([&g](const engine::PointerEvent&) {
                 if (auto* w = Self(g)) w->LeaveForRoom();
                 return Json();
               }));
  e.timers.SetTime(kGoTimer, kGoDelay);
  e.timers.Play(kGoTimer);
}

void IntAchievements::LeaveForRoom() {
  game.int_.Lock(true);
  game.int_.DeployInvHide(false);
  // On the delayed path the sub-room was already told to close; this closes one only if current_zz
  // is still set.
  if (!game.cmn.current_zz.empty()) game.common.CloseSubRoom(false);
  game.common.GotoRoom(kRoom, 0, true);
  ArmStay(0.01);
  HideAnim();
}

// Prefers the particle highlight unless performance mode is on, then the sprite. The last name is
// returned without a check, so callers test that it exists before they animate it.
std::string IntAchievements::Highlight(const std::string& name) const {
  const auto& e = game.engine;
  const std::string pfx = "pfx_" + name + "_focus";
  if (!e.settings.performance_mode && e.scene.Exists(pfx)) return pfx;
  const std::string spr = "spr_" + name + "_focus";
  if (e.scene.Exists(spr)) return spr;
  return name + "_focus";
}

void IntAchievements::MouseEnter(const std::string& name) {
  auto& e = engine();
  e.cursor.Set(CURSOR_HAND);
  const std::string h = Highlight(name);
  const double a = widget_util::Alpha(e, h);
  // The time shrinks with the way left, which keeps the speed even when the pointer comes back
  // mid-fade: from alpha 0.25 it takes 0.75 * 0.3 = 0.225 s.
  if (e.scene.Exists(h)) e.anim.To(h, engine::Prop::Alpha, {1}, (1 - a) * MOUSE_OVER_ANIM_TIME, 2);
  // The notice stays while the pointer rests on its button; the countdown goes on where it stopped.
  if (engine::Object* t = e.scene.Find(kStayTimer); t && t->active) {
    // Switching the timer off is what tells ArmStay to wait. A pointer that comes 1.2 s into the
    // stay saves 1.8 s; if the countdown is not running, nothing is saved here and a later ArmStay
    // stores its own time.
    t->active = false;
    if (e.timers.Playing(kStayTimer)) {
      stay_left_ = e.timers.TimeLeft(kStayTimer);
      e.timers.Stop(kStayTimer);
    }
  }
}

void IntAchievements::MouseLeave(const std::string& name) {
  auto& e = engine();
  e.cursor.Set(CURSOR_DEFAULT);
  const std::string h = Highlight(name);
  const double a = widget_util::Alpha(e, h);
  if (e.scene.Exists(h)) e.anim.To(h, engine::Prop::Alpha, {0}, a * MOUSE_OVER_ANIM_TIME, 1);
  if (engine::Object* t = e.scene.Find(kStayTimer); t && !t->active) {
    // Must be on again before ArmStay, which would otherwise only store the seconds once more.
    t->active = true;
    const std::optional<double> left = stay_left_;
    stay_left_.reset();
    // Empty when no countdown was pending, for example when the slide out has begun; then nothing
    // is armed.
    if (left) ArmStay(*left);
  }
}

void IntAchievements::WideScreenUpdate() {
  auto& e = engine();
  engine::Object* root = e.scene.Find(Name());
  if (!root) return;
  // The root moves left by the offset and kOther right by the same amount, which cancels out.
  // Offsets of 100, 100 and 60 in turn move kOther by 100, 0 and -40.
  const double offset = widget_util::WideOffset(e);
  root->x = -offset;
  // The part held at its design place moves by the change of the offset only, so updates never add up.
  if (engine::Object* other = e.scene.Find(kOther)) {
    other->x += offset - other_shift_;
    other_shift_ = offset;
  }
}

}  // namespace curio::game
