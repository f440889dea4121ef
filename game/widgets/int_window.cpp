/*
 * Windows lie on a stack inside one container, above a dark backing that comes with the first
 * window and goes with the last. Show pushes a window, shades the one below and grows the new one
 * into place; Hide takes it off the stack at once, brings the one below back and detaches the
 * object when the shrinking ends. Animation ends look at the stack again before acting, since
 * windows may have opened or closed meanwhile. GetIntShown uses the same stack for the back key,
 * then falls through to whatever else can be closed.
 */
#include "game/widgets/int_window.hpp"

#include <algorithm>

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kDialogPrefix = "wnd_dialog_";
// The point at which alpha leaves 0 on opening and reaches 0 on closing.
constexpr double kHalf = IntWindow::SHOW_ANIM_TIME / 2;

// Rooms the chapter map opens; the back key leaves them as their own close button does.
struct MapRoom {
  const char* room;
  const char* leave;
};
constexpr MapRoom kMapRooms[] = {
    {"rm_diary", "Hide"}, {"rm_collectibles", "Hide"}, {"rm_achievements", "Hide"}, {"rm_secretroom", "Exit"}};

engine::Keyframes Colour(double from, double to) {
  engine::Keyframes k{engine::Prop::Color, {}};
  k.Add(0, 0, {from, from, from}).Add(IntWindow::SHOW_ANIM_TIME, 0, {to, to, to});
  return k;
}

// Looks the module up afresh because it runs from animation ends, when the stack may have changed
// or the widget may not be found.
bool IsTop(Game& g, const std::string& window) {
  auto* w = g.engine.modules.Get<IntWindow>(IntWindow::kName);
  return w && !w->stack().empty() && w->stack().back() == window;
}
}  // namespace

IntWindow::IntWindow(Game& game) : Widget(game, kName) {}

void IntWindow::Init(int z) {
  auto& e = engine();
  stack_.clear();
  start_.clear();
  // The stack has no implementation and no scene root of its own: it makes its container.
  if (!e.scene.Exists(kHub))
    e.scene.Create(kHub, game.interface.originhub);
  else
    e.scene.Attach(kHub, game.interface.originhub);
  e.scene.At(kHub).z = z;
  widget_util::Swallow(e, kBlackBack);
  Game& g = game;
  WindowOps& port = game.interface.widgets.window;
  port.Show = [&g](const std::string& path, const std::string& module, const std::string& window, Callback on_open,
                   engine::Point start, engine::Point end) {
    if (auto* w = g.engine.modules.Get<IntWindow>(kName)) w->Show(path, module, window, std::move(on_open), start, end);
  };
  port.Hide = [&g](const std::string& window) {
    if (auto* w = g.engine.modules.Get<IntWindow>(kName)) w->Hide(window);
  };
  port.GetIntShown = [&g] {
    auto* w = g.engine.modules.Get<IntWindow>(kName);
    return w && w->GetIntShown();
  };
  port.Stack = [&g] {
    auto* w = g.engine.modules.Get<IntWindow>(kName);
    return w ? w->stack() : std::vector<std::string>{};
  };
}

bool IntWindow::IsOpen(const std::string& window) const {
  return std::find(stack_.begin(), stack_.end(), window) != stack_.end();
}

