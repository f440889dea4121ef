/*
 * Builds modules from factories registered by path, keeps one loaded instance per global name and
 * routes "module.operation" calls to it. The map of loaded modules owns the instances, while the
 * name index is a hash table of plain pointers beside it that serves the lookups, so a change to
 * one must be repeated in the other. An instance that is replaced or unloaded moves to the retired
 * list instead of being destroyed, because one of its operations may still be on the stack.
 */
#include "engine/modules.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace curio::engine {

Json Module::Call(std::string_view op, const Args& args) const {
  // An unknown operation answers JSON null, just as an operation that returns null does; a caller
  // that must tell them apart asks `Resolves` first.
  auto it = ops_.find(op);
  if (it == ops_.end()) return nullptr;
  NamedOp fn = it->second;  // the operation may republish itself
  return fn(args);
}

std::vector<std::string> Module::Operations() const {
  std::vector<std::string> out;
  for (const auto& [n, f] : ops_) out.push_back(n);
  return out;
}

Module* Modules::Index::Find(std::string_view name) const {
  if (slots_.empty()) return nullptr;
  const size_t hash = TextHash{}(name);
  const size_t mask = slots_.size() - 1;
  // Linear probing: `& mask` wraps the index because the table size is a power of two. The loop
  // ends at an empty slot, and one exists because `Set` never fills more than half the table.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.module) return nullptr;
    if (s.hash == hash && s.name == name) return s.module;
  }
}

void Modules::Index::Set(std::string_view name, Module* module) {
  // Grows before the table would be more than half full: 16 slots take 8 names, and the ninth (2 *
  // 9 > 16) doubles them to 32. The old entries are filed again since their place depends on the
  // size; they fit without growing again, so the recursion is one level deep.
  if (2 * (count_ + 1) > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(16, 2 * old.size()), Slot{});
    count_ = 0;
    for (const Slot& s : old)
      if (s.module) Set(s.name, s.module);
  }
  const size_t hash = TextHash{}(name);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (!s.module) {
      s = {hash, name, module};
      ++count_;
      return;
    }
    if (s.hash == hash && s.name == name) {
      s.name = name;
      s.module = module;
      return;
    }
  }
}

void Modules::Index::Clear() {
  slots_.clear();
  count_ = 0;
}

Modules::Modules(Engine& engine) : engine_(engine) {}
Modules::~Modules() = default;

// No maker takes the path out: a module not built is not registered, and nothing could make it.
void Modules::Register(std::string path, Factory factory) {
  if (!factory)
    factories_.erase(path);
  else
    factories_[std::move(path)] = std::move(factory);
}

bool Modules::Registered(std::string_view path) const { return factories_.find(path) != factories_.end(); }

std::vector<std::string> Modules::Paths() const {
  // Asked at every chapter start: the names are sorted as views, and each text is made once, in its place.
  std::vector<std::string_view> sorted;
  sorted.reserve(factories_.size());
  for (const auto& [p, f] : factories_) sorted.push_back(p);
  std::sort(sorted.begin(), sorted.end());
  return {sorted.begin(), sorted.end()};
}

Module* Modules::Load(std::string_view path) {
  auto it = factories_.find(path);
  if (it == factories_.end()) {
    engine_.log.Write("Module not found: " + std::string(path));
    return nullptr;
  }
  std::unique_ptr<Module> m = it->second();
  if (!m) {
    engine_.log.Write("Module failed to load: " + std::string(path));
    return nullptr;
  }
  m->path_ = std::string(path);
  Module* raw = m.get();
  // The module's own name is the key, not its path: two paths whose modules share a name replace
  // each other.
  auto old = loaded_.find(raw->Name());
  if (old != loaded_.end()) {
    // The old instance may be the one whose operation is running now.
    retired_.push_back(std::move(old->second));
    old->second = std::move(m);
    by_name_.Set(old->first, raw);
  } else {
    auto made = loaded_.emplace(raw->Name(), std::move(m)).first;
    by_name_.Set(made->first, raw);
  }
  engine_.scenedata.LoadForModule(path);
  return raw;
}

Module* Modules::Find(std::string_view global) const { return by_name_.Find(global); }

void Modules::Unload(std::string_view global) {
  auto it = loaded_.find(global);
  if (it == loaded_.end()) return;
  retired_.push_back(std::move(it->second));
  loaded_.erase(it);
  // Open addressing leaves no hole behind: the few names left are filed again.
  by_name_.Clear();
  for (const auto& [n, m] : loaded_) by_name_.Set(n, m.get());
}

// The factories stay registered, so the same paths can be loaded again afterwards.
void Modules::Clear() {
  for (auto& [n, m] : loaded_) retired_.push_back(std::move(m));
  by_name_.Clear();
  loaded_.clear();
}

std::vector<std::string> Modules::Loaded() const {
  std::vector<std::string> out;
  for (const auto& [n, m] : loaded_) out.push_back(n);
  return out;
}

bool Modules::Resolves(std::string_view target) const {
  // Only the first dot splits: "shop.open.all" asks the module "shop" for the operation
  // "open.all".
  auto dot = target.find('.');
  if (dot == std::string_view::npos) return false;
  Module* m = Find(target.substr(0, dot));
  return m && m->Has(target.substr(dot + 1));
}

Json Modules::CallNamed(std::string_view target, const Args& args) const {
  auto dot = target.find('.');
  if (dot == std::string_view::npos) return nullptr;
  Module* m = Find(target.substr(0, dot));
  if (!m) return nullptr;
  return m->Call(target.substr(dot + 1), args);
}

}  // namespace curio::engine
