#pragma once
// The cameo button itself in a chapter's tests, in place of the interface stand-in's: registered before the shell
// starts, set up when the level adds it, and a conversation's end run as the conversation service runs it.
#include <memory>
#include <optional>

#include "game/screen/int_button_skull.hpp"
#include "game/shell/game.hpp"

namespace curio::test {

inline void RegisterCameoButton(game::Game& game) {
  game.engine.modules.Register(game::IntButtonSkull::kPath,
                               [&game] { return std::make_unique<game::IntButtonSkull>(game); });
}

// What the interface's `InitButtonSkull` does: the button loaded and set up at `z`.
inline void InitCameoButton(engine::Engine& e, std::optional<int> z) {
  if (auto* b = dynamic_cast<game::Widget*>(e.modules.Load(game::IntButtonSkull::kPath))) b->Init(z.value_or(0));
}

// A dialogue's end, to the end of the cameo's disappearance.
inline void EndCameoDialogue(engine::Engine& e, const game::CharacterDialogue& d) {
  if (!e.scene.Exists("anm_int_button_skull_disappearance"))
    e.scene.Create("anm_int_button_skull_disappearance", engine::Scene::kInterface);
  d.before_end(nullptr);
  e.Advance(e.settings.default_frames + 0.01);
}

}  // namespace curio::test
