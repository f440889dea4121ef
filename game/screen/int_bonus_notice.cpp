/*
 * Carries a piece from the tap on its sprite to the notice that announces it. The tap marks the
 * progress tracks, locks input and starts a dissolve; the end of the dissolve shows the panel,
 * releases the lock and lets the derived widget record the piece. From there the slide ends come
 * back through EventAnimEnd, and the timer between them starts the slide out. There is no queue: a
 * new piece takes over the panel at once. Init comes first, since it makes the timer and has the
 * icon table filled, without which pieces are refused.
 */
#include "game/screen/int_bonus_notice.hpp"

#include "game/shell/track.hpp"
#include "game/widgets/dissolve.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/mod_room.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kTimers = "cmn_timers";
constexpr const char* kSparkle = "assets/interface/resources/effects_ho_hint";
constexpr const char* kMorphSound = "audio/aud_morphing";
constexpr const char* kShowSound = "audio/aud_clue_show";
constexpr const char* kHideSound = "audio/aud_clue_hide";
constexpr const char* kClickSound = "audio/aud_click_menu";
constexpr double kLeaveDelay = 0.01;
}  // namespace

// The last name is returned without a check that such an object exists.
std::string NoticeHighlight(const engine::Engine& e, const std::string& name) {
  const std::string pfx = "pfx_" + name + "_focus";
  if (!e.settings.performance_mode && e.scene.Exists(pfx)) return pfx;
  const std::string spr = "spr_" + name + "_focus";
  if (e.scene.Exists(spr)) return spr;
  return name + "_focus";
}

BonusNotice::BonusNotice(Game& game, std::string name, Look look) : Widget(game, std::move(name)), look_(look) {}

void BonusNotice::Init(int z) {
  auto& e = engine();
  auto& scene = e.scene;
  const std::string& root = game.interface.originhub;
  if (!scene.Exists(Name())) scene.Create(Name(), root);
  scene.Attach(Name(), root);
  Subscribe(Command_Interface_UpdateTextures, [this](const Json&) { WideScreenUpdate(); });
  shown_ = false;
  current_.clear();
  // Called for its effect alone: the saved record is made here if it is missing.
  Records();
  scene.At(Name()).alpha = 0;
  scene.At(Name()).z = z;
  const std::string timer = Timer();
  const std::string parent = scene.Exists(kTimers) ? kTimers : engine::Scene::kLevelInternal;
  // A timer that already exists is moved under the parent chosen now instead of being created a
  // second time.
  if (!scene.Exists(timer))
    e.timers.Create(timer, parent);
  else
    scene.Attach(timer, parent);
  const std::string button = Name() + "_button";
  const std::string area = "obj_" + button;
  Game& g = game;
  const std::string self = Name();
  // Captures the name and looks the widget up at each event, so the handlers keep no pointer to it
  // and do nothing when the lookup gives null.
  auto me = [&g, self] { return g.engine.modules.Get<BonusNotice>(self); };
  scene.Bind(area, engine::Trigger::Down, engine::Handler([me](const engine::PointerEvent&) {
               if (auto* w = me()) w->GoToRoom();
               return Json();
             }));
  scene.Bind(area, engine::Trigger::Enter, engine::Handler([me](const engine::PointerEvent&) {
               if (auto* w = me()) w->Hover(true);
               return Json();
             }));
  scene.Bind(area, engine::Trigger::Leave, engine::Handler([me](const engine::PointerEvent&) {
               if (auto* w = me()) w->Hover(false);
               return Json();
             }));
  // A press on the back sprite sends the notice away before its 3 s are over.
  scene.Bind("spr_" + Name() + "_back", engine::Trigger::Down, engine::Handler([me](const engine::PointerEvent&) {
               if (auto* w = me()) w->HideAnim();
               return Json();
             }));
  WideScreenUpdate();
  FillTables();
}

