#pragma once
// Fixture chapters for the hint, hidden-object, mini-game and deploy rules: the real shell, interface and rules,
// the real hint and skip buttons and won dialog, and recording stand-ins for the panels and views of other
// subsystems (task panel, info panel, deploy view, teleport card, text bubble).
#include <map>
#include <string>
#include <vector>

#include "game/rules/deploy.hpp"
#include "game/rules/hint.hpp"
#include "game/rules/ho.hpp"
#include "game/rules/mg.hpp"
#include "game/widgets/int_button_hint.hpp"
#include "game/widgets/int_button_skip.hpp"
#include "game/widgets/int_dialog_ho.hpp"
#include "game/shell/messages.hpp"
#include "game/screen/interface_fixture.hpp"

namespace curio::test {

using engine::Json;

// What the stand-in widgets saw.
struct PanelRecord {
  Json tasks;  // the rows the task panel was last shown with
  bool task_shown = false;
  std::vector<std::string> finds;  // task ids completed
  std::vector<std::pair<std::string, int>> marks;
  int task_hints = 0;
  int info_shows = 0, info_hides = 0;
  std::string deploy_current;  // "deploy_inv_<item>" on screen, empty when none
  bool deploy_anim = false;
  std::vector<std::string> deploy_opened;
  int deploy_hides = 0;
  std::vector<std::string> cards;  // rooms the teleport card was shown for
  std::vector<std::string> bubbles;
  int bubble_hides = 0;
};

class PlayTest : public InterfaceTest {
 protected:
  struct Row {
    Row(std::string e, std::string o, std::vector<std::string> n = {}, bool none = false)
        : event(std::move(e)), owner(std::move(o)), needs(std::move(n)), no_needs(none) {}
    std::string event, owner;
    std::vector<std::string> needs;
    bool no_needs = false;
  };
  std::vector<Row> rows;
  std::vector<std::string> rooms{"rm_a", "rm_b"};
  // Scene objects per room (made at the room's Init, with a rectangle each) and hint descriptors by event.
  std::map<std::string, std::vector<std::string>> objects;
  std::map<std::string, Json> hints;
  Json relations = Json::object();
  PanelRecord panel;
  std::string start_room = "rm_a";
  std::string level = "level1";          // the chapter the fixture registers
  std::string played_in = "std";         // the progress track it is played in
  std::vector<std::string> extra_kinds;  // further widget kinds the level adds
  bool with_card = true;                 // the level adds the teleport hint card
  bool with_achievements = false;        // the level adds the achievement notice

  void SetUp() override {
    InterfaceTest::SetUp();
    AddWidget("int_taskpanel", [this](TestWidget&) {
      game::TaskPanelOps& p = game.interface.widgets.taskpanel;
      p.Show = [this](Json& tasks) {
        panel.tasks = tasks;
        panel.task_shown = true;
      };
      p.Hide = [this] { panel.task_shown = false; };
      p.IsShown = [this] { return panel.task_shown; };
      p.CompleteTask = [this](const std::string& id, const std::string& object, bool, bool) {
        panel.finds.push_back(id);
        engine.scene.Delete(object);
      };
      p.SetTaskMark = [this](const std::string& id, int mark) { panel.marks.emplace_back(id, mark); };
      p.ShowHoHint = [this] { ++panel.task_hints; };
    });
    AddWidget("int_infopanel", [this](TestWidget&) {
      game.interface.widgets.infopanel.Show = [this] { ++panel.info_shows; };
      game.interface.widgets.infopanel.Hide = [this] { ++panel.info_hides; };
    });
    AddWidget("int_dialog", [this](TestWidget&) {
      game.interface.widgets.dialog.Show = [this](const std::string& key, engine::Point, const Json&) {
        panel.bubbles.push_back(key);
      };
      game.interface.widgets.dialog.Hide = [this](const Json&) { ++panel.bubble_hides; };
    });
    AddWidget(
        "int_deploy_inv",
        [this](TestWidget&) {
          game::DeployInvOps& p = game.interface.widgets.deploy_inv;
          p.Show = [this](const std::string& item) {
            panel.deploy_opened.push_back(item);
            panel.deploy_current = "deploy_" + item;
          };
          p.Hide = [this](bool) {
            ++panel.deploy_hides;
            panel.deploy_current.clear();
          };
          p.IsOnScreen = [this] { return !panel.deploy_current.empty(); };
          p.IsAnim = [this] { return panel.deploy_anim; };
          p.GetCurrentName = [this] { return panel.deploy_current; };
        },
        "assets/interface/int_deploy_inv");
    AddWidget(
        "int_dialog_hint",
        [this](TestWidget&) {
          game.interface.widgets.dialog_hint.Show = [this](const std::string& room) { panel.cards.push_back(room); };
        },
        "assets/interface/int_dialog_hint");
  }

