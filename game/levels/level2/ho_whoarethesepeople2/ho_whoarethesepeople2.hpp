#pragma once
// The layered text-list scene `ho_whoarethesepeople2` of the other portal: a poster wall with twelve tasks in
// three layers of four shown as texts in the scene's own panel, most finds playing a poster, the power bank
// locked until task 10 is found. Its win gives the phone battery through the won dialog.
#include "game/levels/level2/ho_whoarethesepeople2/layered_list.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

class HoWhoarethesepeople2 : public HoFrame {
 public:
  static constexpr const char* kName = "ho_whoarethesepeople2";
  explicit HoWhoarethesepeople2(Game& game);

  void Load() override;

  // The find of task N by a press on its object.
  void CompleteTask(int task);
  // Every unfound object loses input, then those of the layer in play take it.
  void ToggleItemsInput();
  int CurrentLayer() const { return current_layer_; }

 protected:
  void OnInit() override;
  void OnFirstEntry() override;
  void OnLaterEntry() override { ToggleItemsInput(); }
  Json Rows() override;
  void OnStart() override;

 private:
  bool Found(int task);
  bool PowerBankFree() { return Found(LayeredList::kFreesPowerBank); }
  int FoundCount();
  void ShowNextLayer();
  void MoveTasks(int from, int to);
  void PlayPoster(int poster);
  void SaveLayer();
  std::string TaskObj(int task) const;
  std::string Text(int task) const;
  std::string Group(int layer) const;
  std::string List(int layer) const;
  std::string Poster(int poster) const;
  void Colour(int task, const LayeredList::Colour& c);

  int current_layer_ = 1;
};

}  // namespace curio::game
