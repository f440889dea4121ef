#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <curio/engine/json.hpp>

namespace curio::engine {

class Engine;

namespace msg {
inline constexpr const char* kLevelSetZoom = "Command_Level_SetZoom";          // {zoom}: the player may zoom or not
inline constexpr const char* kLevelResetZoomHo = "Command_Level_ResetZoomHO";  // back to the whole scene
}  // namespace msg

// Cursor shapes and the pointer's place in the zoomed scene.
//
// The game loads each cursor picture under the number it uses for it, with the operating system's cursor id,
// and sets the current cursor by that number. The scene zoom shows the scene magnified by a factor around a
// centre (the scene point at the middle of the screen); the pointer position in the scene is the input's pointer
// taken through that zoom. The scene-zoom command switches whether the player may zoom; switching it off shows
// the whole scene again. A host derives from it to show the pictures and the system cursor it is asked for.
class Cursor {
 public:
  struct Shape {
    std::string picture;  // empty: no picture (the hidden cursor)
    int system_id = 0;    // 0: no system cursor
  };

  explicit Cursor(Engine& engine) : engine_(engine) {}
  virtual ~Cursor() = default;
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // Loads (or replaces) the cursor under a number.
  virtual void Load(int number, std::string_view picture, int system_id);
  const Shape* Find(int number) const;
  size_t Count() const { return shapes_.size(); }
  // Sets the current cursor; a number that was never loaded changes nothing (a log line in cheat builds).
  virtual bool Set(int number);
  // The current cursor's number; -1 before any is set.
  int Current() const { return current_; }
  int Changes() const { return changes_; }
  // Observer of each change of the current cursor (a set to the shape already up is none), as its trace line:
  // the number and the picture ("4 assets/interface/cursors/cursor_hand"; the hidden cursor "0 none").
  void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }
  // The options' switch between the system's cursor and the game's pictures.
  virtual void SetSystemCursor(bool on) { system_cursor_ = on; }
  bool SystemCursor() const { return system_cursor_; }

  // Scene zoom.
  void SetZoomEnabled(bool on);
  bool ZoomEnabled() const { return zoom_enabled_; }
  // Zooms by a factor (above 0; 1 is the whole scene) around a scene point; without one around the screen centre.
  void SetZoom(double factor, std::optional<Point> centre = std::nullopt);
  void ResetZoom();
  double ZoomFactor() const { return factor_; }
  Point ZoomCentre() const;
  // A screen point in the zoomed scene's coordinates.
  Point ToScene(Point screen) const;
  // The pointer's position in the zoomed scene.
  Point PositionInScene() const;

  // Answers the scene-zoom commands on the bus. Idempotent.
  void BindBus();

 private:
  Point ScreenCentre() const;

  Engine& engine_;
  std::map<int, Shape> shapes_;
  int current_ = -1;
  int changes_ = 0;
  bool system_cursor_ = false;
  bool zoom_enabled_ = false;
  double factor_ = 1;
  std::optional<Point> centre_;
  bool bound_ = false;
  std::function<void(const std::string&)> trace_;
};

}  // namespace curio::engine
