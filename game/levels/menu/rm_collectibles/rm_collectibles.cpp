/*
 * Shows the found collectibles, opens a close-up of one on a click and names the one under the
 * pointer. Update picks the look of the slots from the "collect" record of the profile before the
 * room opens. `big_` holds the slot whose close-up is open and decides what the exit does: with a
 * close-up open Hide only plays the door sound, otherwise it leaves. Both close-up fades hold the
 * input lock, and their end callbacks release it.
 */
#include "game/levels/menu/rm_collectibles/rm_collectibles.hpp"

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "game/levels/menu/bonus_room.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kExit = "obj_collectibles_btn_exit";
constexpr const char* kExitFocus = "spr_collectibles_btn_exit_focus";
constexpr const char* kBig = "obj_collectibles_big";
constexpr const char* kBigPicture = "spr_collectibles_big";
constexpr const char* kBigAnim = "anm_collectibles_big";
constexpr const char* kBigName = "txt_collectibles_big_name";
constexpr const char* kBigFolder = "assets/levels/menu/rm_collectibles/layers/collect_";
constexpr const char* kWindow = "obj_collectibles_window";
constexpr const char* kTitle = "txt_collectibles_window_title";
constexpr const char* kText = "txt_collectibles_window";
constexpr const char* kFrame = "collectibles_window";
constexpr const char* kEnv = "audio/aud_rm_collectibles_env";
constexpr const char* kDoor = "audio/aud_click_menu_closedoor";
constexpr double kFade = 0.3;
constexpr double kBorderW = 250, kBorderH = 50, kMinW = 50, kMaxW = 500, kMinH = 10, kMaxH = 500, kMargin = 171;
constexpr double kBelow = 120, kBottom = 720, kLift = 10;

// Chapter 2, item 3 gives the suffix "2_3", and from it "obj_collectibles_collect_2_3", the same
// with "_light", the record "get_collect_2_3" and the keys "str_collect_2_3_name" and
// "str_collect_2_3_description".
std::string Suffix(int c, int n) { return std::to_string(c) + "_" + std::to_string(n); }
std::string Item(int c, int n) { return "obj_collectibles_collect_" + Suffix(c, n); }
std::string Light(int c, int n) { return Item(c, n) + "_light"; }
std::string Event(int c, int n) { return "get_collect_" + Suffix(c, n); }
std::string Key(int c, int n, const char* what) { return "str_collect_" + Suffix(c, n) + "_" + what; }

void SetKey(engine::Engine& e, const std::string& name, const std::string& key) {
  if (engine::Object* o = e.scene.Find(name)) {
    o->text_key = key;
    o->text.clear();
  }
}
}  // namespace

RmCollectibles::RmCollectibles(Game& game) : RoomModule(game, kName), visit_(*this, "Hide") {
  Declare({RoomOp::Init, RoomOp::PreOpen, RoomOp::Open, RoomOp::Close});
}

void RmCollectibles::Init() {
  auto& e = engine();
  bonus::Park(game, kName);
  using R = RmCollectibles;
  // Chapters and items count from 1, as their names in the scene and in the record do.
  for (int c = 1; c <= kChapters; ++c)
    for (int n = 1; n <= kItems; ++n) {
      // Each object is looked up once for all its triggers.
      engine::Object* item = e.scene.Find(Item(c, n));
      if (item) {
        item->input = true;
        bonus::Bind<R>(game, *item, engine::Trigger::Down, [c, n](R& r) { r.BigCollectShow(c, n); });
      }
      // Item and placeholder share the popup, while the close-up is bound to the item alone.
      // Either may be missing from the scene.
      for (engine::Object* o : {item, e.scene.Find(Light(c, n))}) {
        if (!o) continue;
        bonus::Bind<R>(game, *o, engine::Trigger::Enter, [c, n](R& r) { r.PopupShow(c, n); });
        bonus::Bind<R>(game, *o, engine::Trigger::Leave, [](R& r) { r.PopupHide(); });
      }
    }
  bonus::Bind<R>(game, kBig, engine::Trigger::Down, [](R& r) {
    // The pair is read at the click, so one binding serves whichever slot is open. The numbers are
    // passed by value and stay good when BigCollectHide empties `big_`.
    if (r.big_) r.BigCollectHide(r.big_->first, r.big_->second);
  });
  bonus::Bind<R>(game, kExit, engine::Trigger::Down, [](R& r) { r.Hide(); });
  bonus::Bind<R>(game, kExit, engine::Trigger::Enter, [](R& r) {
    r.engine().cursor.Set(CURSOR_DOWN);
    bonus::FadeHighlight(r.engine(), kExitFocus, true);
  });
  bonus::Bind<R>(game, kExit, engine::Trigger::Leave, [](R& r) {
    r.engine().cursor.Set(CURSOR_DEFAULT);
    bonus::FadeHighlight(r.engine(), kExitFocus, false);
  });
  Json& g = game.kelm_global();
  // An entry of another type is replaced by an empty object, so the slots can be looked up by
  // name.
  if (!g.contains("collect") || !g["collect"].is_object()) g["collect"] = Json::object();
}

void RmCollectibles::PreOpen() {
  visit_.PreOpen();
  Update();
}

