// The extras room's music player and its two galleries.
#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/levels/menu/bonus_room.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/levels/menu/rm_extra/rm_extra.hpp"
#include "game/shell/cursors.hpp"

namespace curio::game {

namespace {
constexpr const char* kHub = "hub_extra";
constexpr const char* kEnv = "audio/aud_rm_extra_env";
constexpr const char* kClickSound = "audio/aud_click_menu";
constexpr const char* kPageSound = "audio/aud_rm_playroom_click_1";
constexpr const char* kPaperSound = "audio/aud_paper";
constexpr const char* kTimer = "tmr_extra_anim";
constexpr const char* kPlayButton = "spr_extra_button_play_track";
constexpr const char* kBtnPlay = "assets/levels/menu/rm_extra/layers/music_big/btn_play";
constexpr const char* kBtnPause = "assets/levels/menu/rm_extra/layers/music_big/btn_pause";
constexpr const char* kIconPlay = "assets/levels/menu/rm_extra/layers/music_big/play";
constexpr const char* kIconPause = "assets/levels/menu/rm_extra/layers/music_big/pause";
constexpr const char* kVolumeUp = "obj_extra_button_volume_up";
constexpr const char* kVolumeDown = "obj_extra_button_volume_down";
constexpr const char* kContent = "assets/levels/menu/rm_extra/content/";
constexpr double kIconDelay = 0.4, kPress = 0.2, kPageFade = 0.3, kBig = 0.3, kBackdrop = 0.6;
constexpr double kSliderFrom = -150, kSliderTo = 186, kVolumeStep = 0.1;
// Run time of the slider for each track, indexed by track number minus one. Replacing a music file
// means changing its entry too, or the slider restarts out of step with the sound.
constexpr double kSliderRun[RmExtra::kTracks] = {70.451, 71.245, 93.333, 76.841, 77.226};

std::string N(int n) { return std::to_string(n); }
std::string Icon(int n) { return "spr_extra_music_track_" + N(n); }
std::string Frames(int n) { return "anm_extra_music_track_" + N(n); }
std::string Slider(int n) { return "spr_extra_music_track_" + N(n) + "_slider"; }
std::string Page(const std::string& g, int p) { return "obj_extra_" + g + "_page_" + N(p); }
std::string Arrows(const std::string& g) { return "obj_extra_" + g + "_arrows"; }
std::string ArrowButton(const std::string& g, const char* side) { return "spr_extra_button_" + g + "_arrow_" + side; }
std::string Root(const std::string& g) { return "obj_extra_" + g; }
// The object that fades and loses the input while its picture is enlarged.
std::string Thumb(const std::string& g, int i) {
  // The wallpaper thumbnail is addressed by its `obj_` object, the art one by its sprite directly.
  return (g == "wallpaper" ? "obj_extra_wallpaper_" : "spr_extra_art_") + N(i);
}
std::string Big(const std::string& g) { return "spr_extra_" + g + "_big"; }

engine::Object* Find(engine::Engine& e, const std::string& name) { return e.scene.Find(name); }

// A volume step lands on a tenth and stays within 0..1: repeated steps of 0.1 would otherwise drift (0.7 + 0.3
// is 0.9999...), and the button would keep its input at full volume.
double Stepped(double volume, double step) {
  // Snapping applies only when the sum is already within 1e-6 of a tenth. From 0.75 a step up
  // gives 0.85, which is not near a tenth and is kept; from 0.95 the sum 1.05 is clamped to 1.
  const double v = std::round((volume + step) * 10) / 10;
  const double next = std::abs(v - (volume + step)) < 1e-6 ? v : volume + step;
  return std::clamp(next, 0.0, 1.0);
}

// Delayed callbacks find the room through this instead of keeping `this`, and do nothing when it
// returns null.
RmExtra* Self(Game& g) { return g.engine.modules.Get<RmExtra>(RmExtra::kName); }
}  // namespace

// ---- the music player ----

void RmExtra::AnimButtons(int track) {
  // Clears the icons and frames of every track, then shows the play icon of one; track 0 stands
  // for the current one. The sound itself is not touched.
  auto& e = engine();
  if (track == 0) track = music_current;
  for (int n = 1; n <= kTracks; ++n) {
    if (engine::Object* o = Find(e, Icon(n))) {
      o->alpha = 0;
      o->picture = kIconPlay;
    }
    bonus::SetAlpha(e, Frames(n), 0);
    e.anim.StopFrames(Frames(n));
  }
  bonus::SetAlpha(e, Icon(track), 1);
}

// Puts all sliders back to the start and hides them, then runs the chosen one. A number outside
// 1..kTracks does the reset alone, which is how the slider is cleared when music stops.
void RmExtra::ExtraTrackSlider(int track) {
  auto& e = engine();
  for (int n = 1; n <= kTracks; ++n) {
    engine::Object* o = Find(e, Slider(n));
    if (!o) continue;
    // The looping animation has to stop before x is set, or it would go on moving the slider.
    e.anim.Stop(Slider(n), engine::Prop::Pos);
    o->alpha = 0;
    o->x = kSliderFrom;
  }
  if (track < 1 || track > kTracks) return;
  engine::Object* o = Find(e, Slider(track));
  if (!o) return;
  o->alpha = 1;
  // Position keyframes carry both coordinates, so the slider's own y is repeated in them and only
  // x changes.
  const double y = o->y;
  // The slider runs over the track's length and starts again with it, as the track loops.
  e.anim.Play(
      Slider(track),
      engine::Keyframes::Of(engine::Prop::Pos, 0, {{0, {kSliderFrom, y}}, {kSliderRun[track - 1], {kSliderTo, y}}}), {},
      true);
}

void RmExtra::ShowPlayButton(bool pause) {
  if (engine::Object* o = Find(engine(), kPlayButton)) {
    o->picture = pause ? kBtnPause : kBtnPlay;
    o->x = pause ? -1 : 2;
  }
}

// The play button, the track's icon and its frames follow the player a moment later; arming the timer again
// drops what the earlier arming would have shown.
void RmExtra::ArmIcon(int track, bool playing) {
  // `track` and `playing` are captured as they are now, so a later change of music_current does
  // not redirect this update to another icon.
  Game* g = &game;
  anim_end_ = [g, track, playing] {
    RmExtra* r = Self(*g);
    if (!r) return;
    auto& en = r->engine();
    r->ShowPlayButton(playing);
    if (engine::Object* o = Find(en, Icon(track))) {
      o->alpha = 1;
      o->picture = playing ? kIconPause : kIconPlay;
    }
    bonus::SetAlpha(en, Frames(track), playing ? 1 : 0);
    if (playing)
      en.anim.PlayFrames(Frames(track), {}, {}, {}, true);
    else
      en.anim.StopFrames(Frames(track));
  };
  engine().timers.SetTime(kTimer, kIconDelay);
  engine().timers.Play(kTimer);
}

void RmExtra::PlayExtraTrack(int track) {
  auto& e = engine();
  // Leaves before any state changes, so without a sound device music_is_play does not become true
  // and no slider runs.
  if (track < 1 || track > kTracks || e.audio.NoSoundDevice()) return;
  // The old track has to end before the new one starts, or both would sound together.
  if (music_is_play) menu::StopAllMus(game);
  music_current = track;
  menu::PlayAudio(game, "mus", std::string("levels/menu/rm_extra/content/aud_") + kTrackNames[track - 1] + "_mus",
                  true);
  music_is_play = true;
  ArmIcon(track, true);
  ExtraTrackSlider(track);
}

void RmExtra::PauseExtraTrack(int track) {
  menu::Sfx(game, kClickSound);
  // Pausing is a full stop: the slider goes back to its start too, and the next play begins a new
  // run through PlayExtraTrack.
  menu::StopAllMus(game);
  music_is_play = false;
  ArmIcon(track, false);
  ExtraTrackSlider();
}

// Shows the stopped state at once, where PauseExtraTrack waits for the timer. It stops no sound;
// ButtonDownExtra has done that before calling it.
void RmExtra::StoppedLooks() {
  auto& e = engine();
  ShowPlayButton(false);
  if (engine::Object* o = Find(e, Icon(music_current))) o->picture = kIconPlay;
  bonus::SetAlpha(e, Frames(music_current), 0);
  e.anim.StopFrames(Frames(music_current));
  // A pending ArmIcon update would bring the pause picture and the running frames back after this
  // reset, so both the timer and its action are dropped.
  e.timers.Stop(kTimer);
  anim_end_ = nullptr;
  music_is_play = false;
  ExtraTrackSlider();
}

// Shared press handling of the player's buttons: locks the interface, flashes the pressed picture
// from 0 to 1 and back over 0.4 in total, and unlocks when the flash ends. With no such picture
// the lock is released at once, as no animation would do it.
void RmExtra::ButtonMusicDown(const std::string& kind, std::function<void()> then) {
  auto& e = engine();
  game.int_.Lock(true);
  const std::string pressed = "spr_extra_button_" + kind + "_pressed";
  Game* g = &game;
  auto release = [g] { g->int_.Lock(false); };
  if (e.scene.Exists(pressed))
    e.anim.Play(pressed, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {0}}, {kPress, {1}}, {2 * kPress, {0}}}),
                release);
  else
    release();
  // Runs right after the flash is started, not when it ends, so the action is immediate and only
  // further input waits.
  if (then) then();
}

