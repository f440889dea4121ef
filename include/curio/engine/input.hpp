#pragma once
#include <string>
#include <string_view>

#include "json.hpp"

namespace curio::engine {

class Engine;

// Pointer and key input as a player gives it: through the same hit testing and input flags.
class Input {
 public:
  explicit Input(Engine& engine);

  // Press and release at a screen point: Down on the topmost object with input there, Up on release.
  // Answers the name of the object that took the press (empty when none).
  std::string Press(double x, double y);
  void Release(double x, double y);
  std::string Tap(double x, double y);
  // Taps the centre of a named object's input area; the tap goes to whatever lies on top there.
  std::string TapObject(std::string_view name);
  // Moves the pointer: Leave on the object it left, Enter on the one it entered.
  void Move(double x, double y);
  // Drags a draggable object and drops it at the point: DragStart, the object follows, then its Drop trigger.
  // Answers what the drop handler answered.
  Json DragDrop(std::string_view name, double x, double y);
  Json DragDropOn(std::string_view name, std::string_view target);
  // Ends the running drag at once: the object stays where it is; the release still reaches its drop handler.
  void EndDrag() { drag_ended_ = true; }
  // A key press; reaches the game as the engine's key notifications (cheat keys only in cheat builds). With
  // Alt held the key is no cheat key; Alt+F1 is the cheat panel's own notification.
  void Key(int code, bool alt = false);

  Point Cursor() const { return cursor_; }
  const std::string& Hovered() const { return hovered_; }

 private:
  Engine& engine_;
  Point cursor_;
  std::string hovered_, pressed_;
  bool drag_ended_ = false;
};

}  // namespace curio::engine
