/*
 * Switches the game from one room to another as a chain of fades whose end reports drive the next
 * step. Through the black screen the steps run one after another: Switch fades black in, HideEnd
 * closes the old room, ShowRoom fades black out, ShowEnd opens the new room, and Finish ends the
 * switch. In a cross-fade both rooms fade at once, and hide_ and show_ tell which half is still
 * under way. Without the companion module the same steps run straight through with no fades.
 */
#include "game/shell/mod_room.hpp"

#include "engine/engine.hpp"
#include "game/shell/mod_common.hpp"

namespace curio::game {

namespace {
constexpr const char* kHideWithBlack = "hide_with_black";
constexpr const char* kShowWithBlack = "show_with_black";
constexpr const char* kHideWithoutBlack = "hide_without_black";
constexpr const char* kShowWithoutBlack = "show_without_black";
constexpr const char* kIntro = "rm_intro";
constexpr const char* kMenu = "rm_menu";
// The black screen's scale over a 64 by 64 picture: 1366 by 768.
constexpr double kBlackScaleX = 21.3438, kBlackScaleY = 12;
}  // namespace

// ---- room_impl ----

void RoomImpl::Init() {
  VIA_BLACK_SCREEN = true;
  BLACK_NAME = "spr_room_black_screen";
  fade_time = 1.0;
  auto& scene = engine().scene;
  if (!scene.Exists(BLACK_NAME)) {
    engine::Object& o = scene.Create(BLACK_NAME, engine::Scene::kRoomHub);
    // Centred on the object's origin, so scaling grows it evenly around the position FadeBlack
    // sets: 32 * 21.3438 is about 683 to either side of x 512, and 32 * 12 = 384 above and below y
    // 384.
    o.rect = {-32, -32, 64, 64};
    o.r = o.g = o.b = 0;
    o.visible = false;
    o.active = false;
    o.input = false;
  }
}

void RoomImpl::Fade(const std::string& id, const std::string& object, double from, double to, double time) {
  Game& g = game;
  // The id is captured by value because the callback runs after this call has returned; the report
  // goes through the hub, which Room::Init fills.
  engine().anim.Fade(object, from, to, time, 0, [&g, id] { g.room.EventAnimEnd(id); });
}

void RoomImpl::Hide(const std::string& id, const std::string& object) { Fade(id, object, 1, 0, fade_time); }

void RoomImpl::Show(const std::string& id, const std::string& object) { Fade(id, object, 0, 1, fade_time); }

void RoomImpl::FadeBlack(const std::string& id, double from, double to) {
  engine::Object& b = engine().scene.At(BLACK_NAME);
  b.x = 512;
  b.y = 384;
  b.sx = kBlackScaleX;
  b.sy = kBlackScaleY;
  // Half the time for each direction makes black in plus black out last as long as one cross-fade:
  // 0.5 + 0.5 with a fade_time of 1.0.
  Fade(id, BLACK_NAME, from, to, fade_time / 2);
}

void RoomImpl::ShowBlack(const std::string& id) { FadeBlack(id, 0, 1); }

void RoomImpl::HideBlack(const std::string& id) { FadeBlack(id, 1, 0); }

// ---- room ----

void Room::Init() {
  // target_ needs no reset here: it is read only while busy_ is true, and Switch sets the two
  // together.
  current_.clear();
  autosave_ = false;
  busy_ = false;
  queued_.reset();
  hide_.reset();
  show_.reset();

  // Rooms resting in the hub are not on screen.
  engine().scene.At(engine::Scene::kRoomHub).visible = false;

  RoomHub& hub = game.room;
  // These functions hold `this`, so the hub may call them only while this module lives.
  hub.Define = [this](const std::string& r) { Define(r); };
  hub.Switch = [this](const std::string& r) { Switch(r); };
  hub.EventAnimEnd = [this](const std::string& id) { EventAnimEnd(id); };
  hub.GetCurrent = [this] { return current_; };
  hub.SetAutosave = [this](bool on) { SetAutosave(on); };
  hub.GetAutosave = [this] { return autosave_; };
  hub.SetCurrentRoomActive = [this](bool on) { SetCurrentRoomActive(on); };
  hub.SetCurrentRoomInput = [this](bool on) { SetCurrentRoomInput(on); };
  hub.Switching = [this] { return busy_; };

  if (engine().modules.Registered(path::kRoomImpl)) {
    if (auto* impl = dynamic_cast<RoomImpl*>(engine().modules.Load(path::kRoomImpl))) impl->Init();
  }
}

RoomImpl* Room::Impl() const { return engine().modules.Get<RoomImpl>(RoomImpl::kName); }

RoomModule* Room::RoomMod(const std::string& room) const {
  return room.empty() ? nullptr : engine().modules.Get<RoomModule>(room);
}

std::string Room::Black() const {
  RoomImpl* impl = Impl();
  return impl ? impl->BLACK_NAME : std::string("spr_room_black_screen");
}

void Room::Define(const std::string& room) {
  if (engine().scene.Exists(room)) engine().scene.Attach(room, engine::Scene::kRoomHub);
}

void Room::SetCurrentRoomActive(bool on) {
  if (engine::Object* o = current_.empty() ? nullptr : engine().scene.Find(current_)) o->active = on;
}

void Room::SetCurrentRoomInput(bool on) {
  if (engine::Object* o = current_.empty() ? nullptr : engine().scene.Find(current_)) o->input = on;
}

bool RoomCanOpen(Game& game, const std::string& room) {
  if (game.engine.scene.Exists(room)) return true;
  game.engine.log.Error("room switch refused: \"" + room +
                        "\" has no scene objects (its scene file is missing or unreadable)");
  return false;
}

void Room::Switch(const std::string& new_room) {
  // A refusal comes before any state changes, so the current room keeps its input and nothing has
  // to be undone.
  if (!RoomCanOpen(game, new_room)) return;
  // Input is off for a whole switch, so callers never start a second one; one that comes anyway runs after,
  // unless it asks for the room already on its way (a leave handler asking again from inside the switch).
  if (busy_) {
    // One slot, and the latest request wins: on the way to A, asking for B and then C leaves C
    // queued, while asking for A again leaves the queue as it was.
    if (new_room != target_) queued_ = new_room;
    return;
  }
  // Set before the rules and the room's PreClose are called, since a request made from inside them
  // must find the switch already running.
  busy_ = true;
  target_ = new_room;
  // The gameplay rules take down what belongs to the room left (a teleport hint card).
  const std::string on_switch = std::string(kRulesModule) + ".RoomSwitchStarts";
  if (engine().modules.Resolves(on_switch)) engine().modules.CallNamed(on_switch);
  game.cmn.InterfaceSetInput(false);
  RoomImpl* impl = Impl();
  // A missing companion counts as the black path, which is why the cross-fade code below uses impl
  // without a null test.
  const bool with_black = !impl || impl->VIA_BLACK_SCREEN;
  hide_ = Pending{new_room, current_};
  auto& scene = engine().scene;
  const std::string old_room = current_;

  if (with_black) {
    const std::string black = Black();
    if (scene.Exists(black)) {
      scene.Attach(black, engine::Scene::kLevelInternal);
      engine::Object& b = scene.At(black);
      b.active = true;
      b.visible = true;
      b.alpha = 0;
    }
    if (!old_room.empty()) {
      if (RoomModule* m = RoomMod(old_room)) m->PreClose();
      if (engine::Object* o = scene.Find(old_room)) {
        o->input = false;
        o->active = false;
      }
      if (impl) {
        impl->ShowBlack(kHideWithBlack);
        return;
      }
    }
    // With no old room or no companion there is no fade to wait for, so the second half starts at
    // once.
    HideEnd();
    return;
  }

  // Cross-fade without the black screen.
  if (!old_room.empty()) {
    if (RoomModule* m = RoomMod(old_room)) m->PreClose();
    if (engine::Object* o = scene.Find(old_room)) o->input = false;
    impl->Hide(kHideWithoutBlack, old_room);
  }
  // The cross-fade changes current_ at its start; the black path keeps the old name until HideEnd.
  current_ = new_room;
  ShowRoom(false);
  // No fade-out will report for a first room, so HideEnd is called here; show_ is already set,
  // which leaves Finish to ShowEnd.
  if (old_room.empty()) HideEnd();
}

void Room::HideEnd() {
  if (!hide_) return;
  Pending p = *hide_;
  // Cleared before going on: a repeated report then closes nothing twice, and a ShowEnd reached
  // directly from ShowRoom finds the hide half done and can call Finish.
  hide_.reset();
  auto& scene = engine().scene;
  if (!p.old_room.empty()) {
    if (RoomModule* m = RoomMod(p.old_room)) m->Close();
    if (scene.Exists(p.old_room)) {
      scene.Attach(p.old_room, engine::Scene::kRoomHub);
      scene.At(p.old_room).active = true;
    }
  }
  // Saving follows the old room's Close and, on the black path, precedes the new room's PreOpen.
  if (autosave_) {
    if (game.common.SaveProfiles)
      game.common.SaveProfiles();
    else
      engine().profiles.SaveAllInBackground();
  }
  RoomImpl* impl = Impl();
  // The flag is read afresh here, so VIA_BLACK_SCREEN must stay the same for the whole of a
  // switch.
  const bool with_black = !impl || impl->VIA_BLACK_SCREEN;
  if (with_black) {
    current_ = p.new_room;
    ShowRoom(true);
  } else if (!show_) {
    Finish();
  }
}

void Room::ShowRoom(bool with_black) {
  show_ = current_;
  auto& scene = engine().scene;
  const std::string room = current_;
  if (scene.Exists(room)) scene.Attach(room, engine::Scene::kLevelInternal);
  if (RoomModule* m = RoomMod(room)) m->PreOpen();
  if (engine::Object* o = scene.Find(room)) {
    o->input = false;
    // Behind black the room stands fully opaque but inactive until ShowEnd; in a cross-fade it is
    // active from the start and fades up from 0.
    o->active = !with_black;
    o->visible = true;
    o->alpha = with_black ? 1 : 0;
  }
  RoomImpl* impl = Impl();
  if (with_black) {
    const std::string black = Black();
    if (engine::Object* b = scene.Find(black)) {
      b->active = true;
      b->visible = true;
      // Set outright because a first room arrives here without black having been faded in.
      b->alpha = 1;
    }
    if (impl) {
      impl->HideBlack(kShowWithBlack);
      return;
    }
    ShowEnd(true);
    return;
  }
  impl->Show(kShowWithoutBlack, room);
}

void Room::ShowEnd(bool with_black) {
  if (!show_) return;
  const std::string room = *show_;
  show_.reset();
  auto& scene = engine().scene;
  engine().trace.Note("room", room);
  // busy_ is still true here, so a switch requested while the room opens is queued and started by
  // Finish.
  if (RoomModule* m = RoomMod(room)) m->RunOpen();
  if (engine::Object* o = scene.Find(room)) o->input = true;
  game.cmn.InterfaceSetInput(true);
  if (room != kIntro && room != kMenu) {
    game.rules.UpdateGameModeRules();
  }
  if (with_black) {
    if (engine::Object* o = scene.Find(room)) o->active = true;
    const std::string black = Black();
    if (engine::Object* b = scene.Find(black)) {
      b->active = false;
      b->visible = false;
      b->alpha = 0;
      scene.Attach(black, engine::Scene::kRoomHub);
    }
  }
  if (!hide_) Finish();
}

void Room::Finish() {
  // Cleared before the queued switch starts, or Switch would merely queue it again.
  busy_ = false;
  if (queued_) {
    std::string next = *queued_;
    queued_.reset();
    Switch(next);
  }
}

void Room::EventAnimEnd(const std::string& id) {
  if (id == kHideWithBlack || id == kHideWithoutBlack) {
    HideEnd();
  } else if (id == kShowWithBlack) {
    ShowEnd(true);
  } else if (id == kShowWithoutBlack) {
    ShowEnd(false);
  }
}

}  // namespace curio::game
