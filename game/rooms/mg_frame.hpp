#pragma once
// The shared frame of a chapter's mini-games: the exit room in the chapter's relations, the game-mode updater
// and the `opn_`/`win_` subscribers, the saved `win_` entry of the progress type in force at the level load,
// entering and leaving mini-game mode with the stopwatch, the opening sounds, the replay hook or the map visit,
// and the win road back to the next room. A mini-game keeps its rules in a plain class and binds it here.
#include <functional>
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

class MiniGameFrame : public RoomModule {
 public:
  // `name` "mg_<short>", `exit_room` the room it is entered from, `win_room` where a win leads.
  MiniGameFrame(Game& game, std::string name, std::string level, std::string exit_room, std::string win_room);

  void Load() override;
  // The shared road in and out: the first visit with its caption, mini-game mode until won and the sounds; on
  // the way out the mode left and the music stopped, then the rotation resumed.
  void Open() override;
  void PreClose() override;
  void Close() override;

  const std::string& Short() const { return short_; }
  std::string WinEvent() const { return "win_" + short_; }
  // The `win_` entry in the remembered track; null without one.
  Json* Entry();
  bool Begun();
  bool Won();
  bool Replay() const { return type_ == "rpl"; }

 protected:
  // Init's common share: the exit room, the updater, `opn_` (nothing) and `win_`, which runs `restore` when
  // the game is begun and not won and `won` (may be empty) when it is won; the hint of the win event.
  void InitFrame(std::function<void()> restore, std::function<void()> won, const std::string& hint_target);
  // PreOpen's share outside the game's own steps: the replay hook, or the map visit of the exit room.
  void ReplayOrVisit();
  // The first visit: `opn_<short>` done and called once; true when this call did it.
  bool FirstVisit();
  void EnterMode();  // mini-game mode and the stopwatch
  void LeaveMode();  // back from it, the stopwatch paused
  // Stops music and the rotation, keeps only the game's ambience (and music ambience with `keep_music`), plays
  // it and, when given, the music.
  void OpenSounds(const std::string& music, bool keep_music);
  void StopMusic(const std::string& music);
  void ResumeRotation();
  // The win: out of mini-game mode, done, its handlers, the stopwatch told, and on to the next room.
  void FinishWin();

  std::string Exit() const { return exit_; }

  // What the shared Open and PreClose play and show: the game's music (kept beside the ambience with
  // `keep_music`) and a caption at the first visit.
  std::string music, first_caption;
  bool keep_music = false;

  std::string Ambience() const { return "audio/" + level_ + "/env/aud_" + short_ + "_env"; }

 private:
  std::string level_, short_, exit_, win_room_;
  std::string type_;
  std::vector<std::string> gfx_cache_;
  bool gfx_gathered_ = false;
};

}  // namespace curio::game
