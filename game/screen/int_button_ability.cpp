/*
 * Runs a strip button that plays a travel video and moves the player to another room. The level's
 * calls set two flags, and a press is routed by chapter, story events and the active flag. A press
 * that travels locks the interface, and TravelEnd, passed as the video's end callback, changes the
 * room and unlocks it. Enable has to come before Activate and Deactivate, which otherwise return
 * without effect.
 */
#include "game/screen/int_button_ability.hpp"

#include "game/screen/strip_button.hpp"
#include "game/screen/tool_rules.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kAstrolabe = "inv_astrolabe3";

// Handlers and video callbacks hold the Game and fetch the widget by name when they fire; a null
// result makes them do nothing.
IntButtonAbility* Live(Game& g) { return g.engine.modules.Get<IntButtonAbility>(IntButtonAbility::kName); }

// Gives 0 when the track has no common block, which Click treats as a chapter without travel.
int ChapterOf(Game& g) {
  const Json* common = state::TrackCommon(g.kelm_global(), g.prg.current);
  return common ? tools::ChapterNumber(state::Text(*common, "chapter")) : 0;
}

void Colour(engine::Object& o, double v) { o.r = o.g = o.b = v; }
}  // namespace

IntButtonAbility::IntButtonAbility(Game& game) : Widget(game, kName) {
  auto op = [this](const char* name, std::function<void()> fn) {
    Publish(name, [fn = std::move(fn)](const engine::Args&) {
      fn();
      return Json();
    });
  };
  op("Shown", [this] { Shown(); });
  op("Enable", [this] { Enable(); });
  op("Activate", [this] { Activate(); });
  op("Deactivate", [this] { Deactivate(); });
  Publish("ShowAnim", [this](const engine::Args& a) {
    // A missing or non-string first argument becomes an empty name, and callers on this route get
    // no end callback.
    ShowAnim(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string(), {});
    return Json();
  });
}

void IntButtonAbility::Init(int z) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::string& root = game.interface.originhub;
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  scene.At(Name()).z = z;
  // The button keeps its place on every screen width.
  Subscribe(Command_Interface_UpdateTextures, [](const Json&) {});
  hover_time = 0.3;
  // Each Init starts with both flags down, so the level has to enable and activate the button
  // again.
  is_enabled = is_active = false;
  if (!scene.Exists(kButton)) scene.Create(kButton, Name());
  Game& g = game;
  widget_util::OnPointer(scene, kButton, engine::Trigger::Down, [&g] {
    if (auto* w = Live(g)) w->Click();
  });
  widget_util::OnPointer(scene, kButton, engine::Trigger::Enter, [&g] {
    if (auto* w = Live(g)) w->Hover(true);
  });
  widget_util::OnPointer(scene, kButton, engine::Trigger::Leave, [&g] {
    if (auto* w = Live(g)) w->Hover(false);
  });
  scene.At(kButton).alpha = 0;
  scene.At(kButton).input = false;
}

void IntButtonAbility::Shown() { StripButtonShown(engine(), kButton, true); }

// The charm's picture is the idle look the active animation stands in for.
void IntButtonAbility::Activate() {
  // An activation before Enable is dropped, not remembered: the level has to call again after
  // enabling.
  if (!is_enabled) return;
  is_active = true;
  StripButtonActive(engine(), kActive, kPicture, true);
}

void IntButtonAbility::Deactivate() {
  if (!is_enabled) return;
  is_active = false;
  StripButtonActive(engine(), kActive, kPicture, false);
}

void IntButtonAbility::Click() {
  game.interface.TutorialHide(false);
  const int chapter = ChapterOf(game);
  // For chapter 0 or 4 the press does no more than hide the tutorial.
  if (chapter < 1 || chapter > 3) return;
  Cmn& cmn = game.cmn;
  // Tested before is_active, so in chapter 3 the close-up opens even while the button is inactive.
  if (chapter == 3 && cmn.IsEventDone("get_improvedsphere3") && !cmn.IsEventDone("use_improvedsphere3")) {
    cmn.ShowDeployInv(kAstrolabe);
    return;
  }
  if (!is_active) {
    cmn.ShowBbt(tools::AbilityDisabledCaption(chapter, cmn.IsEventDone("dlg_mansionhall1_richard_3")), 0, false);
    return;
  }
  // Both names are fixed before the video starts and copied into the end callback, which runs
  // later.
  const std::string from = game.common.GetCurrentRoom();
  const std::string to = tools::AbilityTarget(chapter, from);
  game.int_.DeployInvHide(false);
  cmn.CloseSubRoom(false);
  game.int_.Lock(true);
  // Read before TravelEnd marks the event done, so a chapter 1 trip counts as epic only until one
  // has been completed.
  const bool epic = chapter == 1 && !cmn.IsEventDone("use_charm1");
  Game& g = game;
  auto end = [&g, chapter, from, to](bool skipped) {
    if (auto* w = Live(g)) w->TravelEnd(chapter, from, to, skipped);
  };
  game.rules.PlayDialogVideo(tools::AbilityVideo(epic), end, end);
  cmn.PlayAudio("mus", kMusic, 0, 0, std::nullopt);
  if (epic && engine().scene.Exists(from)) {
    engine::Keyframes k{engine::Prop::Color, {}};
    // The old room goes from full colour to black in 0.3 s, stays black to 5.0 and is back to full
    // at 5.1.
    k.Add(0, 0, {1, 1, 1}).Add(0.3, 0, {0, 0, 0}).Add(5.0, 0, {0, 0, 0}).Add(5.1, 0, {1, 1, 1});
    engine().anim.Play(from, k);
  }
}

void IntButtonAbility::TravelEnd(int chapter, const std::string& from, const std::string& to, bool skipped) {
  Cmn& cmn = game.cmn;
  if (chapter == 1) cmn.SetEventDone("use_charm1");
  // The colour animation is stopped before black is set; one still running could write over it.
  if (engine::Object* room = engine().scene.Find(from)) {
    engine().anim.Stop(from, engine::Prop::Color);
    Colour(*room, 0);
  }
  game.common.GotoRoom(to, 1, false);
  // Releases the lock taken in Click, after the room change has been asked for.
  game.int_.Lock(false);
  // Music goes on after a video that ran to its end; a skip cuts it.
  if (skipped) cmn.StopAudio("mus", kMusic, 0);
  cmn.InterfaceSetVisible(true);
}

void IntButtonAbility::ShowAnim(const std::string& charm, Callback after) {
  auto& scene = engine().scene;
  Game& g = game;
  // The target is a function, so the button's place is worked out when the flight asks for it.
  // Without the picture object the morph picture is empty.
  StripButtonFly(game, charm,
                 {.holder = kFlyHolder,
                  .button = kButton,
                  .morph_picture = scene.Exists(kPicture) ? scene.At(kPicture).picture : std::string(),
                  .to = [&g] { return g.engine.scene.PositionIn(kButton, InterfaceWidget_Top_Name); }},
                 std::move(after));
}

void IntButtonAbility::Hover(bool in) {
  auto& e = engine();
  e.cursor.Set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  if (!e.scene.Exists(kFocus)) return;
  // Time is scaled by the alpha left to cover, so a reversed hover keeps its pace: from 0.25 the
  // fade in takes 0.75 * 0.3 = 0.225 s and the fade out 0.075 s.
  const double a = widget_util::Alpha(e, kFocus);
  if (in)
    e.anim.Fade(kFocus, a, 1, (1 - a) * hover_time, 2);
  else
    e.anim.Fade(kFocus, a, 0, a * hover_time, 1);
}

}  // namespace curio::game
