// The timed morphing search's task completion: Q takes every object of the current task as found, marks the
// task done and moves the search on to the next task, or wins it with the result dialog after the last one.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/cheats/cheater.hpp"
#include "game/rules/secret.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
using engine::Json;

constexpr const char* kDialogText = "txt_dialog_common";
// Ten years: more than any run, and small enough for a whole number of seconds.
constexpr double kMaxTime = 315'360'000;

std::string ShortRoom(const std::string& room) { return room.rfind("rm_", 0) == 0 ? room.substr(3) : room; }

// "h:m:s" of the whole seconds, without leading zeros; a damaged time shows as 0.
std::string TimeText(double seconds) {
  const double whole = std::isfinite(seconds) ? std::clamp(std::floor(seconds), 0.0, kMaxTime) : 0.0;
  const auto s = static_cast<long long>(whole);
  return fmt::format("{}:{}:{}", s / 3600, s % 3600 / 60, s % 60);
}

// The found flags of a task in a room; null when the saved record has none.
Json* Flags(Json& secret, const std::string& room, const std::string& task) {
  Json* location = state::Find(secret, "location");
  Json* in_room = location ? state::Find(*location, room) : nullptr;
  Json* flags = in_room ? state::Find(*in_room, task) : nullptr;
  return flags && flags->is_array() ? flags : nullptr;
}

int FlagCount(Json& secret, const std::string& room, const std::string& task) {
  const Json* flags = Flags(secret, room, task);
  return flags ? static_cast<int>(flags->size()) : 0;
}
}  // namespace

void Cheater::SecretDeleteMorphDone(const std::string& short_room, const std::string& task, int index) {
  auto& scene = engine().scene;
  const std::string sprite = fmt::format("spr_{}_{}_{}", short_room, task, index);
  for (const std::string& name : {sprite, sprite + "_morph"})
    if (scene.Exists(name)) scene.Delete(name);
  Json* flags = Flags(state::Obj(game.kelm_global(), "secret"), "rm_" + short_room, task);
  if (flags && index >= 1 && index <= static_cast<int>(flags->size())) (*flags)[index - 1] = true;
}

void Cheater::SecretSetCurrentTaskDone() {
  auto& e = engine();
  Json& secret = state::Obj(game.kelm_global(), "secret");
  const std::string task = state::Text(secret, "curren_task");
  if (SecretRules::Count(task) == 0) {
    Log("the timed search has no current task, so Q completes none");
    return;
  }
  auto widget = [&e](const char* module, const char* op) {
    if (e.modules.Exists(module)) e.modules.CallNamed(std::string(module) + "." + op);
  };
  for (const std::string& room : SecretRules::Rooms())
    for (int j = 1; j <= FlagCount(secret, room, task); ++j) SecretDeleteMorphDone(ShortRoom(room), task, j);
  game.cmn.SetEventDone(SecretRules::Event(task));
  widget("int_taskpanel_scr", "UpdateProgressPanel");

  if (task == SecretRules::kFinal) {
    if (engine::Object* t = e.scene.Find(kDialogText)) {
      t->more.edit().params[0] = TimeText(state::Num(secret, "curr_time"));
      t->more.edit().params[1] = TimeText(state::Num(secret, "best_time"));
    }
    widget("int_timer_scr", "PauseTimer");
    widget("int_morph_scr", "Hide");
    if (e.modules.Exists("common_impl")) e.modules.CallNamed("common_impl.PassingSecretWin");
    if (Json* common = state::TrackCommon(game.kelm_global(), "scr")) {
      (*common)["gamewin"] = true;
      (*common)["gamestart"] = false;
    }
    game.common.DialogWindowShow("common", "finishsecretroom", false);
    return;
  }

  game.cmn.MorphingSecretLoad();
  if (state::Text(secret, "curren_task") == SecretRules::kFinal) {
    const std::string final_task = SecretRules::kFinal;
    const auto& rooms = SecretRules::Rooms();
    auto& rnd = e.random;
    const std::string room = rooms[static_cast<size_t>(rnd.Int(0, static_cast<int>(rooms.size()) - 1))];
    const int count = FlagCount(secret, room, final_task);
    const int keep = count > 0 ? rnd.Int(1, count) : 0;
    secret["curren_object"] = fmt::format("spr_{}_{}_{}", ShortRoom(room), final_task, keep);
    for (const std::string& r : rooms)
      for (int j = 1; j <= FlagCount(secret, r, final_task); ++j)
        if (r != room || j != keep) SecretDeleteMorphDone(ShortRoom(r), final_task, j);
    // The one left to find must be findable, even when an earlier run had marked it.
    if (Json* flags = Flags(secret, room, final_task); flags && keep >= 1) (*flags)[keep - 1] = false;
  }
  game.cmn.StartMorhpTask();
}

}  // namespace curio::game
