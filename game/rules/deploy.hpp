#pragma once
// Deploy items in the gameplay rules: an inventory item that opens in a close-up of its own. Per item the list of
// its progress events with their prerequisites drives the plus marker in the strip (lit while one step can be
// done now), removes the item from the strip once every step is done and closes the close-up after its last step.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class CommonImpl;

// One event of a deploy item with its prerequisite list; no list at all on the last row of a chapter.
struct DeployStep {
  std::string event;
  std::optional<std::vector<std::string>> needs;
};
using DeployRelations = std::map<std::string, std::vector<DeployStep>, std::less<>>;

class DeployRules {
 public:
  DeployRules(Game& game, CommonImpl& impl) : game_(game), impl_(impl) {}

  void Init();

  // Builds the relations from the chapter's progress rows, then runs the plus rule with "init".
  void DeployInvRelationsCreate();
  // The plus rule after a change of the strip: an item name, or "init" for every deploy item.
  void CheckDeployInvPlus(const std::string& item);
  // Closes the deploy view when the close-up on screen has nothing left to do.
  void CheckDeployInvClose();
  // Opens the item's close-up ("inv_<item>"), or closes the one on screen.
  void ShowDeployInv(const std::string& item);
  // True when the dropped item lies on the deploy item's icon in the strip.
  bool ShowByInv(const std::string& dropped, const std::string& deploy);
  // Sets the cursor unless the game mode hides cursor hints.
  void SetCursor(int cursor);

  // Absent until the relations are built in this level.
  const std::optional<DeployRelations>& relations() const { return relations_; }

 private:
  bool Running(const std::string& event, bool init) const;

  Game& game_;
  CommonImpl& impl_;
  std::optional<DeployRelations> relations_;
};

}  // namespace curio::game