void RmExtra::ButtonPlayTrack() {
  ButtonMusicDown("play_track", [this] {
    if (!music_is_play)
      PlayExtraTrack(music_current);
    else
      PauseExtraTrack(music_current);
  });
}

void RmExtra::ButtonPlayCurrentTrack(int track) {
  // Pressing the track that is playing pauses it; any other track, or the same one while stopped,
  // starts.
  if (track == music_current && music_is_play) {
    PauseExtraTrack(track);
    return;
  }
  music_current = track;
  // Must precede PlayExtraTrack: it clears the previous track's icon and frames, and the new ones
  // appear later through ArmIcon.
  AnimButtons(track);
  PlayExtraTrack(track);
}

void RmExtra::ButtonNextTrack() {
  ButtonMusicDown("next_track", [this] {
    // Wraps from kTracks to 1: the remainder is 0 there, while track 2 simply gives 3.
    music_current = music_current % kTracks + 1;
    AnimButtons(music_current);
    // While stopped, only the selection and its icon move on; the sound changes only if music was
    // already playing.
    if (music_is_play) PlayExtraTrack(music_current);
  });
}

void RmExtra::ButtonPrevTrack() {
  ButtonMusicDown("prev_track", [this] {
    music_current = music_current <= 1 ? kTracks : music_current - 1;
    AnimButtons(music_current);
    if (music_is_play) PlayExtraTrack(music_current);
  });
}

