// The phone panel's lists (not-done progress rows with a typed filter, rooms, test actions), their scrolling, and
// the forcing of progress from a row.
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/engine.hpp"
#include "engine/mask.hpp"
#include "game/cheats/cheater_ios.hpp"
#include "game/cheats/forcing.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
using engine::Json;
using engine::Object;
namespace obj = cheater_ios_obj;
using Rgb = std::array<double, 3>;

constexpr const char* kRowBack = "assets/levels/common/port/cheater_ios/back_list";
constexpr const char* kRowFont = "assets/levels/common/port/cheater_ios/font";
constexpr const char* kKeySound = "assets/levels/common/port/keyboard/aud_enter_name";
// Sixteen rows of 32 units fill the visible list, 512 units in all. CheIOS_list_update scrolls
// just what exceeds that, so changing either value changes when the bar appears and how far the
// list moves.
constexpr double kRowHeight = 32;
constexpr int kRowsShown = 16;
constexpr double kThumbTravel = 474;
// The resting position of the list. The builder places the container here and CheIOS_drag counts
// its offset from here; if the two used different values, the list would jump at the first drag.
constexpr double kListY = -233;
// The object the example list's reload row works on; no chapter of this game has it.
constexpr const char* kReloadProbe = "inv_hammerext_back";
// Taken off the cursor's y before clamping, so a cursor at 20 puts the thumb at 0 and one at 494
// puts it at the end of its travel, 474.
constexpr double kThumbOffset = 20;

// Case-sensitive and matches anywhere in the string, not just at the start; the row tints and the
// typed filter both depend on this.
bool Holds(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

void Tint(Object& o, const Rgb& c) {
  o.r = c[0];
  o.g = c[1];
  o.b = c[2];
}

// Accepts null, so callers can pass the result of Find directly and a missing control is simply
// skipped.
void SetLine(Object* o, const std::string& text, const Rgb& colour) {
  if (!o) return;
  o->text = text;
  o->text_key.clear();
  Tint(*o, colour);
}

constexpr Rgb kYellow{1, 1, 0};

// Clears all four properties, since input and active are separate from being drawn. Null is
// ignored, as in SetLine.
void Hide(Object* o) {
  if (!o) return;
  o->alpha = 0;
  o->input = false;
  o->active = false;
  o->visible = false;
}
}  // namespace

// Returns a reference into the scene object, so it changes as keys are typed and must not be kept
// past the object's life. The static string gives the reference something to refer to when the
// control is missing.
const std::string& CheaterIos::Filter() const {
  static const std::string kNone;
  const Object* o = engine().scene.Find(obj::kFilter);
  return o ? o->text : kNone;
}

// ---- forcing ----

int CheaterIos::ProgressFindNumber() {
  // Reloads rows_ before searching, so the number returned is an index into the current rows_,
  // counted from 1.
  rows_ = forcing::Rows(game);
  const int m = static_cast<int>(rows_.size());
  for (int i = 1; i <= m; ++i)
    if (!forcing::RowDone(game, rows_, i)) return i;
  // With every row done this is the last row's number, not a marker for "none"; with no rows at
  // all it is 0.
  return m;
}

std::string CheaterIos::ProgressFindName() {
  const int i = ProgressFindNumber();
  // The 0 of an empty row list must be caught here, because i - 1 would index before the start of
  // rows_.
  return i >= 1 ? rows_[i - 1].event : std::string();
}

void CheaterIos::CheIOS_ProgressExecute(std::optional<int> first, int last) {
  // An absent start, or one beyond the target, forces nothing. Both ends are inclusive: first 4
  // and last 6 force rows 4, 5 and 6 in that order.
  if (!first || *first > last) return;
  // The menu level plays no chapter: its description is the last chapter's, whose rows would be written into
  // whatever track the menu holds.
  if (game.cmn.is_inmenunow) {
    Log("cheater_ios: no chapter is played in the menu, so no progress is forced");
    return;
  }
  rows_ = forcing::Rows(game);
  forcing::WithFlag(game, [this, first, last] {
    bool queued = false;
    // The second bound stops the loop at the current row count, as the rows have just been
    // reloaded and last may come from an older list.
    for (int i = *first; i <= last && i <= static_cast<int>(rows_.size()); ++i)
      queued = forcing::ForceRow(game, rows_, i) || queued;
    // The room's handlers run once after the whole range rather than per row, and still inside
    // WithFlag. ForceRow stands on the left of the || above, so it runs for later rows even when
    // queued is already true.
    if (queued) game.common.CallRoomEventHandlers(game.common.GetCurrentRoom());
  });
}

