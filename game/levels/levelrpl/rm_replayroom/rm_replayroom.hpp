#pragma once
// The replay room `rm_replayroom` ("assets/levels/levelrpl/rm_replayroom/mod_replayroom"): the hub of the replay
// level. It shows one of the 13 mini-games or 13 hidden-object scenes at a time, steps through the list on show
// with wrap-around, keeps the selection in the saved `rpl` track, and loads the chosen scene's module from its
// chapter's folder on demand (afresh once it was won) and enters it. It also holds the hooks the scenes call from
// their PreOpen in the replay mode, and answers which chapter's sound folder the scene on show plays from.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmReplayroom : public RoomModule {
 public:
  static constexpr const char* kName = "rm_replayroom";
  static constexpr const char* kPath = "assets/levels/levelrpl/rm_replayroom/mod_replayroom";
  static constexpr int kCount = 13;

  explicit RmReplayroom(Game& game);

  static const std::vector<std::string>& MgList();
  static const std::vector<std::string>& HoList();
  // "1", "2", "3" or "ext": the folder suffix of a scene's chapter.
  static std::string FolderSuffix(const std::string& scene);
  static std::string ScenePath(const std::string& scene);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override {}

  // The buttons.
  void OpenTask();
  void SwitchType(const std::string& kind);
  void ChangeNum(int step);
  void BtnEnter(const std::string& button);
  void BtnLeave(const std::string& button);
  void ExitRoom();

  // The hooks of the replayed scenes.
  void LoadHandlerHo(const std::string& room);
  void LoadHandlerMg(const std::string& room);
  std::string GetCurrentReplayLevel() const;

  // The module the selection points at.
  std::string Selected() const;
  // Whether the scene's module is registered: an entry whose scene is missing from the build stays locked.
  bool Available(const std::string& scene) const;

  int mg_num = 1;
  int ho_num = 1;
  std::string cur_scr = "mg";

 private:
  // The selection restore, run by the `opn_replayroom` handler only.
  void RestoreSelection();
  void ShowPreview(const std::string& kind, int index);
  void ShowCounter(int index);
  void Click();
  Json& Entry();
  void RewireExitGate(const std::string& room);
  // Drops every subscription the scene's earlier module made, so that none of its handlers runs again.
  void DropSubscriptions(const std::string& scene);
  // Subscribing while a hook runs: bound to "instant", whatever room is named, and kept with the scene.
  using SubscribeSig = void(const std::string& event, std::function<void()> handler, const std::string& room);
  ScopedOverride<SubscribeSig> InstantSubscribing(const std::string& room);
  void Bind(const std::string& object, engine::Trigger trigger, std::function<void(RmReplayroom&)> fn);

  std::map<std::string, bool> loaded_;
  // The subscriber records each loaded scene made, by scene.
  std::map<std::string, std::vector<std::shared_ptr<Subscriber>>> owned_;
  std::string hooked_;  // the scene whose hook runs now
};

}  // namespace curio::game