void IntWindow::Show(const std::string& module_path, const std::string& module_name, const std::string& window,
                     Callback on_open, engine::Point start, engine::Point end) {
  auto& e = engine();
  // This comes before the window is looked up, so an object created by loading or initialising the
  // module is found below. A module already loaded is not initialised again.
  if (!module_name.empty() && !e.modules.Exists(module_name)) {
    if (auto* m = dynamic_cast<GameModule*>(e.modules.Load(module_path))) m->Init();
  }
  // A window already on the stack is not pushed a second time; the call then does no more than run
  // `on_open`.
  if (!IsOpen(window) && e.scene.Exists(window)) {
    Game& g = game;
    if (stack_.empty()) {
      // The black back goes in first, so every window lies above it.
      widget_util::SetState(e, kBlackBack, true, true, true);
      e.scene.Attach(kBlackBack, kHub);
      engine::Keyframes fade{engine::Prop::Alpha, {}};
      fade.Add(0, 0, {0}).Add(SHOW_ANIM_TIME, 0, {BLACKBACK_ALPHA});
      e.anim.Play(kBlackBack, fade);
    } else {
      const std::string below = stack_.back();
      // The covered window loses input before the new one is pushed, which keeps input to the top
      // of the stack.
      widget_util::SetInput(e, below, false);
      e.anim.Play(below, Colour(1, SHADE_RGB));
    }
    engine::Object& o = e.scene.At(window);
    o.input = false;
    o.r = o.g = o.b = 1;  // a window closed while shaded comes back in its own colour
    e.scene.Attach(window, kHub);
    stack_.push_back(window);
    // Remembered so that Hide can shrink the window back to the point it grew from.
    start_[window] = start;

    engine::Keyframes pos{engine::Prop::Pos, {}};
    pos.Add(0, 0, {start.x, start.y}).Add(SHOW_ANIM_TIME, 0, {end.x, end.y});
    engine::Keyframes scale{engine::Prop::Scale, {}};
    scale.Add(0, 0, {0, 0}).Add(SHOW_ANIM_TIME, 0, {1, 1});
    engine::Keyframes alpha{engine::Prop::Alpha, {}};
    // Alpha stays 0 for the first half and rises to 1 in the second, so the window is unseen while
    // it is smallest.
    alpha.Add(0, 2, {0}).Add(kHalf, 2, {0}).Add(SHOW_ANIM_TIME, 2, {1});
    e.anim.Play(window, scale);
    e.anim.Play(window, alpha);
    // Only the top window takes input: one that another window covered meanwhile stays without.
    e.anim.Play(window, pos, [&g, window] {
      if (IsTop(g, window)) widget_util::SetInput(g.engine, window, true);
    });
  } else if (!e.scene.Exists(window)) {
    e.log.Write("Window: no window object " + window);
  }
  // Runs at once, before the window has grown or takes input, and also when the window was open
  // already or does not exist.
  if (on_open) on_open();
}

void IntWindow::Hide(const std::string& window) {
  auto it = std::find(stack_.begin(), stack_.end(), window);
  if (it == stack_.end()) return;
  auto& e = engine();
  Game& g = game;
  // Must be read before the erase, which invalidates `it`. With A, B, C on the stack, hiding C
  // brightens B, while hiding B leaves C on top with its input and A shaded.
  const bool was_top = std::next(it) == stack_.end();
  engine::Object& o = e.scene.At(window);
  // The place where the window stands now, which may be partway through its opening; the way back
  // starts here.
  const engine::Point from{o.x, o.y};
  o.input = false;
  stack_.erase(it);

  if (stack_.empty()) {
    engine::Keyframes fade{engine::Prop::Alpha, {}};
    // Starts from the present alpha, so closing during the fade in does not make the backing jump
    // to its full darkness.
    fade.Add(0, 0, {widget_util::Alpha(e, kBlackBack)}).Add(SHOW_ANIM_TIME, 0, {0});
    e.anim.Play(kBlackBack, fade, [&g] {
      widget_util::SetState(g.engine, kBlackBack, false, false, false);
      g.engine.scene.Detach(kBlackBack);
    });
  } else if (was_top) {
    const std::string top = stack_.back();
    // Input returns at the end of the brightening, and not if another window has covered this one
    // by then.
    e.anim.Play(top, Colour(SHADE_RGB, 1), [&g, top] {
      if (IsTop(g, top)) widget_util::SetInput(g.engine, top, true);
    });
  }

  const engine::Point back = start_.count(window) ? start_[window] : from;
  engine::Keyframes pos{engine::Prop::Pos, {}};
  pos.Add(0, 0, {from.x, from.y}).Add(SHOW_ANIM_TIME, 0, {back.x, back.y});
  engine::Keyframes scale{engine::Prop::Scale, {}};
  scale.Add(0, 0, {1, 1}).Add(SHOW_ANIM_TIME, 0, {0, 0});
  engine::Keyframes alpha{engine::Prop::Alpha, {}};
  alpha.Add(0, 1, {1}).Add(kHalf, 1, {0}).Add(SHOW_ANIM_TIME, 1, {0});
  e.anim.Play(window, scale);
  e.anim.Play(window, alpha);
  e.anim.Play(window, pos, [&g, window] {
    // Opened again meanwhile: it stays.
    auto* w = g.engine.modules.Get<IntWindow>(kName);
    if (w && w->IsOpen(window)) return;
    g.engine.scene.Detach(window);
  });
}

