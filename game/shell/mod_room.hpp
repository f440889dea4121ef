#pragma once
// The room switcher `room` ("assets/shared/mod_room") and its companion `room_impl`
// ("assets/levels/common/mod_room_impl") with the timings and the black screen.
#include <optional>
#include <string>

#include "game/shell/module.hpp"

namespace curio::game {

class RoomImpl : public GameModule {
 public:
  static constexpr const char* kName = "room_impl";
  explicit RoomImpl(Game& game) : GameModule(game, kName) {}
  void Init() override;

  bool VIA_BLACK_SCREEN = true;
  std::string BLACK_NAME = "spr_room_black_screen";
  double fade_time = 1.0;

  // Fade an object out (Hide) or in (Show) over the fade time, then report the id to the switcher.
  void Hide(const std::string& id, const std::string& object);
  void Show(const std::string& id, const std::string& object);
  // Fade the black screen in (ShowBlack) or out (HideBlack) over half the fade time.
  void ShowBlack(const std::string& id);
  void HideBlack(const std::string& id);

 private:
  void Fade(const std::string& id, const std::string& object, double from, double to, double time);
  void FadeBlack(const std::string& id, double from, double to);
};

// Whether a room can be entered; a room without its objects (its scene file missing or unreadable) would show
// nothing but the input lock. Logs an error when it cannot, so a caller leaves the player where they are.
bool RoomCanOpen(Game& game, const std::string& room);

class Room : public GameModule {
 public:
  static constexpr const char* kName = "room";
  explicit Room(Game& game) : GameModule(game, kName) {}
  void Init() override;

  void Define(const std::string& room);
  void Switch(const std::string& new_room);
  void EventAnimEnd(const std::string& id);
  const std::string& GetCurrent() const { return current_; }
  void SetAutosave(bool on) { autosave_ = on; }
  bool GetAutosave() const { return autosave_; }
  void SetCurrentRoomActive(bool on);
  void SetCurrentRoomInput(bool on);
  bool Switching() const { return busy_; }

 private:
  RoomImpl* Impl() const;
  RoomModule* RoomMod(const std::string& room) const;
  void HideEnd();
  void ShowRoom(bool with_black);
  void ShowEnd(bool with_black);
  void Finish();
  std::string Black() const;

  std::string current_;
  bool autosave_ = false;
  bool busy_ = false;
  std::string target_;                 // the room the switch under way goes to
  std::optional<std::string> queued_;  // a switch asked for while one runs
  struct Pending {
    std::string new_room, old_room;
  };
  std::optional<Pending> hide_;
  std::optional<std::string> show_;
};

}  // namespace curio::game
