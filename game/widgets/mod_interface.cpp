/*
 * Adds, finds and removes the interface's widgets and offers these operations to the game as
 * callbacks on `game.interface`. Init clears the registry, makes the top layer, publishes the
 * callbacks and only then loads the implementation module, whose Init can therefore call them. A
 * widget kind resolves to a module name, and that same name finds the widget's scene object. Look
 * modules come in through LoadImplementation and carry the grid constants that size their frames.
 * Widgets added without a z draw it from one running counter, so the order of adding matters.
 */
#include "game/widgets/mod_interface.hpp"

#include <cmath>

#include "game/widgets/frame_grid.hpp"
#include "game/widgets/frame_layout.hpp"
#include "game/widgets/panel_bookkeeping.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
constexpr const char* kPause = "int_pause";
// Where the pause overlay waits while the interface takes no input: outside the interface root, still drawn
// above it and running while the level is paused.
constexpr const char* kPauseAside = engine::Scene::kTransporter;
constexpr double kDesignWidth = 1024;
constexpr double kFadeTime = 0.6;
constexpr double kNotchScaleY = 0.96;

// The built-in kinds' modules are constants: looked up in one table made once per process.
const std::map<std::string, std::string, std::less<>>& BuiltInRegistry() {
  // Filled on the first call and never changed after it; if a kind stands in several rows, the
  // last one wins.
  static const std::map<std::string, std::string, std::less<>> table = [] {
    std::map<std::string, std::string, std::less<>> t;
    for (const KindRow& row : RegistryTable()) t[row.kind] = row.module;
    return t;
  }();
  return table;
}
}  // namespace

void InterfaceModule::Init() {
  // The registry starts over: only the built-in kinds.
  registry_.clear();
  added_.clear();
  count_ = 0;

  auto& scene = engine().scene;
  const std::string& root = game.interface.originhub;
  engine::Object& top = scene.Create(InterfaceWidget_Top_Name, root);
  top.z = kTopLayerZ;

  PublishRegistry();
  PublishFacade();
  PublishPanelBookkeeping(game);

  // The game's own half builds `int` (and adds the input blocker and the date-time card).
  if (auto* impl = engine().modules.Load(path::kInterfaceImpl)) {
    if (auto* gm = dynamic_cast<GameModule*>(impl)) gm->Init();
  } else {
    engine().log.Write("Interface: implementation module not built: " + std::string(path::kInterfaceImpl));
  }

  const auto& s = engine().settings;
  // Stretches the interface root from app units to the real screen, each axis on its own: a 1280
  // wide screen with an app width of 1024 gives sx 1.25. The size test keeps the division away
  // from zero.
  if (s.platform == "android" && s.app_width > 0 && s.app_height > 0) {
    engine::Object& r = scene.At(root);
    r.x = 0;
    r.y = 0;
    r.sx = s.screen_width / s.app_width;
    r.sy = s.screen_height / s.app_height;
  }
}

