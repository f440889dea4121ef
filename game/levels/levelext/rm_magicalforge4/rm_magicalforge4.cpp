/*
 * Sets up the room as tables in the constructor, whose lambdas call back into the methods below
 * when a zone opens or an item is used. The golem's two uses meet through the saved event flags:
 * the one that finds the other done goes through Forge and ArtifactReady. The search begins with
 * the lamp's use, runs on the callbacks given to it in InitPuzzles, and is restored or paid out by
 * SearchHandler. CollapseStages derives the counter and the stage areas from the number of finds,
 * so the stage itself is not stored here.
 */
#include "game/levels/levelext/rm_magicalforge4/rm_magicalforge4.hpp"

#include <initializer_list>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kForgeGolem = "zz_golemandanvil4";
constexpr const char* kForgeTools = "zz_toolboxes4";
constexpr const char* kForgeStove = "zz_fierystove4";
constexpr const char* kForgeCave = "zz_cavecollapse4";
constexpr const char* kForgeWin = "win_cavecollapse4ho";
constexpr const char* kForgeBlank = "use_artifactblank4";
constexpr const char* kForgeHeart = "use_blacksmithsheart4";
constexpr const char* kForgeGolemStill = "anm_golemandanvil4_golem_static";
constexpr const char* kForgeHeartStill = "anm_golemandanvil4_blacksmithsheart4_static";
constexpr const char* kForgeBlankAnim = "anm_golemandanvil4_use_artifactblank4";
constexpr const char* kForgeHeartAnim = "anm_golemandanvil4_use_blacksmithsheart4";
constexpr const char* kForgeHeartIdle = "anm_golemandanvil4_blacksmithsheart4_idle";
constexpr const char* kForgeArtifactAnim = "anm_golemandanvil4_artifactofimprisonment4";
constexpr const char* kForgeArtifactSound = "aud_golemandanvil4_artifactofimprisonment4";
constexpr const char* kForgeStoveEnv = "audio/levelext/env/aud_zz_fierystove4_env";
constexpr const char* kForgeFirstMusic = "audio/aud_first_appear_1_mus";
constexpr double kForgeFirstPause = 31;
constexpr const char* kForgeCounter = "txt_cavecollapse4ho_task";
// The stage number is appended to this, so stage 2 reads the text tsk_cavecollapse4ho_task_2.
constexpr const char* kForgeCounterKey = "tsk_cavecollapse4ho_task_";
constexpr const char* kForgeReward = "spr_cavecollapse4_ho_win";
constexpr double kForgeSearchWidth = 654;
constexpr double kForgeGlowFade = 1.0;

