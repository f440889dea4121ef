#include "game/shell/mod_subroom.hpp"

#include "engine/engine.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
// Where the free frame rests while no zone wears it: back in the zone frame's skin.
constexpr const char* kFrameHome = "int_frame_subroom_impl";
const Point kDefaultEnd{512, 370};
constexpr double kTapShield = 0.5;

void Park(engine::Scene& scene, const std::string& name, const char* home) {
  if (scene.Exists(name)) scene.Attach(name, scene.Exists(home) ? home : engine::Scene::kRoomHub);
}
}  // namespace

void Subroom::Init() {
  auto& scene = engine().scene;
  if (!scene.Exists(kLayer)) scene.Create(kLayer, engine::Scene::kLevelInternal);
  scene.Attach(kLayer, engine::Scene::kLevelInternal);
  engine::Object& layer = scene.At(kLayer);
  layer.visible = false;
  layer.active = false;
  layer.input = false;

  phase_ = Phase::Closed;
  zone_.clear();
  pending_close_ = false;
  pending_open_.reset();

  SubroomHub& hub = game.subroom;
  hub.need_unlock = true;
  hub.Define = [this](const std::string& zone) { Define(zone); };
  hub.Open = [this](const std::string& zone, const ZoneOpenArgs& args) { Open(zone, args); };
  hub.Close = [this] { Close(); };
  hub.EventAnimEnd = [this](const std::string& id) { EventAnimEnd(id); };
  hub.AfterClose = [this](std::function<void()> f) { AfterClose(std::move(f)); };
  hub.IsMoving = [this] { return phase_ == Phase::Opening || phase_ == Phase::Closing; };
  PublishZoneOps(game);

  auto& modules = engine().modules;
  if (modules.Registered(path::kSubroomImpl)) {
    if (auto* impl = dynamic_cast<GameModule*>(modules.Load(path::kSubroomImpl))) impl->Init();
  }
}

void Subroom::Define(const std::string& zone) {
  game.subroom.zones[zone] = ZoneTable{};
  if (engine().scene.Exists(zone)) engine().scene.Attach(zone, engine::Scene::kRoomHub);
}

ZoneTable* Subroom::Table() const { return game.subroom.Zone(zone_); }

void Subroom::Open(const std::string& zone, const ZoneOpenArgs& args) {
  switch (phase_) {
    case Phase::Closed:
      StartOpen(zone, args);
      return;
    case Phase::Opening:
      // A second opening changes nothing, unless this zone is to close again as soon as it has opened.
      if (pending_close_ && !pending_open_) pending_open_ = PendingOpen{zone, args};
      return;
    case Phase::Closing:
      if (!pending_open_) pending_open_ = PendingOpen{zone, args};
      return;
    case Phase::Open:
      return;
  }
}

void Subroom::StartOpen(const std::string& zone, const ZoneOpenArgs& args) {
  auto& scene = engine().scene;
  const SubroomHub::Look& look = game.subroom.look;
  const bool animated = static_cast<bool>(look.Show);
  game.room.SetCurrentRoomActive(false);
  game.room.SetCurrentRoomInput(false);

  engine::Object& layer = scene.At(kLayer);
  layer.visible = true;
  layer.active = true;
  layer.input = true;
  phase_ = Phase::Opening;
  zone_ = zone;
  start_ = args.start.value_or(Point{});
  end_ = args.end.value_or(kDefaultEnd);

  if (animated) {
    scene.Attach(look.veil, kLayer);
    if (scene.Exists(zone)) scene.Attach(look.frame, zone);
  }
  if (engine::Object* z = scene.Find(zone)) {
    z->z = 1;
    z->input = false;
  }
  scene.Attach(zone, kLayer);

  if (animated) look.Show(kShow, zone, start_, end_, args.free_option, args.button);
  if (ZoneTable* t = Table()) t->PreOpen();
  double w = 0, h = 0;
  if (const engine::Object* z = scene.Find(zone)) {
    w = z->rect.w;
    h = z->rect.h;
  }
  game.interface.ConstructFrameSubroom(w, h, Json::object());
  // Without the animation companion the zone is simply there.
  if (!animated) ShowEnd();
}

void Subroom::Close() {
  switch (phase_) {
    case Phase::Closed:
      return;
    case Phase::Opening:
      // Finished once the zone has opened, so a zone the shell thinks closed never stays on screen.
      pending_close_ = true;
      return;
    case Phase::Closing:
      // The latest request wins over an opening queued behind this close.
      pending_open_.reset();
      return;
    case Phase::Open:
      StartClose();
      return;
  }
}

