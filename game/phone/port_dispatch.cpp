// The port requests of the platform, handed to the port modules. Every kind of request names one module; "init"
// (asked once per start, at the end of the shell's initialisation) loads and initialises all that are built.
#include <string>

#include "engine/engine.hpp"
#include "game/phone/port_module.hpp"
#include "game/phone/port_table.hpp"

namespace curio::game {

namespace {
struct PortKind {
  const char* kind;
  const char* path;
  const char* module;
};
// In the order "init" initialises them: the root first, the windows under it after.
constexpr PortKind kKinds[] = {
    {"common", port_path::kCommon, "port_common"},
    {"energy_panel", port_path::kEnergyPanel, "port_energy_panel"},
    {"coins_panel", port_path::kCoinsPanel, "port_coins_panel"},
    {"shop", port_path::kShop, "port_shop"},
    {"tutorial", port_path::kTutorial, "port_tutorial"},
    {"loading", port_path::kLoading, "port_loading"},
    {"dialog", port_path::kDialog, "port_dialog"},
};

bool Economic(std::string_view kind) {
  return kind == "energy_panel" || kind == "coins_panel" || kind == "shop" || kind == "tutorial";
}

// The module of a kind, loaded when it is built and not loaded yet in this start.
PortModule* Module(engine::Engine& e, const PortKind& k, bool* fresh = nullptr) {
  if (auto* m = e.modules.Get<PortModule>(k.module)) return m;
  if (!e.modules.Registered(k.path)) return nullptr;
  auto* m = dynamic_cast<PortModule*>(e.modules.Load(k.path));
  if (m && fresh) *fresh = true;
  return m;
}
}  // namespace

void BindPortDispatcher(Game& game) {
  engine::Engine* e = &game.engine;
  e->bridge().SetPortDispatcher([e](std::string_view kind, std::string_view action, const Json& param) {
    if (kind == "init") {
      for (const PortKind& k : kKinds)
        if (PortModule* m = Module(*e, k)) m->Init();
      return;
    }
    // Without an economy (the platform names none) there is nothing to show in the panels, the shop or the
    // economy tutorial: a shown panel would take taps and open a shop whose lots do nothing.
    if (action == "show" && Economic(kind) && !e->bridge().EconomyType()) return;
    for (const PortKind& k : kKinds) {
      if (kind != k.kind) continue;
      bool fresh = false;
      PortModule* m = Module(*e, k, &fresh);
      if (!m) return;
      if (fresh) m->Init();
      if (action == "show")
        m->Show(param);
      else if (action == "hide")
        m->Hide();
      return;
    }
  });
}

}  // namespace curio::game
