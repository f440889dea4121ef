#pragma once
// The lady's house `rm_ladyashouse2`, chapter 2's second room: the kerchief lights the mirror, the silver mirror
// lights the pictures, both pictures open the diary with its mini hidden-object puzzle whose win gives the attic
// key and the perfume, and the key opens the attic door; the figurines open the box on the round table.
#include <memory>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmLadyashouse2 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_ladyashouse2";
  explicit RmLadyashouse2(Game& game);

  MiniHoBase* Diary() const { return diary_.get(); }

 protected:
  void Story() override;
  void OnPreOpen() override;
  void InitPuzzles() override;

 private:
  bool DiaryRunning() const;
  // The puzzle started or restored, with the hidden page's objects kept out of reach.
  void DiaryStart();
  void DiaryFound();
  // Objects 4 to 6 lie on the second page: they take input only once it shows.
  void PageInput();
  void TurnPage(bool animated);
  void DiaryWinAnim(std::function<void()> done);
  void DiaryRestore();
  void TaskColours();
  // The second half of the silver mirror's use: the room light once its zone has gone.
  void MirrorLight();
  Stage PictureStage(const char* other);
  void StartVoice();

  std::unique_ptr<MiniHoBase> diary_;
  // Set at the end of the mirror's use animation until its room light has played.
  bool is_use_silvermirror2_ = false;
  Step mirror_end_;
};

}  // namespace curio::game