// The callbacks that capture `this` work only while this module lives. Optional z values and paths
// pass through unchanged, so the defaults are settled in the methods and not here.
void InterfaceModule::PublishRegistry() {
  auto& h = game.interface;
  h.WidgetAdd = [this](const std::string& kind, std::optional<int> z, const std::string& p) { WidgetAdd(kind, z, p); };
  h.CustomWidgetAdd = [this](const std::string& kind, const std::string& p, const std::string& module,
                             std::optional<int> z) { CustomWidgetAdd(kind, p, module, z); };
  h.WidgetRemove = [this](const std::string& kind) { WidgetRemove(kind); };
  h.LoadImplementation = [this](const std::string& short_name, const std::string& module) {
    return LoadImplementation(short_name, module);
  };
  h.WideScreenUpdate = [this](const std::string& short_name) { WideScreenUpdate(short_name); };
  h.IsAdded = [this](std::string_view kind) { return IsAdded(kind); };
  h.ModuleOf = [this](const std::string& kind) { return ModuleOf(kind); };
  h.GetObjectName = [](const std::string& name) { return GetObjectName(name); };
  h.GetGameModeDesc = [this] { return GetGameModeDesc(); };
  h.GetGlobalVector = [this](const std::string& a, const std::string& b) { return GetGlobalVector(a, b); };
  // The interface keeps no window list; the back key asks the window stack itself.
  h.GetIntShown = [] { return false; };
  h.FrameGridSet = [this](const std::string& name, const GridParams& p) { FrameGridSet(name, p); };
  h.GetParamsForGrid = [this](const std::string& impl, double w, double hh) { return GetParamsForGrid(impl, w, hh); };
  // The frame is sized from its content plus the look's border: content 300 by 200 with borders 40
  // and 20 gives a frame of 340 by 220. A border constant that isn't set counts as 0, and a look
  // that isn't loaded leaves the default constants.
  h.FrameGridFit = [this](const std::string& impl, const std::string& frame, engine::Point content) {
    const auto* m = engine().modules.Get<WidgetImpl>(impl);
    const GridConstants grid = m ? m->grid : GridConstants{};
    FrameGridSet(frame, GridParams::Of(content.x + grid.GRID_BORDER_W.value_or(0),
                                       content.y + grid.GRID_BORDER_H.value_or(0), grid.Pieces()));
  };
  h.InterfaceSetVisible = [this](bool visible, bool fade) { InterfaceSetVisible(visible, fade); };
  h.InterfaceSetInput = [this](bool input) { InterfaceSetInput(input); };
}

// An empty string means that the kind is unknown; WidgetAdd and WidgetRemove test for that before
// they do anything.
std::string InterfaceModule::ModuleOf(const std::string& kind) const {
  // A kind a level registered itself stands before the built-in one.
  if (auto it = registry_.find(kind); it != registry_.end()) return it->second;
  const auto& built_in = BuiltInRegistry();
  auto it = built_in.find(kind);
  return it == built_in.end() ? std::string() : it->second;
}

// The counter moves on even when a z is passed. After Init, three adds with no z, z 50 and no z
// get 1, 50 and 3. An unknown kind returns earlier and uses up no number.
void InterfaceModule::WidgetAdd(const std::string& kind, std::optional<int> z, const std::string& given_path) {
  const std::string module = ModuleOf(kind);
  if (module.empty()) {
    engine().log.Write("Interface: no widget module for kind " + kind);
    return;
  }
  const std::string p = given_path.empty() ? path::kSharedInterfaceDir + module : given_path;
  engine::Module* loaded = engine().modules.Load(p);
  if (kind == InterfaceWidget_Window && !z) z = kWindowZ;
  // Counted even when skipped, so the widgets after it get the z they would have in the whole game.
  ++count_;
  if (!z) z = count_;
  // The cast gives null both for a module that failed to load and for one that isn't a Widget, so
  // one test covers both.
  auto* widget = dynamic_cast<Widget*>(loaded);
  if (!widget) {
    engine().log.Write("Interface: widget " + module + " skipped, its module is not built");
    return;
  }
  added_.insert(kind);
  widget->Init(*z);
  // Has to follow the widget's Init, because a root object that isn't in the scene yet would be
  // passed over.
  ApplyNotchLayout(module);
}

// Crop and scale are decided separately, so a module exempt from one may still get the other. The
// scale turns a height of 768 into 737.28.
void InterfaceModule::ApplyNotchLayout(const std::string& module) {
  if (!game.port.checkIphoneX()) return;
  engine::Object* root = engine().scene.Find(module);
  if (!root) return;
  if (!NotCropped(module)) {
    const bool wide_notice = module == "int_screensavers" || module == "int_collectibles";
    root->more.edit().crop = wide_notice ? engine::Rect{-200, -200, 1024, 768} : engine::Rect{0, 0, 1024, 768};
  }
  if (!NotScaled(module)) root->sy = kNotchScaleY;
}

// The registration stays in place for later adds of the kind by name alone. Without a z the widget
// gets 0 and not the running counter, although the counter still moves on.
void InterfaceModule::CustomWidgetAdd(const std::string& kind, const std::string& p, const std::string& module,
                                      std::optional<int> z) {
  registry_[kind] = module;
  WidgetAdd(kind, z ? z : std::optional<int>(0), p);
}