// ---- the list builder ----

void CheaterIos::CheIOS_list_update(const std::vector<Entry>& list, const std::string& kind) {
  // Rebuilds the list from nothing: the old container is deleted, then one holder with a back and
  // a label is created per entry that has text. The scroll ratio is worked out last, from the
  // number of rows really shown.
  auto& scene = engine().scene;
  if (!scene.Exists(obj::kListParent)) return;
  if (scene.Exists(obj::kList)) scene.Delete(obj::kList);
  Object& container = scene.Create(obj::kList, obj::kListParent);
  container.visible = container.active = container.input = true;
  container.alpha = 1;
  container.x = 0;
  container.y = kListY;

  const bool rooms = kind == "room";
  // Two counters run here: n counts the rows shown and sets position and striping, while i is the
  // entry's place in the list and goes into the object names. If entry 2 of 3 has no text, entry 3
  // is named with 3 but sits in the second slot, at y 32.
  int n = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    const Entry& entry = list[k];
    if (!entry.text) continue;
    ++n;
    const std::string& text = *entry.text;
    const int i = static_cast<int>(k) + 1;
    // For the progress list this number equals the row's number in rows_, which is how TintRows
    // and FilterRows find a row's holder again.
    const std::string row = fmt::format("obj_dialog_cheater_{}_{}", kind, i);
    Object& holder = scene.Create(row, obj::kList);
    holder.x = 0;
    holder.y = kRowHeight * (n - 1);

    Object& back = scene.Create(fmt::format("spr_dialog_cheater_{}_{}", kind, i), row);
    back.picture = kRowBack;
    back.rect = {-120, -kRowHeight / 2, 240, kRowHeight};
    back.input = true;
    if (n % 2 == 0) Tint(back, {0.5, 0.5, 0.5});
    // Comes after the striping so that it replaces the grey of an even row.
    if (!rooms && Holds(text, "win_")) Tint(back, {1.0, 0.7, 0.7});
    // Copied into the handler, because the caller's list is usually a local that is gone by the
    // time the row is tapped.
    auto tap = entry.tap;
    scene.Bind(back.name, engine::Trigger::Down, Reach([tap](CheaterIos& c) {
                 if (tap) tap(c);
                 // The action may have left the level: the panel of the next one is not this list's.
                 if (CheaterIos* now = CheaterIos::Of(c.game); now == &c) c.CheIOS_clk();
               }));

    Object& label = scene.Create(fmt::format("txt_dialog_cheater_{}_{}", kind, i), row);
    label.x = -110;
    label.z = 1;
    label.input = false;
    label.rect = {0, -kRowHeight / 2, 230, kRowHeight};
    label.more.edit().font = kRowFont;
    label.text = text;
    label.text_key.clear();
    if (rooms) {
      if (Holds(text, "mg_"))
        Tint(label, {1, 0.7, 0.7});
      else if (Holds(text, "ho_"))
        Tint(label, {0.7, 0.7, 1});
    } else if (Holds(text, "win_") || Holds(text, "opn_")) {
      Tint(label, {1.0, 0.7, 0.7});
    } else if (Holds(text, "vid_") || Holds(text, "clk_")) {
      Tint(label, {0.7, 0.7, 1.0});
    } else if (Holds(text, "use_")) {
      Tint(label, {0.7, 1.0, 0.7});
    }
  }

  // The length that does not fit. With 16 rows or fewer it is zero or negative and the bar is
  // hidden; 17 rows give 32.
  const double s = (n - kRowsShown) * kRowHeight;
  Object* bar = scene.Find(obj::kScrollBar);
  if (s < 1) {
    value = 0;
    if (bar) {
      bar->alpha = 0;
      bar->input = false;
    }
  } else {
    // List units moved per unit of thumb travel. For 35 rows s is 19 * 32 = 608 and value is 608 /
    // 474, about 1.28, so the thumb's full travel moves the list by exactly 608.
    value = s / kThumbTravel;
    if (bar) {
      bar->alpha = 1;
      bar->input = true;
    }
  }
}

