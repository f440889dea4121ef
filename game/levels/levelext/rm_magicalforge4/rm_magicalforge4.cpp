#include "game/levels/levelext/rm_magicalforge4/rm_magicalforge4.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kGolem = "zz_golemandanvil4";
constexpr const char* kTools = "zz_toolboxes4";
constexpr const char* kStove = "zz_fierystove4";
constexpr const char* kCave = "zz_cavecollapse4";
constexpr const char* kWin = "win_cavecollapse4ho";
constexpr const char* kBlank = "use_artifactblank4";
constexpr const char* kHeart = "use_blacksmithsheart4";
constexpr const char* kGolemStill = "anm_golemandanvil4_golem_static";
constexpr const char* kHeartStill = "anm_golemandanvil4_blacksmithsheart4_static";
constexpr const char* kBlankAnim = "anm_golemandanvil4_use_artifactblank4";
constexpr const char* kHeartAnim = "anm_golemandanvil4_use_blacksmithsheart4";
constexpr const char* kHeartIdle = "anm_golemandanvil4_blacksmithsheart4_idle";
constexpr const char* kArtifactAnim = "anm_golemandanvil4_artifactofimprisonment4";
constexpr const char* kArtifactSound = "aud_golemandanvil4_artifactofimprisonment4";
constexpr const char* kStoveEnv = "audio/levelext/env/aud_zz_fierystove4_env";
constexpr const char* kFirstMusic = "audio/aud_first_appear_1_mus";
constexpr double kFirstPause = 31;
constexpr const char* kCounter = "txt_cavecollapse4ho_task";
constexpr const char* kCounterKey = "tsk_cavecollapse4ho_task_";
constexpr const char* kReward = "spr_cavecollapse4_ho_win";
constexpr double kSearchWidth = 654;
constexpr double kGlowFade = 1.0;

