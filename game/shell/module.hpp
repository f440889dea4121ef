#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/modules.hpp"
#include "game/shell/game.hpp"

namespace curio::game {

// A module of the game: an engine module (global name, operation table) that knows the game context.
// `Init` and `Destroy` are the life-cycle calls every kind of module may answer; the defaults do nothing.
class GameModule : public engine::Module {
 public:
  GameModule(Game& game, std::string name) : engine::Module(std::move(name)), game(game) {}

  virtual void Init() {}
  virtual void Destroy() {}

  engine::Engine& engine() const { return game.engine; }

  Game& game;
};

// The cast to T of what a name or a pointer gives, kept for as long as the same object of the same kind is given:
// what finds its module by name at every tick pays for the look-up and not for the cast. Another object, or another
// kind in the same place (a module dropped and another made where it was), is cast again.
template <class T>
class KeptCast {
 public:
  template <class From>
  T* Of(From* from) const {
    if (!from) return nullptr;
    if (static_cast<const void*>(from) != from_ || typeid(*from) != *kind_) {
      from_ = from;
      kind_ = &typeid(*from);
      cast_ = dynamic_cast<T*>(from);
    }
    return cast_;
  }
  // The module loaded under `global`, as modules.Get<T> answers it.
  T* Get(const engine::Modules& modules, std::string_view global) const { return Of(modules.Find(global)); }

 private:
  mutable const void* from_ = nullptr;
  mutable const std::type_info* kind_ = nullptr;
  mutable T* cast_ = nullptr;
};

// Registers module T under the asset path it is loaded by; each load makes a fresh T on the game. Each folder's
// Register<Folder> (game/register_all.hpp) calls it for its own modules.
template <class T>
void RegisterModule(Game& game, std::string path) {
  game.engine.modules.Register(std::move(path), [&game] { return std::make_unique<T>(game); });
}

// How a chapter's description makes module T, and the row of its module table that names T by its own name.
template <class T>
ModuleMaker MakerOf() {
  return [](Game& game) -> std::unique_ptr<engine::Module> { return std::make_unique<T>(game); };
}
template <class T>
ChapterModule ModuleOf() {
  return {T::kName, MakerOf<T>()};
}

// A level module ("assets/levels/<P>/mod_<P>", published under P): the shell calls its Start with the start
// parameter (absent on an ordinary start, a text otherwise).
class LevelModule : public GameModule {
 public:
  using GameModule::GameModule;
  virtual void Start(const std::optional<std::string>& param) = 0;
};

// The optional operations the shell and the rules look up on a room module.
enum class RoomOp : std::uint8_t {
  Init,
  Load,
  PreOpen,
  Open,
  PreClose,
  Close,
  Reset,
  Skip,
  PreHint,
  Hint,
  ItemFound,
  HoComplete,
  Win,
  WinAnim,
  Info,
  SwitchFrase,
};

// Rooms, hidden-object scenes and mini-games. Every optional operation has an empty default; a module that
// defines one says so with Declare(), so that `has` answers for the callers that test before calling.
// The module's root scene object bears the module's name.
// A pickup the game hands out by itself once every step of `by` is done: the use that fills an item, a pickup
// that takes its companion, a puzzle's win, a conversation's gift. A saved game with those steps done and the
// pickup not (closed in between, or a row mended) is given it at the level load.
struct HandOut {
  std::string pickup;
  std::vector<std::string> by;
};

class RoomModule : public GameModule {
 public:
  using GameModule::GameModule;

  virtual void Load() {}
  virtual void PreOpen() {}
  virtual void Open() {}
  virtual void PreClose() {}
  virtual void Close() {}
  virtual void Reset() {}
  virtual void Skip() {}
  virtual void PreHint() {}
  // In a zone's table the hinted event is given; on a room the caller may pass the empty text.
  virtual void Hint(const std::string& event) { (void)event; }
  virtual void ItemFound(const std::string& object) { (void)object; }
  virtual void HoComplete() {}
  virtual void Win() {}
  // Plays the win animation and runs `done` at its end.
  virtual void WinAnim(std::function<void()> done) {
    if (done) done();
  }
  // The stage text of the rules panel; nothing when the module has none.
  virtual std::optional<std::string> Info() { return std::nullopt; }
  virtual void SwitchFrase(const std::string& dialogue, int line) {
    (void)dialogue;
    (void)line;
  }

  bool has(RoomOp op) const { return (declared_ >> static_cast<unsigned>(op)) & 1u; }

  // A one-shot operation that runs once in place of Open (the start-up checks of the main menu use it; it
  // calls Open itself). The room switcher opens a room through RunOpen.
  std::function<void()> open_once;
  void RunOpen() {
    if (open_once) {
      auto once = std::move(open_once);
      open_once = nullptr;
      once();
    } else {
      Open();
    }
  }

  // Zone name to the progress events inside it.
  std::map<std::string, std::vector<std::string>> room_events;
  // The pickups it hands out by itself, as its Init declared them.
  std::vector<HandOut> hand_outs;

 protected:
  void Declare(std::initializer_list<RoomOp> ops) {
    for (RoomOp op : ops) declared_ |= 1u << static_cast<unsigned>(op);
  }

 private:
  std::uint32_t declared_ = 0;
};

}  // namespace curio::game