std::string ForgeSearchObject(int i) { return "spr_cavecollapse4_obj" + std::to_string(i); }
std::string ForgeStageArea(int stage) { return "spr_cavecollapse4_stage_" + std::to_string(stage); }
// Joins the lists in the order given, so literal changes can be mixed with the lists that
// EndPicture and reveal return.
Changes ForgeJoin(std::initializer_list<Changes> parts) {
  Changes out;
  for (const Changes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
}  // namespace

RmMagicalforge4::RmMagicalforge4(Game& g) : RoomFrame(g, kName, "levelext") {
  // The lambdas below hold their own copy of this test, since they run long after the
  // constructor's locals are gone.
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = kForgeGolem,
       .events = {"get_musicbox4", "get_artifactofimprisonment4", kForgeBlank, kForgeHeart, "get_screensaver_4_6"},
       .open = FreeZoneOpen()},
      {.zone = kForgeCave,
       .events = {"use_kerosenelamp4", kForgeWin},
       .Open =
           [this] {
             // The zone can also be open before the lamp is used or after the search is won; the
             // search is shown only between the two.
             if (SearchRuns()) search_->Show();
           },
       .PreClose =
           [this] {
             if (SearchRuns()) search_->Hide();
           },
       .WinAnim =
           [this](std::function<void()> finish) {
             // An empty finish is skipped. The task is set after finish returns, so this
             // assignment has the last word over it.
             if (finish) finish();
             game.kelm_global()["task_current"] = "task_4_13";
           }},
      {.zone = kForgeTools, .events = {"get_kerosenelamp4", "get_pincers4", "get_magicalborax4", "use_screwdriver4"}},
      {.zone = kForgeStove,
       .events = {"get_musiccylinder4", "use_pincers4"},
       .Open = [this] { PlayZoneEnv(game, kForgeStoveEnv); },
       .Close = [this] { StopZoneEnv(game, kForgeStoveEnv, kZoneEnvFade); }},
  };
  pickups = {
      // The music box is never charged: it lies in the artifact blank's way, which takes it along.
      {.event = "get_musicbox4",
       .zone = kForgeGolem,
       .final_state = {Del("spr_magicalforge4_golemandanvil4_musicbox4")},
       .gate = ""},
      {.event = "get_artifactofimprisonment4",
       .zone = kForgeGolem,
       .follow_up = [this] { game.interface.KeyTaskAdd("task_4_14", true, nullptr, nullptr); }},
      {.event = "get_kerosenelamp4",
       .zone = kForgeTools,
       .final_state = {Del("spr_magicalforge4_toolboxes4_kerosenelamp4")}},
      {.event = "get_pincers4",
       .zone = kForgeTools,
       .final_state = {Del("spr_toolboxes4_pincers4_over"), Del("spr_magicalforge4_toolboxes4_pincers4")}},
      {.event = "get_magicalborax4", .zone = kForgeTools},
      {.event = "get_musiccylinder4", .zone = kForgeStove},
  };
  // Makes an item in an opened place reachable: "toolboxes4" with "kerosenelamp4" gives input to
  // spr_toolboxes4_kerosenelamp4 and activates gfx_toolboxes4_kerosenelamp4.
  auto reveal = [](const std::string& zone_short, const std::string& x) {
    return Changes{Input("spr_" + zone_short + "_" + x), Activate("gfx_" + zone_short + "_" + x)};
  };
  uses = {
      {.event = "use_screwdriver4",
       .zone = kForgeTools,
       .final_state = ForgeJoin({{Del("spr_magicalforge4_toolboxes4_close")},
                                 EndPicture("anm_toolboxes4_use_screwdriver4", true),
                                 reveal("toolboxes4", "kerosenelamp4"),
                                 reveal("toolboxes4", "magicalborax4"),
                                 {Show("spr_magicalforge4_toolboxes4_open")}})},
      {.event = "use_pincers4",
       .zone = kForgeStove,
       .before = {Del("anm_fierystove4_water")},
       .final_state =
           ForgeJoin({EndPicture("anm_fierystove4_use_pincers4", true), reveal("fierystove4", "musiccylinder4")})},
      {.event = "use_kerosenelamp4",
       .zone = kForgeCave,
       .final_state = {Del("anm_cavecollapse4_use_kerosenelamp4"), Del("spr_magicalforge4_cavecollapse4_darkness"),
                       Show("anm_cavecollapse4_kerosenelamp4_static"), Play("anm_cavecollapse4_kerosenelamp4_static"),
                       Input("obj_cavecollapse4_miniho"), Show("spr_magicalforge4_cavecollapse4_kerosenelamp4")},
       // Only the live use starts the search; a load restores it from its own event.
       .follow_up = [this] { StartSearch(); }},
      // The blank and the heart in either order: the second forges the artifact. Their end steps read only the
      // saved flags, so a load reaches the same picture whichever of them it replays first.
      {.event = kForgeBlank,
       .zone = kForgeGolem,
       .final_state = {Show(kForgeBlankAnim), Frame(kForgeBlankAnim, 800)},
       .after_final =
           [this, done] {
             // With the heart not yet placed nothing more happens here, and the blank stays on
             // show at the frame set above.
             if (done(kForgeHeart)) ArtifactReady();
           },
       .takes = {"get_musicbox4"},
       .stage =
           [this, done](Step next) {
             // As the first part placed, the blank goes straight on to next. As the second, it
             // passes next to Forge, so the use goes on only after the forging.
             if (!done(kForgeHeart)) return next();
             Forge({Hide(kForgeHeartStill), Stop(kForgeHeartStill), Hide(kForgeGolemStill), Stop(kForgeGolemStill),
                    Hide(kForgeBlankAnim)},
                   std::move(next));
           }},
      {.event = kForgeHeart,
       .zone = kForgeGolem,
       .final_state = {Del(kForgeHeartAnim), Show(kForgeHeartStill), Play(kForgeHeartStill),
                       Show("spr_magicalforge4_golemandanvil4_blacksmithsheart4")},
       .after_final =
           [this, done] {
             // The heart placed first sets the golem's still animation playing again, as the golem
             // goes on waiting for the blank.
             if (done(kForgeBlank))
               ArtifactReady();
             else
               Apply(engine(), {Play(kForgeGolemStill)});
           },
       .stage =
           [this, done](Step next) {
             // The list differs from the blank's because here the heart has just been placed: its
             // own use animation is hidden, not its still one.
             if (!done(kForgeBlank)) return next();
             Forge({Hide(kForgeGolemStill), Stop(kForgeGolemStill), Hide(kForgeHeartAnim), Hide(kForgeBlankAnim)},
                   std::move(next));
           }},
  };
  idles = {
      {.zone = kForgeGolem, .item = "artifactblank4", .sound = "aud_golemandanvil4_artifactblank4_idle"},
      // The heart's idle plays in the golem's place: the golem stands still and hidden meanwhile.
      {.zone = kForgeGolem,
       .item = "blacksmithsheart4",
       .sound = "aud_golemandanvil4_blacksmithsheart4_idle",
       .extra =
           [this] {
             Apply(engine(), {Hide(kForgeGolemStill), Stop(kForgeGolemStill)});
           },
       .at_end =
           [this] {
             // This must undo what extra did. A golem hidden there and not shown here would stay
             // missing once the idle is over.
             Apply(engine(), {Show(kForgeGolemStill), Play(kForgeGolemStill), Hide(kForgeHeartIdle)});
           }},
      {.zone = kForgeCave, .item = "kerosenelamp4", .sound = "aud_cavecollapse4_kerosenelamp4_idle"},
      {.zone = kForgeTools, .item = "screwdriver4", .sound = "aud_oolboxes4_screwdriwer4_idle"},
      {.zone = kForgeStove, .item = "pincers4", .sound = "aud_fierystove4_pincerps4_idle"},
  };
  bonuses = {{.event = "get_screensaver_4_6", .zone = kForgeGolem}};
  events = {
      {.event = "opn_magicalforge4", .handler = [] {}, .from = "rm_storagelibrary4"},
      {.event = kForgeWin, .handler = [this] { SearchHandler(); }, .instant = true, .zone = kForgeCave},
  };
  PublishDrops();
}