std::string SearchObject(int i) { return "spr_cavecollapse4_obj" + std::to_string(i); }
std::string StageArea(int stage) { return "spr_cavecollapse4_stage_" + std::to_string(stage); }
// A use's end picture: its animation shown on its last frame, taking input.
Changes EndPicture(const std::string& anim) { return {Show(anim), Input(anim), Frame(anim, 800)}; }
Changes operator+(Changes a, const Changes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

RmMagicalforge4::RmMagicalforge4(Game& g) : RoomFrame(g, kName, "levelext") {
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = kGolem,
       .events = {"get_musicbox4", "get_artifactofimprisonment4", kBlank, kHeart, "get_screensaver_4_6"},
       .open = FreeZoneOpen()},
      {.zone = kCave,
       .events = {"use_kerosenelamp4", kWin},
       .Open =
           [this] {
             if (SearchRuns()) search_->Show();
           },
       .PreClose =
           [this] {
             if (SearchRuns()) search_->Hide();
           },
       .WinAnim =
           [this](std::function<void()> finish) {
             if (finish) finish();
             game.kelm_global()["task_current"] = "task_4_13";
           }},
      {.zone = kTools, .events = {"get_kerosenelamp4", "get_pincers4", "get_magicalborax4", "use_screwdriver4"}},
      {.zone = kStove,
       .events = {"get_musiccylinder4", "use_pincers4"},
       .Open = [this] { PlayZoneEnv(game, kStoveEnv); },
       .Close = [this] { StopZoneEnv(game, kStoveEnv, kZoneEnvFade); }},
  };
  pickups = {
      // The music box is never charged: it lies in the artifact blank's way, which takes it along.
      {.event = "get_musicbox4",
       .zone = kGolem,
       .final_state = {Del("spr_magicalforge4_golemandanvil4_musicbox4")},
       .gate = ""},
      {.event = "get_artifactofimprisonment4",
       .zone = kGolem,
       .follow_up = [this] { game.interface.KeyTaskAdd("task_4_14", true, nullptr, nullptr); }},
      {.event = "get_kerosenelamp4",
       .zone = kTools,
       .final_state = {Del("spr_magicalforge4_toolboxes4_kerosenelamp4")}},
      {.event = "get_pincers4",
       .zone = kTools,
       .final_state = {Del("spr_toolboxes4_pincers4_over"), Del("spr_magicalforge4_toolboxes4_pincers4")}},
      {.event = "get_magicalborax4", .zone = kTools},
      {.event = "get_musiccylinder4", .zone = kStove},
  };
  auto reveal = [](const std::string& zone_short, const std::string& x) {
    return Changes{Input("spr_" + zone_short + "_" + x), Activate("gfx_" + zone_short + "_" + x)};
  };
  uses = {
      {.event = "use_screwdriver4",
       .zone = kTools,
       .final_state = Changes{Del("spr_magicalforge4_toolboxes4_close")} +
                      EndPicture("anm_toolboxes4_use_screwdriver4") + reveal("toolboxes4", "kerosenelamp4") +
                      reveal("toolboxes4", "magicalborax4") + Changes{Show("spr_magicalforge4_toolboxes4_open")}},
      {.event = "use_pincers4",
       .zone = kStove,
       .before = {Del("anm_fierystove4_water")},
       .final_state = EndPicture("anm_fierystove4_use_pincers4") + reveal("fierystove4", "musiccylinder4")},
      {.event = "use_kerosenelamp4",
       .zone = kCave,
       .final_state = {Del("anm_cavecollapse4_use_kerosenelamp4"), Del("spr_magicalforge4_cavecollapse4_darkness"),
                       Show("anm_cavecollapse4_kerosenelamp4_static"), Play("anm_cavecollapse4_kerosenelamp4_static"),
                       Input("obj_cavecollapse4_miniho"), Show("spr_magicalforge4_cavecollapse4_kerosenelamp4")},
       // Only the live use starts the search; a load restores it from its own event.
       .follow_up = [this] { StartSearch(); }},
      // The blank and the heart in either order: the second forges the artifact. Their end steps read only the
      // saved flags, so a load reaches the same picture whichever of them it replays first.
      {.event = kBlank,
       .zone = kGolem,
       .final_state = {Show(kBlankAnim), Frame(kBlankAnim, 800)},
       .after_final =
           [this, done] {
             if (done(kHeart)) ArtifactReady();
           },
       .takes = {"get_musicbox4"},
       .stage =
           [this, done](Step next) {
             if (!done(kHeart)) return next();
             Forge({Hide(kHeartStill), Stop(kHeartStill), Hide(kGolemStill), Stop(kGolemStill), Hide(kBlankAnim)},
                   std::move(next));
           }},
      {.event = kHeart,
       .zone = kGolem,
       .final_state = {Del(kHeartAnim), Show(kHeartStill), Play(kHeartStill),
                       Show("spr_magicalforge4_golemandanvil4_blacksmithsheart4")},
       .after_final =
           [this, done] {
             if (done(kBlank))
               ArtifactReady();
             else
               Apply(engine(), {Play(kGolemStill)});
           },
       .stage =
           [this, done](Step next) {
             if (!done(kBlank)) return next();
             Forge({Hide(kGolemStill), Stop(kGolemStill), Hide(kHeartAnim), Hide(kBlankAnim)}, std::move(next));
           }},
  };
  idles = {
      {.zone = kGolem, .item = "artifactblank4", .sound = "aud_golemandanvil4_artifactblank4_idle"},
      // The heart's idle plays in the golem's place: the golem stands still and hidden meanwhile.
      {.zone = kGolem,
       .item = "blacksmithsheart4",
       .sound = "aud_golemandanvil4_blacksmithsheart4_idle",
       .extra =
           [this] {
             Apply(engine(), {Hide(kGolemStill), Stop(kGolemStill)});
           },
       .at_end =
           [this] {
             Apply(engine(), {Show(kGolemStill), Play(kGolemStill), Hide(kHeartIdle)});
           }},
      {.zone = kCave, .item = "kerosenelamp4", .sound = "aud_cavecollapse4_kerosenelamp4_idle"},
      {.zone = kTools, .item = "screwdriver4", .sound = "aud_oolboxes4_screwdriwer4_idle"},
      {.zone = kStove, .item = "pincers4", .sound = "aud_fierystove4_pincerps4_idle"},
  };
  bonuses = {{.event = "get_screensaver_4_6", .zone = kGolem}};
  events = {
      {.event = "opn_magicalforge4", .handler = [] {}, .from = "rm_storagelibrary4"},
      {.event = kWin, .handler = [this] { SearchHandler(); }, .instant = true, .zone = kCave},
  };
  PublishDrops();
}

