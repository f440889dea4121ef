/*
 * Wires one ScreenRules object to its callers: the game's cmn functions, the module's handler
 * slots, the rules hub and the names that scene data binds. InitScreenRules builds the object,
 * stores it on the module and then runs the three publishing steps. Callbacks mostly just forward;
 * those published by name first unpack a JSON argument list, with fallbacks for missing or
 * mistyped entries. They refer to the object without owning it, so they depend on the module
 * keeping it alive.
 */
#include "game/rules/screen_rules.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "game/rules/common_impl.hpp"

namespace curio::game {

namespace {
using engine::Args;

// A missing or non-string argument reads as empty text, which callers such as GoTarget take as
// "not given".
std::string Text(const Args& a, size_t i) {
  return i < a.size() && a[i].is_string() ? a[i].get<std::string>() : std::string();
}

// A number given as a number or as a numeric text.
std::optional<double> Number(const Args& a, size_t i) {
  if (i >= a.size()) return std::nullopt;
  if (a[i].is_number()) return a[i].get<double>();
  if (a[i].is_string()) {
    // stod throws on text that does not start with a number or is out of range; the catch turns
    // both into no value, so bad scene data falls back to the caller's default.
    try {
      return std::stod(a[i].get<std::string>());
    } catch (...) {}
  }
  return std::nullopt;
}

// A gate's target from its name when scene data gives none: "grm_<room>_<target>".
std::string TargetOfGate(const std::string& gate) {
  auto first = gate.find('_');
  auto second = first == std::string::npos ? first : gate.find('_', first + 1);
  // Everything after the second underscore is kept: "grm_hall_dark_attic" gives "dark_attic". With
  // fewer than two underscores the target is empty.
  return second == std::string::npos ? std::string() : gate.substr(second + 1);
}

// An explicit target at index 1 wins; otherwise the sender's name at index 0 is parsed.
std::string GoTarget(const Args& a) {
  std::string name = Text(a, 1);
  return name.empty() ? TargetOfGate(Text(a, 0)) : name;
}

// Gives 1 for a missing or non-numeric fade, and also for a number that IntFromDouble yields no
// int for.
int Fade(const Args& a) { return engine::IntFromDouble(Number(a, 2).value_or(1)).value_or(1); }

// Assigning a member replaces its earlier binding, so running Init again points cmn at the new
// rules object.
void PublishCmn(Game& game, ScreenRules& r) {
  Cmn& c = game.cmn;
  c.GateMouseEnter = [&r](int cursor, const std::string& suffix, const std::string& gate) {
    r.gates.GateMouseEnter(cursor, suffix, gate);
  };
  c.GateMouseLeave = [&r](const std::string& gate) { r.gates.GateMouseLeave(gate); };
  c.PopupShow = [&r](const std::string& suffix) { r.gates.PopupShow(suffix); };
  c.PopupHide = [&r] { r.gates.PopupHide(); };
  c.ShowBbt = [&r](const std::string& key, int count, bool random) { r.text.ShowBbt(key, count, random); };
  c.WrongApply = [&r] { r.text.WrongApply(); };
  c.TutorialShow = [&r](const std::string& page) { r.tutorial.TutorialShow(page); };
  c.TutorialSetShown = [&r](const std::string& page) { r.tutorial.TutorialSetShown(page); };
  c.IsTutorialStart = [&r] { return r.tutorial.IsTutorialStart(); };
  c.IsTutorialDone = [&r] { return r.tutorial.IsTutorialDone(); };
  c.IsTutorialShown = [&r](const std::string& page) { return r.tutorial.IsTutorialShown(page); };
  c.PlayAudio = [&r](const std::string& kind, const std::string& path, int loop, double fade,
                     std::optional<double> story_time) { r.audio.PlayAudio(kind, path, loop, fade, story_time); };
  c.StopAudio = [&r](const std::string& kind, const std::string& path, double fade) {
    r.audio.StopAudio(kind, path, fade);
  };
  c.StopAllEnv = [&r](const std::string& keep, bool keep_music) { r.audio.StopAllEnv(keep, keep_music); };
  c.StopAllMus = [&r] { r.audio.StopAllMus(); };
  c.StopAllVoc = [&r] { r.audio.StopAllVoc(); };
  c.IsPlayEnv = [&r](const std::string& path) { return r.audio.IsPlayEnv(path); };
  c.GetCurrentEnv = [&r] { return r.audio.GetCurrentEnv(); };
  c.LockMusEnv = [&r](const std::vector<int>& t) { r.audio.LockMusEnv(t); };
  c.UnLockMusEnv = [&r](const std::vector<int>& t) { r.audio.UnLockMusEnv(t); };
  c.VolumeFadingOn = [&r] { r.video.VolumeFadingOn(); };
  c.VolumeFadingOff = [&r] { r.video.VolumeFadingOff(); };
  c.InterfaceSetVisible = [&r](bool on) { r.video.InterfaceSetVisible(on); };
  c.InterfaceSetInput = [&r](bool on) { r.video.InterfaceSetInput(on); };
}

void FillSlots(CommonImpl& ci, ScreenRules& r) {
  ci.AudioInit = [&r] { r.audio.Init(); };
  ci.ButtonGuide_Click = [&r] { r.hud.ButtonGuide_Click(); };
  ci.ButtonLock_Click = [&r] { r.hud.ButtonLock_Click(); };
  ci.ButtonMap_Click = [&r] { r.hud.ButtonMap_Click(); };
  ci.ButtonMenu_Click = [&r] { r.hud.ButtonMenu_Click(); };
  ci.ButtonReset_Click = [&r] { r.hud.ButtonReset_Click(); };
  ci.ButtonSkip_Click = [&r](bool ready) { r.hud.ButtonSkip_Click(ready); };
  ci.FrameSubroom_Click = [&r] { r.hud.FrameSubroom_Click(); };
  // The id arrives as JSON; anything but a string is passed on as empty text.
  ci.Tutorial_Click = [&r](const Json& id) { r.tutorial.Tutorial_Click(id.is_string() ? id.get<std::string>() : ""); };
  RulesHub& hub = ci.game.rules;
  hub.GetAudio = [&r](const std::string& kind) { return r.audio.GetAudio(kind); };
  hub.PlayMusEnv = [&r] { r.audio.PlayMusEnv(); };
  hub.PlayOrContinueMusEnv = [&r] { r.audio.PlayOrContinueMusEnv(); };
  hub.StopMusEnv = [&r](bool continuation) { r.audio.StopMusEnv(continuation); };
  // Both end callbacks are taken by value and moved on, which avoids a second copy of what they
  // capture.
  hub.PlayDialogVideo = [&r](const std::string& video, VideoRules::End on_end, VideoRules::End on_skip) {
    r.video.PlayDialogVideo(video, std::move(on_end), std::move(on_skip));
  };
  hub.TutorialSetParams = [&r] { r.tutorial.SetParams(); };
}

// What scene data binds by name; the sender comes first.
void PublishNamed(CommonImpl& ci, ScreenRules& r) {
  // Adapts a callable without a result to the published form, which returns JSON. The inner lambda
  // copies f because the parameter is gone by the time the handler runs.
  auto none = [](auto f) {
    return [f](const Args& a) {
      f(a);
      return Json();
    };
  };
  ci.Publish("GotoRm", none([&r](const Args& a) { r.gates.GotoRm(GoTarget(a), Fade(a)); }));
  ci.Publish("GotoHo", none([&r](const Args& a) { r.gates.GotoHo(GoTarget(a), Fade(a)); }));
  ci.Publish("GotoMg", none([&r](const Args& a) { r.gates.GotoMg(GoTarget(a), Fade(a)); }));
  ci.Publish("GotoZz", none([&r](const Args& a) {
               std::optional<Point> start;
               // The start point needs both coordinates; if either is missing or not numeric,
               // start stays empty. They take indexes 2 and 3, so this operation reads no fade.
               if (auto x = Number(a, 2), y = Number(a, 3); x && y) start = Point{*x, *y};
               r.gates.GotoZz(GoTarget(a), start);
             }));
  // A hover bound without a popup text names the gate's target, as a go bound without one goes there.
  ci.Publish("GateMouseEnter", none([&r](const Args& a) {
               const std::string gate = Text(a, 0), suffix = Text(a, 2);
               // The cursor is at index 1 and the popup suffix at index 2; without a cursor
               // argument -1 is passed.
               r.gates.GateMouseEnter(a.size() > 1 ? CursorFromJson(a[1]) : -1,
                                      suffix.empty() ? TargetOfGate(gate) : suffix, gate);
             }));
  ci.Publish("GateMouseLeave", none([&r](const Args& a) { r.gates.GateMouseLeave(Text(a, 0)); }));
  ci.Publish("PopupShow", none([&r](const Args& a) { r.gates.PopupShow(Text(a, 1)); }));
  ci.Publish("PopupHide", none([&r](const Args&) { r.gates.PopupHide(); }));
  ci.Publish("ShowBbt", none([&r](const Args& a) {
               r.text.ShowBbt(Text(a, 1), static_cast<int>(Number(a, 2).value_or(1)), a.size() > 3 && !a[3].is_null());
             }));
  ci.Publish("WrongApply", none([&r](const Args&) { r.text.WrongApply(); }));
  ci.Publish("Tutorial_Click", none([&r](const Args& a) { r.tutorial.Tutorial_Click(Text(a, 1)); }));
  ci.Publish("PlayOrContinueMusEnv", none([&r](const Args&) { r.audio.PlayOrContinueMusEnv(); }));
}
}  // namespace

void InitScreenRules(CommonImpl& impl) {
  auto rules = std::make_shared<ScreenRules>(impl.game);
  // Storing the pointer gives the rules an owner beyond this function. The callbacks published
  // below hold only references, which would dangle once the local pointer went away.
  impl.screen_rules = rules;
  PublishCmn(impl.game, *rules);
  FillSlots(impl, *rules);
  PublishNamed(impl, *rules);
}

// Looks the module up on each call, so no pointer is kept across a reload. The result is also null
// while the module is present but its rules have not been built yet.
ScreenRules* ScreenRulesOf(Game& game) {
  auto* ci = game.engine.modules.Get<CommonImpl>(CommonImpl::kName);
  return ci ? ci->screen_rules.get() : nullptr;
}

}  // namespace curio::game
