#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace curio::engine {

class Engine;

// True when a relative asset path cannot climb out of the assets folder (no ".." part, not absolute).
bool SafeAssetPath(std::string_view path);
// The path under the assets folder that an asset path ("assets/x" or "x") names; empty when it would climb out.
std::string AssetRelativePath(std::string_view asset_path);

// Resource bookkeeping. Headless there is nothing to free, so it records: how often resources no longer in use
// were released, and which objects' graphics were unloaded and reloaded. An unloaded object stays in the scene
// with all its properties; only its pictures are gone until they are reloaded. A host derives from it to free and
// load its textures when asked (and calls the base to keep the bookkeeping).
class Resources {
 public:
  // "release", "unload", "reload".
  struct Request {
    std::string action;
    std::string object;
    std::string Line() const;
  };

  explicit Resources(Engine& engine) : engine_(engine) {}
  virtual ~Resources() = default;
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // Frees what no object uses any more.
  virtual void ReleaseUnused();
  int Releases() const { return releases_; }

  // Drops or loads again the graphics of one object and everything under it. Missing objects are reported in
  // cheat builds and change nothing.
  virtual void Unload(std::string_view object);
  virtual void Reload(std::string_view object);
  bool Unloaded(std::string_view object) const;
  int Unloads(std::string_view object) const;

  // Whether an asset file exists in the engine's asset source: "assets/levels/x" with the extension given (or as it
  // stands). Paths that climb out of the assets folder never exist.
  bool FileExists(std::string_view asset_path, std::string_view extension = {}) const;

  const std::vector<Request>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  void Watch();
  void Mark(std::string_view object, bool unloaded);

  Engine& engine_;
  std::set<std::string, std::less<>> unloaded_;
  std::vector<Request> requests_;
  int releases_ = 0;
  bool watching_ = false;
};

}  // namespace curio::engine