void RmExtra::VolumeInput() {
  // Only switches a button off at its limit and turns none back on; the volume handlers do that
  // when the level moves away from it.
  const double v = engine().audio.Volume(engine::Channel::Soundtrack);
  if (v >= 1)
    bonus::SetInput(engine(), kVolumeUp, false);
  else if (v <= 0)
    bonus::SetInput(engine(), kVolumeDown, false);
}

void RmExtra::ButtonVolumeUp() {
  ButtonMusicDown("volume_up", [this] {
    auto& e = engine();
    // A step up leaves the lower limit, so the opposite button is enabled before the new level is
    // checked.
    bonus::SetInput(e, kVolumeDown, true);
    const double v = e.audio.Volume(engine::Channel::Soundtrack);
    if (v < 1) e.audio.SetVolume(engine::Channel::Soundtrack, Stepped(v, kVolumeStep));
    // Reads the level again after the change, so the step that reaches full volume also disables
    // this button.
    if (e.audio.Volume(engine::Channel::Soundtrack) >= 1) bonus::SetInput(e, kVolumeUp, false);
  });
}

void RmExtra::ButtonVolumeDown() {
  ButtonMusicDown("volume_down", [this] {
    auto& e = engine();
    bonus::SetInput(e, kVolumeUp, true);
    const double v = e.audio.Volume(engine::Channel::Soundtrack);
    if (v > 0) e.audio.SetVolume(engine::Channel::Soundtrack, Stepped(v, -kVolumeStep));
    if (e.audio.Volume(engine::Channel::Soundtrack) <= 0) bonus::SetInput(e, kVolumeDown, false);
  });
}

