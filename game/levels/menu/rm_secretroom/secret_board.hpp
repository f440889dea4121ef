#pragma once
// The secret room's picture: 24 wallpaper pieces, six from each of four chapters, each found in a chapter and then
// placed here on its own place. The board reads and writes the profile's `screensavers` record and nothing else.
#include <string>

#include "engine/json.hpp"

namespace curio::game {

class SecretBoard {
 public:
  static constexpr int kChapters = 4, kPieces = 6, kTotal = kChapters * kPieces;
  enum class Piece { Missing, Available, Placed };

  explicit SecretBoard(engine::Json& screensavers) : rec_(screensavers) {}

  static std::string Event(int chapter, int n);
  static bool Valid(int chapter, int n) { return chapter >= 1 && chapter <= kChapters && n >= 1 && n <= kPieces; }

  // A damaged or missing `count` becomes four zeros; the pieces' records are left alone.
  void EnsureCount();
  Piece At(int chapter, int n) const;
  // A piece found and not yet placed may be taken from its tile.
  bool CanTake(int chapter, int n) const { return At(chapter, n) == Piece::Available; }
  // Writes `set` for a piece dropped on its own place; false (and nothing written) for any other piece.
  bool Place(int chapter, int n);
  bool AllPlaced() const;
  bool Won() const;
  void SetWon(bool won) { rec_["win"] = won; }
  // Takes every placed piece out again and clears the win.
  void Reset();
  // Pieces found, placed or not.
  int Found() const;

 private:
  const engine::Json* Record(int chapter, int n) const;
  engine::Json& rec_;
};

}  // namespace curio::game
