#pragma once
// Scene changes as data: the steps a final state, a scene change before an animation or a first-visit handler
// applies to named objects. Every change tolerates a missing object, since a final state also runs after a load
// or in the expedition mode on a scene whose objects an earlier handler already deleted.
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/shell/game.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

// One property of one object, at once and outside a change list; a missing object is left alone.
using widget_util::SetAlpha;
using widget_util::SetInput;

enum class ChangeKind {
  Delete,    // delete the object
  Show,      // alpha 1 and visible
  Hide,      // alpha 0
  Input,     // takes input
  NoInput,   // takes no input
  Activate,  // active (a sparkle area made live)
  Gate,      // alpha 1, visible, input and active: a gate or a place made usable
  Frame,     // a frame animation parked on a frame (past its last one: its end picture)
  Play,      // a frame animation set playing, looped
  Stop,      // a frame animation stopped
  Move,      // position (a, b)
  Scale,     // scale (a, b)
  Picture,   // the picture `text`
  Tint,      // colour (a, b, c)
  Attach,    // made a child of `text` at its place there, so it moves and shows with it (both must exist)
};

struct Change {
  ChangeKind kind = ChangeKind::Delete;
  std::string object{};
  double a = 0, b = 0, c = 0;
  std::string text{};
};

inline Change Del(std::string o) { return {ChangeKind::Delete, std::move(o)}; }
inline Change Show(std::string o) { return {ChangeKind::Show, std::move(o)}; }
inline Change Hide(std::string o) { return {ChangeKind::Hide, std::move(o)}; }
inline Change Input(std::string o) { return {ChangeKind::Input, std::move(o)}; }
inline Change NoInput(std::string o) { return {ChangeKind::NoInput, std::move(o)}; }
inline Change Activate(std::string o) { return {ChangeKind::Activate, std::move(o)}; }
inline Change Gate(std::string o) { return {ChangeKind::Gate, std::move(o)}; }
inline Change Frame(std::string o, int frame) { return {ChangeKind::Frame, std::move(o), double(frame)}; }
inline Change Play(std::string o) { return {ChangeKind::Play, std::move(o)}; }
inline Change Stop(std::string o) { return {ChangeKind::Stop, std::move(o)}; }
inline Change Move(std::string o, double x, double y) { return {ChangeKind::Move, std::move(o), x, y}; }
inline Change Scale(std::string o, double sx, double sy) { return {ChangeKind::Scale, std::move(o), sx, sy}; }
inline Change Picture(std::string o, std::string picture) {
  return {ChangeKind::Picture, std::move(o), 0, 0, 0, std::move(picture)};
}
inline Change Tint(std::string o, double r, double g, double b) { return {ChangeKind::Tint, std::move(o), r, g, b}; }
inline Change Attach(std::string o, std::string parent) {
  return {ChangeKind::Attach, std::move(o), 0, 0, 0, std::move(parent)};
}

// A list built in place from a braced list: each item is made from its argument in the list itself, where a plain
// vector's `{...}` builds the items in an initializer list and then copies each one with its texts. The rooms
// build hundreds of these (their changes and names) at every level start.
template <class Arg, class T>
concept MakesItemOf = std::is_constructible_v<T, Arg&&>;

template <class T>
class BracedList : public std::vector<T> {
 public:
  BracedList() = default;
  BracedList(std::vector<T> items) : std::vector<T>(std::move(items)) {}  // NOLINT: implicit on purpose
  template <MakesItemOf<T> A, MakesItemOf<T>... More>
  BracedList(A&& first, More&&... more) {  // NOLINT: implicit on purpose, for braced lists
    this->reserve(1 + sizeof...(More));
    this->emplace_back(std::forward<A>(first));
    (this->emplace_back(std::forward<More>(more)), ...);
  }
};

// A list of changes.
using Changes = BracedList<Change>;

// The second list after the first.
inline Changes operator+(Changes a, const Changes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Changes operator+(Changes a, Changes&& b) {
  a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
  return a;
}
// A revealed pickup of a zone: its sprite takes input and its sparkle area is lit.
inline Changes Reveal(const std::string& zone_short, const std::string& x) {
  return {Input("spr_" + zone_short + "_" + x), Activate("gfx_" + zone_short + "_" + x)};
}
// A use's end picture: its animation shown on its last frame, taking input when asked.
inline Changes EndPicture(const std::string& anim, bool input) {
  Changes c = {Show(anim), Frame(anim, 800)};
  if (input) c.push_back(Input(anim));
  return c;
}

// Applies the changes in order; a missing object is skipped.
void Apply(engine::Engine& engine, const Changes& changes);
// Deletes an object when it exists.
void DeleteIfAny(engine::Engine& engine, const std::string& object);

// The frame a frame animation was parked on (the headless engine keeps it in the object's user data under
// "frame"); -1 when none.
int ParkedFrame(const engine::Engine& engine, const std::string& object);

// The sparkle rule of the game mode: on unless the mode is custom and its switch (`sparkle_area`, `sparkle_ho`)
// is not on.
bool SparkleOn(Game& game, const std::string& custom_switch);

// Shows or hides every `gfx_` object below the parents by the sparkle-area rule. The list is gathered on the
// first call for a cache and kept by the caller for the level.
void TurnChildGfx(Game& game, const std::vector<std::string>& parents, std::vector<std::string>& cache, bool& gathered);

// Marks an event done without counting it as a progress step: for a step that was counted when the player first
// made it (a found collectible re-marked at a chapter start, a pickup set back while its video plays).
void MarkDoneAgain(Game& game, const std::string& event);
// The first opening of a room, scene or game: `opn_<short>` marked done and its handlers run, once; true when
// this call did it.
bool FirstOpening(Game& game, const std::string& short_name);
// The room a scene or game is left for, written into the chapter's relations (nothing without them).
void SetExitRoom(Game& game, const std::string& room, const std::string& exit_room);
// A scene or game about to open marks the room it returns to as visited on the chapter map and draws the map's
// visited rooms and the player there: after a load straight into the scene no room entry has drawn them yet.
void VisitExitRoom(Game& game, const std::string& exit_room);

// The current progress type of the saved state ("std" when absent).
std::string CurrentProgress(Game& game);
bool InExpedition(Game& game);

}  // namespace curio::game