// The widget's own teardown runs while its scene object still exists; the object is deleted after
// that. The object goes even when no Widget is found under the module name. Neither the registry
// entry nor the counter is taken back.
void InterfaceModule::WidgetRemove(const std::string& kind) {
  const std::string module = ModuleOf(kind);
  if (module.empty()) return;
  if (auto* w = engine().modules.Get<Widget>(module)) {
    w->Destroy();
    w->DropSubscriptions();
  }
  engine().scene.Delete(module);
  added_.erase(kind);
}

// For the short name "map" the core is "int_map" and the look "int_map_impl"; `module` replaces
// only the file that is loaded. Null is returned when the file doesn't load or publishes no look
// under that name.
WidgetImpl* InterfaceModule::LoadImplementation(const std::string& short_name, const std::string& module) {
  const std::string core = "int_" + short_name;
  const std::string global = core + "_impl";
  const std::string file = module.empty() ? global : module;
  if (!engine().modules.Load(path::kInterfaceDir + file)) {
    engine().log.Write("Interface: implementation " + file + " of " + core + " skipped, its module is not built");
    return nullptr;
  }
  // Whatever its file, the module publishes itself as "int_<short>_impl".
  auto* impl = engine().modules.Get<WidgetImpl>(global);
  if (!impl) {
    engine().log.Write("Interface: " + file + " does not publish " + global);
    return nullptr;
  }
  // Init comes first so that the look can make its own root object; the next steps create a
  // missing one and hang it under the core if the core exists. Position and frames follow, once
  // there is an object to work on.
  impl->Init();
  auto& scene = engine().scene;
  if (!scene.Exists(global)) scene.Create(global, core);
  if (scene.Exists(core)) scene.Attach(global, core);
  WideScreenUpdate(*impl, global);
  // The look's frames are drawn from the start, some before their widget first sizes them (a frame parked beside
  // the screen, a bubble of one size): each is drawn over its scene box until then.
  const GridPieces pieces = impl->grid.Pieces();
  LayFramesOverTheirBoxes(engine(), scene.Exists(core) ? core : global,
                          [&pieces](const engine::Object&) { return pieces; });
  return impl;
}

void InterfaceModule::WideScreenUpdate(const std::string& short_name) {
  const std::string global = "int_" + short_name + "_impl";
  if (auto* impl = engine().modules.Get<WidgetImpl>(global)) WideScreenUpdate(*impl, global);
}

// Moves a look by half the width beyond 1024: with app width 1366, DIRECTION -1 and POSITION 0, x
// becomes -171. The position is set afresh and not added to, so repeated calls don't drift. The
// look's own hook runs last and can override it, and it runs without a DIRECTION too.
void InterfaceModule::WideScreenUpdate(WidgetImpl& impl, const std::string& global) {
  if (impl.DIRECTION && *impl.DIRECTION != 0) {
    const double offset = (engine().settings.app_width - kDesignWidth) / 2;
    if (impl.WIDESCREEN_UPDATE.value_or(true))
      if (engine::Object* o = engine().scene.Find(global)) o->x = impl.POSITION.value_or(0) + *impl.DIRECTION * offset;
  }
  if (impl.HasWideScreenUpdate()) impl.WideScreenUpdate();
}

// Cuts the prefix up to the first underscore: "spr_ab_obj1" gives "ab_obj1". A name without an
// underscore gives no value, while "spr_" gives an empty string.
std::optional<std::string> InterfaceModule::GetObjectName(const std::string& name) {
  auto pos = name.find('_');
  if (pos == std::string::npos) return std::nullopt;
  return name.substr(pos + 1);
}

// Only a numeric 0 means "casual"; a missing entry, another number or a value of another type
// gives "adv".
std::string InterfaceModule::GetGameModeDesc() const {
  const Json& g = game.kelm_global();
  const Json mode = g.is_object() ? g.value("gamemode", Json(1)) : Json(1);
  return mode.is_number() && mode.get<double>() == 0 ? "casual" : "adv";
}