void RmMagicalforge4::Story() {
  // Later openings return here, so the music belongs to the first visit alone.
  if (!FirstOpening(game, Short())) return;
  game.cmn.PlayAudio("mus", kForgeFirstMusic, 0, 0, kForgeFirstPause);
}

// ---- the golem ----

void RmMagicalforge4::Forge(const Changes& hide, Step next) {
  // The still pictures go before the animation starts, or they would be seen together with it. The
  // animation takes over next, which carries the use on to its end.
  Apply(engine(), hide);
  game.cmn.AnimPlay(kForgeArtifactAnim, std::move(next), kForgeArtifactSound);
}

// Replaces the separate parts with the last picture of the forging and makes the artifact
// reachable. When a load replays both uses with both flags set, each of them calls this, so a step
// added here must bear being run twice.
void RmMagicalforge4::ArtifactReady() {
  Apply(engine(), ForgeJoin({{Del(kForgeGolemStill), Del(kForgeBlankAnim), Del(kForgeHeartStill)},
                             EndPicture(kForgeArtifactAnim, true),
                             {Input("spr_golemandanvil4_artifactofimprisonment4"),
                              Activate("gfx_golemandanvil4_artifactofimprisonment4")}}));
}

// ---- the cave collapse ----

void RmMagicalforge4::InitPuzzles() {
  MiniHoOptions o;
  o.count = CollapseStages::kObjects;
  o.width = kForgeSearchWidth;
  // Runs while the find is not yet counted. With 6 found, During gives stage 2 and 8 - 6 - 1 = 1
  // left, the same number that After(7) shows once it is.
  o.func.preclick = [this](int i) {
    auto& e = engine();
    // Either glow may be missing from the scene, so each is looked up before its alpha is run from
    // 1 down to 0.
    for (const std::string& glow : {ForgeSearchObject(i) + "_light", ForgeSearchObject(i) + "_shadow"})
      if (e.scene.Exists(glow)) e.anim.Play(glow, KeyRows(engine::Prop::Alpha, {{0, {1}}, {kForgeGlowFade, {0}}}));
    if (search_) ShowCounter(CollapseStages::During(search_->found()));
  };
  o.func.click = [this](int) {
    // The saved count is taken to include this find. At 5 the counter moves to stage 2 with 3
    // left, area 1 goes off and area 2 on; at 6 SwitchAt is empty and the areas stay as they are.
    const int found = state::Int(RoomEntry(game, kForgeWin), "found", 0);
    ShowCounter(CollapseStages::After(found));
    SetAreas(CollapseStages::SwitchAt(found));
  };
  o.func.win = [this] { game.interface.KeyTaskAdd("task_4_13", true, nullptr, nullptr); };
  search_ = MiniHo::New(game, "cavecollapse4", 3, std::move(o));
}

