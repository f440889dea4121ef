#pragma once
// The `int` hub's operations of the optional widgets: each is filled by its widget's Init, so a level that did not
// add the widget finds it empty, and a call does nothing and answers its default. The block is built anew at every
// start with the rest of `int`, which holds it.
#include <functional>
#include <string>

#include "game/shell/op.hpp"

namespace curio::game {

struct OptionalIntOps {
  // The clue panel: set-up for a level, a slot filled at once, a clue flown in from the scene (the zoom zone
  // closes first when `close` is 1; `on_end` completes the pick-up), the get-out button, the clue button's click
  // and the closing.
  Op<void(int level)> InitClue;
  Op<void(int slot)> AddProgressClue;
  Op<void(int close, const std::string& object, std::function<void()> on_end)> AddClue;
  Op<void()> ShowCluePanel, ChangeButton, ClueShow, ClueHide;
  // The morphing collectibles: a pick-up by the clicked picture, one room's start, a chapter's start, the counter
  // banner's slide-out and whether it is in.
  Op<void(const std::string& sprite)> GetMorphObject;
  Op<void(const std::string& room, const std::string& collectible)> MorphRandomState;
  Op<void(int chapter)> InitMorphRandomState;
  Op<void()> HideAnimMorphing;
  Op<bool()> GetMorphingShow;
  // The loupe, taken out under the pointer.
  Op<void()> LoupeShow;
  // The scale panel with its spells.
  Op<void()> ScalepanelShow;
  Op<bool()> IsScalepanelShown;
  Op<void(bool on)> ScalepanelSetActive;
  Op<void(const std::string& symbol, std::function<void()> on_end)> ScalepanelGetSymbol;
  Op<void()> ScalepanelIncrease;
  Op<void(int spell)> ScalepanelSpellUnavailable;
};

}  // namespace curio::game
