#pragma once
// The zoom-zone switcher `subroom` ("assets/shared/mod_subroom"): the zone layer, the zones' callback tables, and
// the opening and closing of a zone over the frozen room.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class SubroomImpl;

class Subroom : public GameModule {
 public:
  static constexpr const char* kName = "subroom";
  static constexpr const char* kLayer = "subroom";
  explicit Subroom(Game& game) : GameModule(game, kName) {}

  // Attaches the zone layer under "kelm_level_internal" (hidden, inactive, no input) and loads `subroom_impl`.
  void Init() override;
  // Makes the zone's callback table and parks the zone under "room_hub".
  void Define(const std::string& zone);
  // Opens a zone when none is open; `args` positions must be filled in.
  void Open(const std::string& zone, const ZoneOpenArgs& args);
  // Closes the open zone.
  void Close();
  // The animation companion reports "show" or "hide".
  void EventAnimEnd(const std::string& id);
  void Destroy() override {}

  // Runs `f` once no zone is closing: at once, or when the closing zone has gone (and let go of the input lock,
  // so that a lock `f` takes holds).
  void AfterClose(std::function<void()> f);

  enum class Phase { Closed, Opening, Open, Closing };
  Phase phase() const { return phase_; }
  // The zone on screen (opening, open or closing); empty when none.
  const std::string& zone() const { return zone_; }

 private:
  SubroomImpl* Impl() const;
  ZoneTable* Table() const;
  void StartOpen(const std::string& zone, const ZoneOpenArgs& args);
  void StartClose();
  void ShowEnd();
  void HideEnd();

  Phase phase_ = Phase::Closed;
  std::string zone_;
  Point start_, end_;
  // A close asked for while the zone opens runs once it has opened; an opening asked for while a zone closes
  // (or while it opens with a close waiting) runs once that zone has gone.
  bool pending_close_ = false;
  struct PendingOpen {
    std::string zone;
    ZoneOpenArgs args;
  };
  std::optional<PendingOpen> pending_open_;
  std::vector<std::function<void()>> after_close_;
};

// Publishes the zone operations of `common` (GotoSubRoom, CloseSubRoom, ApplyObj); the start calls it after the
// shell's hub is built.
void PublishZoneOps(Game& game);

}  // namespace curio::game
