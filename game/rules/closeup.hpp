#pragma once
// Note and zoom-picture close-ups, and the drop test of the rooms. A note's small picture grows into its large
// picture in the middle of the screen and shrinks back on the next click; while a note is enlarged in a room no
// drop counts there. The state tables (the note record and the zoom-picture record) are module state of the
// rules, built anew at every start; nothing is saved.
#include <optional>
#include <string>
#include <vector>

#include "game/shell/game.hpp"

namespace curio::game {

class CloseupRules {
 public:
  static constexpr const char* kPaperSound = "audio/aud_paper";

  // `note` and `zz_note` are the rules' state tables, which the note and zoom-picture lists hand out.
  CloseupRules(Game& game, Json& note, Json& zz_note) : game_(game), note_(note), zz_note_(zz_note) {}

  // Publishes the close-up operations and the drop test on `cmn` (and the drop test on `common`).
  void Init();

  void NoteScale(const std::vector<std::string>& pictures, bool bbt, std::optional<Point> start,
                 std::optional<Point> finish);
  void NoteScaleEnd(const std::vector<std::string>& pictures, bool close_zz);
  // Without a close_zz (absent) it also releases the input lock and puts an enlarged note back at once.
  void NoteScaleEndAll(std::optional<bool> close_zz);
  // Toggles the note named by `current`, if any.
  void NoteScaleForcibly();

  void ZZScale(const std::vector<std::string>& pictures, std::optional<Point> start, const std::string& bbt,
               const std::string& sfx, bool lock);
  void ZZScaleEnd(const std::vector<std::string>& pictures, bool close_zz, bool lock);

  // Whether the dragged item counts as dropped on the area now.
  bool ApplyObj(const std::string& item, const std::string& area);

  // The short name of the room on screen: the key of its field in the state tables.
  std::string RoomKey() const;

 private:
  // The shield that gives every tap to the enlarged note while one is up.
  // The shield over the interface while the note `big` is enlarged; none when empty.
  void Shield(const std::string& big);
  Json PassToNote(double x, double y);
  // The layer origin the close-up centres on: (0, 0) inside a zone or a deploy close-up, else the canvas middle.
  Point Middle() const;
  // Moves and scales the large picture from one place to another over the close-up time.
  void Fly(const std::string& big, Point from, Point to, double scale_from, double scale_to,
           std::function<void()> on_end);

  Game& game_;
  Json& note_;
  Json& zz_note_;
  // Positions of the last note enlargement: where it came from and where it went.
  std::optional<Point> saved_start_, saved_finish_;
};

}  // namespace curio::game
