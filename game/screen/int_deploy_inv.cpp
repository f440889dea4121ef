/*
 * Opens one item close-up at a time over the room and puts it away again. Show takes the close-up
 * from its chapter's parking object, attaches it to the view root and fades the root in; HideFade
 * fades it out and HideEnd parks it. Both fades lock the interface and finish in EventAnimEnd
 * under the id "show" or "hide"; with no root to animate that method is called directly, so the
 * state still moves on. show_obj_ names the close-up from Show until HideEnd, and the hooks, the
 * item name and the puzzle check all derive from it.
 */
#include "game/screen/int_deploy_inv.hpp"

#include "game/shell/cursors.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/mod_common.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kPrefix = "deploy_";  // "deploy_" + "inv_<item>"
constexpr const char* kCloseupPrefix = "deploy_inv_";
constexpr const char* kTutorialOpen = "tutorial_deploy_open";
constexpr const char* kTutorialUse = "tutorial_deploy_use";
constexpr double kBadgeOffset = -38;
constexpr double kBadgeScale = 1.2;
constexpr int kBadgeZ = 100;

// Looked up afresh at each call, so handlers bound in Init hold no widget pointer; callers test
// the result for null.
IntDeployInv* Self(Game& g) { return g.engine.modules.Get<IntDeployInv>(IntDeployInv::kName); }

// "deploy_inv_key" gives "inv_key"; a name with no underscore, or with nothing after it, gives an
// empty string.
std::string AfterFirstUnderscore(const std::string& s) {
  const auto at = s.find('_');
  return at == std::string::npos ? std::string() : s.substr(at + 1);
}
}  // namespace

IntDeployInv::IntDeployInv(Game& game) : Widget(game, kName) {}

void IntDeployInv::Init(int z) {
  auto& e = engine();
  const std::string& root = game.interface.originhub;
  if (!e.scene.Exists(Name())) e.scene.Create(Name(), root);
  e.scene.Attach(Name(), root);
  e.scene.At(Name()).z = z;
  // A repeated Init forgets any close-up that was open: it clears the name without running the
  // closing steps.
  show_ = false;
  show_obj_.clear();
  is_anim_ = false;
  hiding_ = false;
  need_unlock_ = true;
  Game& g = game;
  // The three closing controls share this handler. It goes straight to HideFade and leaves
  // need_unlock_ as it is, unlike the Hide port, which sets it from keep_locked.
  auto close = engine::Handler([&g](const engine::PointerEvent&) {
    if (auto* w = Self(g)) w->HideFade();
    return Json();
  });
  for (const char* o : {kClose, kExit, kBack}) e.scene.BindIfThere(o, engine::Trigger::Down, close);
  auto hover = [&e, &g](const char* control, const char* highlight, int cursor) {
    engine::Object* o = e.scene.Find(control);
    if (!o) return;
    engine::Scene::Bind(*o, engine::Trigger::Enter,
                        engine::Handler([&g, highlight, cursor](const engine::PointerEvent&) {
                          if (auto* w = Self(g)) w->Hover(highlight, cursor, true);
                          return Json();
                        }));
    engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler([&g, highlight](const engine::PointerEvent&) {
      if (auto* w = Self(g)) w->Hover(highlight, CURSOR_DEFAULT, false);
      return Json();
    }));
  };
  hover(kClose, kCloseFocus, CURSOR_HAND);
  hover(kExit, kExitFocus, CURSOR_DOWN);
  game.int_.CreateDeployPlus = [&g](const std::string& suffix) {
    if (auto* w = Self(g)) w->CreateDeployPlus(suffix);
  };
  DeployInvOps& port = game.interface.widgets.deploy_inv;
  port.Show = [&g](const std::string& inv) {
    if (auto* w = Self(g)) w->Show(inv);
  };
  port.Hide = [&g](bool keep_locked) {
    if (auto* w = Self(g)) w->Hide(keep_locked);
  };
  // Asked at every step of the bot and at every drop: the view is found by its name each time, its cast is kept.
  port.IsOnScreen = [&g, self = KeptCast<IntDeployInv>()] {
    auto* w = self.Get(g.engine.modules, kName);
    return w && w->IsOnScreen();
  };
  port.IsAnim = [&g] {
    auto* w = Self(g);
    return w && w->IsAnim();
  };
  port.GetCurrentName = [&g] {
    auto* w = Self(g);
    return w ? w->GetCurrentName() : std::string();
  };
}

// Drops the first five characters of the chapter name: "level2" leaves "2" and gives
// "level2_inv_deploy". A missing chapter, or one of five characters or fewer, gives
// "level_inv_deploy". CreateDeployPlus builds its parent name in the same form, so the two must
// stay in step.
std::string IntDeployInv::ParkingParent() const {
  const Json* c = state::TrackCommon(game.kelm_global(), game.prg.current);
  const std::string chapter = c ? state::Text(*c, "chapter") : std::string();
  return "level" + (chapter.size() > 5 ? chapter.substr(5) : std::string()) + "_inv_deploy";
}

