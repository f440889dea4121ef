#include "game/rooms/room_steps.hpp"

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/rooms/room_changes.hpp"

namespace curio::game {

namespace {
constexpr const char* kFocus = "_focus";
constexpr double kTintDelay = 0.5;
}  // namespace

void HideGate(Game& game, const std::string& gate) {
  if (engine::Object* o = game.engine.scene.Find(gate)) {
    o->alpha = 0;
    o->input = false;
    o->active = false;
  }
  if (game.port.isPortable() == 1) game.port.GrmEventLightOff(gate + kFocus);
}

void ShowGate(Game& game, const std::string& gate, bool light) {
  Apply(game.engine, {Gate(gate)});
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
  auto finish = [&game, sounds, end](bool skipped) {
    if (skipped)
      for (const Sound& s : sounds) game.cmn.StopAudio(s.first, s.second, 0);
    if (end) end(skipped);
  };
  const bool screen = static_cast<bool>(game.rules.PlayDialogVideo);
  if (screen) game.rules.PlayDialogVideo(video, finish, finish);
  for (const Sound& s : sounds) game.cmn.PlayAudio(s.first, s.second, 0, 0, std::nullopt);
  if (tint) {
    const std::string name = room.Name();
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
  // The names are built in two buffers kept over the parts: a load that puts back the parts counts them again
  // after each one.
  const std::string event_head = "get_" + item + "_", picture_head = "spr_inv_" + item + "_";
  std::string event, picture;
  for (int i = 1; i <= parts; ++i) {
    const std::string number = std::to_string(i);
    event.assign(event_head).append(number);
    if (!game.cmn.IsEventDone(event)) continue;
    ++found;
    if (!pictures) continue;
    picture.assign(picture_head).append(number);
    if (engine::Object* p = scene.Find(picture)) {
      p->alpha = 1;
      p->visible = true;
    }
  }
  if (engine::Object* t = scene.Find(Joined({"txt_inv_", item, "_count"})))
    t->text = Joined({std::to_string(found), "/", std::to_string(parts)});
}

void UpdatePartCounter(Game& game, const std::string& item) {
  if (const PartCounter* c = game.chapters.FindCounter(item))
    UpdatePartCounter(game, item, c->parts, c->pictures);
  else
    game.engine.log.Write("Part counter: no chapter counts the parts of " + item);
}

}  // namespace curio::game