void CheaterIos::CheIOS_progress_update() {
  rows_ = forcing::Rows(game);
  std::vector<Entry> list;
  for (int i = 1; i <= static_cast<int>(rows_.size()); ++i) {
    Entry e;
    const Json* track = forcing::Track(game);
    const Json* entry = track ? state::Find(*track, rows_[i - 1].event) : nullptr;
    // A done row, or one with no entry in the track, keeps its place in the list without text. The
    // builder skips it, yet the later rows keep their numbers.
    if (entry && state::Num(*entry, "done") == 0) e.text = rows_[i - 1].event;
    // The start is looked up at the moment of the tap, not when the list is built, so progress
    // made in between is not forced again. The tapped row itself is included.
    e.tap = [i](CheaterIos& c) { c.CheIOS_ProgressExecute(c.ProgressFindNumber(), i); };
    list.push_back(std::move(e));
  }
  CheIOS_list_update(list, "progress");
}

void CheaterIos::CheIOS_room_update() {
  std::vector<Entry> list;
  for (const std::string& room : forcing::RoomNames(game))
    list.push_back({room, [room](CheaterIos& c) { forcing::JumpTo(c.game, room, 0); }});
  CheIOS_list_update(list, "room");
}

// ---- scrolling and closing ----

void CheaterIos::CheIOS_drag() {
  auto& e = engine();
  // The clamp keeps the thumb on its track. With value 1.28, a cursor at 257 gives y 237 and moves
  // the list up by about 304, to -537.
  const double y = std::clamp(e.cursor.PositionInScene().y - kThumbOffset, 0.0, kThumbTravel);
  if (Object* t = e.scene.Find(obj::kScrollThumb)) t->y = y;
  if (Object* l = e.scene.Find(obj::kList)) l->y = -(y * value) + kListY;
}

void CheaterIos::CheIOS_clk() {
  auto& scene = engine().scene;
  // Closes the list and resets what belongs to it: filter, thumb and scroll ratio. The row objects
  // stay in the hidden area until CheIOS_list_update deletes them at the next build.
  if (Object* f = scene.Find(obj::kFilter)) {
    f->text.clear();
    f->text_key.clear();
  }
  SetLine(scene.Find(obj::kFilterInfo), "", kYellow);
  Hide(scene.Find(obj::kListFull));
  if (Object* t = scene.Find(obj::kScrollThumb)) t->y = 0;
  Hide(scene.Find(obj::kKeyboard));
  value = 0;
}

// ---- the keyboard filter ----

void CheaterIos::TintRows(double v) {
  // Goes through all of rows_, including done rows that have no object; Find returns null for
  // those and they are passed over.
  auto& scene = engine().scene;
  for (int i = 1; i <= static_cast<int>(rows_.size()); ++i)
    if (Object* o = scene.Find(fmt::format("obj_dialog_cheater_progress_{}", i))) o->r = o->g = o->b = v;
}

int CheaterIos::FilterRows() {
  // Works on rows_ as it stands, so callers reload it first. It dims rows but never brightens one:
  // a caller whose filter may match more than before must call TintRows(1) beforehand.
  auto& scene = engine().scene;
  const std::string filter = Filter();
  const Json* track = forcing::Track(game);
  int count = 0;
  for (int i = 1; i <= static_cast<int>(rows_.size()); ++i) {
    const Json* entry = track ? state::Find(*track, rows_[i - 1].event) : nullptr;
    if (!entry || state::Num(*entry, "done") != 0) continue;
    if (Holds(rows_[i - 1].event, filter.c_str())) {
      ++count;
    } else if (Object* o = scene.Find(fmt::format("obj_dialog_cheater_progress_{}", i))) {
      o->r = o->g = o->b = 0.3;
    }
  }
  return count;
}

void CheaterIos::ShowFilterResult(int count) {
  Object* info = engine().scene.Find(obj::kFilterInfo);
  if (count == 0) {
    // With no match all rows have just been dimmed, so they are brought back to full colour and
    // the list stays readable.
    SetLine(info, "Not Found", {1, 0, 0});
    TintRows(1);
  } else {
    SetLine(info, "Found: " + std::to_string(count), kYellow);
  }
}

