/*
 * Shows the track's saved diary as page objects sorted onto two-page groups, and turns one group
 * at a time. In the `diary` state, `pages` says which page object stands at a position,
 * `last_page` how many positions are filled and `current` which spread is open. PreOpen rebuilds
 * the scene from that state. A page turn fades between two neighbouring groups and moves `current`
 * only once the fade has ended, after which the arrows are worked out again from the state.
 */
#include "game/levels/menu/rm_diary/rm_diary.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/levels/menu/bonus_room.hpp"
#include "game/levels/menu/bonus_visit.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kClose = "btn_diary_close";
constexpr const char* kLeft = "btn_diary_left";
constexpr const char* kRight = "btn_diary_right";
constexpr const char* kCloseParticles = "pfx_btn_diary_close_focus";
constexpr const char* kCloseSprite = "spr_btn_diary_close_focus";
constexpr const char* kEnter = "audio/aud_menter";
constexpr const char* kTurn = "audio/aud_list_diary";
constexpr const char* kAchievements = "rm_achievements";
constexpr double kTurnTime = 0.2, kHighlight = 0.3, kRightX = 530, kGrey = 0.4;

std::string Group(int s) { return "obj_diary_group_" + std::to_string(s); }
std::string Page(int p) { return "obj_diary_page_" + std::to_string(p); }
// Positions count from 1, two to a spread: 1 and 2 give 1, 3 and 4 give 2, 17 gives 9.
int Spread(int k) { return (k + 1) / 2; }

// The diary of the current track; empty when the track has none.
Json* Diary(Game& game) {
  // A `diary` value that is not an object counts as none, so callers need to test only for null.
  Json* common = state::TrackCommon(game.kelm_global(), game.prg.current);
  Json* d = common ? state::Find(*common, "diary") : nullptr;
  return d && d->is_object() ? d : nullptr;
}
}  // namespace

RmDiary::RmDiary(Game& game) : RoomModule(game, kName) {
  Declare({RoomOp::Init, RoomOp::Load, RoomOp::PreOpen, RoomOp::Open, RoomOp::PreClose, RoomOp::Close});
  Publish("Hide", [this](const engine::Args&) {
    Hide();
    return Json();
  });
}

void RmDiary::Init() {
  bonus::Park(game, kName);
  using R = RmDiary;
  bonus::Bind<R>(game, kClose, engine::Trigger::Down, [](R& r) { r.Hide(); });
  // Capturing `b` as a bare pointer is enough, since it points to a string literal that outlives
  // the handler.
  for (const char* b : {kLeft, kRight})
    bonus::Bind<R>(game, b, engine::Trigger::Down, [b](R& r) { r.DiaryPageDown(b); });
  for (const char* b : {kClose, kLeft, kRight}) {
    bonus::Bind<R>(game, b, engine::Trigger::Enter, [b](R& r) { r.MouseEnter(b); });
    bonus::Bind<R>(game, b, engine::Trigger::Leave, [b](R& r) { r.MouseLeave(b); });
  }
  page_count_ = kPageCount;
}

void RmDiary::PreOpen() {
  // Close gives the interface back, so the two must stay paired.
  game.cmn.InterfaceSetVisible(false);
  InitState();
}

void RmDiary::InitState() {
  auto& e = engine();
  Json* d = Diary(game);
  // Rounds up, so an odd last page still gets a group: 17 pages make 9 spreads.
  const int spreads = (page_count_ + 1) / 2;
  const int last = d ? std::clamp(state::Int(*d, "last_page", 0), 0, page_count_) : 0;
  int current = d ? state::Int(*d, "current", 1) : 1;
  // A damaged spread number opens the book on the nearest spread that has pages.
  if (d && (current < 1 || current > std::max(1, Spread(last)))) {
    // With `last_page` 5 the last spread is 3, so a saved 7 becomes 3. It is written back because
    // ButtonsActive and DiaryPageDown read `current` from the state again. The floor of 1 covers
    // an empty book, where Spread(0) is 0.
    current = std::clamp(current, 1, std::max(1, Spread(last)));
    (*d)["current"] = current;
  }
  for (int s = 1; s <= spreads; ++s) menu::SetState(e, Group(s), true, s == current, false, s == current ? 1 : 0);
  const Json* pages = d ? state::Find(*d, "pages") : nullptr;
  for (int k = 1; k <= last; ++k) {
    // `pages` may be shorter than `last_page`; a position past its end is skipped.
    const Json* entry =
        pages && pages->is_array() && static_cast<size_t>(k) <= pages->size() ? &(*pages)[k - 1] : nullptr;
    const std::optional<int> p = entry ? engine::IntFromJson(*entry) : std::nullopt;
    if (!p || !e.scene.Exists(Page(*p))) continue;
    // The entry names the page object, while its position k picks group and side: with pages 4 and
    // 9 stored, page 4 goes left in group 1 and page 9 right.
    e.scene.Attach(Page(*p), Group(Spread(k)));
    engine::Object& o = e.scene.At(Page(*p));
    o.x = k % 2 == 1 ? 0 : kRightX;
    o.alpha = 1;
    o.visible = true;
  }
  ButtonsActive();
}