bool RmMagicalforge4::SearchRuns() const {
  // The pointer is tested first, so the zone's callbacks can ask this even when there is no
  // search.
  return search_ && game.cmn.IsEventStart(kForgeWin) && !game.cmn.IsEventDone(kForgeWin);
}

void RmMagicalforge4::StartSearch() {
  // A search already won must not be started again.
  if (!search_ || game.cmn.IsEventDone(kForgeWin)) return;
  search_->Start();
  // Zero finds read as stage 1 with 5 left. The areas need no change, as the scene starts them for
  // the first stage.
  ShowCounter(CollapseStages::After(0));
}

void RmMagicalforge4::ShowCounter(const CollapseStages::Counter& c) {
  // The stage picks the text key and the finds left fill its first parameter, as a string. A scene
  // without the counter is left alone.
  engine::Object* t = engine().scene.Find(kForgeCounter);
  if (!t) return;
  t->text_key = kForgeCounterKey + std::to_string(c.stage);
  t->more.edit().params[0] = std::to_string(c.left);
}

void RmMagicalforge4::SetAreas(const CollapseStages::Areas& areas) {
  // Only the stages listed are touched, so an empty list changes nothing.
  for (const auto& [stage, on] : areas)
    if (engine::Object* a = engine().scene.Find(ForgeStageArea(stage))) a->input = on;
}

void RmMagicalforge4::SearchHandler() {
  Cmn& c = game.cmn;
  if (!search_) return;
  // Three cases: a search under way is restored, a won one is paid out further down, and one not
  // yet started falls through both tests with nothing done.
  if (c.IsEventStart(kForgeWin) && !c.IsEventDone(kForgeWin)) {
    search_->Load();
    const Json& entry = RoomEntry(game, kForgeWin);
    const Json task = entry.value("task", Json::array());
    for (int t = 1; t <= CollapseStages::kObjects; ++t) {
      const size_t at = size_t(t - 1);
      // Objects count from 1 and the saved list from 0. Only a saved 0 clears an object's glows; a
      // short list, or an entry that is not a number, leaves them as they are.
      if (!task.is_array() || at >= task.size() || !task[at].is_number() || task[at].get<int>() != 0) continue;
      // The glows vanish at once here, where a live find fades them.
      for (const std::string& glow : {ForgeSearchObject(t) + "_light", ForgeSearchObject(t) + "_shadow"})
        widget_util::SetAlpha(engine(), glow, 0);
    }
    const int found = state::Int(entry, "found", 0);
    // Restore sets the areas of all stages so far, where a live find switches just two. With 8
    // found, areas 1 and 2 go off and 3 on, and the counter shows 1 left.
    SetAreas(CollapseStages::Restore(found));
    ShowCounter(CollapseStages::After(found));
    return;
  }
  if (!c.IsEventDone(kForgeWin)) return;
  game.int_.InventoryItemAdd("inv_enchantedore4", kForgeReward, "", nullptr);
  // The pointer stays set after this; SearchRuns is false by the done flag, so the zone no longer
  // shows or hides the search.
  search_->Destroy(false);
  Apply(engine(), {Del("obj_cavecollapse4_miniho"), Del("spr_magicalforge4_cavecollapse4_miniho")});
  c.CheckZz(Name(), kForgeCave);
}

}  // namespace curio::game
