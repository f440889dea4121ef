#pragma once
// The engine's inside: its own sources use it, the package does not install it, and a host never includes it.

#include <vector>

#include <curio/engine/engine.hpp>

namespace curio::engine {

// For a service that keeps an entry per object name, each with its clock task (0 for none): the entry and its task
// go with the object. A single deletion looks its name up; a level's clear looks over the few entries there are,
// instead of every object that went for an entry.
template <class Table>
void ForgetWithTheirObjects(Engine& engine, Table& table) {
  engine.scene.OnDelete(
      [&engine, &table](Object& o) {
        if (table.empty()) return;
        auto it = table.find(o.name);
        if (it == table.end()) return;
        if (it->second.task) engine.clock.Cancel(it->second.task);
        table.erase(it);
      },
      [&engine, &table](const std::vector<Object*>&) {
        for (auto it = table.begin(); it != table.end();) {
          if (engine.scene.Exists(it->first)) {
            ++it;
            continue;
          }
          if (it->second.task) engine.clock.Cancel(it->second.task);
          it = table.erase(it);
        }
      });
}

}  // namespace curio::engine
