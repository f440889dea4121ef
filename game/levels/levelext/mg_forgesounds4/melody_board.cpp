/*
 * Holds the line of each note and at most one lifted note, and derives from them the light, the
 * sound and the solved test. Lift marks the note without touching its stored line, so a failed
 * drop or a save in between still has that line. Drop, Solve, Reset and Load end the hold.
 */
#include "game/levels/levelext/mg_forgesounds4/melody_board.hpp"

#include <cstdlib>

namespace curio::game {

namespace {
constexpr int kStart[MelodyBoard::kNotes] = {5, 1, 4, 2, 3, 1, 2, 4, 3, 5, 9, 10, 6, 8, 6, 7, 8, 10, 9, 7};
constexpr int kRight[MelodyBoard::kNotes] = {3, 4, 2, 3, 1, 4, 5, 2, 1, 3, 10, 8, 9, 6, 9, 10, 6, 7, 8, 9};
}  // namespace

int MelodyBoard::StartLine(int note) { return kStart[note - 1]; }
int MelodyBoard::RightLine(int note) { return kRight[note - 1]; }

std::array<int, MelodyBoard::kNotes> MelodyBoard::Starts() {
  std::array<int, kNotes> a{};
  for (int i = 0; i < kNotes; ++i) a[i] = kStart[i];
  return a;
}

const char* MelodyBoard::LightName(Light l) {
  switch (l) {
    case Light::kTrue:
      return "light_true";
    case Light::kOvertone:
      return "light_overtone";
    case Light::kIncorrect:
      return "light_incorrect";
  }
  return "light_incorrect";
}

MelodyBoard::Light MelodyBoard::LightOf(int note) const {
  const int l = line(note);
  if (l == kHeld) return Light::kIncorrect;
  if (l == RightLine(note)) return Light::kTrue;
  return std::abs(l - RightLine(note)) == 1 ? Light::kOvertone : Light::kIncorrect;
}

std::string MelodyBoard::SoundOf(int note) const {
  const int l = line(note);
  if (l == kHeld) return {};
  return l <= kLines / 2 ? "aud_mg_forgesounds4_up_" + std::to_string(l)
                         : "aud_mg_forgesounds4_down_" + std::to_string(l - kLines / 2);
}

bool MelodyBoard::AllRight() const {
  for (int i = 1; i <= kNotes; ++i)
    if (line(i) != RightLine(i)) return false;
  return true;
}

bool MelodyBoard::Lift(int note) {
  if (held_ || note < 1 || note > kNotes) return false;
  held_ = note;
  return true;
}

bool MelodyBoard::Drop(int note, std::optional<int> line) {
  if (held_ != note) return false;
  // The hold ends before the line is judged, so a miss also frees the board for the next lift.
  held_.reset();
  if (!line || !OnStaff(note, *line)) return false;
  lines_[note - 1] = *line;
  return true;
}

void MelodyBoard::Solve() {
  held_.reset();
  for (int i = 0; i < kNotes; ++i) lines_[i] = kRight[i];
}

void MelodyBoard::Reset() {
  held_.reset();
  lines_ = Starts();
}

void MelodyBoard::Save(engine::Json& entry) const {
  engine::Json list = engine::Json::array();
  for (int l : lines_) list.push_back(l);
  entry["value"] = list;
}

void MelodyBoard::SaveFresh(engine::Json& entry) { MelodyBoard{}.Save(entry); }

void MelodyBoard::SaveSolved(engine::Json& entry) {
  MelodyBoard b;
  b.Solve();
  b.Save(entry);
}

bool MelodyBoard::Load(const engine::Json& entry) {
  if (!entry.is_object() || !entry.contains("value")) return false;
  const engine::Json& list = entry["value"];
  if (!list.is_array() || list.size() != kNotes) return false;
  std::array<int, kNotes> read{};
  for (int i = 1; i <= kNotes; ++i) {
    const engine::Json& v = list[i - 1];
    // The staff check keeps out a line that no drop could have given, such as 6 for note 1.
    if (!v.is_number_integer() || !OnStaff(i, v.get<int>())) return false;
    read[i - 1] = v.get<int>();
  }
  lines_ = read;
  held_.reset();
  return true;
}

}  // namespace curio::game