void RmCollectibles::Update() {
  auto& e = engine();
  const Json* collect = state::Find(game.kelm_global(), "collect");
  for (int c = 1; c <= kChapters; ++c)
    for (int n = 1; n <= kItems; ++n) {
      // The item starts hidden on each pass and comes back only for a record that is done, so a
      // slot whose record has gone does not keep its old look.
      bonus::SetLook(e, Item(c, n), 0, false, false);
      const Json* rec = collect && collect->is_object() ? state::Find(*collect, Event(c, n)) : nullptr;
      // A slot without a record keeps the placeholder the scene gives it.
      if (!rec) continue;
      if (rec->is_object() && state::Num(*rec, "done") == 1) {
        bonus::SetLook(e, Item(c, n), 1, true, true);
        bonus::SetAlpha(e, Light(c, n), 0);
        bonus::SetInput(e, Light(c, n), false);
      } else {
        // A record that exists but is not done shows the placeholder and lets it take the pointer,
        // which brings up the popup.
        bonus::SetAlpha(e, Light(c, n), 1);
        bonus::SetInput(e, Light(c, n), true);
      }
    }
}

void RmCollectibles::Open() {
  game.int_.Lock(false);
  menu::StopAllMus(game);
  menu::StopAllEnv(game);
  menu::PlayAudio(game, "env", kEnv, true);
}

void RmCollectibles::Close() {
  // A close-up left open (by the back key, a notice's trip) would greet the next visit and hold its exit shut.
  if (big_) {
    auto& e = engine();
    // The pair is copied out before the reset, because both numbers are needed further down.
    const auto [c, n] = *big_;
    big_.reset();
    // A fade still running holds the input lock that its end would have released.
    const bool fading = e.anim.Playing(kBig);
    e.anim.StopAll(kBig);
    e.anim.StopAll(Item(c, n));
    e.anim.StopFrames(kBigAnim);
    // The end values are written after the stops, so a running fade cannot write over them.
    bonus::SetAlpha(e, kBig, 0);
    bonus::SetInput(e, kBig, false);
    bonus::SetAlpha(e, Item(c, n), 1);
    if (fading) game.int_.Lock(false);
  }
  // The way back was asked for by the exit: asking again here would start a second trip.
  visit_.Close();
}

void RmCollectibles::Hide() {
  // With a close-up open the door only sounds.
  if (big_)
    menu::Sfx(game, kDoor);
  else
    visit_.Leave();
}

// The item fades out while the close-up fades in. The close-up takes clicks only once its fade has
// ended, so it cannot be closed while it is still opening.
void RmCollectibles::BigCollectShow(int c, int n) {
  auto& e = engine();
  game.int_.Lock(true);
  big_ = std::pair{c, n};
  if (engine::Object* p = e.scene.Find(kBigPicture)) {
    p->alpha = 1;
    // Chapter 2, item 3 loads the picture that ends in "collect_2_3_big".
    p->picture = kBigFolder + Suffix(c, n) + "_big";
  }
  bonus::SetAlpha(e, kBigAnim, 0);
  SetKey(e, kBigName, Key(c, n, "name"));
  bonus::Fade(e, Item(c, n), 1, 0, kFade, 3);
  bonus::Fade(e, kBig, 0, 1, kFade, 3, bonus::Later<RmCollectibles>(game, [](RmCollectibles& r) {
                r.game.int_.Lock(false);
                bonus::SetInput(r.engine(), kBig, true);
              }));
}

void RmCollectibles::BigCollectHide(int c, int n) {
  auto& e = engine();
  game.int_.Lock(true);
  // Emptied at the start of the fade, so from here on Hide leaves the room instead of only
  // sounding the door.
  big_.reset();
  bonus::SetInput(e, kBig, false);
  bonus::Fade(e, Item(c, n), 0, 1, kFade, 3);
  bonus::Fade(e, kBig, 1, 0, kFade, 3, bonus::Later<RmCollectibles>(game, [](RmCollectibles& r) {
                r.game.int_.Lock(false);
                r.engine().anim.StopFrames(kBigAnim);
              }));
}

double RmCollectibles::PopupX(double lx, double app_width) {
  // The same bounds as in the achievements room: 171 from either side, with the upper bound never
  // below the lower.
  return std::clamp(lx, kMargin, std::max(kMargin, app_width - kMargin));
}

double RmCollectibles::PopupY(double ly) {
  // The popup stands 120 below the placeholder, and 10 less when that passes 720: 500 gives 620,
  // while 650 gives 770 and then 760.
  const double y = ly + kBelow;
  return y > kBottom ? y - kLift : y;
}

void RmCollectibles::PopupShow(int c, int n) {
  auto& e = engine();
  menu::SetCursor(game, CURSOR_LOUPE);
  SetKey(e, kTitle, Key(c, n, "name"));
  SetKey(e, kText, Key(c, n, "description"));
  const engine::Object* light = e.scene.Find(Light(c, n));
  // The popup is placed by the placeholder even when the pointer is on the item, so both show it
  // in the same spot. Without a placeholder the position counts as (0, 0), which gives (171, 120).
  const double lx = light ? light->x : 0, ly = light ? light->y : 0;
  const engine::Point d = e.scene.TextSize(kText);
  // Only the description is measured, not the title. A description of 400 by 60 asks for 650 by
  // 110 and gets 500 by 110.
  const double w = std::clamp(d.x + kBorderW, kMinW, kMaxW);
  const double h = std::clamp(d.y + kBorderH, kMinH, kMaxH);
  bonus::ShapePopupFrame(game, kFrame, w, h);
  bonus::ShowPopup(e, kWindow, PopupX(lx, e.settings.app_width), PopupY(ly), kFade);
}

void RmCollectibles::PopupHide() {
  bonus::HidePopup(engine(), kWindow, kFade);
  menu::SetCursor(game, CURSOR_DEFAULT);
}

}  // namespace curio::game
