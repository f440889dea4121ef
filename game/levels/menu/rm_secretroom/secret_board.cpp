#include "game/levels/menu/rm_secretroom/secret_board.hpp"

#include "game/shell/saved_state.hpp"

namespace curio::game {

std::string SecretBoard::Event(int chapter, int n) {
  return "get_screensaver_" + std::to_string(chapter) + "_" + std::to_string(n);
}

void SecretBoard::EnsureCount() {
  if (!rec_.is_object()) rec_ = engine::Json::object();
  const engine::Json* count = state::Find(rec_, "count");
  if (!count || !count->is_array() || count->size() != kChapters) rec_["count"] = engine::Json::array({0, 0, 0, 0});
}

const engine::Json* SecretBoard::Record(int chapter, int n) const {
  if (!Valid(chapter, n) || !rec_.is_object()) return nullptr;
  const engine::Json* r = state::Find(rec_, Event(chapter, n));
  return r && r->is_object() ? r : nullptr;
}

SecretBoard::Piece SecretBoard::At(int chapter, int n) const {
  const engine::Json* r = Record(chapter, n);
  if (!r || state::Num(*r, "done") != 1) return Piece::Missing;
  return state::Flag(*r, "set") ? Piece::Placed : Piece::Available;
}

bool SecretBoard::Place(int chapter, int n) {
  if (!CanTake(chapter, n)) return false;
  rec_[Event(chapter, n)]["set"] = true;
  return true;
}

bool SecretBoard::AllPlaced() const {
  for (int c = 1; c <= kChapters; ++c)
    for (int n = 1; n <= kPieces; ++n)
      if (At(c, n) != Piece::Placed) return false;
  return true;
}

bool SecretBoard::Won() const { return rec_.is_object() && state::Flag(rec_, "win"); }

void SecretBoard::Reset() {
  for (int c = 1; c <= kChapters; ++c)
    for (int n = 1; n <= kPieces; ++n)
      if (Record(c, n)) rec_[Event(c, n)]["set"] = false;
  if (rec_.is_object()) rec_["win"] = false;
}

int SecretBoard::Found() const {
  int found = 0;
  for (int c = 1; c <= kChapters; ++c)
    for (int n = 1; n <= kPieces; ++n) found += At(c, n) != Piece::Missing;
  return found;
}

}  // namespace curio::game
