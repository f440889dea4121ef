#pragma once
// The money scene `ho_homoney1` of the artifacts stock: twelve strip tasks, three of them interactive (a click
// area that reveals task 4, a magnifier that shows task 6, a note with two sheets that holds task 2). Its win
// gives the fountain amulet.
#include <optional>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoMoney1 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_homoney1";
  explicit HoMoney1(Game& game);

  void Load() override;
  void Hint(const std::string& event) override;

  void ItemInputOn();
  void ItemInputOff();
  void ClickObject();
  // The magnifier: picked up, each drag step, released, and its use on the target.
  void GetObject();
  void CheckIntersection();
  void DropObject();
  void UseObject();
  void NoteOpen();
  void NoteClose();
  void NoteTurnPage();

  std::optional<int> note_scale, note_page;

 protected:
  void OnInit() override;
  void OnFirstEntry() override;
  void OnLaterEntry() override { ItemInputOn(); }
  Json Rows() override;
  void AfterFindStarted(int task) override;
  void OnClose() override;

 private:
  bool Flag(const std::string& key);
  void SetFlag(const std::string& key);
  void Look(bool held);
  void LayMagnifier();
};

}  // namespace curio::game
