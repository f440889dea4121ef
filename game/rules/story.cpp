// Diary pages with the diary button's animation, and the story check that grants achievements by event name.
#include <cmath>

#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/rules/achiev.hpp"
#include "game/rules/secret.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpened = "spr_int_button_map_diary_opened";
constexpr const char* kClosed = "spr_int_button_map_diary_closed";
constexpr const char* kFocus = "pfx_int_button_map_diary_focus";
constexpr const char* kLetter = "vid_int_button_map_diary_letter";
// The diary's book holds this many pages; a page beyond it would have no spread to lie on.
constexpr int kDiaryPages = 17;

engine::Keyframes AlphaKeys(std::initializer_list<engine::Keyframes::Row> rows) {
  return engine::Keyframes::Of(engine::Prop::Alpha, 0, rows);
}

// A whole page number from a number or a text of digits; none for anything else.
std::optional<int> PageNumber(const Json& page) {
  if (page.is_number()) {
    const double v = page.get<double>();
    // 3.0 gives 3, while 3.5 and infinity give none.
    if (std::isfinite(v) && v == std::floor(v)) return static_cast<int>(v);
    return std::nullopt;
  }
  if (!page.is_string()) return std::nullopt;
  const std::string& t = page.get_ref<const std::string&>();
  // Six digits at most keep stoi within int range, and the digit test rules out signs and spaces:
  // "007" gives 7, "-1" gives none.
  if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(t);
}
}  // namespace

void CommonImpl::InitStoryRules() {
  // An existing SecretRules is kept, and with it the final_ that SecretroomInit has set; Init then
  // binds the callbacks anew.
  if (!secret) secret = std::make_shared<SecretRules>(game, *this);
  secret->Init();
  game.cmn.AddPageDiary = [this](const Json& page) { AddPageDiary(page); };
  Publish("Check", [this](const engine::Args& a) {
    if (!a.empty() && a[0].is_string()) Check(a[0].get<std::string>());
    return Json();
  });
}

// Pages are stored in the order they are found: the slot comes from last_page, and the page number
// is just the value put there. Adding the same page twice takes two slots.
void CommonImpl::AddPageDiary(const Json& name_page) {
  auto& e = engine();
  const std::optional<int> page = PageNumber(name_page);
  Json* common = state::TrackCommon(game.kelm_global(), game.prg.current);
  Json* diary = common ? state::Find(*common, "diary") : nullptr;
  if (!page || !diary || !diary->is_object()) {
    e.log.Write("Diary: no page " + state::ValueText(name_page) + " in track \"" + game.prg.current + "\"");
    return;
  }
  // Two pages share a spread, so current is half of last rounded up: the third and fourth page
  // both open spread 2.
  const int last = state::Int(*diary, "last_page", 0) + 1;
  if (last > kDiaryPages) {
    e.log.Write("Diary: full, page " + state::ValueText(name_page) + " not added");
    return;
  }
  (*diary)["last_page"] = last;
  (*diary)["current"] = (last + 1) / 2;
  Json& pages = (*diary)["pages"];
  // A damaged or short list is repaired with zeros, so the slot written below exists.
  if (!pages.is_array()) pages = Json::array();
  while (pages.size() < static_cast<size_t>(last)) pages.push_back(0);
  pages[static_cast<size_t>(last - 1)] = *page;
  (*diary)["show"] = true;

  // Fades start from the alpha on screen, so a page added during a running animation causes no
  // jump. The opened picture is full at 0.6 s and the closed one gone at 0.7 s, so the button does
  // not vanish between them.
  const double opened = e.scene.Exists(kOpened) ? e.scene.At(kOpened).alpha : 0;
  if (e.scene.Exists(kOpened)) e.anim.Play(kOpened, AlphaKeys({{0, opened}, {0.3, opened}, {0.6, 1}}));
  if (e.scene.Exists(kClosed)) {
    const double closed = e.scene.At(kClosed).alpha;
    e.anim.Play(kClosed, AlphaKeys({{0, closed}, {0.5, closed}, {0.7, 0}}));
  }
  if (e.scene.Exists(kFocus)) e.anim.Play(kFocus, AlphaKeys({{0, opened}, {1.0, opened}, {2.0, 1}}));
  if (engine::Object* v = e.scene.Find(kLetter)) {
    v->alpha = 1;
    engine::Engine* eng = &e;
    // The objects are looked up again when the video ends, since the scene may have dropped them
    // by then.
    e.video.Play(kLetter, [eng] {
      eng->video.Stop(kLetter);
      if (engine::Object* l = eng->scene.Find(kLetter)) l->alpha = 0;
      if (engine::Object* f = eng->scene.Find(kFocus)) f->alpha = 1;
    });
  }
}

void CommonImpl::Check(const std::string& name) {
  // The tests run in order and each ends the check: the search's own events, such as
  // "get_puppet_scr", stop here, and a "win_" name never reaches the achievement table.
  if (Contains(name, "get_")) return;
  if (Contains(name, "win_")) {
    // A win passes on only while the current room's prefix is "ho".
    if (Prefix(game.room.GetCurrent()) == "ho") PassingHoWin();
    return;
  }
  if (!achievements) return;
  // Every row whose counter is the name, granted at once.
  for (const AchievementRow& row : AchievementRules::List())
    if (name == row.counter) achievements->GiveAchiev(row.name);
}

}  // namespace curio::game
