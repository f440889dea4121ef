/*
 * Fills in the collectible-specific steps of the shared bonus notice: where finds are recorded,
 * how a piece is pictured and captioned, and which other notices are hidden for it. Init publishes
 * four entry points on the interface hub; each looks the widget up by name when called, so without
 * the widget an action does nothing and a question is answered false. The caption object is moved,
 * not copied: Fill hangs it under the icon and HiddenEnd takes it back to the parking object.
 */
#include "game/screen/int_collectibles.hpp"

#include "game/widgets/widget_util.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kIconDir = "assets/levels/menu/rm_collectibles/layers/icons/";
constexpr const char* kCaptionPrefix = "txt_spr_int_collectibles_icon_";
constexpr const char* kAnalytics = "ExpRoom";
// Sent as text with the analytics event; it matches the twelve rows of kIcons, so the two must
// change together.
constexpr const char* kAll = "12";

struct IconRow {
  const char* piece;
  double x, y;
};
constexpr IconRow kIcons[] = {
    {"collect_1_1", -4, -7}, {"collect_1_2", 5, -1}, {"collect_1_3", 3, 5}, {"collect_2_1", 8, 7},
    {"collect_2_2", -2, 4},  {"collect_2_3", 9, 7},  {"collect_3_1", 5, 8}, {"collect_3_2", 1, 4},
    {"collect_3_3", 5, 5},   {"collect_4_1", -7, 3}, {"collect_4_2", 5, 8}, {"collect_4_3", 0, 4},
};
}  // namespace

IntCollectibles::IntCollectibles(Game& game)
    : BonusNotice(game, kName, {"collect", "rm_collectibles", "tutorial_collectibles"}) {}

void IntCollectibles::Init(int z) {
  BonusNotice::Init(z);
  Game& g = game;
  auto me = [&g] { return g.engine.modules.Get<IntCollectibles>(kName); };
  IntHub& i = game.int_;
  i.AddCollectibles = [me](const std::string& sprite) {
    if (auto* w = me()) w->AddPiece(sprite);
  };
  i.IsGetCollectibles = [me](const std::string& event) {
    auto* w = me();
    return w && w->IsGot(event);
  };
  i.IsShowCollectibles = [me] {
    auto* w = me();
    return w && w->IsShown();
  };
  i.HideCollectibles = [me] {
    if (auto* w = me()) w->HideAnim();
  };
}

Json& IntCollectibles::Records() const { return state::Obj(game.kelm_global(), "collect"); }

void IntCollectibles::FillTables() {
  icon.clear();
  for (const IconRow& r : kIcons) icon[r.piece] = Point{r.x, r.y};
  text_ = {"collect_1_2"};
}

void IntCollectibles::Taken(const std::string& event, bool fresh) {
  (void)event;
  // A piece found before was counted then.
  if (fresh) game.rules.CountGetCollect();
  // A missing achievements table or count is reported as 0 found. A repeated find is reported too,
  // since `fresh` guards the counting alone.
  const Json* ach = state::Find(game.kelm_global(), "achievements");
  const Json* count = ach ? state::Find(*ach, "count") : nullptr;
  const double found = count ? state::Num(*count, "get_collect") : 0;
  engine().bridge().Analytics(kAnalytics, {{"loc_name", game.room.GetCurrent()},
                                           {"collectible_found_count", state::NumText(found)},
                                           {"collectible_all_count", kAll}});
}

void IntCollectibles::Recorded(const std::string& event, bool fresh) {
  (void)fresh;
  Json& records = Records();
  // A record left unfinished is completed, not kept beside the find.
  Json* rec = state::Find(records, event);
  // A record {"start": 1} becomes {"start": 1, "done": 1}, its other fields kept; a missing
  // record, or one that is not an object, is replaced by {"done": 1}.
  if (!rec || !rec->is_object())
    records[event] = Json{{"done", 1}};
  else
    (*rec)["done"] = 1;
}

void IntCollectibles::Fill(const std::string& piece) {
  auto& e = engine();
  if (engine::Object* i = e.scene.Find(Icon())) i->picture = kIconDir + piece + "_icon";
  PlaceIcon(piece);
  widget_util::SetTextKey(e, "txt_int_collectibles_name", "str_" + piece + "_name");
  // The list holds collect_1_2 alone, so for other pieces no caption is moved.
  for (const std::string& t : text_)
    if (t == piece && e.scene.Exists(kCaptionPrefix + t)) e.scene.Attach(kCaptionPrefix + t, Icon());
}

void IntCollectibles::HiddenEnd() {
  auto& scene = engine().scene;
  if (!scene.Exists(kTextParking)) return;
  for (const std::string& t : text_)
    if (scene.Exists(kCaptionPrefix + t)) scene.Attach(kCaptionPrefix + t, kTextParking);
}

void IntCollectibles::HideOthers() {
  if (game.int_.IsShowScreensavers()) game.int_.HideScreensavers();
  if (game.int_.IsShowAchiev()) engine().modules.CallNamed("int_achievements.Hide");
}

}  // namespace curio::game
