/*
 * Types out the credits character by character, page after page, and starts over after the last
 * page. Open measures the lines and starts the first one; then Step runs from a timer until a line
 * is complete, StartLine moves to the next, and GroupEnd fades the page and leads to NextGroup.
 * `run_` numbers the openings: a delayed call keeps the number it was made with and does nothing
 * once it has changed. The room also records a finished story, and that decides where Exit leads.
 */
#include "game/levels/menu/rm_credits/rm_credits.hpp"

#include "engine/engine.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/shell/cursors.hpp"
#include "game/dialogs/dialog_service.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kNames = "obj_credits_names";
constexpr const char* kMeasure = "obj_credits_measure";
constexpr const char* kShowTimer = "tmr_credits_show";
constexpr const char* kMusTimer = "tmr_credits_mus";
constexpr const char* kLogoTamberlyn = "spr_credits_label_tamberlyn_logo";
constexpr const char* kLogoOrlendo = "spr_credits_label_orlendo_logo";
constexpr const char* kLogoQz = "spr_credits_logo_qz";
constexpr const char* kClose = "btn_credits_close";
constexpr const char* kQuit = "obj_credits_btn_quit";
constexpr const char* kExitButton = "obj_credits_btn_exit";
constexpr const char* kFont = "assets/fonts/vl_interface";
constexpr const char* kLineKey = "str_dialog_credits_names_";
constexpr double kLineR = 0.7421875, kLineG = 0.6640625, kLineB = 0.5703125;
constexpr double kMaxWidth = 700, kLastMaxWidth = 420, kLastX = -206;
// The last line of the credits is set a little smaller than the other names.
constexpr int kLastSize = RmCredits::NAME_SIZE - 4;
constexpr double kHover = 0.3;
constexpr const char* kMenter = "audio/aud_menter";
constexpr const char* kCloseDoor = "audio/aud_click_menu_closedoor";
constexpr const char* kMenuEnv = "audio/aud_rm_menu_env";
constexpr const char* kRiseMus = "audio/aud_main_theme_rise_menu_mus";
constexpr const char* kMainTheme = "audio/aud_maintheme_mus";

// A story track and the event that finishes it once its "done" is 1.
struct StoryEnd {
  const char* track;
  const char* event;
};
constexpr StoryEnd kStoryEnds[] = {{"std", "win_absorption3"}, {"ext", "win_imprisonment4"}};

// Delayed calls look the room up again instead of keeping a pointer, and get null when the module
// is not loaded.
RmCredits* Self(Game& g) { return g.engine.modules.Get<RmCredits>(RmCredits::kName); }

void SetFontSize(engine::Object& o, int size) { o.user["font_size"] = size; }
}  // namespace

RmCredits::RmCredits(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init, RoomOp::PreOpen, RoomOp::Open, RoomOp::PreClose, RoomOp::Close});
  Publish("Exit", [this](const engine::Args&) {
    Exit();
    return Json();
  });
}

// Splits UTF-8 text so that the reveal never shows half a character. The first byte gives the
// length: 0x41 is one byte, 0xC3 starts two, 0xE2 three and 0xF0 four. A stray continuation byte
// counts as one, so the loop always moves on.
std::vector<std::string> RmCredits::Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    n = std::min(n, text.size() - i);  // a cut-off sequence at the end is one character
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string RmCredits::Revealed(const std::vector<std::string>& chars, size_t step) {
  std::string out;
  // `step` is the index of the last character shown. "Anna" at step 1 gives "An" and two spaces,
  // so the string keeps its number of characters while it fills up.
  for (size_t i = 0; i < chars.size(); ++i) out += i <= step ? chars[i] : std::string(" ");
  return out;
}

