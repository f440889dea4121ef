#pragma once
// The souvenir shop `rm_souvenirshop1`: the broken mirror, the dragon guardian, the code door with the way into
// the domino mini-game and the exotic dolls whose eyes follow the cursor; Chris's two conversations, the
// guardian video and the leaving.
#include <array>
#include <memory>
#include <optional>

#include "game/rooms/room_api.hpp"

namespace curio::game {

class RmSouvenirshop1 : public RoomFrame {
 public:
  static constexpr const char* kName = "rm_souvenirshop1";
  // The dolls' eyes and their rest positions, in the zoomed scene's coordinates.
  struct Eye {
    const char* sprite;
    double x, y;
  };
  static constexpr int kEyes = 6;
  static const std::array<Eye, kEyes> kEyeTable;
  // The drawing offset of an eye for a cursor: a hundredth of the way to it, each axis held to [-3, 3].
  static Point EyeOffset(const Eye& eye, Point cursor);

  explicit RmSouvenirshop1(Game& game);

  void Init() override;
  void SwitchFrase(const std::string& dialogue, int line) override;
  void GuardianVideo();
  void Leave();
  void TakeTask(int n);
  // The dolls' eyes follow the cursor from now until the zone closes.
  void WatchEyes();

 protected:
  void Story() override;
  void OnPreOpen() override;
  void ExpeditionCorrection() override;

 private:
  bool TaskTaken(int n) const;
  static void FollowCursor(engine::Engine& e, std::weak_ptr<std::optional<Point>> watch);

  std::shared_ptr<std::optional<Point>> eyes_watch_;  // the cursor the eyes last looked at
};

}  // namespace curio::game