// False both for an event without a record and for a record whose `done` is not 1.
bool BonusNotice::IsGot(const std::string& event) const {
  const Json* rec = state::Find(Records(), event);
  return rec && state::Num(*rec, "done") == 1;
}

// A track that is missing or not an object is logged and left unwritten, so the pick-up goes on
// without that mark.
void BonusNotice::MarkDone(const std::string& type, const std::string& event) {
  Json* track = state::Track(game.kelm_global(), type);
  if (!track || !track->is_object()) {
    engine().log.Write("Progress: no track \"" + type + "\" for " + event);
    return;
  }
  state::Obj(*track, event)["done"] = 1;
}

void BonusNotice::AddPiece(const std::string& sprite) {
  auto& e = engine();
  auto& scene = e.scene;
  // With the key "collect", "spr_hall4_collect_2_1" gives at = 10, the piece "collect_2_1" and the
  // event "get_collect_2_1". The first match counts, so a place name must not contain the key.
  const auto at = sprite.find(look_.key);
  const std::string piece = at == std::string::npos ? std::string() : sprite.substr(at);
  // All refusals happen here, before anything is marked or locked, so a wrong name leaves neither
  // progress nor a lock behind.
  if (piece.empty() || !icon.count(IconKey(piece)) || !scene.Exists(sprite)) {
    e.log.Write(Name() + ": no piece \"" + sprite + "\"");
    return;
  }
  const std::string event = "get_" + piece;
  // The chapter digit ends the place's name, just before "_<key>".
  const bool bonus_chapter = at >= 2 && sprite[at - 2] == '4';
  MarkDone(bonus_chapter ? "ext" : "std", event);
  MarkMore(event);
  // Asked once at the tap and carried through the dissolve, so Taken and Recorded get the same
  // answer even if the record changes in between.
  const bool fresh = !IsGot(event);

  // Held for the whole dissolve; Dissolved releases it.
  game.int_.Lock(true);
  const std::string fx = "pfx_collect_" + sprite;
  DissolveOnTop(e, sprite, fx, kSparkle);
  // Set to full first, so the fade covers the whole way from 1 to 0 in its 1 s.
  scene.At(sprite).alpha = 1;
  Game& g = game;
  const std::string self = Name();
  e.anim.To(sprite, engine::Prop::Alpha, {0}, kDissolveTime, 0, [&g, self, event, piece, fx, fresh] {
    if (auto* w = g.engine.modules.Get<BonusNotice>(self)) w->Dissolved(event, piece, fresh);
    // Outside the widget check, so the sparkles are removed even if the widget is no longer found.
    g.engine.scene.Delete(fx);
  });
  Sfx(game, kMorphSound);
  Taken(event, fresh);
}

void BonusNotice::Dissolved(const std::string& event, const std::string& piece, bool fresh) {
  widget_util::SetState(engine(), Name(), true, true, true);
  ShowAnim(piece);
  game.int_.Lock(false);
  game.cmn.CallEventHandler(event, "");
  Recorded(event, fresh);
  game.cmn.TutorialShow(look_.tutorial);
}

void BonusNotice::PlaceIcon(const std::string& key) {
  auto& e = engine();
  engine::Object* i = e.scene.Find(Icon());
  if (!i) return;
  // A key without a row leaves the icon at its last place; the goto sprite below is made visible
  // and clickable either way.
  auto it = icon.find(key);
  if (it != icon.end()) {
    i->x = it->second.x;
    i->y = it->second.y;
  }
  if (engine::Object* go = e.scene.Find("spr_" + Name() + "_button_goto")) {
    go->input = true;
    go->alpha = 1;
  }
}

