/*
 * Hangs a port module's root object under the shared port root and sizes its content to the
 * application, passing over named objects that the scene lacks.
 */
#include "game/phone/port_module.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace curio::game {

namespace {
constexpr const char* kPortRoot = "port_common";
constexpr double kBackSide = 32;  // the backdrop picture's side
}  // namespace

void PortModule::AttachRoot(int z) {
  auto& e = engine();
  if (!e.scene.Exists(kPortRoot)) e.log.Write(Name() + " Init not obj port_common");
  if (engine::Object* root = e.scene.Find(Name())) {
    if (e.scene.Exists(kPortRoot)) e.scene.Attach(Name(), kPortRoot);
    root->z = z;
  }
}

void PortModule::FitToApp(const std::string& wrapper, const std::string& back) {
  auto& e = engine();
  if (engine::Object* w = e.scene.Find(wrapper)) {
    const PortRescale r = game.port_common.GetRescaleParam ? game.port_common.GetRescaleParam() : PortRescale{};
    w->sx = r.scale_x;
    w->sy = r.scale_y;
  }
  if (engine::Object* b = e.scene.Find(back)) {
    const PortAppSize a = game.port_common.GetAppSize ? game.port_common.GetAppSize() : PortAppSize{1024, 768};
    // The longer side sets one scale for both axes, so the square picture covers the shorter side
    // too: 1024 by 768 gives 1024 / 32 = 32.
    b->sx = b->sy = std::max(a.w, a.h) / kBackSide;
  }
}

}  // namespace curio::game