void RmCredits::Init() {
  auto& e = engine();
  game.room.Define(kName);
  Game* g = &game;
  g->common.CreditsExit = [g] {
    if (RmCredits* r = Self(*g)) r->Exit();
  };
  // Binds an action to an object if the scene has it. The handler keeps copies of the game pointer
  // and the action; the reference to the engine is used only while Init runs.
  auto on = [&e, g](const char* object, engine::Trigger t, std::function<void(RmCredits&)> fn) {
    engine::Object* o = e.scene.Find(object);
    if (!o) return;
    engine::Scene::Bind(*o, t, engine::Handler([g, fn](const engine::PointerEvent&) {
      if (RmCredits* r = Self(*g)) fn(*r);
      return Json();
    }));
  };
  for (const char* leave : {kClose, kQuit, kExitButton})
    on(leave, engine::Trigger::Down, [](RmCredits& r) { r.Exit(); });
  on(kClose, engine::Trigger::Enter, [](RmCredits& r) {
    menu::SetCursor(r.game, CURSOR_HAND);
    menu::Sfx(r.game, kMenter);
    r.Hover(r.Highlight("pfx_btn_credits_close_focus", "spr_btn_credits_close_focus"), true, false);
  });
  on(kClose, engine::Trigger::Leave, [](RmCredits& r) {
    menu::SetCursor(r.game, CURSOR_DEFAULT);
    r.Hover(r.Highlight("pfx_btn_credits_close_focus", "spr_btn_credits_close_focus"), false, false);
  });
  on(kQuit, engine::Trigger::Enter, [](RmCredits& r) {
    menu::SetCursor(r.game, CURSOR_HAND);
    r.Hover(r.Highlight("pfx_credits_btn_quit_focus", "spr_credits_btn_quit_focus"), true, true);
  });
  on(kQuit, engine::Trigger::Leave, [](RmCredits& r) {
    menu::SetCursor(r.game, CURSOR_DEFAULT);
    r.Hover(r.Highlight("pfx_credits_btn_quit_focus", "spr_credits_btn_quit_focus"), false, true);
  });
  on(kExitButton, engine::Trigger::Enter, [](RmCredits& r) {
    menu::SetCursor(r.game, CURSOR_DOWN);
    r.Hover("spr_credits_btn_exit_focus", true, true);
  });
  on(kExitButton, engine::Trigger::Leave, [](RmCredits& r) {
    menu::SetCursor(r.game, CURSOR_DEFAULT);
    r.Hover("spr_credits_btn_exit_focus", false, true);
  });
  // Created only when missing, so a repeated Init reuses the timers.
  if (!e.scene.Exists(kShowTimer)) e.timers.Create(kShowTimer, kName, TIME_SHOW_CHAR);
  if (!e.scene.Exists(kMusTimer)) e.timers.Create(kMusTimer, kName, 1.0);
}

// Performance mode takes the plain sprite in place of the other highlight object.
std::string RmCredits::Highlight(const char* pfx, const char* spr) const {
  return engine().settings.performance_mode ? spr : pfx;
}

void RmCredits::Hover(const std::string& highlight, bool in, bool proportional) {
  auto& e = engine();
  engine::Object* o = e.scene.Find(highlight);
  if (!o) return;
  const double a = o->alpha;
  const double to = in ? 1 : 0;
  // A proportional fade takes only the share of 0.3 that is still to go. From alpha 0.4 it needs
  // 0.18 to fade in and 0.12 to fade out, so a quick in and out keeps the same speed.
  const double time = proportional ? kHover * (in ? 1 - a : a) : kHover;
  engine::Keyframes k{engine::Prop::Alpha, {}};
  // Starting from the present alpha avoids a jump when an earlier fade is cut short.
  k.Add(0, 0, {a}).Add(time, 0, {to});
  e.anim.Play(highlight, k);
}

void RmCredits::PreOpen() {
  auto& e = engine();
  game.cmn.InterfaceSetVisible(false);
  for (const char* logo : {kLogoOrlendo, kLogoTamberlyn})
    if (engine::Object* o = e.scene.Find(logo)) o->alpha = 0;
  if (engine::Object* q = e.scene.Find(kLogoQz)) q->visible = true;
  // Parent of the line texts, whose positions are relative to it. Close deletes it.
  engine::Object& names = e.scene.Create(kNames, kName);
  names.x = NAMES_X;
  names.y = NAMES_Y;
  names.z = 10;
  names.angle = 0;
  names.input = false;
}

