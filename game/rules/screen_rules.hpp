#pragma once
// The game-screen rules of `common_impl`: gates and popups, captions, audio, story video, the tutorial and the
// HUD handlers. Init of `common_impl` builds them (InitScreenRules) and they live as long as the module.
#include "game/rules/audio.hpp"
#include "game/rules/gates.hpp"
#include "game/rules/hud.hpp"
#include "game/rules/text.hpp"
#include "game/rules/tutorial.hpp"
#include "game/rules/video.hpp"

namespace curio::game {

class CommonImpl;

struct ScreenRules {
  explicit ScreenRules(Game& game)
      : audio(game), text(game), gates(game), video(game, audio), tutorial(game), hud(game, text) {}

  AudioRules audio;
  CaptionRules text;
  GateRules gates;
  VideoRules video;
  TutorialRules tutorial;
  HudHandlers hud;
};

// Builds the rules on the module, fills their members of `cmn` and the module's handler slots, and publishes
// the operations that scene data binds ("common_impl.GotoRm", ...). Scene triggers call those with the
// sender's name first.
void InitScreenRules(CommonImpl& impl);

// The rules of the loaded `common_impl`; null when it is not loaded.
ScreenRules* ScreenRulesOf(Game& game);

}  // namespace curio::game