// "deploy_inv_key" gives "key"; a name without that prefix is returned whole.
std::string IntDeployInv::Item() const {
  return show_obj_.rfind(kCloseupPrefix, 0) == 0 ? show_obj_.substr(std::string(kCloseupPrefix).size()) : show_obj_;
}

void IntDeployInv::Hook(const std::string& op) {
  // A close-up may have a table of hooks named after its item; absent tables and operations are skipped.
  if (const engine::Module* m = engine().modules.Find(Item()); m && m->Has(op)) m->Call(op);
}

// True while the item's "win_" record on the current track has start 1 and done 0, that is, begun
// but not finished. No track or no record means no running puzzle.
bool IntDeployInv::PuzzleRunning() const {
  const Json* track = state::Track(game.kelm_global(), game.prg.current);
  const Json* entry = track ? state::Find(*track, "win_" + Item()) : nullptr;
  return entry && entry->is_object() && state::Num(*entry, "start") == 1 && state::Num(*entry, "done") == 0;
}

void IntDeployInv::Show(const std::string& inv) {
  auto& e = engine();
  // Set before anything else, since the PreOpen hook below is found through this name.
  show_obj_ = kPrefix + inv;
  hiding_ = false;
  if (engine::Object* root = e.scene.Find(Name())) {
    root->active = root->visible = true;
    root->alpha = 0;
  }
  if (engine::Object* closeup = e.scene.Find(show_obj_)) {
    e.scene.Attach(show_obj_, Name());
    closeup->x = closeup->y = 0;
  }
  Hook("PreOpen");
  game.int_.Lock(true);
  if (!game.cmn.current_zz.empty()) game.common.CloseSubRoom(false);
  engine::Keyframes k{engine::Prop::Alpha, {}};
  k.Add(0, 3, {0}).Add(SHOW_ANIM_TIME, 3, {1});
  // Set again at each opening: a Hide(true) made with nothing open leaves it false, and ShowEnd
  // would then keep the interface locked.
  need_unlock_ = true;
  is_anim_ = true;
  if (e.scene.Exists(Name()))
    e.anim.Play(Name(), k, widget_util::Reporter(game, Name(), kShow));
  else
    EventAnimEnd(kShow);
}

void IntDeployInv::EventAnimEnd(const std::string& id) {
  if (id == kShow)
    ShowEnd();
  else if (id == kHide)
    HideEnd();
}

void IntDeployInv::ShowEnd() {
  auto& e = engine();
  is_anim_ = false;
  if (need_unlock_) game.int_.Lock(false);
  need_unlock_ = true;
  Hook("Open");
  show_ = true;
  widget_util::SetInput(e, Name(), true);
  if (engine::Object* closeup = e.scene.Find(show_obj_)) {
    closeup->input = true;
    closeup->active = true;
  }
  OfferTutorial();
}

// Offers at most one tutorial page per opening, and only on the "std" track. With no event named,
// or no record of it, `used` is false and the opening page is chosen; with done at 1 it is the use
// page, unless the opening page has already been shown.
void IntDeployInv::OfferTutorial() {
  if (game.prg.current != "std") return;
  // The step is the main story's first chapter's, whichever chapter of it is in play.
  const Chapter* first = game.chapters.Find(game.chapters.FirstOf("std"));
  const std::string event = first ? first->deploy_tutorial_event : std::string();
  const Json* track = state::Track(game.kelm_global(), "std");
  const Json* entry = track && !event.empty() ? state::Find(*track, event) : nullptr;
  const bool used = entry && state::Num(*entry, "done") == 1;
  // One of the two pages, whichever fits the first opening; the other never follows.
  const char* page = used ? kTutorialUse : kTutorialOpen;
  const char* other = used ? kTutorialOpen : kTutorialUse;
  if (!game.cmn.IsTutorialShown(other)) game.cmn.TutorialShow(page);
}

void IntDeployInv::Hide(bool keep_locked) {
  need_unlock_ = !keep_locked;
  if (!show_obj_.empty() && engine().scene.Exists(Name())) HideFade();
}

