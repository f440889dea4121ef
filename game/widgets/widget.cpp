#include "game/widgets/widget.hpp"

#include <string_view>

#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

Widget::~Widget() { DropSubscriptions(); }

void Widget::DropSubscriptions() {
  for (auto id : subs_) game.engine.bus.Unsubscribe(id);
  subs_.clear();
}

std::string Widget::ShortName() const {
  const std::string& n = Name();
  return n.rfind("int_", 0) == 0 ? n.substr(4) : n;
}

WidgetImpl* Widget::impl() const {
  // Asked in every inventory layout: the name is built once, and the cast is kept for as long as the same module
  // (same object, same kind) answers to it.
  if (impl_key_.empty()) impl_key_.assign(Name()).append("_impl");
  return impl_cast_.Get(game.engine.modules, impl_key_);
}

WidgetImpl* Widget::Setup(int z, const std::string& parent, const std::string& impl_module) {
  auto& scene = game.engine.scene;
  const std::string p = parent.empty() ? game.interface.originhub : parent;
  // The root comes with the core's scene data; a bare container stands in when there is none.
  if (!scene.Exists(Name())) scene.Create(Name(), p);
  WidgetImpl* im = game.interface.LoadImplementation(ShortName(), impl_module);
  scene.Attach(Name(), p);
  scene.At(Name()).z = z;
  Subscribe(Command_Interface_UpdateTextures,
            [this](const engine::Json&) { game.interface.WideScreenUpdate(ShortName()); });
  return im;
}

void Widget::Subscribe(std::string_view message, engine::Bus::Handler handler) {
  subs_.push_back(game.engine.bus.Subscribe(message, std::move(handler)));
}

std::string WidgetImpl::CoreName() const {
  const std::string& n = Name();
  constexpr std::string_view kSuffix = "_impl";
  if (n.size() > kSuffix.size() && n.compare(n.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
    return n.substr(0, n.size() - kSuffix.size());
  return n;
}

Widget* WidgetImpl::core() const { return game.engine.modules.Get<Widget>(CoreName()); }

void WidgetImpl::Report(const std::string& id) const {
  if (Widget* w = core()) w->EventAnimEnd(id);
}

}  // namespace curio::game
