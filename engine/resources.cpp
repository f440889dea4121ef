/*
 * Asset paths are checked and made relative here, and a set of object names records whose graphics
 * are unloaded. Unload and Reload log a request, then go through Mark, which covers the object and
 * all its descendants. The set holds names, not pointers, so the scene's delete hooks drop a name
 * when its object goes.
 */
#include "engine/resources.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace curio::engine {

// Whole segments between either kind of slash are compared, so "a/../b" fails while "a..b/c"
// passes.
bool SafeAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    // For "ab", end is 2 and start becomes 3, past the size, which ends the loop.
    start = end + 1;
  }
  return true;
}

// The prefix goes before the check: "assets/a.png" gives "a.png", but "assets//a.png" gives an
// empty string, since the rest starts with a slash.
std::string AssetRelativePath(std::string_view asset_path) {
  if (asset_path.substr(0, 7) == "assets/") asset_path.remove_prefix(7);
  return SafeAssetPath(asset_path) ? std::string(asset_path) : std::string();
}

std::string Resources::Request::Line() const {
  return object.empty() ? "resources " + action : "resources " + action + " " + object;
}

void Resources::ReleaseUnused() {
  ++releases_;
  requests_.push_back({"release", {}});
}

void Resources::Watch() {
  if (watching_) return;
  watching_ = true;
  // A new object of the same name comes with its graphics.
  // At a level's clear the marks look for their objects, instead of every object for a mark.
  engine_.scene.OnDelete(
      [this](Object& o) {
        if (unloaded_.empty()) return;
        if (auto it = unloaded_.find(o.name); it != unloaded_.end()) unloaded_.erase(it);
      },
      [this](const std::vector<Object*>&) {
        std::erase_if(unloaded_, [this](const std::string& name) { return !engine_.scene.Exists(name); });
      });
}

void Resources::Mark(std::string_view object, bool unloaded) {
  Object* o = engine_.scene.Find(object);
  if (!o) {
    if (engine_.settings.cheat) engine_.log.Error("object not found: " + std::string(object));
    return;
  }
  // The hooks must be in place before the first name enters the set; repeated calls register
  // nothing more.
  Watch();
  std::vector<Object*> todo{o};
  while (!todo.empty()) {
    Object* a = todo.back();
    todo.pop_back();
    if (unloaded) {
      unloaded_.insert(a->name);
    } else if (auto it = unloaded_.find(a->name); it != unloaded_.end()) {
      unloaded_.erase(it);
    }
    todo.insert(todo.end(), a->children.begin(), a->children.end());
  }
}

void Resources::Unload(std::string_view object) {
  // Logged before the lookup, so a request for an object that isn't found still counts in Unloads.
  requests_.push_back({"unload", std::string(object)});
  Mark(object, true);
}

void Resources::Reload(std::string_view object) {
  requests_.push_back({"reload", std::string(object)});
  Mark(object, false);
}

bool Resources::Unloaded(std::string_view object) const { return unloaded_.count(object) != 0; }

// Counts requests naming exactly this object; a child unloaded through its parent adds nothing
// here, though Unloaded is true for it.
int Resources::Unloads(std::string_view object) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Request& r) { return r.action == "unload" && r.object == object; }));
}

bool Resources::FileExists(std::string_view asset_path, std::string_view extension) const {
  const std::string rel = AssetRelativePath(asset_path);
  // A rejected path, or "assets/" alone, leaves rel empty and answers false without asking the
  // assets.
  return !rel.empty() && engine_.assets().Exists(rel + std::string(extension));
}

}  // namespace curio::engine