void CheaterIos::CheIOS_ButtonTap(const std::string& key) {
  auto& e = engine();
  // Scene data hands the key object's name; a caller may give the key's name alone.
  last_key_ = key.rfind(obj::kKeyPrefix, 0) == 0 ? key.substr(std::string(obj::kKeyPrefix).size()) : key;
  // Sound and fade come before the length check, so a key still responds when the filter is full.
  e.audio.Play(engine::Channel::Effects, kKeySound);
  CheIOS_ButtonFadeOn();
  Object* filter = e.scene.Find(obj::kFilter);
  if (!filter || last_key_.empty() || static_cast<int>(filter->text.size()) >= kFilterMax) return;
  // Takes the last character of the key's name: "wnd_cheater_ios_keyboard_a" was cut to "a" above
  // and adds "a". No brightening is needed before filtering, as a longer filter can match no row
  // that the shorter one missed.
  filter->text += last_key_.back();
  filter->text_key.clear();
  rows_ = forcing::Rows(game);
  ShowFilterResult(FilterRows());
}

void CheaterIos::CheIOS_BackspaceTap() {
  auto& e = engine();
  e.audio.Play(engine::Channel::Effects, kKeySound);
  CheIOS_ButtonFadeOn();
  Object* filter = e.scene.Find(obj::kFilter);
  Object* info = e.scene.Find(obj::kFilterInfo);
  rows_ = forcing::Rows(game);
  if (!filter || filter->text.empty()) {
    SetLine(info, "", kYellow);
    TintRows(1);
    return;
  }
  // A shorter filter can match more rows, so the dimming is undone before FilterRows applies it
  // afresh. Going from "ab" to "a" must brighten rows that hold "a" without "ab".
  TintRows(1);
  filter->text.pop_back();
  filter->text_key.clear();
  const int count = FilterRows();
  // An emptied filter matches all rows, so its count would say nothing and is not shown.
  if (filter->text.empty()) {
    SetLine(info, "", kYellow);
    TintRows(1);
  } else {
    ShowFilterResult(count);
  }
}

void CheaterIos::CheIOS_ButtonFadeOn() {
  auto& e = engine();
  if (last_key_.empty()) return;
  const std::string key = obj::kKeyPrefix + last_key_;
  if (!e.scene.Exists(key)) return;
  engine::Keyframes k{engine::Prop::Color, {}};
  // The colour returns to full white at 0.30, so the key is left untinted after the pulse.
  k.Add(0, 0, {1, 1, 1}).Add(0.15, 0, {0.6, 0.6, 0.6}).Add(0.30, 0, {1, 1, 1});
  e.anim.Play(key, k);
}

// ---- the test lists ----

void CheaterIos::testFunc() { Log("public.testFunc() is run"); }

void CheaterIos::CheIOS_example_update() {
  ShowArea(false, std::nullopt);
  // The handler keeps just the pointer, which holds because the texts passed to it below are
  // string literals.
  auto log = [](const char* line) { return [line](CheaterIos& c) { c.Log(line); }; };
  const std::vector<Entry> list = {
      {"testFunc", [](CheaterIos& c) { c.testFunc(); }},
      {"AndroidBack",
       [](CheaterIos& c) {
         if (auto* rules = c.engine().modules.Get<CommonImpl>(CommonImpl::kName)) rules->AndroidBackPressed();
       }},
      // The saved records these rows fill belong to no part of this game: they have nothing to fill here.
      {"getAllCollect", {}},
      {"getAllCollectWithoutFirst", {}},
      {"getAllAch", log("getAllAch")},
      {"getAllAchWithoutFirst", log("getAllAchWithoutFirst")},
      {"getAllPuzzlesForScreenSaver", log("!!!You get all Puzzles!")},
      {"get_in_log_all_progress_port", {}},
      {"check_parent_parametrs",
       [](CheaterIos& c) {
         // The object belongs to a chapter this game does not have: the row has nothing to reload.
         if (!c.engine().scene.Exists(kReloadProbe)) {
           c.Log(std::string("cheater_ios: no object ") + kReloadProbe + " to reload");
           return;
         }
         auto& r = c.engine().resources;
         r.Unload(kReloadProbe);
         r.ReleaseUnused();
         r.Reload(kReloadProbe);
       }},
  };
  CheIOS_list_update(list, "example");
}

