#pragma once
// This game's chapter map, `int_map_impl` ("assets/interface/int_map_impl"): the look that the map holder
// `int_map` opens and closes. One page per chapter shows the rooms the player has visited, their open tasks, the
// rooms the story has locked and where the player stands; hovering a room pops up its name, clicking a visited
// room travels there, and four buttons lead to the diary and the bonus rooms. The visited list and the task lists
// live in `common.map` of the current track; locks and hidden rooms are scene state the chapters rebuild.
#include <optional>
#include <string>
#include <vector>

#include "game/widgets/widget.hpp"

namespace curio::game {

class IntMapImpl : public WidgetImpl {
 public:
  static constexpr const char* kName = "int_map_impl";
  static constexpr const char* kPath = "assets/interface/int_map_impl";
  static constexpr const char* kScreens = "obj_map_screens";
  static constexpr const char* kBlock = "obj_map_block";
  static constexpr const char* kPlayer = "obj_map_player";
  static constexpr const char* kPopup = "obj_map_popup";
  static constexpr const char* kPopupTimer = "tmr_map_popup_hide";
  static constexpr double kFadeTime = 0.5;
  static constexpr double kHoverTime = 0.3;
  static constexpr double kPopupTime = 0.35;
  static constexpr double kPopupHold = 0.1;
  static constexpr double kPopupRetry = 0.4;
  explicit IntMapImpl(Game& game);

  // The rooms of page n (1 to 4): those of the chapter of that number, in its description's order; empty for
  // other numbers.
  const std::vector<std::string>& PageRooms(int n) const;

  void Init() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;
  void Screen(int n);
  void InitTask(int n);

  void VisitMapRoom(const std::string& room);
  void LockRoomMap(const std::string& room, const Json& value);
  void RoomMapSetValue(const std::string& room, bool value);
  bool IsLockRoomMap(const std::string& room);
  void MapStateRestore();
  // The page of the current track's chapter: "level1" to "level3" give 1 to 3, "levelext" 4; 0 otherwise.
  int Level() const;

  void RoomHover(const std::string& room);
  void ButtonHover(const std::string& button);
  void Leave(const std::string& highlight);
  void Travel(const std::string& room);
  void PopupShow(const std::string& room);
  void ShowPopupAnim(const std::string& room);
  void HidePopupAnim();
  // "diary", "achievements", "collectibles", "secretroom".
  void BonusButton(const std::string& button);

  // Not called by the chapters: the clouds over page n lift from the rooms whose opening is done, once each; the
  // lifted rooms are kept in `kelm_global.map.clouds`.
  void CloudsAnim(int n);
  // Not called by the chapters: drops event from the task list of a visited room; an opening event only once done.
  void DeleteTaskMap(const std::string& room, const std::string& event);

 private:
  void AddedTaskMap(const std::string& owner, const std::string& event, const std::vector<std::string>& needs,
                    bool no_needs);
  void PlayerAnim();
  Json* MapRecord();
  std::string Pic(int n, const std::string& room) const;
  std::string Visited(int n, const std::string& room) const;
  std::string TaskMarker(int n, const std::string& room) const;
  std::string LockMarker(int n, const std::string& room) const;
  void Highlight(const std::string& highlight, double to);

  Point popup_begin_{}, popup_end_{}, popup_return_{};
  bool diary_loaded_ = false;
};

}  // namespace curio::game
