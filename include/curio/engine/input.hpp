#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <curio/engine/json.hpp>

namespace curio::engine {

class Engine;
struct Object;

// Pointer and key input as a player gives it: through the same hit testing and input flags.
class Input {
 public:
  explicit Input(Engine& engine);

  // Press and release at a screen point: Down on the topmost object with input there, Up on release.
  // Answers the name of the object that took the press (empty when none).
  // A press on a draggable object followed by a move drags it, as a finger does, with frames free to run between
  // the calls: the first move farther than Settings::drag_distance from the press point starts its drag
  // (DragStart, at the press point), each move carries it (held where the finger took it, each step reported to
  // its drag-move handler) and the release drops it where it lies (its Drop trigger in place of Up). A press and
  // release without a move that far is a tap (Up where the finger let go), and nothing is left to drag after it.
  std::string Press(double x, double y);
  // Move and then Press at one point, as a finger that goes there and presses: the press takes what the move
  // found under the finger when nothing ran in between (no hover handler, nothing waiting at the move's end).
  std::string MoveAndPress(double x, double y);
  void Release(double x, double y);
  std::string Tap(double x, double y);
  // What the last press reached as it happened: the object it went to, or the last one a press handler handed it
  // on to; empty when it went to nothing.
  const std::string& Took() const { return took_; }
  // Taps the centre of a named object's input area; the tap goes to whatever lies on top there.
  std::string TapObject(std::string_view name);
  // Moves the pointer: Leave on the object it left, Enter on the one it entered. While a press drags an object
  // the move carries it instead (see Press).
  void Move(double x, double y);
  // Whether a press is dragging an object now (its drag started and the finger is still down).
  bool Dragging() const { return drag_ && drag_->started; }
  // The calls below are the same drag played in one go, from the press to the release.
  // Drags a draggable object and drops it at the point: DragStart, the object follows, then its Drop trigger.
  // Answers what the drop handler answered.
  Json DragDrop(std::string_view name, double x, double y);
  // Drags a draggable object as a finger does that presses on it at `press`: DragStart there, the object moves
  // with the finger, held where the finger took it, each step reported to a drag-move handler with the finger's
  // point, and its Drop trigger where the finger lets go. Nothing happens when the object is not the one on top
  // at the press.
  Json DragHeld(std::string_view name, Point press, Point release);
  // The same along a finger's way: pressed at the first point, through each point in turn, let go at the last.
  Json DragHeld(std::string_view name, const std::vector<Point>& path);
  Json DragDropOn(std::string_view name, std::string_view target);
  // Ends the running drag at once: the object stays where it is; the release still reaches its drop handler.
  void EndDrag() {
    if (drag_) drag_->ended = true;
    held_.clear();
  }
  // Called by a press handler that picks a piece up (a dropper taken from its stand): the finger now carries
  // the object. The pointer's moves until the release move it with them, each reported to its drag-move
  // handler, and a release after a move reaches its drop handler; a release without a move leaves it held where
  // it is, for the next drag to take.
  void Hold(std::string_view name);
  const std::string& Held() const { return held_; }
  // A key press; reaches the game as the engine's key notifications (cheat keys only in cheat builds). With
  // Alt held the key is no cheat key; Alt+F1 is the cheat panel's own notification.
  void Key(int code, bool alt = false);

  Point Cursor() const { return cursor_; }
  const std::string& Hovered() const { return hovered_; }
  // The pointer leaves what it hovers without moving (a lifted finger hovers nothing): its leave handler runs,
  // and the next move or press over it enters it again.
  void EndHover();

 private:
  // A drag from its press to its release: the object, where the finger pressed, where the finger holds it now,
  // and whether it has started, reports its steps, or has been ended by the game.
  struct DragRun {
    DragRun(std::string object, Point p, bool centre) : name(std::move(object)), press(p), at(p), by_centre(centre) {}
    std::string name;
    Point press, at;
    bool by_centre = false, started = false, stepped = false, ended = false;
  };
  Json Drag(std::string_view name, std::vector<Point> path, bool by_centre);
  // DragStart on the pressed object; false when it no longer exists or no longer drags (then no drag runs).
  bool StartDrag();
  // Carries the dragged object with the finger to the point.
  void CarryDrag(Point to);
  // The finger lets go at the point: the object's Drop trigger, and its answer.
  Json DropDrag(Point at);
  // The held piece follows the pointer to the point.
  void Carry(double x, double y);
  void MoveBy(Object& o, Point from, Point to);
  // Move's work: answers what lies under the point, and sets `hovered` when a hover handler ran after the pick
  // (what lies there may then have changed).
  Object* MoveTo(double x, double y, bool& hovered);
  // Press's work once the pointer is at the point and `o` is what lies under it.
  std::string PressOn(Object* o, double x, double y);

  Engine& engine_;
  Point cursor_;
  std::string hovered_, pressed_, took_;
  std::optional<DragRun> drag_;
  // The piece a press picked up, and whether the finger has moved it since.
  std::string held_;
  bool held_moved_ = false;
};

}  // namespace curio::engine
