#pragma once
// The shared frame of a chapter's mini-games: the exit room in the chapter's relations, the game-mode updater
// and the `opn_`/`win_` subscribers, the saved `win_` entry of the progress type in force at the level load,
// entering and leaving mini-game mode with the stopwatch, the opening sounds, the replay hook or the map visit,
// the win animation and the win road back to the next room, and rewards left on the won scene to pick up. A
// mini-game keeps its rules in a plain class and binds it here.
#include <functional>
#include <string>
#include <vector>

#include "game/shell/module.hpp"

namespace curio::game {

class MiniGameFrame : public RoomModule {
 public:
  // `name` "mg_<short>", `exit_room` the room it is entered from, `win_room` where a win leads (empty: the game
  // stays on screen, and taking the last of its rewards leads to the exit room).
  MiniGameFrame(Game& game, std::string name, std::string level, std::string exit_room, std::string win_room);

  void Load() override;
  // Behind the black screen: the first-start board before the first Open, then the replay hook or the map visit.
  void PreOpen() override;
  // The shared road in and out: the first visit with its caption, mini-game mode until won and the sounds; on
  // the way out the mode left and the music stopped, then the rotation resumed.
  void Open() override;
  void PreClose() override;
  void Close() override;
  // Skip: the win animation at once, whatever the board shows.
  void Skip() override;

  const std::string& Short() const { return short_; }
  std::string WinEvent() const { return "win_" + short_; }
  // The `win_` entry in the remembered track; null without one.
  Json* Entry();
  bool Begun();
  bool Won();
  bool Replay() const { return type_ == "rpl"; }

  // A reward left on the won scene: its pickup event, the sprite tapped to take it (the item flies from it) and
  // what its taking deletes beside (its sparkle area, its shadow or its copy in the exit room's view).
  struct Reward {
    std::string event;  // "get_<item>"
    std::string sprite;
    std::vector<std::string> also_delete{};
    std::string item{};                 // empty: "inv_<item>" of the event
    std::string picture{};              // the fly-in picture; empty: the item's own
    std::function<void()> after_add{};  // beside the inventory change (a part counter)
  };
  // A reward taken: done, its handlers, the pickup sound; the last one leads to the exit room.
  void TakeReward(const std::string& event);

  // An item placed on the board by a drop, as a room's use row: its event "use_<item>", the item, the place it
  // is dropped on, the use animation with its sound, and the idle animation a tap on the empty place plays.
  // A game keeps its rows in a static table: the handlers hold on to them.
  struct Use {
    const char* event;
    const char* item;
    const char* place;
    const char* anim;
    const char* sound;
    const char* idle;
    const char* idle_sound;
  };

 protected:
  // Init's common share: the exit room, the updater, `opn_` (nothing) and `win_`, which runs `restore` when
  // the game is begun and not won and `won` (may be empty) when it is won; the hint of the win event.
  void InitFrame(std::function<void()> restore, std::function<void()> won, const std::string& hint_target);
  // Registers the rewards: their hints, the inventory change, the scene change and the taps on their sprites.
  void InitRewards(std::vector<Reward> rewards);
  // Registers a placement: its hint, the item out of the inventory (the event and `_inv`), the place and its
  // idle animation deleted (the event and `_beg`), `placed` (the event and `_end`: what a loaded save replays),
  // and a tap on the place plays the idle reaction, with `beside_idle` (may be empty) before its caption.
  void RegisterUse(const Use& use, std::function<void()> placed, std::function<void()> beside_idle = {});
  // The game's first-start board, written into the win entry while the game is not begun.
  virtual void OnFirstStart() {}
  // The win animation under the input lock; its end runs the win, then lets input through.
  void PlayWinAnim();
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
  // A won game's board: nothing of it takes a tap any more but its exits and the rewards left to take (the won
  // look may give input back to what it shows).
  void StillBoard();

  std::string Exit() const { return exit_; }

  // What the shared Open and PreClose play and show: the game's music (kept beside the ambience with
  // `keep_music`) and a caption at the first visit.
  std::string music, first_caption;
  bool keep_music = false;
  // The win animation with its sound (a bare name is played from the chapter's effects folder).
  std::string win_anim, win_sound;
  // Close resumes the background music rotation.
  bool resume_rotation = true;

  std::string Ambience() const { return "audio/" + level_ + "/env/aud_" + short_ + "_env"; }

 private:
  std::string level_, short_, exit_, win_room_;
  std::string type_;
  std::vector<Reward> rewards_;
  std::vector<std::string> gfx_cache_;
  bool gfx_gathered_ = false;
};

}  // namespace curio::game