void RmMagicalforge4::Story() {
  if (!FirstOpening(game, Short())) return;
  game.cmn.PlayAudio("mus", kFirstMusic, 0, 0, kFirstPause);
}

// ---- the golem ----

void RmMagicalforge4::Forge(const Changes& hide, Step next) {
  Apply(engine(), hide);
  game.cmn.AnimPlay(kArtifactAnim, std::move(next), kArtifactSound);
}

void RmMagicalforge4::ArtifactReady() {
  Apply(engine(), Changes{Del(kGolemStill), Del(kBlankAnim), Del(kHeartStill)} + EndPicture(kArtifactAnim) +
                      Changes{Input("spr_golemandanvil4_artifactofimprisonment4"),
                              Activate("gfx_golemandanvil4_artifactofimprisonment4")});
}

// ---- the cave collapse ----

void RmMagicalforge4::InitPuzzles() {
  MiniHoOptions o;
  o.count = CollapseStages::kObjects;
  o.width = kSearchWidth;
  o.func.preclick = [this](int i) {
    auto& e = engine();
    for (const std::string& glow : {SearchObject(i) + "_light", SearchObject(i) + "_shadow"})
      if (e.scene.Exists(glow)) e.anim.Play(glow, KeyRows(engine::Prop::Alpha, {{0, {1}}, {kGlowFade, {0}}}));
    if (search_) ShowCounter(CollapseStages::During(search_->found()));
  };
  o.func.click = [this](int) {
    const int found = state::Int(RoomEntry(game, kWin), "found", 0);
    ShowCounter(CollapseStages::After(found));
    SetAreas(CollapseStages::SwitchAt(found));
  };
  o.func.win = [this] { game.interface.KeyTaskAdd("task_4_13", true, nullptr, nullptr); };
  search_ = MiniHo::New(game, "cavecollapse4", 3, std::move(o));
}

bool RmMagicalforge4::SearchRuns() const {
  return search_ && game.cmn.IsEventStart(kWin) && !game.cmn.IsEventDone(kWin);
}

void RmMagicalforge4::StartSearch() {
  if (!search_ || game.cmn.IsEventDone(kWin)) return;
  search_->Start();
  ShowCounter(CollapseStages::After(0));
}

void RmMagicalforge4::ShowCounter(const CollapseStages::Counter& c) {
  engine::Object* t = engine().scene.Find(kCounter);
  if (!t) return;
  t->text_key = kCounterKey + std::to_string(c.stage);
  t->more.edit().params[0] = std::to_string(c.left);
}

void RmMagicalforge4::SetAreas(const CollapseStages::Areas& areas) {
  for (const auto& [stage, on] : areas)
    if (engine::Object* a = engine().scene.Find(StageArea(stage))) a->input = on;
}

void RmMagicalforge4::SearchHandler() {
  Cmn& c = game.cmn;
  if (!search_) return;
  if (c.IsEventStart(kWin) && !c.IsEventDone(kWin)) {
    search_->Load();
    const Json& entry = RoomEntry(game, kWin);
    const Json task = entry.value("task", Json::array());
    for (int t = 1; t <= CollapseStages::kObjects; ++t) {
      const size_t at = size_t(t - 1);
      if (!task.is_array() || at >= task.size() || !task[at].is_number() || task[at].get<int>() != 0) continue;
      for (const std::string& glow : {SearchObject(t) + "_light", SearchObject(t) + "_shadow"})
        widget_util::SetAlpha(engine(), glow, 0);
    }
    const int found = state::Int(entry, "found", 0);
    SetAreas(CollapseStages::Restore(found));
    ShowCounter(CollapseStages::After(found));
    return;
  }
  if (!c.IsEventDone(kWin)) return;
  game.int_.InventoryItemAdd("inv_enchantedore4", kReward, "", nullptr);
  search_->Destroy(false);
  Apply(engine(), {Del("obj_cavecollapse4_miniho"), Del("spr_magicalforge4_cavecollapse4_miniho")});
  c.CheckZz(Name(), kCave);
}

}  // namespace curio::game
