// Developer keys (cheat builds) and the application closing.
#include "game/rules/keys.hpp"

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/chapters.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kMainMenu = "rm_menu";
constexpr const char* kSearchStartRoom = "rm_controlroom_scr";
constexpr int kDiaryPages = 29;
const int kTaskArraySizes[] = {8, 9, 9, 9};

// The chapter of the main story the key F<n> starts: the registered one of that number, else "level<n>".
std::string MainChapter(const ChapterRegistry& chapters, long long n) {
  for (const Chapter& c : chapters.All())
    if (c.track == "std" && c.number == n) return c.id;
  return "level" + std::to_string(n);
}

// The bonus chapter's common record as the keys start it: its chapter and its start room.
Json BonusStart(const ChapterRegistry& chapters) {
  const std::string id = chapters.FirstOf("ext");
  Json fields{{"gamestart", false}, {"gamewin", false}, {"chapter", id}};
  if (const Chapter* c = chapters.Find(id); c && !c->start_room.empty()) fields["currentroom"] = c->start_room;
  return fields;
}

Json FreshDiary() {
  return Json{{"pages", Json(std::vector<int>(kDiaryPages, 0))}, {"last_page", 0}, {"current", 1}, {"show", false}};
}

// The `common` record of a track the keys rebuild: the fields given, then the record's usual starting fields.
Json KeyCommon(Json fields) {
  fields["hinttimer"] = 0;
  fields["maplock"] = Json::object();
  fields["map"] = Json::object();
  fields["buttonlock"] = 0;
  fields["diary"] = FreshDiary();
  return fields;
}

Json FreshTaskArray() {
  Json tasks = Json::array();
  for (int n : kTaskArraySizes) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(Json::array({0, 0}));
    tasks.push_back(std::move(list));
  }
  return tasks;
}

// A track that holds only its `common` record.
void SetTrack(Json& g, const char* type, Json common) {
  state::Obj(g, "progress")[type] = Json{{"common", std::move(common)}};
}

Json& CommonOf(Json& g, const char* type) { return state::Obj(state::Obj(state::Obj(g, "progress"), type), "common"); }

void ClearFinds(Json& g) {
  g["collect"] = Json::object();
  g["screensavers"] = Json::object();
  g["map"] = Json::object();
}

void FreshTasks(Json& g) {
  g.erase("task_current");
  g["task_array"] = FreshTaskArray();
}
}  // namespace

void CheaterKeyPress(Game& game, int key) {
  engine::Engine& e = game.engine;
  // A release build ignores developer keys whatever the platform delivers.
  if (!e.settings.cheat) return;
  Json& g = game.kelm_global();
  if (!g.is_object()) g = Json::object();
  // Wide enough that no key code can overflow it.
  const long long n = static_cast<long long>(key) - (kKeyF1 - 1);

  if (n >= 1 && n <= 4) g["openho"] = Json{{"open_status", "closed"}, {"previous_ho_name", "empty"}};

  if (game.room.GetCurrent() == kMainMenu) {
    if (key == kKeyU) {
      Json& std_common = CommonOf(g, "std");
      std_common["gamestart"] = false;
      std_common["gamewin"] = true;
      g["currentprogress"] = "ext";
      SetTrack(g, "ext", KeyCommon(BonusStart(game.chapters)));
      g["bonusunlock"] = true;
    } else if (key == kKeyCloseBracket) {
      for (const char* type : {"std", "ext"}) {
        Json& c = CommonOf(g, type);
        c["gamestart"] = false;
        c["gamewin"] = true;
      }
    }
  }

  if (n >= 1 && n <= 3) {
    g["currentprogress"] = "std";
    SetTrack(g, "std",
             KeyCommon({{"gamestart", true}, {"gamewin", false}, {"chapter", MainChapter(game.chapters, n)}}));
    g["bonusunlock"] = false;
    ClearFinds(g);
    FreshTasks(g);
    if (auto* rules = e.modules.Get<CommonImpl>(CommonImpl::kName)) rules->AchievementsInit();
  } else if (n == 4) {
    SetTrack(g, "std", Json{{"gamestart", false}, {"gamewin", true}, {"chapter", MainChapter(game.chapters, 1)}});
    g["currentprogress"] = "ext";
    // The bonus chapter is played from its beginning: every find is to be made again. The honours stay as they
    // stand: only a new profile or a key that restarts the main story starts them afresh, and a find made again
    // counts again.
    ClearFinds(g);
    Json start = BonusStart(game.chapters);
    start["gamestart"] = true;
    Json ext = KeyCommon(std::move(start));
    ext["show_evidence"] = 0;
    SetTrack(g, "ext", std::move(ext));
    g["bonusunlock"] = true;
    FreshTasks(g);
  } else if (n == 5) {
    CommonOf(g, "ext")["gamewin"] = true;
    g["currentprogress"] = "scr";
    SetTrack(g, "scr",
             Json{{"gamewin", false},
                  {"chapter", ""},
                  {"currentroom", kSearchStartRoom},
                  {"hinttimer", 0},
                  {"btntimer", 0},
                  {"map", Json::object()},
                  {"buttonlock", 0}});
    g["secretunlock"] = true;
    game.common.ResetSecretroom();
    CommonOf(g, "scr")["gamestart"] = true;
  }
}

std::vector<std::string> TracksKeyStartsAnew(int key, bool in_main_menu) {
  const long long n = static_cast<long long>(key) - (kKeyF1 - 1);
  if (n >= 1 && n <= 3) return {"std"};
  if (n == 4) return {"std", "ext"};
  if (n == 5) return {"scr"};
  if (key == kKeyU && in_main_menu) return {"ext"};
  return {};
}

void InitKeyRules(CommonImpl& impl) {
  Game& game = impl.game;
  impl.CheaterKeyPress = [&game](int key) { CheaterKeyPress(game, key); };
  // The shell has saved what the closing needs before it calls this; the rules have nothing left to do.
  impl.Application_Closing = [] {};
}

}  // namespace curio::game
