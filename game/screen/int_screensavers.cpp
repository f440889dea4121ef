/*
 * Supplies what the BonusNotice base needs to run the notice for found wallpaper pieces: icon
 * offsets, name conversion, the saved record and the analytics event. Init publishes the module's
 * operations on game.int_, and callers add a piece, query it or hide the notice through them.
 * Recorded keeps the save: it takes a chapter from ChapterIndex, raises that chapter's slot and
 * stores the event under its own name. Fill turns a piece name into the key shared by the icon
 * picture and the offset table.
 */
#include "game/screen/int_screensavers.hpp"

#include <string_view>

#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kIconDir = "assets/levels/menu/rm_secretroom/layers/icons/wallpaper_";
constexpr const char* kIconKey = "wallpaper_";
constexpr const char* kAnalytics = "PuzzleInfo";
constexpr const char* kAll = "24";
// Both offsets are fixed positions in the name, so a changed prefix needs a changed number here.
constexpr size_t kPieceDigits = 12;   // "screensaver_" before "<c>_<n>"
constexpr size_t kEventChapter = 16;  // the chapter digit of "get_screensaver_<c>_<n>"

// The offset of one icon, looked up by the same key that IconKey returns.
struct IconRow {
  const char* key;
  double x, y;
};
constexpr IconRow kIcons[] = {
    {"wallpaper_1_1", 4, 9},   {"wallpaper_1_2", 0, -2},  {"wallpaper_1_3", 0, -3},  {"wallpaper_1_4", 0, -6},
    {"wallpaper_1_5", -3, 4},  {"wallpaper_1_6", -5, -4}, {"wallpaper_2_1", -10, 2}, {"wallpaper_2_2", 2, 4},
    {"wallpaper_2_3", -2, -6}, {"wallpaper_2_4", 9, 2},   {"wallpaper_2_5", -2, -2}, {"wallpaper_2_6", 3, -9},
    {"wallpaper_3_1", 0, 3},   {"wallpaper_3_2", 3, 0},   {"wallpaper_3_3", 3, -2},  {"wallpaper_3_4", 2, 0},
    {"wallpaper_3_5", 2, -4},  {"wallpaper_3_6", 5, -13}, {"wallpaper_4_1", 5, 5},   {"wallpaper_4_2", 6, -6},
    {"wallpaper_4_3", 6, 0},   {"wallpaper_4_4", 2, 0},   {"wallpaper_4_5", -7, -1}, {"wallpaper_4_6", -1, 2},
};

// One slot per chapter, where chapter 1 is at index 0.
Json FreshCount() { return Json::array({0, 0, 0, 0}); }
}  // namespace

IntScreensavers::IntScreensavers(Game& game)
    : BonusNotice(game, kName, {"screensaver", "rm_secretroom", "tutorial_screensavers"}) {}

void IntScreensavers::Init(int z) {
  BonusNotice::Init(z);
  Game& g = game;
  // The module is looked up at each call instead of capturing this, so an operation called after
  // the module is gone does nothing or answers false.
  auto me = [&g] { return g.engine.modules.Get<IntScreensavers>(kName); };
  IntHub& i = game.int_;
  i.AddScreensavers = [me](const std::string& sprite) {
    if (auto* w = me()) w->AddPiece(sprite);
  };
  i.IsGetScreensavers = [me](const std::string& event) {
    auto* w = me();
    return w && w->IsGot(event);
  };
  i.IsShowScreensavers = [me] {
    auto* w = me();
    return w && w->IsShown();
  };
  i.HideScreensavers = [me] {
    if (auto* w = me()) w->HideAnim();
  };
}

// Creates the record with four zero counts when the save has none, so callers can write into the
// result directly.
Json& IntScreensavers::Records() const {
  Json& g = game.kelm_global();
  if (!state::Find(g, "screensavers")) g["screensavers"] = Json{{"count", FreshCount()}};
  return state::Obj(g, "screensavers");
}

void IntScreensavers::FillTables() {
  icon.clear();
  for (const IconRow& r : kIcons) icon[r.key] = Point{r.x, r.y};
}