// Handles one press of the back key and closes at most one layer: the top window first, then the
// guide in the menu, or in a chapter whatever ChapterBackKey finds, and last the tutorial. True
// means that the press was used up.
bool IntWindow::GetIntShown() {
  auto& e = engine();
  if (!stack_.empty()) {
    const std::string top = stack_.back();
    bool closed = false;
    if (top.rfind(kDialogPrefix, 0) == 0) {
      // The dialog's key is the rest of the name: "wnd_dialog_options" is looked up as "options".
      // A dialog with `keep_open` stays open but still uses up the press.
      auto it = game.common.dialog.find(top.substr(std::string(kDialogPrefix).size()));
      if (it != game.common.dialog.end() && it->second.keep_open) return true;
      if (it != game.common.dialog.end() && it->second.Close) {
        it->second.Close();
        closed = true;
      }
    }
    if (!closed) Hide(top);
    // A controller's Close that left its window open must not leave the key stuck on it.
    if (IsOpen(top)) Hide(top);
    // The level's pause is lifted when the last window has gone, not while others remain below.
    if (stack_.empty()) e.PauseLevel(false);
    return true;
  }
  if (game.cmn.is_inmenunow) {
    // The menu level has no chapter of its own: the description left by the last chapter is not its business.
    // Only its own strategy guide is closed.
    StrategyGuideOps& guide = game.interface.widgets.strategy_guide;
    if (guide.IsActive()) {
      guide.Hide();
      return true;
    }
    return false;
  }
  if (game.game.room_names.empty()) return false;
  if (ChapterBackKey()) return true;
  return game.interface.widgets.tutorial.GetTutorialActive();
}

// The checks run in a fixed order and the first thing found open takes the press: the deployed
// inventory, the guide, the map with the rooms it opens, then the hint dialog. False lets the
// caller go on to the tutorial.
bool IntWindow::ChapterBackKey() {
  auto& e = engine();
  WidgetOps& p = game.interface.widgets;
  if (p.deploy_inv.IsOnScreen()) {
    p.deploy_inv.Hide(false);
    return true;
  }
  if (p.strategy_guide.IsActive()) {
    p.strategy_guide.Hide();
    return true;
  }
  if (game.rules.is_in_map == 1) {
    const std::string room = game.room.GetCurrent();
    for (const MapRoom& r : kMapRooms) {
      if (room == r.room) {
        // The call's name is put together from the table, as in "rm_diary.Hide" or
        // "rm_secretroom.Exit".
        e.modules.CallNamed(room + "." + r.leave);
        return true;
      }
    }
    // Reached when the current room is none of those in the table: the map itself is closed.
    p.map.Close();
    return true;
  }
  Json& shown = game.rules.show_hint;
  const Json* card = shown.is_object() && shown.contains("dialog") ? &shown["dialog"] : nullptr;
  // Null and false both count as no card; any other value under "dialog" counts as one on screen.
  if (card && !card->is_null() && !(card->is_boolean() && !card->get<bool>())) {
    game.int_.DialogHintHide();
    return true;
  }
  return false;
}

}  // namespace curio::game
