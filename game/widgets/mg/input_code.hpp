#pragma once
// The button-order puzzle: numbered buttons "obj_<zz>_button<i>" inside a zoom zone must be pressed in one right
// order. A right press flashes "obj_<zz>_mmg_right" and moves the hint on, a wrong one flashes
// "obj_<zz>_mmg_wrong" and starts over, the last right press wins "win_<zz>". A room builds one in its
// InitPuzzles and starts and hides it from its zone row's callbacks; a derived puzzle overrides the hooks (saving
// the presses, disabling pressed buttons, its win animation). Presses of an attempt live only in memory.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim.hpp"
#include "game/shell/game.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

// The rules without the scene: the right order and the presses of the attempt.
struct CodeAttempt {
  enum class Verdict { Right, Won, Wrong };
  std::vector<int> win, cur;

  // Appends the press and judges it.
  Verdict Press(int n);
  // The button the hint points at next (the first of the code after a wrong press); 0 when the code is empty.
  int Next() const;
};

// Effect sounds ("audio/..."); `right` and `wrong` may be empty, and then nothing flashes.
struct InputCodeSounds {
  std::string click, right, wrong;
};

// The press animation: `body` animates its own property of `<obj>_num`, or of the button when `obj` is empty.
struct InputCodeAnim {
  std::string obj;
  engine::Keyframes body;
};

class InputCode {
 public:
  // Builds the record and binds the buttons 1 to `count`.
  InputCode(Game& game, std::string zz_name, std::vector<int> code, int count, InputCodeSounds sound,
            InputCodeAnim anim);
  virtual ~InputCode();
  InputCode(const InputCode&) = delete;
  InputCode& operator=(const InputCode&) = delete;

  // The instance's own operations.
  void MakeTaskFirst();
  void Start();
  void Hide();
  void SetHint(int n);
  void Win();

  virtual void ButtonMouseDown(int n);
  void IsWin(int k);
  void Reset();
  virtual void ButtonMouseEnter(int n);
  virtual void ButtonMouseLeave(int n);
  // Hooks of a derived puzzle.
  virtual void Save() {}
  virtual void Load() {}
  virtual void DisabledButton(const std::string& button) { (void)button; }
  virtual void WinAnim() { Win(); }
  void RightAnimation(std::function<void()> end);
  void WrongAnimation(std::function<void()> end);

  const std::string& zz_name() const { return zz_; }
  const std::string& task() const { return task_; }
  const CodeAttempt& code() const { return code_; }
  int count() const { return count_; }
  std::string Button(int n) const { return "obj_" + zz_ + "_button" + std::to_string(n); }

 protected:
  Game& game_;

 private:
  void Flash(const std::string& sound, const std::string& picture, std::function<void()> end);
  // A handler that does nothing once the puzzle is gone.
  std::function<void()> Guard(std::function<void()> f) const;

  std::string zz_, task_;
  CodeAttempt code_;
  InputCodeSounds sound_;
  InputCodeAnim anim_;
  int count_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The class module ("assets/shared/mg/mg_input_code"), which the shell loads at start-up.
class InputCodeClass : public GameModule {
 public:
  static constexpr const char* kName = "Input_Code";
  explicit InputCodeClass(Game& game) : GameModule(game, kName) {}
};

}  // namespace curio::game
