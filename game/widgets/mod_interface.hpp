#pragma once
// The interface module `interface` ("assets/shared/interface/mod_interface"): the widget registry, wide-screen
// placement, the frame grid, the whole-interface switches and the facade over the widgets. Init fills the hub
// `interface` and builds `int` through the implementation module "assets/interface/mod_interface_impl".
#include <map>
#include <optional>
#include <unordered_set>
#include <string>
#include <string_view>

#include "engine/text_hash.hpp"
#include "game/widgets/frame_grid.hpp"
#include "game/shell/interface_hubs.hpp"
#include "game/widgets/widget.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

namespace path {
inline constexpr const char* kInterfaceImpl = "assets/interface/mod_interface_impl";
inline constexpr const char* kSharedInterfaceDir = "assets/shared/interface/";
inline constexpr const char* kInterfaceDir = "assets/interface/";
}  // namespace path

class InterfaceModule : public GameModule {
 public:
  static constexpr const char* kName = "interface";
  static constexpr const char* kPath = "assets/shared/interface/mod_interface";
  explicit InterfaceModule(Game& game) : GameModule(game, kName) {}

  void Init() override;

  // Registry.
  void WidgetAdd(const std::string& kind, std::optional<int> z, const std::string& path);
  void CustomWidgetAdd(const std::string& kind, const std::string& path, const std::string& module,
                       std::optional<int> z);
  void WidgetRemove(const std::string& kind);
  WidgetImpl* LoadImplementation(const std::string& short_name, const std::string& module);
  void WideScreenUpdate(const std::string& short_name);
  // The same for an implementation in hand, whose root object is named `global`.
  void WideScreenUpdate(WidgetImpl& impl, const std::string& global);
  bool IsAdded(std::string_view kind) const { return added_.count(kind) != 0; }
  std::string ModuleOf(const std::string& kind) const;
  int count() const { return count_; }
  static std::optional<std::string> GetObjectName(const std::string& name);
  std::string GetGameModeDesc() const;
  double GetGlobalVector(const std::string& a, const std::string& b) const;

  // Frame grid and the whole interface.
  void FrameGridSet(const std::string& name, const GridParams& params);
  engine::Point GetParamsForGrid(const std::string& impl, double w, double h) const;
  void InterfaceSetVisible(bool visible, bool fade);
  void InterfaceSetInput(bool input);
  // Shows or hides an object as InterfaceSetVisible does the interface root.
  void FadeVisible(const std::string& object, bool visible, bool fade);

 private:
  void PublishRegistry();
  void PublishFacade();
  void ApplyNotchLayout(const std::string& module);
  // The root object of a kind the level added; empty otherwise.
  std::string AddedRoot(const std::string& kind) const;
  void TutorialShow(const std::string& key, bool input_block, std::optional<engine::Point> at,
                    const engine::Json& arrows, bool force);
  void HoverFade(const std::string& sender, const std::string& highlight, bool in);

  // The kinds registered by CustomWidgetAdd; the built-in kinds are looked up in a constant table.
  std::map<std::string, std::string, std::less<>> registry_;
  // Asked whether a kind is added at every look-up of a widget's state (the bot asks for the deploy view at each
  // step): hashed, since the kinds' names share their first sixteen letters. Nothing walks it in order.
  std::unordered_set<std::string, engine::TextHash, std::equal_to<>> added_;
  int count_ = 0;
};

}  // namespace curio::game
