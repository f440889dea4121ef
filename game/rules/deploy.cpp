#include "game/rules/deploy.hpp"

#include "game/rules/common_impl.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
constexpr const char* kInit = "init";
constexpr const char* kSlotPrefix = "itm_int_inventory_";
constexpr const char* kTutorialPage = "tutorial_deploy";
constexpr const char* kTakeSound = "audio/aud_take_inventory";

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void DeployRules::Init() {
  relations_.reset();
  game_.cmn.ShowDeployInv = [this](const std::string& item) { ShowDeployInv(item); };
  game_.cmn.ShowByInv = [this](const std::string& dropped, const std::string& deploy) {
    return ShowByInv(dropped, deploy);
  };
  game_.cmn.SetCursor = [this](int cursor) { SetCursor(cursor); };
  game_.interface.rules.CheckDeployInvPlus = [this](const std::string& item) { CheckDeployInvPlus(item); };
  impl_.DeployInvHideIfShown = [this] {
    if (!game_.int_.GetCurrentInv().empty()) game_.int_.DeployInvHide(false);
  };
}

void DeployRules::DeployInvRelationsCreate() {
  DeployRelations rel;
  for (const ProgressRow& row : game_.game.progress_names) {
    if (!Contains(row.owner, "inv_")) continue;
    DeployStep step{row.event, std::nullopt};
    if (!row.no_needs) step.needs = row.needs;
    rel[row.owner].push_back(std::move(step));
  }
  relations_ = std::move(rel);
  CheckDeployInvPlus(kInit);
}

bool DeployRules::Running(const std::string& event, bool init) const {
  if (init) return false;
  if (!StartsWith(event, "use_") && !StartsWith(event, "clk_")) return false;
  // The `_inv` handler of a use or click runs before its animation; the event is marked done after it.
  return EndsWith(game_.cmn.last_called_event, event + "_inv");
}

void DeployRules::CheckDeployInvPlus(const std::string& item) {
  if (!relations_) return;
  const bool init = item == kInit;
  std::vector<std::string> scope;
  if (!init && relations_->count(item)) {
    scope.push_back(item);
  } else {
    for (const auto& [name, steps] : *relations_) scope.push_back(name);
  }
  auto& sc = game_.engine.scene;
  // Finished items leave the strip here, several at once at a level start: it is laid out once, after them.
  const InventoryLayoutHold hold(&game_.interface.widgets.inventory);
  auto done_or_running = [&](const std::string& e) {
    return e.empty() || game_.cmn.IsEventDone(e) || Running(e, init);
  };
  for (const std::string& inv : scope) {
    // Only an item whose icon sits in the strip has a marker to light.
    if (!StartsWith(sc.ParentName(inv), kSlotPrefix)) continue;
    const auto& steps = relations_->at(inv);
    size_t finished = 0;
    bool active = false;
    for (const DeployStep& step : steps) {
      if (step.needs && !game_.cmn.IsEventDone(step.event) && !Running(step.event, init)) {
        size_t counted = 0;
        for (const std::string& need : *step.needs) {
          if (!done_or_running(need)) break;
          ++counted;
        }
        if (counted == step.needs->size() && !step.needs->empty()) {
          active = true;
          break;
        }
      } else {
        ++finished;
      }
    }
    if (finished == steps.size()) {
      game_.int_.InventoryItemRemove(inv);
      continue;
    }
    if (engine::Object* marker = sc.Find(inv + "_plus_active")) marker->alpha = active ? 1 : 0;
    // A deploy item opens by a click or by a drop onto it, never by being dragged.
    if (engine::Object* icon = sc.Find(inv); icon && icon->drag) icon->drag = false;
  }
}

void DeployRules::CheckDeployInvClose() {
  const std::string closeup = game_.int_.GetCurrentInv();
  if (closeup.empty() || !relations_) return;
  auto it = relations_->find(ShortName(closeup));  // "deploy_inv_bag" gives "inv_bag"
  if (it == relations_->end() || it->second.empty()) return;
  for (const DeployStep& step : it->second)
    if (!step.event.empty() && !game_.cmn.IsEventDone(step.event)) return;
  game_.int_.DeployInvHide(false);
}

void DeployRules::ShowDeployInv(const std::string& item) {
  const std::string recorded = game_.common.GetCurrentRoom();
  if (Contains(recorded, "ho_") || Contains(recorded, "mg_")) {
    game_.cmn.WrongApply();
    return;
  }
  IntHub& in = game_.int_;
  // A click while the view still fades is dropped: the close-up is neither open nor closed yet.
  if (in.DeployInvIsAnim()) return;
  if (!in.GetCurrentInv().empty()) {
    in.DeployInvHide(false);
    return;
  }
  game_.cmn.TutorialShow(kTutorialPage);
  in.DialogHintHide();
  game_.interface.DialogTaskHide();
  impl_.DeleteHintFx();
  // The handlers of this item's events that waited for its close-up run before it shows.
  game_.common.CallRoomEventHandlers(item);
  in.DeployInvShow(item);
  const std::string puzzle = ShortName(item);
  const std::string win = "win_" + puzzle;
  if (FindEntry(game_, win) && game_.cmn.IsEventStart(win) && !game_.cmn.IsEventDone(win)) {
    game_.cmn.MiniGameShow(puzzle, 0);
    impl_.PassingMgStart(puzzle);
  }
  if (game_.cmn.GetInvObjectSfx) {
    game_.cmn.GetInvObjectSfx();
  } else {
    Sfx(game_, kTakeSound);
  }
}

bool DeployRules::ShowByInv(const std::string& dropped, const std::string& deploy) {
  auto& sc = game_.engine.scene;
  if (!sc.Exists(deploy)) return false;
  const std::string slot = sc.ParentName(deploy);
  if (slot != kSlotPrefix + ShortName(deploy)) return false;
  // Two levels above the slot: the strip's hub of the item, scaled to 0 while it is out of the strip.
  const engine::Object* hub = sc.Find(sc.GrandparentName(slot));
  if (!hub || hub->sx <= 0) return false;
  if (!sc.HitTest(dropped, deploy)) return false;
  return !game_.int_.DeployInvIsAnim();
}

void DeployRules::SetCursor(int cursor) {
  if (ModeAllows(game_, "cursor")) game_.engine.cursor.Set(cursor);
}

}  // namespace curio::game
