/*
 * Runs story videos over a silenced game, switches the game screen's widgets and lowers the music
 * and ambience under a voice. A video's end, its skip and a failed start all go through one
 * closing step, which restores the sound, hides the dialog and then calls the chapter. The ducking
 * keeps the three channel levels in this object between the two calls, so each start must be
 * undone before the next, or the lowered levels become the ones restored.
 */
#include "game/rules/video.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "game/rules/audio.hpp"
#include "game/rules/screen_rules.hpp"

namespace curio::game {

namespace {
constexpr double kEnvBackFade = 2.0;
constexpr double kWidgetFade = 0.1;
// With voice or soundtrack at or below this level, ducking leaves the volumes alone.
constexpr double kDuckFloor = 0.15;

const char* const kWidgetsPostGame[] = {"int_button_hint", "int_button_guide"};
const char* const kWidgetsScr[] = {"int_morph_scr", "int_timer_scr", "int_taskpanel_scr", "int_button_hint",
                                   "int_button_menu"};
const char* const kWidgetsStory[] = {"int_inventory",    "int_button_skull", "int_button_mirror",
                                     "int_button_hint",  "int_button_map",   "int_button_menu",
                                     "int_button_guide", "int_dialog_task",  "int_button_task"};
}  // namespace

void VideoRules::PlayDialogVideo(const std::string& video, End on_end, End on_skip, std::optional<double> skip_time,
                                 std::optional<int> input_block) {
  game_.interface.widgets.blackbartext.Hide();
  if (!on_skip) on_skip = on_end;
  const double skip_delay = skip_time.value_or(kSkipTime);
  const int block = input_block.value_or(1);
  // Read before the stops below, so that closing the video can hand the same ambience back to
  // EnvPlay.
  const std::vector<std::string> env = audio_.GetCurrentEnv();

  audio_.StopMusEnv(false);
  audio_.StopAllMus();
  audio_.StopAllVoc();
  audio_.StopAllEnv();

  // The end of the playback and the skip control race; whichever comes first closes the video, the other is
  // ignored, so the chapter hears of one video exactly once.
  auto finished = std::make_shared<bool>(false);
  Game& g = game_;
  // Copied into both the skip and the end callback; the shared flag is what lets the copies see
  // each other.
  auto close = [&g, env, finished](bool skipped, const End& then) {
    if (*finished) return;
    *finished = true;
    // Found afresh: the rules are rebuilt at every start.
    if (ScreenRules* r = ScreenRulesOf(g)) {
      r->audio.EnvPlay(env, kEnvBackFade);
      r->audio.PlayMusEnv();
    }
    g.interface.DialogVideoHide();
    // Called last, with the dialog already hidden, so the chapter may start another video from
    // here.
    if (then) then(skipped);
  };
  Callback skip = [close, on_skip] { close(true, on_skip); };
  game_.interface.DialogVideoShow(video, block, skip, skip_delay);
  if (!game_.engine.video.Play(video, [close, on_end] { close(false, on_end); })) {
    // A missing video would leave the dialog blocking the game: it counts as played.
    game_.engine.log.Write("PlayDialogVideo: no video object " + video);
    close(false, on_end);
  }
}

// A progress type that is none of the three named ones gets the story set.
std::vector<std::string> VideoRules::InterfaceWidgets() const {
  const std::string& type = game_.prg.current;
  if (type == "rpl" || type == "exp") return {std::begin(kWidgetsPostGame), std::end(kWidgetsPostGame)};
  if (type == "scr") return {std::begin(kWidgetsScr), std::end(kWidgetsScr)};
  return {std::begin(kWidgetsStory), std::end(kWidgetsStory)};
}

void VideoRules::InterfaceSetVisible(bool on) {
  auto& e = game_.engine;
  for (const std::string& root : InterfaceWidgets()) {
    engine::Object* o = e.scene.Find(root);
    if (!o) continue;
    // Input switches at once, while the look follows over the 0.1 second fade, so a widget being
    // hidden takes no more presses. Roots missing from the scene are skipped.
    o->input = on;
    if (on && game_.prg.current == "rpl") o->visible = true;
    e.anim.To(root, engine::Prop::Alpha, {on ? 1.0 : 0.0}, kWidgetFade, 0);
  }
}

void VideoRules::InterfaceSetInput(bool on) { game_.interface.InterfaceSetInput(on); }

// Picks new levels by how far the voice already stands above the others. Voice 1.0 with soundtrack
// and ambience at 0.8 gives 0.7, 0.2 and 0.6. Voice 1.0, soundtrack 0.5 and ambience 0.05 gives
// 0.8 and 0.3, and the ambience stays because its gap is 0.95. A soundtrack gap of 0.9 or more
// changes nothing.
void VideoRules::VolumeFadingOn() {
  auto& a = game_.engine.audio;
  soundtrack_ = a.Volume(engine::Channel::Soundtrack);
  voice_ = a.Volume(engine::Channel::Voice);
  env_ = a.Volume(engine::Channel::Ambience);
  fading_ = true;
  // The levels are already kept and the flag set, so VolumeFadingOff after this return just writes
  // the same levels back.
  if (voice_ <= kDuckFloor || soundtrack_ <= kDuckFloor) return;
  double v = voice_, s = soundtrack_, e = env_;
  if (voice_ - soundtrack_ < 0.3) {
    v = 0.7;
    s = 0.2;
    if (voice_ - env_ < 0.3) e = 0.6;
  } else if (voice_ - soundtrack_ < 0.9) {
    v = 0.8;
    s = 0.3;
    if (voice_ - env_ < 0.9) e = 0.6;
  }
  a.SetVolume(engine::Channel::Voice, v);
  a.SetVolume(engine::Channel::Soundtrack, s);
  a.SetVolume(engine::Channel::Ambience, e);
}

void VideoRules::VolumeFadingOff() {
  // Without a ducking to undo there are no kept levels; restoring would mute every channel.
  if (!fading_) return;
  fading_ = false;
  auto& a = game_.engine.audio;
  a.SetVolume(engine::Channel::Voice, voice_);
  a.SetVolume(engine::Channel::Soundtrack, soundtrack_);
  a.SetVolume(engine::Channel::Ambience, env_);
}

}  // namespace curio::game