  // Registers the chapter `level` with the rooms, rows, objects and descriptors set so far.
  void Chapter() {
    for (const std::string& room : rooms) {
      // A test may register a module of its own for a room first.
      if (engine.modules.Registered(game::ModulePath(level, room))) continue;
      AddRoom(level, room, {{"Init", [this, room](TestRoom& r) {
                               for (const std::string& o : objects[room]) Put(o, r.Name());
                             }}});
    }
    AddLevel(level, [this](const std::optional<std::string>& param) {
      game.game = game::ChapterDesc{};
      game.game.room_names = rooms;
      for (const Row& r : rows) {
        game::ProgressRow row{r.event, r.owner, r.needs};
        row.no_needs = r.no_needs;
        game.game.progress_names.push_back(row);
      }
      game.game.relations = relations;
      auto& ui = game.interface;
      ui.WidgetAdd(game::InterfaceWidget_TaskPanel, 21, "");
      ui.WidgetAdd(game::InterfaceWidget_InfoPanel, 21, "");
      ui.WidgetAdd(game::InterfaceWidget_BtnHint, 22, "");
      ui.WidgetAdd(game::InterfaceWidget_BtnSkip, 22, "");
      ui.WidgetAdd(game::InterfaceWidget_Dialog, 22, "");
      ui.WidgetAdd(game::InterfaceWidget_DialogHo, 23, "");
      for (const std::string& kind : extra_kinds) ui.WidgetAdd(kind, 21, "");
      game.int_.DeployInvAdd(9);
      if (with_card) game.int_.DialogHintAdd();
      if (with_achievements) game.interface.AchievementsAdd(10);
      for (const auto& [event, d] : hints) rules().hint[event] = d;
      game.common.LevelLoad(level, played_in, start_room, param, {});
    });
  }

  // Makes an object with its own rectangle under a parent.
  engine::Object& Put(const std::string& name, const std::string& parent, engine::Rect rect = {0, 0, 20, 20}) {
    engine::Object& o = engine.scene.Create(name, parent);
    o.rect = rect;
    return o;
  }

  // Starts the game, makes a profile and enters the chapter's start room.
  void Play() {
    Chapter();
    Start();
    MakeProfile();
    Start(level);
    FinishSwitch();
  }
  void Goto(const std::string& room) {
    game.common.GotoRoom(room, 1, false);
    FinishSwitch();
  }
  // The track the chapter is played in, or another.
  engine::Json& track(const std::string& type = {}) { return GameTest::track(type.empty() ? played_in : type); }
  void Done(const std::string& event) { track()[event]["done"] = 1; }
  // Presses the hint button as a player would (its readiness decides `hint_state`).
  void PressHint() { engine.scene.Fire("obj_int_button_hint_button", engine::Trigger::Down); }
  void Hint(bool charged = true) { rules().ButtonHint_Click(charged); }

  game::HintRules& hints_rules() { return *rules().hints; }
  game::HoRules& ho() { return *rules().ho; }
  game::MiniGameRules& mg() { return *rules().minigames; }
  game::DeployRules& deploy() { return *rules().deploy; }
  game::IntButtonHint& hint_button() { return *engine.modules.Get<game::IntButtonHint>("int_button_hint"); }
  game::IntButtonSkip& skip_button() { return *engine.modules.Get<game::IntButtonSkip>("int_button_skip"); }

  // A scene or mini-game under test as the chapter's module, with its progress rows.
  void With(const std::string& module, std::vector<std::string> events) {
    rooms.push_back(module);
    for (const std::string& ev : events) rows.emplace_back(ev, module);
  }
  bool Locked() const {
    const engine::Object* l = engine.scene.Find("obj_int_lock");
    return l && l->input;
  }
  engine::Object& O(const std::string& name) { return engine.scene.At(name); }
  bool Has(const std::string& name) const { return engine.scene.Exists(name); }
  // Saves, leaves for the menu and loads the chapter again from the file.
  void Reload() {
    engine.profiles.SaveAll();
    game.SwitchLevel("menu", std::string("game"));
    NextFrame();
    game.SwitchLevel(level, std::nullopt);
    NextFrame();
    FinishSwitch();
  }

  // Holders of rings and inventory hints now in the scene.
  bool Ring(const std::string& target) const { return engine.scene.Exists("obj_hint_" + target); }
  int Sounds(const std::string& path) const { return engine.audio.CountRequests("play", path); }
};

}  // namespace curio::test
