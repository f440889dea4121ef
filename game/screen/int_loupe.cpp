/*
 * Runs one loupe drag from pick-up to return. LoupeShow fades the loupe in at the pointer and
 * reads the saved count, DragStart fixes the footprint list and the object prefix for the drag,
 * DragMove tests the lens against each footprint, and PutBack undoes what LoupeShow did. The count
 * lives in the saved entry of the room, so it outlasts the widget, while the list and prefix are
 * good for one drag.
 */
#include "game/screen/int_loupe.hpp"

#include "game/screen/tool_rules.hpp"
#include "game/screen/mod_interface_impl.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr double kFade = 0.3, kPanelMove = 0.6, kPanelIn = 706, kPanelOut = 798, kReveal = 1.0, kGoDelay = 1.3;
constexpr const char* kFootprintRoom = "annashouse4";
constexpr const char* kFootprintScene = "ho_hoinvestigation4";

// Handlers and animation ends look the loupe up by name when they run and do nothing if it is
// gone, so they hold no pointer to it.
IntLoupe* Live(Game& g) { return g.engine.modules.Get<IntLoupe>(IntLoupe::kName); }

std::string Panel(const std::string& r) { return "spr_" + r + "_taskpanel"; }
std::string PanelText(const std::string& r) { return "txt_" + r + "_taskpanel"; }

// Gives 0 when the current track has no common record.
int ChapterOf(Game& g) {
  const Json* common = state::TrackCommon(g.kelm_global(), g.prg.current);
  return common ? tools::ChapterNumber(state::Text(*common, "chapter")) : 0;
}

void MoveY(engine::Engine& e, const std::string& o, double from, double to, std::function<void()> end = {}) {
  const engine::Object* obj = e.scene.Find(o);
  const double x = obj ? obj->x : 0;
  engine::Keyframes k{engine::Prop::Pos, {}};
  k.Add(0, 3, {x, from}).Add(kPanelMove, 3, {x, to});
  e.anim.Play(o, k, std::move(end));
}

void AtPointer(engine::Engine& e, const std::string& o) {
  engine::Object* obj = e.scene.Find(o);
  if (!obj) return;
  const Point p = e.cursor.PositionInScene();
  obj->x = p.x;
  obj->y = p.y;
}
}  // namespace

IntLoupe::IntLoupe(Game& game) : Widget(game, kName) {
  Publish("LoupeShow", [this](const engine::Args&) {
    LoupeShow();
    return Json();
  });
}

void IntLoupe::Init(int /*z*/) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::string& root = game.interface.originhub;
  // The loupe keeps the z-order of its scene data.
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  Subscribe(Command_Interface_UpdateTextures, [](const Json&) {});
  loupe_show = false;
  footprints_.clear();
  if (!scene.Exists(kLoupe)) scene.Create(kLoupe, Name());
  scene.At(kLoupe).drag = true;
  Game& g = game;
  widget_util::OnPointer(scene, kLoupe, engine::Trigger::DragStart, [&g] {
    if (auto* w = Live(g)) w->DragStart();
  });
  widget_util::OnPointer(scene, kLoupe, engine::Trigger::DragMove, [&g] {
    if (auto* w = Live(g)) w->DragMove();
  });
  widget_util::OnPointer(scene, kLoupe, engine::Trigger::Drop, [&g] {
    if (auto* w = Live(g)) w->PutBack();
  });
  OptionalInt(game).LoupeShow = [&g] {
    if (auto* w = Live(g)) w->LoupeShow();
  };
}

// Cuts the three characters of "rm_", so "rm_annashouse4" gives "annashouse4"; a name of three
// characters or fewer gives an empty string.
std::string IntLoupe::RoomShort() const {
  const std::string room = game.room.GetCurrent();
  return room.size() > 3 ? room.substr(3) : std::string();
}

// The count lives in the room's own entry, where taking the loupe out creates it, also while the loupe is dragged
// in a zoom zone of that room.
std::string IntLoupe::CountEntry() const { return "opn_" + RoomShort(); }

void IntLoupe::SetMissing(const std::string& room_short, int missing) {
  if (engine::Object* t = engine().scene.Find(PanelText(room_short)))
    t->more.edit().params[0] = std::to_string(missing);
}