void RmCredits::Open() {
  auto& e = engine();
  // Makes delayed calls of an earlier opening stale before the new reveal begins.
  ++run_;
  opened_ = true;
  // Recorded for Exit, which returns to this room; `opened_` tells it that the value belongs to
  // this visit.
  current_room = game.common.GetCurrentRoom();
  engine::Keyframes logo{engine::Prop::Alpha, {}};
  // The logo stays invisible until 0.3 and is fully there at 0.8.
  logo.Add(0, 0, {0}).Add(0.3, 0, {0}).Add(0.8, 0, {1});
  e.anim.Play(kLogoTamberlyn, logo);

  // Measured once per opening, each line with its own font size.
  lines.assign(amount, Line{});
  e.scene.Create(kMeasure, kName).visible = false;
  for (int n = 1; n <= amount; ++n) {
    Line& l = lines[n - 1];
    l.source = e.strings.Get(kLineKey + std::to_string(n));
    // A leading space in the string marks a heading, which gets the title size.
    l.heading = !l.source.empty() && l.source[0] == ' ';
    const std::string probe = "txt_credits_measure_" + std::to_string(n);
    engine::Object& t = e.scene.Create(probe, kMeasure);
    t.text = l.source;
    t.more.edit().font = kFont;
    // The size must be set before the width is read, since CreateGroup centres the line with that
    // width.
    SetFontSize(t, l.heading ? TITLE_NAME_SIZE : NAME_SIZE);
    l.width = e.scene.TextSize(probe).x;
    l.chars = Characters(l.source);
    l.blank.assign(l.chars.size(), ' ');
  }
  e.scene.Delete(kMeasure);

  group = 0;
  // Needs the measured lines, and StartLine in turn writes into the texts created here.
  CreateGroup();
  StartLine(pages[0].first);
  // The finished story is saved as soon as the credits open, so it does not depend on how the
  // player leaves.
  MarkStoryEnd(false);

  menu::StopMusEnv(game);
  menu::StopAllEnv(game);
  menu::StopAllMus(game);
  menu::PlayAudio(game, "env", kMenuEnv, true);
  menu::PlayAudio(game, "mus", kRiseMus, false);
  Game* g = &game;
  // The main theme follows the opening piece when this timer ends, and is looped. Close stops the
  // timer and unbinds it.
  e.scene.Bind(kMusTimer, engine::Trigger::End, engine::Handler([g](const engine::PointerEvent&) {
                 menu::PlayAudio(*g, "mus", kMainTheme, true);
                 return Json();
               }));
  e.timers.SetTime(kMusTimer, 1.0);
  e.timers.Play(kMusTimer);
}

// Does two jobs. On opening it only records a finished story; on leaving it records it again and
// also chooses the way out, the menu level after a finished story and the room recorded on opening
// otherwise.
void RmCredits::MarkStoryEnd(bool leaving) {
  auto& e = engine();
  Json& g = game.kelm_global();
  const std::string type = state::Text(g, "currentprogress");
  for (const StoryEnd& end : kStoryEnds) {
    // Only the track now being played can count, so an ending reached earlier in the other track
    // does not send the player to the menu level.
    if (type != end.track) continue;
    const Json* track = state::Track(g, end.track);
    const Json* entry = track ? state::Find(*track, end.event) : nullptr;
    if (!entry || state::Num(*entry, "done") != 1) continue;
    Json& c = dialogs::TrackCommon(game, end.track);
    c["gamewin"] = true;
    c["gamestart"] = false;
    // Both flags are set before the profiles are saved, so the save holds them together.
    dialogs::SaveProfiles(game);
    e.profiles.SaveSettings();
    e.trace.Note("story", std::string("finished ") + end.track);
    if (!leaving) continue;
    game.cmn.LogEvents_IsAllProgressDone();
    e.cursor.Set(CURSOR_DEFAULT);
    game.SwitchLevel("menu", std::string("game"));
    // The level switch is the way out here, so the room change below must not run as well.
    return;
  }
  if (!leaving) return;
  // Left before the opening (the back key while the switch into the credits still runs): the room to go back to
  // is the one the opening is about to record, never an earlier visit's.
  const std::string back = opened_ ? current_room : game.common.GetCurrentRoom();
  // With no room recorded the way out is the main menu room.
  game.common.GotoRoom(back.empty() ? std::string("rm_menu") : back, 1, false);
}

void RmCredits::Exit() {
  // The room stops taking input before the way out is asked for, so a second click on its buttons
  // does not ask again.
  if (engine::Object* room = engine().scene.Find(kName)) room->input = false;
  MarkStoryEnd(true);
  menu::Sfx(game, kCloseDoor);
}

// ---- the reveal ----

void RmCredits::CreateGroup() {
  auto& e = engine();
  const auto [first, last] = pages[group];
  // Counts the lines created in this call and so gives the row: a line that already exists is
  // skipped and takes no row.
  int k = 0;
  for (int n = first; n <= last; ++n) {
    if (e.scene.Exists(LineName(n))) continue;
    const Line& l = lines[n - 1];
    engine::Object& t = e.scene.Create(LineName(n), kNames);
    t.text.clear();
    t.more.edit().font = kFont;
    t.r = kLineR;
    t.g = kLineG;
    t.b = kLineB;
    t.input = false;
    if (l.heading) {
      SetFontSize(t, TITLE_NAME_SIZE);
      t.maxwidth = kMaxWidth;
      // Centres the line on the parent: a width of 300 starts at -150. The width is that of the
      // full text, so the line does not shift while it is typed.
      t.x = -l.width / 2;
      // A heading stands 10 above its row, which sets it off from the names below.
      t.y = k * LINE_SPACING - 10;
    } else if (n == amount) {
      // The very last line has its own size, a narrower limit and a fixed left edge instead of
      // being centred.
      SetFontSize(t, kLastSize);
      t.maxwidth = kLastMaxWidth;
      t.x = kLastX;
      t.y = k * LINE_SPACING;
    } else {
      SetFontSize(t, NAME_SIZE);
      t.maxwidth = kMaxWidth;
      t.x = -l.width / 2;
      t.y = k * LINE_SPACING;
    }
    ++k;
  }
  // The parent moves up by 15 for each row after the first, which keeps pages of different length
  // balanced: five rows move it up by 60.
  if (engine::Object* names = e.scene.Find(kNames)) names->y = NAMES_Y - (k - 1) * 15;
}