void RmExtra::ButtonDownExtra() {
  auto& e = engine();
  // The music is stopped before the room's ambience starts, and StoppedLooks then brings the
  // player's pictures in line with the silence.
  menu::StopAllMus(game);
  menu::PlayAudio(game, "env", kEnv, true);
  if (music_is_play) StoppedLooks();
  // Every sub-screen leaves: a gallery left attached would stay over the room with nothing to close it.
  for (const char* root : {"obj_extra_music", "obj_extra_wallpaper", "obj_extra_art"})
    if (e.scene.Exists(root)) e.scene.Attach(root, kHub);
  // The close button pressed is gone with its screen: its hover ends, which gives the room its own close picture
  // back (on a phone no move would ever leave it).
  for (const char* close :
       {"obj_extra_music_button_close", "obj_extra_wallpaper_button_close", "obj_extra_art_button_close"})
    if (e.input.Hovered() == close) e.input.EndHover();
}

// ---- the galleries ----

int& RmExtra::Index(const std::string& gallery) { return gallery == "art" ? art_current_big : wallpaper_current_big; }

// Returns the lowest picture number whose chain of parents includes the page's object, so pictures
// may be nested at any depth. Numbers start at 1, which leaves 0 to mean that the page has none.
int RmExtra::FirstPictureOn(const std::string& gallery, int page) const {
  const auto& scene = engine().scene;
  const std::string holder = Page(gallery, page);
  for (int i = 1; i <= kPictures; ++i) {
    const std::string thumb = "spr_extra_" + gallery + "_" + N(i);
    for (const engine::Object* o = scene.Find(thumb); o; o = o->parent)
      if (o->name == holder) return i;
  }
  return 0;
}

void RmExtra::ChangePage(int step, const std::string& g) {
  auto& e = engine();
  const std::string arrows = Arrows(g), left = ArrowButton(g, "left"), right = ArrowButton(g, "right");
  // The arrows stay off while the pages fade, so a second step cannot begin from a page that is
  // still leaving.
  bonus::SetInput(e, arrows, false);
  const int c = art_current.count(g) ? art_current[g] : 1;
  auto both = [&](bool l, bool r) {
    for (const auto& [name, on] : {std::pair{left, l}, std::pair{right, r}})
      if (engine::Object* o = Find(e, name)) {
        o->alpha = on ? 1 : 0;
        o->input = on;
      }
  };
  int next = c + step;
  // The literals name the page being left, one short of either end: a right step from 4 reaches 5,
  // where the right arrow goes, and a left step from 2 reaches 1, where the left one goes. The 4
  // has to follow kPages if the number of pages changes.
  if (c == 4 && step > 0) {
    both(true, false);
    bonus::Fade(e, "spr_extra_" + g + "_arrow_left", 0, 1, kPageFade, 0);
  } else if (c == 2 && step < 0) {
    both(false, true);
    bonus::Fade(e, "spr_extra_" + g + "_arrow_right", 0, 1, kPageFade, 0);
  } else if (c <= 1 && step < 0) {
    next = kPages;
  } else if (c >= kPages && step > 0) {
    // Only five pages: a right step shown on the last page goes round, as the left one does on the first.
    next = 1;
  } else {
    both(true, true);
  }
  // The copy buttons take the picture on show: the first one of the new page.
  if (const int first = FirstPictureOn(g, next)) Index(g) = first;
  ActivateExtraScr(false, arrows);
  // Pages outside this change are hidden outright, so just the old and the new one take part in
  // the cross-fade.
  for (int p = 1; p <= kPages; ++p)
    if (p != next && p != c) {
      bonus::SetInput(e, Page(g, p), false);
      bonus::SetAlpha(e, Page(g, p), 0);
    }
  bonus::SetInput(e, Page(g, next), true);
  bonus::Fade(e, Page(g, next), 0, 1, kPageFade, 0);
  if (next != c) {
    bonus::SetInput(e, Page(g, c), false);
    Game* gm = &game;
    bonus::Fade(e, Page(g, c), 1, 0, kPageFade, 0, [gm, arrows] {
      if (RmExtra* r = Self(*gm)) r->ActivateExtraScr(true, arrows);
    });
  }
  // Alpha runs from 1 to 1, so nothing visible changes; the animation serves as a delay of the
  // page fade's length before the arrows take input again.
  if (e.scene.Exists(arrows))
    e.anim.Play(arrows, engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, {1}}, {kPageFade, {1}}}),
                [&e, arrows] { bonus::SetInput(e, arrows, true); });
  // Stored last; until here the remembered page is still the old one.
  art_current[g] = next;
  menu::Sfx(game, kPageSound);
}