// Swaps the piece's prefix for the icon's: "screensaver_2_5" drops its first 12 characters and
// gives "wallpaper_2_5". A name of 12 characters or fewer has no number part and gives an empty
// key.
std::string IntScreensavers::IconKey(const std::string& piece) const {
  return piece.size() > kPieceDigits ? kIconKey + piece.substr(kPieceDigits) : std::string();
}

void IntScreensavers::MarkMore(const std::string& event) {
  if (game.prg.current == "exp") MarkDone("exp", event);
}

void IntScreensavers::Taken(const std::string& event, bool fresh) {
  (void)event;
  (void)fresh;
  // Each level may be absent in a new save, and the count is then reported as 0.
  const Json* ach = state::Find(game.kelm_global(), "achievements");
  const Json* count = ach ? state::Find(*ach, "count") : nullptr;
  const double found = count ? state::Num(*count, "get_screensavers") : 0;
  engine().bridge().Analytics(kAnalytics, {{"loc_name", game.room.GetCurrent()},
                                           {"puzzle_found_count", state::NumText(found)},
                                           {"puzzle_all_count", kAll}});
}

// The chapter comes from the track's "chapter" text after its first five characters: "1" to "4"
// give that number, "ext" and "scr" give 4, and "exp" takes the digit in the event. The result can
// still lie outside 1 to 4 when the event has no usable digit, so the caller must check it.
int IntScreensavers::ChapterIndex(const std::string& event) const {
  // For "get_screensaver_3_5" the character at 16 is '3', which gives 3; a shorter event gives 0.
  const int own = event.size() > kEventChapter ? event[kEventChapter] - '0' : 0;
  const Json* c = state::TrackCommon(game.kelm_global(), game.prg.current);
  const std::string chapter = c ? state::Text(*c, "chapter") : std::string();
  const std::string rest = chapter.size() > 5 ? chapter.substr(5) : std::string();
  int index = 0;
  if (rest == "exp")
    index = own;
  else if (rest == "ext" || rest == "scr")
    index = 4;
  else if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '4')
    index = rest[0] - '0';
  // A track that names no chapter of the story (the replay's) counts the piece for its own chapter.
  if (index < 1 || index > 4) index = own;
  return index;
}

void IntScreensavers::Recorded(const std::string& event, bool fresh) {
  (void)fresh;
  const int index = ChapterIndex(event);
  Json& records = Records();
  Json& count = records["count"];
  // A count that is no array or has fewer than four slots starts again from zeros, which keeps the
  // indexing below in range.
  if (!count.is_array() || count.size() < 4) count = FreshCount();
  // Must be read before the event is stored below, or a new piece would look like an old one.
  const bool had = state::Find(records, event) != nullptr;
  if (!had && index >= 1 && index <= 4) {
    const Json& slot = count[index - 1];
    // A slot that holds no usable number counts as 0. With counts {2, 0, 0, 0} a new piece of
    // chapter 1 gives n = 3, and its record keeps idx 3.
    const int n = (slot.is_number() ? engine::IntFromDouble(slot.get<double>()).value_or(0) : 0) + 1;
    count[index - 1] = n;
    records[event] = Json{{"done", 1}, {"idx", n}};
  }
  // A piece found before was counted then.
  if (!had) game.rules.CountGetScreensavers();
}

void IntScreensavers::Fill(const std::string& piece) {
  auto& e = engine();
  const std::string key = IconKey(piece);
  // No icon belongs to a name without a number part, so the picture stays as it was.
  if (key.empty()) return;
  if (engine::Object* i = e.scene.Find(Icon()))
    i->picture = kIconDir + key.substr(std::string_view(kIconKey).size()) + "_icon";
  PlaceIcon(key);
}

void IntScreensavers::HideOthers() {
  if (game.int_.IsShowCollectibles()) game.int_.HideCollectibles();
  if (game.int_.IsShowAchiev()) engine().modules.CallNamed("int_achievements.Hide");
}

}  // namespace curio::game
