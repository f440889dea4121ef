#pragma once
// The rules of the forge sounds: twenty notes on two staves of five lines, each note's start and right line, the
// note held between its lift and its drop, the light and the sound each note gives when the melody reaches it,
// the loop's order and the saved lines. No engine calls; the loop's timing is the module's.
#include <array>
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace curio::game {

class MelodyBoard {
 public:
  static constexpr int kNotes = 20, kLines = 10, kHeld = 100;
  enum class Light { kTrue, kOvertone, kIncorrect };

  static int StartLine(int note);
  static int RightLine(int note);
  // Notes 1 to 10 stand on lines 1 to 5, notes 11 to 20 on lines 6 to 10.
  static int FirstLine(int note) { return note <= kNotes / 2 ? 1 : kLines / 2 + 1; }
  static bool OnStaff(int note, int line) { return line >= FirstLine(note) && line < FirstLine(note) + kLines / 2; }
  static const char* LightName(Light l);
  // The note after `note` in the loop, and whether a pass ends there.
  static int Next(int note) { return note % kNotes + 1; }
  static bool PassEnds(int note) { return note == kNotes; }

  // The line note i stands on, kHeld while it is held.
  int line(int note) const { return held_ == note ? kHeld : lines_[note - 1]; }
  std::optional<int> held() const { return held_; }
  Light LightOf(int note) const;
  // The note's sound for the line it stands on ("aud_mg_forgesounds4_up_3"); empty while it is held.
  std::string SoundOf(int note) const;
  bool AllRight() const;

  // Lifts a note: it stands on no line until its drop.
  bool Lift(int note);
  // Puts the held note down on the line hit: a line of its own staff takes it (answers true), anything else
  // returns it to the line it was lifted from.
  bool Drop(int note, std::optional<int> line);
  void Solve();
  void Reset();

  // The saved `value`: the twenty lines, a held note's last line.
  void Save(engine::Json& entry) const;
  static void SaveFresh(engine::Json& entry);
  static void SaveSolved(engine::Json& entry);
  // Takes `value` when it holds twenty lines, each on its note's staff; anything else leaves the notes as they
  // were and answers false.
  bool Load(const engine::Json& entry);

 private:
  std::array<int, kNotes> lines_ = Starts();
  std::optional<int> held_;
  static std::array<int, kNotes> Starts();
};

}  // namespace curio::game