void BonusNotice::ShowAnim(const std::string& piece) {
  auto& e = engine();
  shown_ = true;
  current_ = piece;
  Fill(piece);
  widget_util::SetState(e, Name(), true, true, true);
  e.scene.At(Name()).alpha = 1;
  const std::string panel = Panel();
  engine::Object* pan = e.scene.Find(panel);
  // Without a panel there is no slide to wait for, so its end is reported directly and the stay
  // countdown starts at once.
  if (!pan) {
    EventAnimEnd(kShow);
  } else {
    e.anim.Stop(panel, engine::Prop::Pos);
    e.scene.Attach(panel, Name());
    engine::Keyframes k{engine::Prop::Pos, {}};
    // Begins at x -200 wherever the panel stood, so a piece taken while the notice is up slides in
    // afresh.
    k.Add(0, 2, {kHiddenX, pan->y}).Add(kSlideTime, 2, {kShownX, pan->y});
    e.anim.Play(panel, k, widget_util::Reporter(game, Name(), kShow));
  }
  Sfx(game, kShowSound);
  HideOthers();
}

void BonusNotice::HideAnim() {
  auto& e = engine();
  // Falls at the start of the slide out, so IsShown is already false while the panel is still
  // moving away.
  shown_ = false;
  const std::string panel = Panel();
  engine::Object* pan = e.scene.Find(panel);
  widget_util::SetInput(e, Name(), false);
  if (e.scene.Exists(Timer())) e.timers.Stop(Timer());
  Sfx(game, kHideSound);
  if (!pan) {
    EventAnimEnd(kHide);
    return;
  }
  e.anim.Stop(panel, engine::Prop::Pos);
  engine::Keyframes k{engine::Prop::Pos, {}};
  // Starts from the present x, so a notice sent away halfway in turns back without a jump.
  k.Add(0, 1, {pan->x, pan->y}).Add(kSlideTime, 1, {kHiddenX, pan->y});
  e.anim.Play(panel, k, widget_util::Reporter(game, Name(), kHide));
}

void BonusNotice::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == kShow) {
    widget_util::SetInput(e, Panel(), true);
    ArmStay(kStayTime);
  } else if (id == kHide) {
    widget_util::SetState(e, Name(), false, false, false);
    HiddenEnd();
  }
}

// Setting the time replaces whatever was left of the countdown. Without the timer object nothing
// is armed, and the notice then stands until something else hides it.
void BonusNotice::ArmStay(double seconds) {
  auto& e = engine();
  const std::string timer = Timer();
  engine::Object* o = e.scene.Find(timer);
  if (!o) return;
  Game& g = game;
  const std::string self = Name();
  engine::Scene::Bind(*o, engine::Trigger::End, engine::Handler([&g, self](const engine::PointerEvent&) {
    if (auto* w = g.engine.modules.Get<BonusNotice>(self)) w->HideAnim();
    return Json();
  }));
  e.timers.SetTime(timer, seconds);
  e.timers.Play(timer);
}

void BonusNotice::GoToRoom() {
  // No lock for a room that will not open: only its entry would release it.
  if (!RoomCanOpen(game, look_.room)) return;
  Json& ach = state::Obj(game.kelm_global(), "achievements");
  ach["previous_room"] = game.room.GetCurrent();
  Sfx(game, kClickSound);
  // Cuts the stay from up to 3 s down to 0.01 s, so the notice starts to slide out almost at once
  // as the room changes.
  ArmStay(kLeaveDelay);
  if (game.common.IsInSubRoom()) game.cmn.CloseSubRoom(false);
  game.common.GotoRoom(look_.room, 0, true);
  game.int_.Lock(true);
}

void BonusNotice::Hover(bool in) {
  const std::string button = Name() + "_button";
  const std::string h = NoticeHighlight(engine(), button);
  if (in)
    game.interface.ButtonMouseEnterAnim("obj_" + button, "", h);
  else
    game.interface.ButtonMouseLeaveAnim("obj_" + button, "", h);
}

void BonusNotice::WideScreenUpdate() {
  // The offset is assigned, not added, so repeated updates leave the same x: an offset of 100
  // gives -100 each time.
  if (engine::Object* root = engine().scene.Find(Name())) root->x = -widget_util::WideOffset(engine());
}

}  // namespace curio::game