// The result is a length, 5 for objects 3 apart in x and 4 in y. It uses the objects' own x and y
// without their parents' transforms. A missing object gives 0, the same as two objects in one
// place.
double InterfaceModule::GetGlobalVector(const std::string& a, const std::string& b) const {
  const auto& scene = engine().scene;
  const engine::Object* oa = scene.Find(a);
  const engine::Object* ob = scene.Find(b);
  if (!oa || !ob) return 0;
  return std::hypot(oa->x - ob->x, oa->y - ob->y);
}

// `name` comes without its prefix: "box" lays out "grd_box" and moves those "pnt_box..." anchor
// points that exist. A missing frame is skipped, and logged only under the cheat setting.
void InterfaceModule::FrameGridSet(const std::string& name, const GridParams& params) {
  auto& scene = engine().scene;
  const std::string frame = "grd_" + name;
  engine::Object* o = scene.Find(frame);
  if (!o) {
    if (engine().settings.cheat) engine().log.Error("frame not found: " + frame);
    return;
  }
  const GridLayout g = LayoutFrameGrid(params);
  engine::Grid::Lattice lattice;
  for (size_t i = 0; i < lattice.size(); ++i) lattice[i] = g.points[i];
  engine().grid.SetPoints(frame, lattice);
  o->input_rect = g.input;
  // The frame's box is what is drawn, so that what lies inside it can be told.
  o->rect = g.input;
  for (size_t i = 0; i < kGridAnchors.size(); ++i)
    if (engine::Object* a = scene.Find("pnt_" + name + kGridAnchors[i])) {
      a->x = g.anchors[i].x;
      a->y = g.anchors[i].y;
    }
}

engine::Point InterfaceModule::GetParamsForGrid(const std::string& impl, double w, double h) const {
  const auto* m = engine().modules.Get<WidgetImpl>(impl);
  return ParamsForGrid(m ? m->grid : GridConstants{}, w, h);
}

// Without a fade the change is immediate. With one, the object is switched on first even when it
// is to be hidden, since it has to be drawn while its alpha runs down.
void InterfaceModule::FadeVisible(const std::string& object, bool visible, bool fade) {
  auto& scene = engine().scene;
  engine::Object* o = scene.Find(object);
  if (!o) return;
  const double target = visible ? 1 : 0;
  if (!fade) {
    o->visible = visible;
    o->alpha = target;
    return;
  }
  o->visible = true;
  engine().anim.Stop(object, engine::Prop::Alpha);
  engine::Keyframes k{engine::Prop::Alpha, {}};
  // Starts from the present alpha, so turning round halfway causes no jump; the fade still takes
  // the full 0.6 seconds.
  k.Add(0, 0, {o->alpha}).Add(kFadeTime, 0, {target});
  engine::Engine& e = engine();
  // The end handler looks the object up again by name, because it may have been deleted during the
  // fade.
  engine().anim.Play(object, k, [&e, object, visible] {
    if (engine::Object* x = e.scene.Find(object)) x->visible = visible;
  });
}

void InterfaceModule::InterfaceSetVisible(bool visible, bool fade) {
  FadeVisible(game.interface.originhub, visible, fade);
}

void InterfaceModule::InterfaceSetInput(bool input) {
  auto& scene = engine().scene;
  const std::string& root = game.interface.originhub;
  engine::Object* r = scene.Find(root);
  if (!r) return;
  r->input = input;
  engine::Object* pause = scene.Find(kPause);
  if (!pause) return;
  if (!input) {
    // The overlay keeps its look and its taps while the rest of the interface is blocked.
    scene.Attach(kPause, kPauseAside);
    // Outside the root the overlay no longer inherits the root's scale, so it takes a copy to keep
    // its size. Back under the root it returns to 1, or the scale would apply twice: 1.25 would
    // become 1.5625.
    pause->sx = r->sx;
    pause->sy = r->sy;
  } else {
    scene.Attach(kPause, root);
    pause->sx = 1;
    pause->sy = 1;
  }
}

}  // namespace curio::game
