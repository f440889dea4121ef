// The port table's start-up part: what exists as soon as the rules module is loaded.
#include "engine/engine.hpp"
#include "game/levels/common/common_impl.hpp"

namespace curio::game {

namespace {
const char* const kPortObjects[] = {"obj_port_tap_down", "tmr_port_tap_down", "tmr_common_forbidscale",
                                    "tmr_common_logevent", "tmr_port_show_popup"};
const char* const kPortLanguages[] = {"en"};

bool OnPhone(const engine::Engine& e) { return e.settings.platform == "ios" || e.settings.platform == "android"; }
}  // namespace

void BuildPortTable(Game& game) {
  PortHub& port = game.port;
  engine::Engine* e = &game.engine;
  port.inDevices = [e] { return OnPhone(*e) ? 1 : 0; };
  port.isPortable = [e] { return OnPhone(*e) ? 1 : 0; };
  // A desktop has no notch: it answers false there and leaves the interface root as it is.
  port.checkIphoneX = [e] { return e->settings.platform == "ios" && e->settings.device_model == "iPhone X"; };
  port.ios_lang = "en";
  if (OnPhone(*e)) {
    const std::string lang = e->bridge().Language().value_or("");
    for (const char* l : kPortLanguages)
      if (lang == l) port.ios_lang = lang;
  }
  port.Init = [e] {
    for (const char* name : kPortObjects)
      if (e->scene.Exists(name)) e->scene.Attach(name, engine::Scene::kLevel);
  };
}

}  // namespace curio::game