void IntDeployInv::HideFade() {
  // hiding_ stays set until HideEnd, so further clicks or Hide calls during the fade do not
  // restart it or run PreClose twice.
  if (show_obj_.empty() || hiding_) return;
  auto& e = engine();
  hiding_ = true;
  // An enlarged note goes back first. Only one enlarged in the room on screen: a note reset in another room
  // stays named as current, and toggling it here would open it and refuse every drop of this room.
  if (const Json* notes = game.cmn.GetNoteScaleList()) {
    const Json* current = state::Find(*notes, "current");
    const bool here = notes->is_object() && notes->contains(Common::GetObjectName(game.room.GetCurrent()));
    if (here && current && current->is_array() && !current->empty()) {
      // The names are copied out first, because `current` points into the note list that NoteScale
      // is about to work on.
      std::vector<std::string> pictures;
      for (const Json& p : *current)
        if (p.is_string()) pictures.push_back(p.get<std::string>());
      game.cmn.NoteScale(pictures, false, std::nullopt, std::nullopt);
    }
  }
  Hook("PreClose");
  game.int_.Lock(true);
  engine::Keyframes k{engine::Prop::Alpha, {}};
  k.Add(0, 3, {1}).Add(SHOW_ANIM_TIME, 3, {0});
  // Only an unfinished puzzle is hidden and told to stop. This has to happen while show_obj_ still
  // names the item.
  if (PuzzleRunning()) {
    game.cmn.MiniGameHide(Item());
    e.modules.CallNamed("common_impl.PassingMgStop", {Json(Item())});
  }
  is_anim_ = true;
  if (e.scene.Exists(Name()))
    e.anim.Play(Name(), k, widget_util::Reporter(game, Name(), kHide));
  else
    EventAnimEnd(kHide);
}

void IntDeployInv::HideEnd() {
  auto& e = engine();
  is_anim_ = false;
  hiding_ = false;
  // After Hide(true) the lock taken in HideFade is left in place for the caller to release. The
  // flag then returns to true, so the next close unlocks as usual.
  if (need_unlock_) game.int_.Lock(false);
  need_unlock_ = true;
  Hook("Close");
  show_ = false;
  if (engine::Object* root = e.scene.Find(Name())) {
    root->visible = false;
    root->input = false;
  }
  const std::string parking = ParkingParent();
  // If the parking object does not exist the close-up stays under the hidden root, but it is still
  // switched off.
  if (engine::Object* closeup = e.scene.Find(show_obj_)) {
    if (e.scene.Exists(parking)) e.scene.Attach(show_obj_, parking);
    closeup->input = false;
    closeup->active = false;
  }
  // Cleared last: the Close hook and the parking above both need the name, and from here HideFade
  // has nothing to close.
  show_obj_.clear();
}

void IntDeployInv::Hover(const std::string& highlight, int cursor, bool in) {
  auto& e = engine();
  e.cursor.Set(cursor);
  if (!e.scene.Exists(highlight)) return;
  // The time is scaled by the distance left, which keeps the speed even when the pointer turns
  // back midway: at alpha 0.25 fading in takes three quarters of the full time and fading out one
  // quarter.
  const double a = widget_util::Alpha(e, highlight);
  if (in)
    e.anim.To(highlight, engine::Prop::Alpha, {1}, (1 - a) * SKIP_MOUSE_OVER_ANIM_TIME, 2);
  else
    e.anim.To(highlight, engine::Prop::Alpha, {0}, a * SKIP_MOUSE_OVER_ANIM_TIME, 1);
}

// Puts a plus badge on the inventory icon of each close-up parked for a chapter. Suffix "2" reads
// the children of "level2_inv_deploy"; the child "deploy_inv_key" puts "inv_key_plus" on the icon
// "inv_key", with an inactive and an active picture beneath it.
void IntDeployInv::CreateDeployPlus(const std::string& suffix) {
  auto& sc = engine().scene;
  const std::string parent = "level" + suffix + "_inv_deploy";
  if (!sc.Exists(parent)) return;
  for (const std::string& closeup : sc.Children(parent)) {
    const std::string icon = AfterFirstUnderscore(closeup);  // "inv_<item>"
    // A close-up without an icon is logged and passed over, so the remaining ones still get their
    // badges.
    if (icon.empty() || !sc.Exists(icon)) {
      engine().log.Write("Deploy view: no inventory icon " + icon + " for " + closeup);
      continue;
    }
    engine::Object& badge = sc.Create(icon + "_plus", icon);
    badge.alpha = 1;
    // The badge and both its pictures take no input, so they do not catch clicks meant for the
    // icon.
    badge.input = false;
    badge.x = badge.y = kBadgeOffset;
    badge.sx = badge.sy = kBadgeScale;
    badge.z = kBadgeZ;
    engine::Object& unlit = sc.Create(icon + "_plus_inactive", icon + "_plus");
    unlit.alpha = 1;
    unlit.input = false;
    unlit.picture = kPlusInactive;
    engine::Object& lit = sc.Create(icon + "_plus_active", icon + "_plus");
    lit.alpha = 1;
    lit.input = false;
    lit.more.edit().blend = "2";
    lit.picture = kPlusActive;
  }
}

}  // namespace curio::game
