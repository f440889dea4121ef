#pragma once
// The rules of the candle table: a burning match lights the five candles in their numbered order, one match
// for as many candles as it reaches in turn; a drop anywhere else puts it out. No engine calls.
#include <string>

#include "engine/json.hpp"

namespace curio::game {

class CandleTable {
 public:
  static constexpr int kCandles = 5;

  // The still flame "static_ritualcandle_<n>" that candle i plays once it is lit during play.
  static int StillFlame(int candle);
  // The drop area of candle i: "obj_artifactorstable2_ritualcandle2_<i>".
  static std::string DropArea(int candle);

  // The candle due next, 1 to 5; 6 once the fifth is hit.
  int Due() const { return value_; }
  // The candle whose lighting has ended last is saved: candles 1 to Saved() - 1 burn.
  int Saved() const { return saved_; }
  bool IsWin() const { return value_ > kCandles; }

  struct Drop {
    int lit = 0;              // the candle that starts its lighting, 0 for none
    bool match_kept = false;  // the match stays in hand, still burning
  };
  // The burning match is dropped; `hits_due` is the hit test against the due candle's drop area, the only one
  // tested. A hit starts that candle's lighting and raises the due candle at once.
  Drop DropMatch(bool hits_due);
  struct LightingEnd {
    bool won = false;    // the fifth candle: the enchantment follows
    bool first = false;  // the first candle: the zone's ambience starts
  };
  // The end of candle i's lighting: the saved count rises (not for the fifth, whose win saves 6).
  LightingEnd EndLighting(int candle);
  // The win itself: the saved value becomes 6.
  void Win() { value_ = saved_ = kCandles + 1; }
  // The enchantment runs once per board: true the first time only.
  bool TakeWinAnim();

  // The hint's drop area: that of the due candle.
  std::string HintPlace() const { return DropArea(value_); }

  // The saved `value`: the candle due next by the lightings that have ended (6 after the win).
  void Save(engine::Json& entry) const;
  // Takes the saved `value` of a running puzzle, 1 to 5; anything else leaves the board at candle 1 and answers false.
  bool Load(const engine::Json& entry);
  // The puzzle's start: candle 1 due.
  void Start() { value_ = saved_ = 1; }

 private:
  int value_ = 1, saved_ = 1;
  bool win_anim_ = false;
};

}  // namespace curio::game
