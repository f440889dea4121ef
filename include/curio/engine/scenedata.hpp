#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <curio/engine/json.hpp>

namespace curio::engine {

class Engine;
class ScenePreparation;

namespace msg {
// Sent when a scene file that is there cannot be read (a level start, a room's load): {file, reason}. The load
// builds nothing of it, and the log has its error line.
inline constexpr const char* kSceneDataUnreadable = "Event_Level_SceneDataUnreadable";
}  // namespace msg

// Loads scene-data files (assets/scenes/...json): the objects a module addresses, with their parents, kinds,
// rectangles, flags and triggers. A malformed file gives an error naming the file and the place, and builds nothing:
// any JSON fault, nesting deeper than kMaxJsonDepth, and a record that would replace a scene root or be placed
// under itself. Each file is parsed and checked once per process and kept as a template that every load builds
// from (read again when the file's text changed).
class SceneData {
 public:
  explicit SceneData(Engine& engine);
  ~SceneData();
  SceneData(const SceneData&) = delete;
  SceneData& operator=(const SceneData&) = delete;
  // The range of a time (a frame animation's or a timer's length) that scene data may give, in seconds.
  static constexpr double kMinTime = 0.01;
  static constexpr double kMaxTime = 86400;
  // Loads the scene data that belongs to a module's asset path, when there is any, from the engine's asset source.
  // Answers false (with a log line) when the file exists but is malformed, and when it is there but cannot be read
  // (told on the bus too, msg::kSceneDataUnreadable).
  bool LoadForModule(std::string_view module_path);
  // Loads one file on disk by its path (a file outside the game's data); errors are logged and returned.
  bool LoadFile(const std::string& file, std::string* error = nullptr);
  // Builds objects from a parsed document ({"objects": [...]}); `where` names the source in errors.
  bool LoadJson(const Json& doc, const std::string& where, std::string* error = nullptr);
  static std::string FileFor(const std::string& assets_dir, std::string_view module_path);

 private:
  // `file` names the file in messages and keys the per-process cache; `stamp` is its version when known.
  bool Load(const std::string& file, std::optional<std::uint64_t> stamp, const std::function<bool(std::string&)>& read,
            std::string* error);
  // Tells a file that cannot be read: the log's error line and the bus; answers the line.
  std::string Unreadable(const std::string& file, const std::string& why);
  Engine& engine_;
  // What each file's last placement check read of the scene (a load whose scene still shows it checks nothing).
  struct Memos;
  std::unique_ptr<Memos> memos_;
  // The files being compiled ahead, while a preparation lives.
  friend class ScenePreparation;
  ScenePreparation* preparing_ = nullptr;
};

}  // namespace curio::engine
