// The disassembled phone's dial pad and the taxi call it makes: eight presses of the taxi number, each flashing
// its button under the input lock, then the close-up closes, the call's video plays and the player is taken to
// the lady's house.
#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/levels/level2/mod_level2_inv.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/shell/cursors.hpp"

namespace curio::game {

namespace {
constexpr const char* kPhone = "disassembledphone2";
constexpr const char* kRightSound = "audio/level2/sfx/aud_inv_disassembledphone2_2";
constexpr const char* kWrongSound = "audio/level2/sfx/aud_inv_disassembledphone2_3";
constexpr const char* kVideo = "vid_level2_inv_taxicall2";
constexpr const char* kTaxiMusic = "audio/level2/mus/aud_level2_inv_disassembledphone2_taxicall2_mus";
constexpr const char* kTaxiVoice = "audio/level2/voc/aud_level2_inv_taxicall2_voc";
constexpr double kTintDelay = 0.5;
// The room switch fades the old room to black in this time; its colour comes back behind the black screen.
constexpr double kFadeOut = 0.5;

std::string Flash(int button, const char* kind) {
  return fmt::format("spr_deploy_inv_disassembledphone2_mmg_number_{}_{}", button, kind);
}
std::string Digit(int place) { return fmt::format("spr_deploy_inv_disassembledphone2_mmg_display_number{}", place); }
}  // namespace

void Level2Inv::InitPad() {
  auto& scene = engine().scene;
  pad_ = DialPad{};
  game.cmn.AddSubscriber(
      kPadWin, [] {}, "");
  PadHint();
  Publish("PadEnter", [this](const engine::Args&) {
    game.cmn.SetCursor(CURSOR_HAND);
    return Json();
  });
  Publish("PadLeave", [this](const engine::Args&) {
    game.cmn.SetCursor(CURSOR_DEFAULT);
    return Json();
  });
  for (int i = 0; i < DialPad::kButtons; ++i) {
    const std::string op = fmt::format("PadPress_{}", i);
    Publish(op, [this, i](const engine::Args&) {
      PadPress(i);
      return Json();
    });
    const std::string button = DialPad::ButtonObject(i);
    engine::Object* o = scene.Find(button);
    if (!o) continue;
    engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler::Named(std::string(kName) + "." + op));
    engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler::Named(std::string(kName) + ".PadEnter"));
    engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler::Named(std::string(kName) + ".PadLeave"));
  }
}

void Level2Inv::PadHint() {
  game.rules.hint[kPadWin] = Json{{"type", "click"},
                                  {"clk_obj", pad_.HintObject()},
                                  {"room", DeployFrame::kView},
                                  {"zz", DeployFrame::Closeup(kPhone)},
                                  {"zz_gate", DeployFrame::Icon(kPhone)}};
}

void Level2Inv::PadPress(int button) {
  const DialPad::Press press = pad_.Click(button);
  if (press == DialPad::Press::kIgnored) return;
  auto& e = engine();
  const bool right = press != DialPad::Press::kWrong;
  game.int_.Lock(true);
  game.cmn.PlayAudio("sfx", right ? kRightSound : kWrongSound, 0, 0, std::nullopt);
  if (right) SetAlpha(e, Digit(pad_.Dialled()), 1);
  auto end = [this, press] {
    game.int_.Lock(false);
    if (press == DialPad::Press::kWon)
      PadWon();
    else if (press == DialPad::Press::kCorrect)
      PadHint();
  };
  const std::string flash = Flash(button, right ? "touched" : "wrong");
  if (e.scene.Exists(flash))
    e.anim.Play(flash, KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.2, {1}}, {0.25, {0}}}), end);
  else
    end();
}

void Level2Inv::PadWon() {
  game.cmn.SetEventDone(kPadWin);
  game.cmn.CallEventHandler(kPadWin, DeployFrame::Icon(kPhone));
  game.cmn.NoteScaleEndAll(true);
  game.int_.DeployInvHide(false);
  TaxiCall();
}

void Level2Inv::TaxiCall() {
  if (taxi_running_) return;
  taxi_running_ = true;
  auto& e = engine();
  const std::string room = game.common.GetCurrentRoom();
  // The darkened room gets its own colour back once the switch has faded it out, so a later visit does not find
  // it black; a video that ends before the darkening cancels it.
  auto end = [this](bool skipped) {
    taxi_running_ = false;
    game.cmn.SetEventDone(kTaxiEvent);
    game.cmn.CallEventHandler(kTaxiEvent, "");
    if (skipped) {
      game.cmn.StopAudio("sfx", kTaxiMusic, 0);
      game.cmn.StopAudio("voc", kTaxiVoice, 0);
    }
    game.common.GotoRoom(kTaxiRoom, 1, false);
    game.cmn.WaitAndRun(Action("level2_inv_taxicall_restore",
                               [this] {
                                 if (engine::Object* o = engine().scene.Find(darkened_)) {
                                   o->r = colour_[0];
                                   o->g = colour_[1];
                                   o->b = colour_[2];
                                 }
                                 darkened_.clear();
                               }),
                        kFadeOut);
  };
  const bool screen = static_cast<bool>(game.rules.PlayDialogVideo);
  if (screen) game.rules.PlayDialogVideo(kVideo, end, end);
  game.cmn.PlayAudio("sfx", kTaxiMusic, 0, 0, std::nullopt);
  game.cmn.PlayAudio("voc", kTaxiVoice, 0, 0, std::nullopt);
  game.cmn.WaitAndRun(Action("level2_inv_taxicall_tint",
                             [this, &e, room] {
                               engine::Object* o = e.scene.Find(room);
                               if (!taxi_running_ || !o) return;
                               darkened_ = room;
                               colour_[0] = o->r;
                               colour_[1] = o->g;
                               colour_[2] = o->b;
                               o->r = o->g = o->b = 0;
                             }),
                      kTintDelay);
  // Without the rules nothing can play the video: the story goes on as after its end.
  if (!screen) end(false);
}

}  // namespace curio::game