// Step runs at once, so the first character appears without waiting for the timer.
void RmCredits::StartLine(int n) {
  line = n;
  step = 0;
  Step();
}

void RmCredits::Step() {
  auto& e = engine();
  const Line& l = lines[line - 1];
  if (engine::Object* t = e.scene.Find(LineName(line))) t->text = Revealed(l.chars, step);
  // Written as a sum because the size is unsigned: for an empty line, size minus 1 would wrap to a
  // huge number.
  if (step + 1 < l.chars.size()) {
    ++step;
    Game* g = &game;
    const int run = run_;
    e.scene.Bind(kShowTimer, engine::Trigger::End, engine::Handler([g, run](const engine::PointerEvent&) {
                   // Both tests are needed: the room may be gone, or it may have been closed and
                   // opened again since the timer was set.
                   if (RmCredits* r = Self(*g); r && r->run_ == run) r->Step();
                   return Json();
                 }));
    e.timers.SetTime(kShowTimer, TIME_SHOW_CHAR);
    e.timers.Play(kShowTimer);
    return;
  }
  // The line is complete (an empty one at once): the next line starts in the same step.
  if (line < pages[group].second)
    StartLine(line + 1);
  else
    GroupEnd();
}

void RmCredits::GroupEnd() {
  auto& e = engine();
  const auto [first, last] = pages[group];
  // Leaves out the last line, which gets its own fade below.
  for (int n = first; n < last; ++n) {
    engine::Keyframes k{engine::Prop::Alpha, {}};
    k.Add(0, 0, {1}).Add(2.5, 0, {1}).Add(3.5, 0, {0});
    e.anim.Play(LineName(n), k);
  }
  engine::Keyframes k{engine::Prop::Alpha, {}};
  // The last line alone carries the callback, so the page is turned once and not once per line.
  k.Add(0, 0, {1}).Add(2.3, 0, {1}).Add(3.2, 0, {0});
  Game* g = &game;
  const int run = run_;
  auto next = [g, run] {
    if (RmCredits* r = Self(*g); r && r->run_ == run) r->NextGroup();
  };
  if (e.scene.Exists(LineName(last)))
    e.anim.Play(LineName(last), k, next);
  else
    next();
}

void RmCredits::NextGroup() {
  auto& e = engine();
  const auto [first, last] = pages[group];
  // The old lines must go before CreateGroup, which skips a line that still exists. With a single
  // page the same names come round again.
  for (int n = first; n <= last; ++n) e.scene.Delete(LineName(n));
  // After the last page the first one follows: with three pages, 2 leads to 0.
  group = (group + 1) % static_cast<int>(pages.size());
  CreateGroup();
  StartLine(pages[group].first);
}

void RmCredits::StopReveal() {
  auto& e = engine();
  // Raised first, so a step or page turn that still arrives finds another number and does nothing.
  ++run_;
  if (e.scene.Exists(kShowTimer)) {
    e.timers.Stop(kShowTimer);
    e.scene.Unbind(kShowTimer, engine::Trigger::End);
  }
  for (int n = 1; n <= amount; ++n)
    if (e.scene.Exists(LineName(n))) e.anim.StopAll(LineName(n));
}

void RmCredits::Close() {
  auto& e = engine();
  // Until the next Open the recorded room belongs to a past visit, and Exit asks the shell for the
  // current one instead.
  opened_ = false;
  // Undoes the hiding done in PreOpen.
  game.cmn.InterfaceSetVisible(true);
  // The reveal and the fades stop before their line texts go.
  StopReveal();
  e.scene.Delete(kNames);
  menu::StopAllMus(game);
  menu::StopAllEnv(game);
  // Left running, this timer would start the main theme after the player has gone.
  if (e.scene.Exists(kMusTimer)) {
    e.timers.Stop(kMusTimer);
    e.scene.Unbind(kMusTimer, engine::Trigger::End);
  }
}

}  // namespace curio::game