void Subroom::StartClose() {
  phase_ = Phase::Closing;
  if (engine::Object* z = engine().scene.Find(zone_)) z->input = false;
  if (ZoneTable* t = Table()) t->PreClose();
  if (game.subroom.look.Hide)
    game.subroom.look.Hide(kHide, zone_, start_, end_);
  else
    HideEnd();
}

void Subroom::EventAnimEnd(const std::string& id) {
  if (id == kShow && phase_ == Phase::Opening)
    ShowEnd();
  else if (id == kHide && phase_ == Phase::Closing)
    HideEnd();
}

void Subroom::ShowEnd() {
  phase_ = Phase::Open;
  engine().trace.Note("zone", zone_);
  game.int_.Lock(false);
  if (engine::Object* z = engine().scene.Find(zone_)) z->input = true;
  if (ZoneTable* t = Table()) t->Open();
  if (pending_close_ && phase_ == Phase::Open) {
    pending_close_ = false;
    StartClose();
  }
}

void Subroom::HideEnd() {
  auto& scene = engine().scene;
  if (game.subroom.need_unlock) game.int_.Lock(false);
  if (ZoneTable* t = Table()) t->Close();
  Park(scene, zone_, engine::Scene::kRoomHub);
  if (const SubroomHub::Look& look = game.subroom.look; look.Show) {
    Park(scene, look.veil, engine::Scene::kRoomHub);
    Park(scene, look.frame, kFrameHome);
  }
  engine::Object& layer = scene.At(kLayer);
  layer.visible = false;
  layer.active = false;
  layer.input = false;
  phase_ = Phase::Closed;
  zone_.clear();
  start_ = end_ = Point{};
  pending_close_ = false;
  game.room.SetCurrentRoomActive(true);
  game.room.SetCurrentRoomInput(true);
  if (pending_open_) {
    PendingOpen next = std::move(*pending_open_);
    pending_open_.reset();
    StartOpen(next.zone, next.args);
  }
  std::vector<std::function<void()>> after = std::move(after_close_);
  after_close_.clear();
  for (auto& f : after) f();
}

void Subroom::AfterClose(std::function<void()> f) {
  if (!f) return;
  if (phase_ == Phase::Closing)
    after_close_.push_back(std::move(f));
  else
    f();
}

// ---- the zone operations of `common` ----

namespace {

bool Portable(Game& g) { return g.port.inDevices() == 1; }

void HidePortPopup(Game& g) {
  if (!g.port.active_popup) return;
  g.port.active_popup = false;
  g.interface.PopupHide();
}

void GotoSubRoom(Game& g, const std::string& zone, const ZoneOpenArgs& given) {
  auto& e = g.engine;
  // The zone comes up over what the pointer rests on (the gate just pressed, or the place an item was dropped):
  // that hover ends, so no highlight or popup of the room stays lit beneath or over the zone.
  e.input.EndHover();
  g.cmn.current_zz = zone;
  g.interface.CheaterUpdateSubroom(zone);
  ZoneOpenArgs args = given;
  if (!args.start) args.start = e.cursor.PositionInScene();
  if (!args.end) args.end = kDefaultEnd;
  if (Portable(g)) {
    e.bus.Send(engine::msg::kLevelResetZoomHo);
    g.port.TapDown(kTapShield);
    g.port.Scale(0, "");
    HidePortPopup(g);
  }
  if (g.rules.GotoSubRoom) {
    g.rules.GotoSubRoom(zone, args);
  } else {
    // Without the rules' hook the switcher is asked directly, with the frame options.
    g.subroom.Open(zone, args);
  }
  // Asked once more without frame options: a zone is open by then, so this changes nothing.
  ZoneOpenArgs plain;
  plain.start = args.start;
  plain.end = args.end;
  g.subroom.Open(zone, plain);
}

void CloseSubRoom(Game& g, bool keep_lock) {
  g.subroom.need_unlock = !keep_lock;
  if (Portable(g)) {
    g.port.TapDown(kTapShield);
    g.port.Scale(1, g.room.GetCurrent());
    HidePortPopup(g);
  }
  g.cmn.current_zz.clear();
  g.subroom.Close();
}

}  // namespace

void PublishZoneOps(Game& game) {
  Game* g = &game;
  game.common.GotoSubRoom = [g](const std::string& zone, const ZoneOpenArgs& args) { GotoSubRoom(*g, zone, args); };
  game.common.CloseSubRoom = [g](bool keep_lock) { CloseSubRoom(*g, keep_lock); };
}

}  // namespace curio::game