void CheaterIos::ShowBalance() {
  auto& e = engine();
  // The balance comes from the platform: masked as the trace masks what the platform sends.
  const Json balance = engine::MaskedFields(engine::bridge_req::kBalance, e.bridge().Balance());
  if (Object* w = e.scene.Find(obj::kLogWindow)) {
    w->visible = true;
    w->input = true;
  }
  if (Object* t = e.scene.Find(obj::kLogText)) {
    // Replaces whatever the log window was showing; the captured lines in log_text are not
    // touched.
    t->text = game.port.TableToString(balance, 0, "\n", "\t");
    t->text_key.clear();
  }
}

void CheaterIos::WalletUpdate(const std::string& kind, Wallet set, Wallet spend, std::vector<Entry> extra,
                              std::initializer_list<std::pair<const char*, double>> spends) {
  ShowArea(false, std::nullopt);
  // The wallet is chosen by member pointers that are called on the bridge at the tap, so energy
  // and coins share this one builder.
  std::vector<Entry> list = {{"set to 0", [set](CheaterIos& c) { (c.engine().bridge().*set)(0); }}};
  for (Entry& x : extra) list.push_back(std::move(x));
  // The amount is copied into each handler, since the array behind the initializer list does not
  // outlive the call. The row "-50" spends 50, and "+1" spends -1.
  for (const auto& step : spends)
    list.push_back(
        {step.first, [spend, amount = step.second](CheaterIos& c) { (c.engine().bridge().*spend)(amount); }});
  list.push_back({"show BALANCE", [](CheaterIos& c) { c.ShowBalance(); }});
  CheIOS_list_update(list, kind);
}

// The rows that add book a negative spend, which only a cheat build's test ledger takes.
void CheaterIos::CheIOS_energy_update() {
  WalletUpdate("energy", &engine::Bridge::SetEnergy, &engine::Bridge::SpendEnergy,
               {{"set to MAX cap",
                 [](CheaterIos& c) {
                   auto& b = c.engine().bridge();
                   if (auto max = b.EnergyMax()) b.SetEnergy(*max);
                 }}},
               {{"-50", 50}, {"-1", 1}, {"+1", -1}, {"+50", -50}, {"+5", -5}, {"+10", -10}});
}

// The coins' rows take the energy list's names (`obj_dialog_cheater_energy_<i>`): one wallet is shown at a time.
void CheaterIos::CheIOS_coins_update() {
  WalletUpdate("energy", &engine::Bridge::SetCoins, &engine::Bridge::SpendCoins, {},
               {{"-5", 5}, {"-1", 1}, {"+1", -1}, {"+50", -50}, {"+5", -5}, {"+10", -10}});
}

void CheaterIos::CheIOS_placement_update() {
  ShowArea(false, std::nullopt);
  auto placement = [](const char* name, Json param) {
    return [name, param](CheaterIos& c) {
      auto& b = c.engine().bridge();
      // Anything but a definite true ends the tap here, with neither a request nor a log line.
      if (b.MarketingPresent() != true) return;
      Json fields{{"name", name}};
      // A null param means the placement takes none, and the field is then left out of the request
      // rather than sent as null.
      if (!param.is_null()) fields["param"] = param;
      b.Request(engine::bridge_req::kPlacement, fields);
      // The platform's placement reports back when it is done; this headless one is done at once.
      c.Log(std::string("marketing callback ") + name);
    };
  };
  std::vector<Entry> list;
  for (const char* name : {"test_placement", "complete_hour1", "complete_hour2", "complete_hour3", "complete_hour4"})
    list.push_back({name, placement(name, nullptr)});
  list.push_back({"unlock_new_location", placement("unlock_new_location", "test_room")});
  list.push_back({"start_game", placement("start_game", 1)});
  for (const char* name : {"after_outro_std", "after_outro_ext"}) list.push_back({name, placement(name, nullptr)});
  CheIOS_list_update(list, "placement");
}

}  // namespace curio::game
