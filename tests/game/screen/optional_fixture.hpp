#pragma once
// The optional widgets on a small fixture chapter: the real shell, interface and rules with two rooms, a level
// that adds the widget under test, and records of the captions and sounds the widgets asked for.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/screen/mod_interface_impl.hpp"
#include "tests/game/rules/play_fixture.hpp"

namespace curio::test {

class OptionalWidgetTest : public PlayTest {
 protected:
  std::vector<std::string> captions;
  // What the level's start adds besides the fixture chapter's widgets (the widget under test).
  std::function<void()> level_adds;

  // Starts the chapter, whose level adds the widget under test; the captions go to the record from then on.
  void PlayChapter() {
    Chapter();
    // The fixture chapter's start, then what this level adds.
    AddLevel(level, [this](const std::optional<std::string>& param) {
      game.game = game::ChapterDesc{};
      game.game.room_names = rooms;
      for (const Row& r : rows) game.game.progress_names.push_back(game::ProgressRow{r.event, r.owner, r.needs});
      game.game.relations = relations;
      auto& ui = game.interface;
      ui.WidgetAdd(game::InterfaceWidget_TaskPanel, 21, "");
      ui.WidgetAdd(game::InterfaceWidget_BtnHint, 22, "");
      ui.WidgetAdd(game::InterfaceWidget_Dialog, 22, "");
      for (const std::string& kind : extra_kinds) ui.WidgetAdd(kind, 21, "");
      game.int_.DeployInvAdd(9);
      if (level_adds) level_adds();
      game.common.LevelLoad(level, "std", start_room, param, {});
    });
    Start();
    MakeProfile();
    Start(level);
    FinishSwitch();
    game.cmn.ShowBbt = [this](const std::string& key, int, bool) { captions.push_back(key); };
  }
  bool Locked() const { return PlayTest::Locked(); }
  game::OptionalIntOps& ops() { return game::OptionalInt(game); }
  double Alpha(const std::string& name) { return engine.scene.At(name).alpha; }
  bool Input(const std::string& name) { return engine.scene.At(name).input; }
  void Press(const std::string& name) { engine.scene.Fire(name, engine::Trigger::Down); }
  // The chapter's track as the level load made it, with an entry for each of the given events.
  void Rows(std::initializer_list<const char*> events) {
    for (const char* e : events) rows.emplace_back(e, "");
  }
};

}  // namespace curio::test
