#pragma once
// Chapter 3's list scenes: twelve objects found from the task panel, some of them hidden until the player drags
// a loose part of the picture onto its place. A part set in reveals its task's object, which is then found like
// any other; a part let go elsewhere goes back where it was taken from.
#include <string>
#include <vector>

#include "game/rooms/room_api.hpp"

namespace curio::game {

// What differs between the list scenes of the chapter.
struct MarkedListParams {
  struct Marked {
    std::string task;   // "obj_<n>"
    std::string sound;  // played as its part goes in
  };
  std::string name;       // "ho_<short>"
  std::string exit_room;  // the room the scene is entered from and returns to
  std::string reward;     // the item the won dialog gives
  std::vector<Marked> marked;
  bool drop_box = false;     // the part's own drop box also counts when it lies on the place
  bool fade_before = false;  // the place's before-picture fades out as the part goes in
};

class MarkedList : public HoFrame {
 public:
  static constexpr int kTasks = 12;
  static constexpr double kPlacing = 0.3;

  MarkedList(Game& game, MarkedListParams params);

  void Load() override;

  // A part taken hold of, and let go: true when it went into its place.
  void GetObject(const std::string& task);
  bool UseObject(const std::string& task);

  std::string Part(const std::string& task) const { return "spr_" + Short() + "_use_" + task; }
  std::string Place(const std::string& task) const { return "obj_" + Short() + "_use_" + task; }
  std::string Revealed(const std::string& task) const { return "spr_" + Short() + "_" + task; }
  const MarkedListParams& Params() const { return params_; }

 protected:
  void OnInit() override;
  void OnFirstEntry() override;
  Json Rows() override;

 private:
  const MarkedListParams::Marked* MarkedTask(const std::string& task) const;
  std::string Sound(int n) const;
  void Reveal(const std::string& task);

  MarkedListParams params_;
  // Where the part in hand was taken from, in the objects layer.
  std::string held_;
  double held_x_ = 0, held_y_ = 0;
};

}  // namespace curio::game