void IntLoupe::LoupeShow() {
  auto& e = engine();
  const std::string room = game.room.GetCurrent();
  if (!Contains(room, "rm_") || !game.int_.GetCurrentInv().empty()) return;
  // Input stays locked until the end of the fade below releases it, so the loupe cannot be used
  // half shown.
  game.int_.Lock(true);
  AtPointer(e, kLoupe);
  widget_util::SetState(e, kLoupe, true, true, true);
  int found = 0;
  // A first use creates the count at 0; without an entry the local count stays 0 and nothing is
  // saved.
  if (Json* entry = WriteEntry(game, CountEntry())) {
    if (!entry->contains("found")) (*entry)["found"] = 0;
    found = state::Int(*entry, "found");
  }
  e.anim.Fade(kLoupe, 0, 1, kFade, 2, [&g = game] {
    g.int_.Lock(false);
    if (auto* w = Live(g)) w->loupe_show = true;
  });
  const std::string r = RoomShort();
  if (e.scene.Exists(Panel(r))) {
    e.scene.AttachInPlace(Panel(r), game.interface.originhub);
    SetMissing(r, 5 - found);
    e.anim.Fade(Panel(r), 0, 1, kFade, 3);
    MoveY(e, Panel(r), kPanelOut, kPanelIn);
    // The strip keeps full alpha for 0.4 s and is gone at 0.6 s, just when the panel reaches y
    // 706.
    e.anim.Play(kStrip, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1}, {0.4, 1}, {0.6, 0}}));
  }
  widget_util::SetAlpha(e, kItem, 0);
  game.cmn.SetCursor(CURSOR_NULL);
  game.interface.TutorialHide(false);
}

void IntLoupe::DragStart() {
  footprints_ = tools::Footprints(ChapterOf(game));
  // Footprint objects are named after the zoom zone when one is open, so this prefix can differ
  // from the room that keeps the count.
  r_ = game.common.IsInSubRoom() ? game::ShortName(game.common.GetCurrentSubRoom())
                                 : game::ShortName(game.room.GetCurrent());
}

void IntLoupe::DragMove() {
  auto& e = engine();
  const int total = static_cast<int>(footprints_.size());
  for (const std::string& f : footprints_) {
    if (!e.scene.Exists(kLens) || !e.scene.Exists("obj_" + r_ + "_use_" + f) ||
        !e.scene.HitTest(kLens, "obj_" + r_ + "_use_" + f))
      continue;
    const std::string event = "use_" + f;
    // A footprint already found ends the scan for this move.
    if (game.cmn.IsEventDone(event)) break;
    Json* entry = WriteEntry(game, CountEntry());
    if (!entry) break;
    // With three footprints, the first find saves 1 and shows 2 missing. The third shows 0 missing
    // but saves 2 again, together with its event name, and leaves the event not done here.
    int found = state::Int(*entry, "found") + 1;
    (*entry)["found"] = found;
    SetMissing(RoomShort(), total - found);
    const bool last = found == total;
    if (last) {
      (*entry)["last_found_event"] = event;
      (*entry)["found"] = found - 1;
    } else {
      game.cmn.SetEventDone(event);
    }
    // The first two handlers run at once; the "_end" one waits until the footprint has faded in.
    game.cmn.CallEventHandler(event + "_inv", "");
    game.cmn.CallEventHandler(event + "_beg", "");
    Sfx(game, kFoundSound);
    Game& g = game;
    e.anim.Fade("spr_" + r_ + "_" + f, 0, 1, kReveal, 3, [&g, event] { g.cmn.CallEventHandler(event + "_end", ""); });
    if (last) {
      // The saved count is one below the total here, so PutBack shows the item again.
      PutBack();
      e.input.EndDrag();
      // Applies to the room itself and not to its zoom zones. The 1.3 s delay lets the 1 s reveal
      // finish before the room changes.
      if (r_ == kFootprintRoom)
        game.cmn.WaitAndRun(
            Action("int_loupe.GotoInvestigation", [&g] { g.common.GotoRoom(kFootprintScene, 1, false); }), kGoDelay);
    }
  }
}

void IntLoupe::PutBack() {
  auto& e = engine();
  game.int_.Lock(true);
  AtPointer(e, kLoupe);
  const Json* entry = FindEntry(game, CountEntry());
  const int found = entry ? state::Int(*entry, "found") : 0;
  if (found < static_cast<int>(tools::Footprints(ChapterOf(game)).size())) widget_util::SetAlpha(e, kItem, 1);
  Game& g = game;
  // The loupe keeps its state until it has faded out; only then is input unlocked and loupe_show
  // cleared.
  e.anim.Fade(kLoupe, 1, 0, kFade, 2, [&g] {
    g.int_.Lock(false);
    widget_util::SetState(g.engine, kLoupe, false, false, false);
    if (auto* w = Live(g)) w->loupe_show = false;
  });
  const std::string r = RoomShort();
  if (e.scene.Exists(Panel(r))) {
    e.anim.Play(Panel(r), engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1}, {0.3, 1}, {0.6, 0}}));
    // The name is copied because the end of the move runs after this method has returned, when the
    // room may be another one.
    const std::string panel = Panel(r);
    MoveY(e, panel, kPanelIn, kPanelOut, [&g, panel] {
      if (g.engine.scene.Exists(panel)) g.engine.scene.Detach(panel);
    });
    e.anim.Fade(kStrip, 0, 1, 0.2, 3);
  }
  game.cmn.SetCursor(CURSOR_DEFAULT);
}

}  // namespace curio::game