// Enlarges a picture out of its thumbnail: scale, position and alpha run together over 0.3 while
// the thumbnail fades out. The interface stays locked until the alpha fade ends.
void RmExtra::PictureBig(const std::string& g, int i) {
  auto& e = engine();
  game.int_.Lock(true);
  menu::Sfx(game, kPaperSound);
  Index(g) = i;
  // Kept apart from Index, which ChangePage moves to the first picture of another page.
  big_shown_[g] = i;
  const std::string thumb = Thumb(g, i), big = Big(g);
  // Measured relative to the gallery's root and stored, so that closing can shrink the picture
  // back to the same spot.
  const engine::Point at = e.scene.Exists(thumb) ? e.scene.PositionIn(thumb, Root(g)) : engine::Point{0, 0};
  big_pos_[g] = at;
  // The picture goes on the object with an added `s`, while the animations below move the one
  // without it. For art picture 3 the path ends in `art_3`.
  if (engine::Object* o = Find(e, big + "s")) o->picture = kContent + g + "_" + N(i);
  bonus::Fade(e, thumb, 1, 0, kBig, 3);
  bonus::Fade(e, big + "_back", 0, kBackdrop, kBig, 3);
  if (!e.scene.Exists(big)) {
    // Without the big object the fade that unlocks the interface is not started, so the lock has
    // to be released here.
    game.int_.Lock(false);
    return;
  }
  e.anim.Play(big, engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, {0, 0}}, {kBig, {1, 1}}}));
  e.anim.Play(big, engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {at.x, at.y}}, {kBig, {0, 0}}}));
  Game* gm = &game;
  // Input changes hands only at the end: the thumbnail loses it and the big picture gains it.
  bonus::Fade(e, big, 0, 1, kBig, 3, [gm, thumb, big] {
    gm->int_.Lock(false);
    bonus::SetInput(gm->engine, thumb, false);
    bonus::SetInput(gm->engine, big, true);
  });
}

// The reverse of PictureBig for the wallpaper gallery: the big picture shrinks to the stored place
// while the thumbnail and the backdrop fade back.
void RmExtra::ButtonDownWallpaperBig() {
  auto& e = engine();
  const std::string g = "wallpaper";
  game.int_.Lock(true);
  menu::Sfx(game, kPaperSound);
  // The thumbnail the big view came out of, whatever page is on show now.
  const int i = big_shown_.count(g) ? big_shown_[g] : wallpaper_current_big;
  const std::string thumb = Thumb(g, i), big = Big(g);
  const engine::Point at = big_pos_[g];
  bonus::Fade(e, thumb, 0, 1, kBig, 3);
  bonus::Fade(e, big + "_back", kBackdrop, 0, kBig, 3);
  if (!e.scene.Exists(big)) {
    game.int_.Lock(false);
    return;
  }
  e.anim.Play(big, engine::Keyframes::Of(engine::Prop::Scale, 3, {{0, {1, 1}}, {kBig, {0, 0}}}));
  e.anim.Play(big, engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {3, 0}}, {kBig, {at.x, at.y}}}));
  Game* gm = &game;
  // The same exchange the other way round; the thumbnail can be pressed again only after the big
  // picture is gone.
  bonus::Fade(e, big, 1, 0, kBig, 3, [gm, thumb, big] {
    gm->int_.Lock(false);
    bonus::SetInput(gm->engine, thumb, true);
    bonus::SetInput(gm->engine, big, false);
  });
}

void RmExtra::Setwallpaper() {
  menu::SetCursor(game, CURSOR_DEFAULT);
  menu::Sfx(game, kClickSound);
  // The press itself only opens the question; no picture number is handed over here.
  game.common.DialogWindowShow("common", "setwallpaper", true);
}

void RmExtra::Saveart() {
  menu::SetCursor(game, CURSOR_DEFAULT);
  menu::Sfx(game, kClickSound);
  game.common.DialogWindowShow("common", "saveart", true);
}

}  // namespace curio::game
