#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <curio/engine/clock.hpp>
#include <curio/engine/json.hpp>

namespace curio::engine {

class Engine;

namespace msg {
// {type, obj_name, toobj_name, end_trig, end_args, show, scale, red_time}
inline constexpr const char* kTransporterMoveObject = "Command_Transporter_MoveObject";
inline constexpr const char* kTransporterStopAnim = "Command_Transporter_StopAnim";  // {type, obj_name}
inline constexpr const char* kTransporterPause = "Command_Transporter_Pause";        // {pause: 1 | 0}
}  // namespace msg

// The four kinds of flight, named on the bus "Trans_SceneToInventory" and so on.
enum class TransKind { SceneToInventory, InventoryToCursor, CursorToInventory, SceneToTaskPanel };
const char* TransKindName(TransKind k);
std::optional<TransKind> TransKindFromName(std::string_view name);

// The object transporter flies objects between the scene, the inventory, the pointer and the task panel.
//
// A flight takes the object out of its parent and hangs it under the transporter layer "kelm_interface_transporter"
// at the same place on screen, then moves it (eased in and out, on the global clock) to its target's place on
// screen, which it follows if the target moves meanwhile. On arrival:
// - into the inventory or the task panel: the object is attached under the target at 0, 0 (or, when the target
//   is gone, back under its old parent at the place it reached) and the end callback runs;
// - to the pointer: the object stays under the transporter layer, carried, and the end callback runs; the
//   carrying lasts until it is stopped. Later pointer moves are the drag's to follow, not the transporter's.
// With `show` the target grows from its scale to 1 during the flight; with `scale` the object's own scale goes
// to that value. A flight of an object that is flying already replaces the older one (whose end then never
// runs). Stop ends a flight or carrying at once, leaving the object where it is, without the end callback. A
// flying object that is deleted ends its flight without the callback. Pause holds every flight, including those
// started while paused.
class Transporter {
 public:
  static constexpr double kFlightTime = 0.5;  // from the scene into the inventory or the task panel
  static constexpr double kCarryTime = 0.1;   // from the inventory to the pointer
  static constexpr double kReturnTime = 0.3;  // from the pointer back into the inventory

  struct Flight {
    TransKind kind = TransKind::SceneToInventory;
    std::string object;
    std::string target;  // the inventory slot or task-panel place (for a carrying: where the object came from)
    std::function<void()> on_end;
    bool show = false;
    std::optional<double> scale;
    double red_time = 0;  // above 0: a shorter flight of that many seconds
  };

  // "move", "stop", "pause", "resume", "arrive".
  struct Request {
    std::string action;
    std::string kind;
    std::string object;
    std::string target;
    std::string Line() const;
  };

  explicit Transporter(Engine& engine) : engine_(engine) {}
  Transporter(const Transporter&) = delete;
  Transporter& operator=(const Transporter&) = delete;

  // Starts a flight; false (and no flight) when the object does not exist. A missing target makes the flight
  // end where it started.
  bool Fly(Flight flight);
  // Ends the flight or carrying of the object when it is of the kind (any kind when none is given).
  bool Stop(std::string_view object, std::optional<TransKind> kind = std::nullopt);
  void StopAll();
  void Pause(bool paused);
  bool Paused() const { return paused_; }

  bool Flying(std::string_view object) const;    // on its way
  bool Carrying(std::string_view object) const;  // arrived at the pointer and held there
  size_t Active() const { return runs_.size(); }
  // The time a flight of the kind takes.
  static double Duration(TransKind kind, double red_time = 0);

  // Answers the transporter messages on the bus. Idempotent. A text `end_trig` names "module.operation", called
  // on arrival with the object's name followed by the items of `end_args`.
  void BindBus();

  const std::vector<Request>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

 private:
  struct Run {
    Flight flight;
    Point from;  // screen place at the start
    Point to;    // the target's screen place, as last seen
    double from_sx = 1, from_sy = 1;
    double target_sx = 1, target_sy = 1;  // the target's scale at the start (for `show`)
    double duration = 0;
    double done = 0;  // time flown before the current stretch (pauses split a flight)
    TaskId task = 0;
    std::uint64_t id = 0;
    std::string home;  // the parent before the flight
    bool carried = false;
  };
  void Watch();
  void Record(std::string action, std::string_view kind, std::string_view object);
  void Arm(const std::string& name, Run& r);
  void Step(const std::string& name, std::uint64_t id, double elapsed);
  void Place(const std::string& name, Run& r, double t);
  void Arrive(const std::string& name, std::uint64_t id);
  Point TargetPoint(Run& r) const;
  void OnMove(const Json& fields);

  Engine& engine_;
  std::map<std::string, Run, std::less<>> runs_;
  std::vector<Request> requests_;
  std::function<void(const std::string&)> trace_;
  std::uint64_t next_ = 1;
  bool paused_ = false;
  bool watching_ = false;
  bool bound_ = false;
};

}  // namespace curio::engine
