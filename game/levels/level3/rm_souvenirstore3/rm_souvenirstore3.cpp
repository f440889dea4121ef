#include "game/levels/level3/rm_souvenirstore3/rm_souvenirstore3.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_souvenirstore3";
constexpr const char* kUse = "use_staffofabsorption3";
constexpr const char* kWin = "win_absorption3";
constexpr const char* kStaff = "inv_staffofabsorption3";
constexpr const char* kPlace = "obj_souvenirstore3_use_staffofabsorption3";
constexpr const char* kUseAnim = "anm_souvenirstore3_use_staffofabsorption3";
constexpr const char* kLadya = "anm_souvenirstore3_ladya";
constexpr const char* kOutOfTime = "anm_souvenirstore3_outoftime";
constexpr const char* kGameGate = "gmg_souvenirstore3_absorption3";
constexpr const char* kBackGate = "grm_souvenirstore3_sourcecore3";
constexpr const char* kGame = "mg_absorption3";
constexpr const char* kCredits = "rm_credits";
constexpr const char* kOutro = "vid_souvenirstore3_outro3";
constexpr const char* kOutroMusic = "audio/level3/mus/aud_outro3_mus";
constexpr const char* kOutroVoice = "audio/level3/voc/aud_vid_souvenirstore3_outro3_voc";
constexpr const char* kLadyaVoice = "audio/level3/voc/aud_souvenirstore3_ladyavoice_1_voc";
constexpr const char* kTask = "task_3_10";
constexpr const char* kTaskCaption = "bbt_souvenirstore3_outoftime";
constexpr double kTensionPause = 86;
}  // namespace

RmSouvenirstore3::RmSouvenirstore3(Game& g) : RoomFrame(g, kName, "level3") {
  uses = {
      {.event = kUse, .before = {Del(kLadya)}, .final_state = {Show(kUseAnim), Frame(kUseAnim, 800), Gate(kGameGate)}}};
  events = {
      // Instant, so that a load sets the locks again at its first room entry: the map keeps them in the scene only.
      {.event = kOpen,
       .handler =
           [this] {
             LockOnMap(game, {"worldshall3", "backyard3", "housebasement3", "magicalreserve3", "sourcecore3"});
           },
       .instant = true,
       .from = "rm_sourcecore3"},
      {.event = kWin,
       .handler =
           [this] {
             if (game.cmn.IsEventDone(kWin)) DeleteIfAny(engine(), kGameGate);
           },
       .hint = false},
  };
  PublishStaffDrop();
}

void RmSouvenirstore3::Init() {
  RoomFrame::Init();
  // The frame's tap bindings publish the plain drop again; the staff's own one takes its place.
  PublishStaffDrop();
}

void RmSouvenirstore3::PublishStaffDrop() {
  engine::Module::Publish(kUse, [this](const engine::Args&) { return StaffDrop(); });
}

// The staff passes no economy gate: the fight must not be refused at the story's end.
Json RmSouvenirstore3::StaffDrop() {
  Cmn& c = game.cmn;
  if (c.IsEventDone(kUse) || !c.ApplyObj(kStaff, kPlace)) return false;
  c.CallEventHandler(std::string(kUse) + "_inv", "");
  c.CallEventHandler(std::string(kUse) + "_beg", "");
  game.int_.Lock(true);
  c.AnimPlay(kUseAnim, nullptr, "aud_use_staffofabsorption3");
  c.PlayAudio("voc", kLadyaVoice, 0, 0, std::nullopt);
  // The fight starts on its own timer, not at the animation's end.
  c.WaitAndRun(Action(Name() + "_staff_used", [this] { StaffUsed(); }), kUseTime);
  return true;
}

void RmSouvenirstore3::StaffUsed() {
  Cmn& c = game.cmn;
  game.int_.Lock(false);
  c.SetEventDone(kUse);
  c.CallEventHandler(std::string(kUse) + "_end", "");
  game.interface.widgets.blackbartext.Hide();
  game.common.GotoRoom(kGame, 1, false);
}

void RmSouvenirstore3::OnPreOpen() {
  HideGate(game, kBackGate);
  // Dark before the outro starts.
  if (game.cmn.IsEventDone(kWin)) Apply(engine(), {Tint(Name(), 0, 0, 0)});
}

void RmSouvenirstore3::Story() {
  if (!game.cmn.IsEventDone(kOpen)) FirstVisitZoom();
  if (game.cmn.IsEventDone(kWin)) SeeOutro3();
}

void RmSouvenirstore3::FirstVisitZoom() {
  auto& e = engine();
  game.int_.Lock(true);
  e.anim.Play(Name(), KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {1.0, {1.4, 1.4}}, {3.5, {1.4, 1.4}}, {4.5, {1, 1}}}));
  e.anim.Play(Name(), KeyRows(engine::Prop::Pos, {{0, {0, 0}}, {1.0, {-80, -110}}, {3.5, {-80, -110}}, {4.5, {0, 0}}}),
              [this] {
                game.cmn.AnimPlay(
                    kOutOfTime, [this] { ZoomEnd(); }, "");
              });
  game.cmn.PlayAudio("sfx", "audio/level3/sfx/aud_rm_souvenirstore3_anim_loc", 0, 0, std::nullopt);
  game.cmn.PlayAudio("mus", "audio/aud_tension_1_mus", 0, 0, kTensionPause);
}

void RmSouvenirstore3::ZoomEnd() {
  // The zoom lets go of its own lock before the task card takes the card's, which holds input while the card fades
  // in; where no card takes it, input is not left locked for good.
  game.int_.Lock(false);
  // Marked only now: a zoom cut short by leaving the game runs again.
  FirstVisit();
  game.interface.KeyTaskAdd(
      kTask, true, [this] { game.cmn.ShowBbt(kTaskCaption, 0, false); }, nullptr);
}

void RmSouvenirstore3::SeeOutro3() {
  Cmn& c = game.cmn;
  game.int_.Lock(true);
  c.StopAllEnv("", false);
  c.StopAllMus();
  c.InterfaceSetVisible(false);
  StoryVideo(*this, kOutro, {{"sfx", kOutroMusic}, {"voc", kOutroVoice}}, true,
             [this](bool skipped) { OutroEnd(skipped); });
}

// The outro records no event: every entry with the fight won plays it again, up to the credits.
void RmSouvenirstore3::OutroEnd(bool) {
  auto& e = engine();
  game.int_.Lock(false);
  game.common.SaveProfiles();
  e.profiles.SaveSettings();
  engine::Bridge& bridge = e.bridge();
  if (bridge.MarketingPresent().value_or(false))
    bridge.Request(engine::bridge_req::kPlacement, Json{{"name", "after_outro_std"}});
  bridge.Analytics("EndGame");
  game.cmn.SetCursor(CURSOR_DEFAULT);
  game.common.GotoRoom(kCredits, 1, false);
}

}  // namespace curio::game