void RmDiary::ButtonsActive() {
  auto& e = engine();
  const Json* d = Diary(game);
  const int last = d ? std::min(state::Int(*d, "last_page", 0), page_count_) : 0;
  // Zero filled pages give spread 0, which keeps the right button off even on spread 1.
  const int last_spread = last > 0 ? Spread(last) : 0;
  const int current = d ? state::Int(*d, "current", 1) : 1;
  auto set = [&e](const char* b, bool on) {
    if (engine::Object* o = e.scene.Find(b)) {
      o->r = o->g = o->b = on ? 1 : kGrey;
      o->input = on;
    }
  };
  set(kRight, current < last_spread);
  set(kLeft, current > 1);
}

void RmDiary::Open() {
  menu::StopAllMus(game);
  menu::StopAllEnv(game);
}

void RmDiary::DiaryPageDown(const std::string& button) {
  auto& e = engine();
  Json* d = Diary(game);
  if (!d) return;
  // Off until the fade ends; a second press before that would start from the same `current`.
  bonus::SetInput(e, kName, false);
  menu::Sfx(game, kTurn);
  const int dir = button == kLeft ? -1 : 1;
  const int current = state::Int(*d, "current", 1);
  const std::string old_group = Group(current), new_group = Group(current + dir);
  bonus::Fade(e, old_group, 1, 0, kTurnTime, 0);
  // InitState left this group hidden, so it must become visible for the fade, starting at alpha 0
  // to avoid a flash.
  if (engine::Object* n = e.scene.Find(new_group)) {
    n->visible = true;
    n->alpha = 0;
  }
  bonus::Fade(e, new_group, 0, 1, kTurnTime, 0, bonus::Later<RmDiary>(game, [old_group, dir](RmDiary& r) {
                auto& en = r.engine();
                bonus::SetInput(en, kName, true);
                if (engine::Object* o = en.scene.Find(old_group)) {
                  o->alpha = 0;
                  o->visible = false;
                }
                // Must come before ButtonsActive, which reads the new `current`.
                if (Json* dd = Diary(r.game)) (*dd)["current"] = state::Int(*dd, "current", 1) + dir;
                r.ButtonsActive();
              }));
}

std::string RmDiary::Highlight(const std::string& button) const {
  if (button == kClose) return engine().settings.performance_mode ? kCloseSprite : kCloseParticles;
  return "spr_" + button + "_focus";
}

void RmDiary::MouseEnter(const std::string& button) {
  menu::SetCursor(game, CURSOR_HAND);
  menu::Sfx(game, kEnter);
  const std::string h = Highlight(button);
  // Starts from the alpha reached so far, so crossing the button quickly causes no jump.
  if (const engine::Object* o = engine().scene.Find(h)) engine().anim.Fade(h, o->alpha, 1, kHighlight, 0);
}

void RmDiary::MouseLeave(const std::string& button) {
  menu::SetCursor(game, CURSOR_DEFAULT);
  const std::string h = Highlight(button);
  if (const engine::Object* o = engine().scene.Find(h)) engine().anim.Fade(h, o->alpha, 0, kHighlight, 0);
}

void RmDiary::Hide() {
  std::string back = game.common.GetCurrentRoom();
  // Going back to the achievements is replaced by the room BonusReturnRoom names; other rooms are
  // returned to as they are.
  if (back == kAchievements) back = menu::BonusReturnRoom(game);
  game.common.GotoRoom(back, 0, false);
}

void RmDiary::Close() { menu::GiveBackInterface(game); }

}  // namespace curio::game
