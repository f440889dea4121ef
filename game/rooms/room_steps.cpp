/*
 * Shared steps for rooms: they set gate objects and their phone highlight, run a story video with
 * the room's sounds, and rebuild a part counter's icon. Nothing is stored here between calls. The
 * video step leaves callbacks behind that run after it has returned, so these hold copies of the
 * strings and sounds they need. The part counter is worked out afresh from the done flags of the
 * pickup events at each call.
 */
#include "game/rooms/room_steps.hpp"

#include <charconv>

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/rooms/room_changes.hpp"

namespace curio::game {

namespace {
constexpr const char* kFocus = "_focus";
constexpr double kTintDelay = 0.5;

// The number in decimal, as std::to_string writes it.
void AppendNumber(std::string& out, int n) {
  // An int of 32 bits needs at most 11 characters with its sign, so the conversion fits. to_chars
  // writes no terminating zero, which is why the text is appended up to the returned end.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}
}  // namespace

void HideGate(Game& game, const std::string& gate) {
  if (engine::Object* o = game.engine.scene.Find(gate)) {
    o->alpha = 0;
    o->input = false;
    o->active = false;
  }
  // Sent even when the scene has no such gate object, so a highlight is put out without one.
  if (game.port.isPortable() == 1) game.port.GrmEventLightOff(gate + kFocus);
}

void ShowGate(Game& game, const std::string& gate, bool light) {
  Apply(game.engine, {Gate(gate)});
  // With `light` false a highlight that is already lit stays as it is; only HideGate puts it out.
  if (light && game.port.isPortable() == 1) game.port.GrmEventLightOn(gate + kFocus);
}

std::vector<Sound> VideoSounds(const RoomFrame& room, const std::string& name, bool voiced) {
  const std::string base = room.Short() + "_" + name;
  std::vector<Sound> out{{"sfx", "audio/" + room.Level() + "/mus/aud_" + base + "_mus"}};
  if (voiced) out.emplace_back("voc", "audio/" + room.Level() + "/voc/aud_" + base + "_voc");
  return out;
}

void StoryVideo(RoomFrame& room, const std::string& video, std::vector<Sound> sounds, bool tint,
                std::function<void(bool skipped)> end) {
  Game& game = room.game;
  // Runs after StoryVideo has returned, so the sounds and `end` are captured by value. Sounds are
  // stopped only on a skip; at a normal end they play out by themselves.
  auto finish = [&game, sounds, end](bool skipped) {
    if (skipped)
      for (const Sound& s : sounds) game.cmn.StopAudio(s.first, s.second, 0);
    if (end) end(skipped);
  };
  // Without a player, finish(false) is called last, once the sounds have started and the tint is
  // queued, so `end` then runs before this function returns.
  const bool screen = static_cast<bool>(game.rules.PlayDialogVideo);
  if (screen) game.rules.PlayDialogVideo(video, finish, finish);
  for (const Sound& s : sounds) game.cmn.PlayAudio(s.first, s.second, 0, 0, std::nullopt);
  if (tint) {
    const std::string name = room.Name();
    // The delay counts from this call and not from the video's first picture. The action captures
    // the room's name and the game, not the room frame.
    game.cmn.WaitAndRun(Action(name + "_video_tint",
                               [&game, name] {
                                 Apply(game.engine, {Tint(name, 0, 0, 0)});
                                 game.cmn.CloseSubRoom(false);
                               }),
                        kTintDelay);
  }
  // Without the rules nothing can play the video: the story goes on as after its end.
  if (!screen) finish(false);
}

void PlayZoneEnv(Game& game, const std::string& path) { game.cmn.PlayAudio("env", path, 1, 0, std::nullopt); }
void StopZoneEnv(Game& game, const std::string& path, double fade) { game.cmn.StopAudio("env", path, fade); }

void EndPlaceShows(Game& game) {
  game.interface.widgets.blackbartext.Hide();
  game.interface.DialogHide(Json::object());
}

void LockOnMap(Game& game, const std::vector<std::string>& rooms) {
  if (InExpedition(game)) return;
  for (const std::string& r : rooms) game.int_.LockRoomMap(r, 1);
}

const Json& RoomEntry(Game& game, const std::string& event) {
  // Without a track there is nothing to read: the one empty entry is read-only, so no game can write into what
  // another reads.
  static const Json none = Json::object();
  if (const Json* e = WriteEntry(game, event)) return *e;
  return none;
}

Json* WritableRoomEntry(Game& game, const std::string& event) { return WriteEntry(game, event); }

void UpdatePartCounter(Game& game, const std::string& item, int parts, bool pictures) {
  auto& scene = game.engine.scene;
  int found = 0;
  // Every name is written into one buffer, made once: a load that puts back the parts counts them again after
  // each one.
  std::string name;
  // The longest addition is "spr_inv_", an underscore and an 11-character number, 20 in all, so 24
  // spare characters avoid any regrowth.
  name.reserve(item.size() + 24);
  for (int i = 1; i <= parts; ++i) {
    name.assign("get_").append(item).push_back('_');
    AppendNumber(name, i);
    // Parts may be found in any order: with 3 parts of "key" and get_key_1 and get_key_3 done,
    // pictures 1 and 3 are shown and the text reads "2/3". The picture of a part not yet found is
    // left untouched, not hidden.
    if (!game.cmn.IsEventDone(name)) continue;
    ++found;
    if (!pictures) continue;
    name.assign("spr_inv_").append(item).push_back('_');
    AppendNumber(name, i);
    // A part without a picture object still counts as found.
    if (engine::Object* p = scene.Find(name)) {
      p->alpha = 1;
      p->visible = true;
    }
  }
  name.assign("txt_inv_").append(item).append("_count");
  if (engine::Object* t = scene.Find(name)) {
    t->text.clear();
    AppendNumber(t->text, found);
    t->text.push_back('/');
    AppendNumber(t->text, parts);
  }
}

void UpdatePartCounter(Game& game, const std::string& item) {
  if (const PartCounter* c = game.chapters.FindCounter(item))
    UpdatePartCounter(game, item, c->parts, c->pictures);
  else
    game.engine.log.Write("Part counter: no chapter counts the parts of " + item);
}

}  // namespace curio::game
