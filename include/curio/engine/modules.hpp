#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <curio/engine/json.hpp>
#include <curio/engine/text_hash.hpp>

namespace curio::engine {

class Engine;

// A module of the game: published under a global name, with a table of named operations that scene data and
// other modules call by name.
class Module {
 public:
  explicit Module(std::string name) : name_(std::move(name)) {}
  virtual ~Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  bool Has(std::string_view op) const { return ops_.find(op) != ops_.end(); }
  // Calls a named operation; null when the module does not publish it.
  Json Call(std::string_view op, const Args& args = {}) const;
  void Publish(std::string op, NamedOp fn) { ops_[std::move(op)] = std::move(fn); }
  std::vector<std::string> Operations() const;

 private:
  friend class Modules;
  std::string name_;
  std::string path_;
  std::unordered_map<std::string, NamedOp, TextHash, std::equal_to<>> ops_;
};

// The explicit module registry (asset path to factory) and the modules loaded now.
class Modules {
 public:
  using Factory = std::function<std::unique_ptr<Module>()>;
  explicit Modules(Engine& engine);
  ~Modules();

  // Registers a module under the asset path it is loaded by.
  void Register(std::string path, Factory factory);
  bool Registered(std::string_view path) const;
  std::vector<std::string> Paths() const;

  // Creates a fresh instance, publishes it under its global name (replacing an older one) and loads its scene
  // data. Null, with a log line, when no module is registered at the path.
  Module* Load(std::string_view path);
  Module* Find(std::string_view global) const;
  template <class T>
  T* Get(std::string_view global) const {
    return dynamic_cast<T*>(Find(global));
  }
  bool Exists(std::string_view global) const { return Find(global) != nullptr; }
  void Unload(std::string_view global);
  // Drops every loaded module (a level switch).
  void Clear();
  std::vector<std::string> Loaded() const;
  // Resolves "module.operation" and calls it; null when either is missing.
  Json CallNamed(std::string_view target, const Args& args = {}) const;
  bool Resolves(std::string_view target) const;

 private:
  Engine& engine_;
  // Looked up by path at every module load, among the modules of every chapter: hashed, not ordered.
  std::unordered_map<std::string, Factory, TextHash, std::equal_to<>> factories_;
  // By name, in name order (the order a level switch drops them in), with an index for the lookups.
  std::map<std::string, std::unique_ptr<Module>, std::less<>> loaded_;
  // Looked up at every named call and every access of the game to a module: open addressing over views of
  // loaded_'s own keys, each kept with its hash, in a table at most half full.
  class Index {
   public:
    Module* Find(std::string_view name) const;
    // Files the module under the name, or files another module under a name already there.
    void Set(std::string_view name, Module* module);
    void Clear();

   private:
    struct Slot {
      size_t hash = 0;
      std::string_view name;
      Module* module = nullptr;  // null: a free slot
    };
    std::vector<Slot> slots_;  // a power of two of them, or none
    size_t count_ = 0;
  };
  Index by_name_;
  std::vector<std::unique_ptr<Module>> retired_;  // instances replaced during a callback stay alive until it returns
  friend class Engine;
};

}  // namespace curio::engine
