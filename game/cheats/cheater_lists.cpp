// The panel's lists: the chapter's progress rows, its rooms and the sounds in play, laid out in columns of 35
// that page sideways one column at a time; and the effects panel beside the sound list.
#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/cheats/cheater.hpp"
#include "game/cheats/forcing.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
using engine::Json;
using engine::Object;
using engine::Trigger;
namespace obj = cheater_obj;

constexpr const char* kRecordFont = "assets/shared/cheater/courier_new";
constexpr const char* kRecordBack = "assets/shared/cheater/editor_back";
using Rgb = std::array<double, 3>;

const char* ListName(Cheater::List l) { return Cheater::ListName(l); }

// The scene objects are found again by these names on later fills, so a name must depend on
// nothing but the list and the number: column 2 of the rooms is "cheater_room_column_2".
std::string Hub(Cheater::List l) { return fmt::format("cheater_{}_names", ListName(l)); }
std::string Column(Cheater::List l, int k) { return fmt::format("cheater_{}_column_{}", ListName(l), k); }
std::string RecordText(Cheater::List l, int n) { return fmt::format("txt_cheater_{}_{}", ListName(l), n); }
std::string RecordBack(Cheater::List l, int n) { return fmt::format("spr_cheater_{}_{}", ListName(l), n); }
std::string RecordShade(Cheater::List l, int n) { return RecordBack(l, n) + "_over"; }

// Matches the parts anywhere in the event name, not just at its start. Such an event is forced
// alone, without the rows before it.
bool SingleEvent(const std::string& e) {
  for (const char* part : {"get_collect_", "get_morphobject_", "get_screensaver_"})
    if (e.find(part) != std::string::npos) return true;
  return false;
}

// Done wins over the kind of event. A name without an underscore is compared whole, because substr
// then runs to the end, and an unknown prefix gives white.
Rgb ProgressColour(const std::string& event, bool done) {
  if (done) return {0.0, 1.0, 0.8};
  const std::string prefix = event.substr(0, event.find('_'));
  struct Row {
    const char* prefix;
    Rgb colour;
  };
  static const Row kRows[] = {{"beg", {1.0, 1.0, 1.0}}, {"opn", {0.6, 0.6, 0.8}}, {"get", {1.0, 1.0, 0.8}},
                              {"use", {1.0, 0.8, 1.0}}, {"clk", {0.7, 1.0, 1.0}}, {"win", {1.0, 0.7, 0.7}},
                              {"see", {0.6, 1.0, 0.6}}, {"dlg", {0.6, 1.0, 0.6}}};
  for (const Row& r : kRows)
    if (prefix == r.prefix) return r.colour;
  return {1.0, 1.0, 1.0};
}

// Each colour here has red at 1. ShowRoomMiniback marks a hovered room by setting red to 0 and
// HideRoomMiniback puts back 1, so a colour with another red would be lost after the first hover.
std::optional<Rgb> RoomColour(const std::string& prefix) {
  if (prefix == "ho") return Rgb{1, 1.00, 0.95};
  if (prefix == "mg") return Rgb{1, 0.95, 1.00};
  if (prefix == "rm") return Rgb{1, 0.95, 0.95};
  return std::nullopt;
}

}  // namespace

const char* Cheater::ListName(List list) {
  switch (list) {
    case List::Progress:
      return "progress";
    case List::Room:
      return "room";
    case List::Music:
      return "music";
  }
  return "";
}

std::string Cheater::ArrowName(List list, const std::string& side) {
  return fmt::format("obj_cheater_{}_arrow_{}", ListName(list), side);
}

// Being const, this uses at(), which throws for a list without an entry; OpenReset and MoveList
// create the entry.
int Cheater::ColumnShift(List list) const { return column_.at(list); }

// Visibility and input change together, so a hidden arrow cannot be pressed.
void Cheater::SetArrow(const std::string& side, List list, bool on) {
  if (Object* o = engine().scene.Find(ArrowName(list, side))) {
    o->visible = on;
    o->input = on;
  }
}

// Columns count from 1 and keep a fixed place in the hub; paging moves the hub instead. The attach
// is repeated for a column that exists, because paging may have detached it.
void Cheater::CreateColumn(List list, int k) {
  auto& scene = engine().scene;
  const std::string name = Column(list, k);
  // In this engine an inactive object takes no taps, so a column stays active for its records' presses.
  if (!scene.Exists(name)) scene.Create(name, Hub(list));
  Object& c = scene.At(name);
  c.x = RECORD_WIDTH * (k - 1);
  scene.Attach(name, Hub(list));
}

// Detaching keeps the column and its records, so CreateColumn can bring it back without building
// it again.
void Cheater::DetachColumn(List list, int k) {
  auto& scene = engine().scene;
  if (scene.Exists(Column(list, k))) scene.Detach(Column(list, k));
}

// Stops at the first number that has no column, so it relies on the numbers running on without a
// gap.
void Cheater::DetachColumnsFrom(List list, int k) {
  for (; engine().scene.Exists(Column(list, k)); ++k) DetachColumn(list, k);
}

void Cheater::CreateRecord(const RecordArgs& a) {
  auto& scene = engine().scene;
  const std::string text = RecordText(a.list, a.n);
  const std::string back = RecordBack(a.list, a.n);
  const std::string shade = RecordShade(a.list, a.n);
  const std::string column = Column(a.list, a.k);
  // n counts through the whole list and k is its column, both from 1. Record 37 in column 2 gives
  // (36 - 35) = 1, the second line of that column.
  const double y = ((a.n - 1) - (a.k - 1) * LINE_MAX_COUNT) * RECORD_HEIGHT;
  // The background stands for all three objects of a record, since they are created together.
  // Later calls only refresh them.
  if (!scene.Exists(back)) {
    const bool sound = a.list == List::Music;
    Object& t = scene.Create(text, column);
    t.more.edit().font = kRecordFont;
    t.x = sound ? -170 : -80;
    t.r = t.g = t.b = 0;
    t.rect = {0, -RECORD_HEIGHT / 2, RECORD_WIDTH, RECORD_HEIGHT};
    t.visible = true;
    t.input = false;
    t.active = false;
    Object& b = scene.Create(back, column);
    b.picture = kRecordBack;
    // The rect runs from -1 to 1, so the scales are half sizes: 150 makes a sound's row 300 wide.
    b.rect = {-1, -1, 2, 2};
    b.x = sound ? -30 : 0;
    b.sx = sound ? 150 : RECORD_WIDTH / 2;
    b.sy = RECORD_HEIGHT / 2;
    b.visible = true;
    b.alpha = 1;
    b.input = true;
    scene.Create(shade, column);
  }
  Object& t = scene.At(text);
  t.y = y;
  t.text = a.text;
  t.text_key.clear();
  Object& b = scene.At(back);
  b.y = y;
  // Wired on each call and not just at creation: once done rows are hidden, the same record number
  // can stand for another event.
  Wire(back, a.press, a.enter, a.leave);
  if (a.colour) {
    b.r = (*a.colour)[0];
    b.g = (*a.colour)[1];
    b.b = (*a.colour)[2];
  }
  // The shade copies the background, so this must come after its place and colour are set. The
  // lines below then turn the copy into a hidden black layer without handlers or input.
  Object& s = scene.At(shade);
  engine::PropertiesFromJson(s, engine::PropertiesToJson(b));
  s.triggers.clear();
  s.visible = false;
  s.input = false;
  s.alpha = 0.4;
  s.r = s.g = s.b = 0;
  for (const std::string& o : {text, back, shade}) scene.Attach(o, column);
}

// Prepares a list for opening at its first column. Detaching the far columns removes what an
// earlier, longer fill left; the fill that follows attaches those it needs again.
void Cheater::OpenReset(List list) {
  column_[list] = 0;
  SetArrow("left", list, false);
  if (Object* h = engine().scene.Find(Hub(list))) h->x = 0;
  DetachColumnsFrom(list, COLUMN_MAX_COUNT);
}

std::vector<std::string> Cheater::GetRoomNames() const { return forcing::RoomNames(game); }

// The result refers to rows_, which the next call overwrites. RowDone and ForceRow read the same
// copy, so a row number is only meaningful against the latest read.
const std::vector<ProgressRow>& Cheater::ReadRows() {
  rows_ = forcing::Rows(game);
  return rows_;
}

// The kinds follow one another in this fixed order, and a name found under two kinds is listed
// twice.
std::vector<std::string> Cheater::GetMusicNames() const {
  std::vector<std::string> names;
  for (const char* kind : {"sfx", "env", "mus_env"})
    for (const std::string& n : game.rules.GetAudio(kind)) names.push_back(n);
  return names;
}

void Cheater::ShowRooms(std::optional<int> shift) { ShowNames(List::Room, GetRoomNames(), shift); }

void Cheater::ShowMusic(std::optional<int> shift) {
  auto& scene = engine().scene;
  if (scene.Exists(Column(List::Music, 1))) scene.Delete(Column(List::Music, 1));
  ShowNames(List::Music, GetMusicNames(), shift);
}

// No shift means a fresh opening, which resets the list first; a given shift fills from that
// column on and leaves the hub to MoveList.
void Cheater::ShowNames(List list, const std::vector<std::string>& names, std::optional<int> shift) {
  if (!shift) OpenReset(list);
  const int s = shift.value_or(0);
  const int m = static_cast<int>(names.size());
  // Starting at the shift itself makes the first record open a column: with shift 1, record 36
  // exceeds 1 * 35, so column 2 is created.
  int c = s;
  bool more = false;
  for (int i = s * LINE_MAX_COUNT + 1; i <= m; ++i) {
    if (i > c * LINE_MAX_COUNT) {
      if (c >= s + COLUMN_MAX_COUNT && i < m) {
        more = true;
        break;
      }
      ++c;
      CreateColumn(list, c);
    }
    RecordArgs a;
    a.n = i;
    a.list = list;
    a.k = c;
    a.text = names[i - 1];
    if (list == List::Room) {
      // The handlers outlive the list of names, which is a temporary of the caller, so they hold
      // their own copies.
      const std::string module = names[i - 1];
      const int n = i;
      a.colour = RoomColour(module.substr(0, module.find('_')));
      a.press = [module](Cheater& p) {
        forcing::JumpTo(p.game, module, 1);
        p.ButtonDown(Tab::Room);
      };
      a.enter = [module, n](Cheater& p) { p.ShowRoomMiniback(module, n); };
      a.leave = [n](Cheater& p) { p.HideRoomMiniback(n); };
    }
    CreateRecord(a);
  }
  SetArrow("right", list, more);
}

void Cheater::ShowRoomMiniback(const std::string& module, int n) {
  auto& e = engine();
  e.cursor.Set(CURSOR_HAND);
  if (Object* b = e.scene.Find(RecordBack(List::Room, n))) b->r = 0;
  Json* track = Track();
  const Json* common = track ? state::Find(*track, "common") : nullptr;
  const std::string chapter = common ? state::Text(*common, "chapter") : std::string();
  if (Object* mini = e.scene.Find(obj::kMiniback)) {
    mini->alpha = 1;
    mini->picture = fmt::format("assets/levels/{}/{}/miniback", chapter, module);
  }
}

// The miniback is hidden through its alpha alone; the object and its last picture stay.
void Cheater::HideRoomMiniback(int n) {
  auto& e = engine();
  e.cursor.Set(CURSOR_DEFAULT);
  if (Object* b = e.scene.Find(RecordBack(List::Room, n))) b->r = 1;
  if (Object* mini = e.scene.Find(obj::kMiniback)) mini->alpha = 0;
}

// Fills the progress list from a column on, leaving out done rows when they are hidden. Hidden
// rows shift the numbering, so three numbers are kept apart: r is the row in the chapter, n the
// row less those hidden in this fill, and record the place on the panel.
void Cheater::ShowProgress(std::optional<int> shift) {
  if (!shift) OpenReset(List::Progress);
  const int s = shift.value_or(0);
  const auto& rows = ReadRows();
  const int m = static_cast<int>(rows.size());
  const bool hide = !is_show_done_;
  int d = 0;
  int first = s * LINE_MAX_COUNT + 1;
  if (hide && s > 0) {
    // Must read done_amount_ before the end of this method updates it. If rows 1 to 10 are done,
    // hidden and none of them single, shift 1 starts at row 35 + 1 + 10 = 46, which becomes record
    // 46 - 10 = 36, the first of column 2.
    d = done_amount_;
    first += d;
  }
  int& h = hidden_[s];
  int& b = hidden_single_[s];
  // The counts belong to this shift alone and start from zero, so filling the same column twice
  // does not count its rows twice.
  h = 0;
  b = 0;
  auto before = hidden_single_.find(s - 1);
  const int b_before = before == hidden_single_.end() ? 0 : before->second;
  int c = s;
  bool more = false;
  for (int r = first; r <= m; ++r) {
    const std::string& event = rows[r - 1].event;
    const bool single = SingleEvent(event);
    const int n = r - h + b_before;
    if (n - d > c * LINE_MAX_COUNT) {
      if (c >= s + COLUMN_MAX_COUNT) {
        more = true;
        break;
      }
      ++c;
      CreateColumn(List::Progress, c);
    }
    const bool done = RowDone(r);
    if (done && hide) {
      ++h;
      if (single) ++b;
      continue;
    }
    // The press below needs the chapter's row, while the hover needs the record, since it shades
    // what is on the panel.
    const int record = n - d;
    RecordArgs a;
    a.n = record;
    a.list = List::Progress;
    a.k = c;
    a.text = event;
    a.colour = ProgressColour(event, done);
    // ProgressFind runs at the time of the press, so the range starts at the first row undone by
    // then. When r lies before that row, ProgressExecute reverts to r instead of forcing.
    a.press = [r, single](Cheater& p) {
      if (single)
        p.ProgressExecuteOne(r);
      else
        p.ProgressExecute(p.ProgressFind(), r);
      p.ButtonDown(Tab::Progress);
    };
    a.enter = [record, single](Cheater& p) { p.ProgressMouseOver(record, 1, single); };
    a.leave = [record, single](Cheater& p) { p.ProgressMouseOver(record, 0, single); };
    CreateRecord(a);
  }
  if (h != 0) {
    done_amount_ = 0;
    // The sum covers this shift and those to its left, which is how many rows the next shift has
    // to skip.
    for (int i = 0; i <= s; ++i) done_amount_ += hidden_[i];
  }
  if (hide && done_amount_ != 0 && !more) {
    auto& scene = engine().scene;
    // With fewer rows shown, the last records of a fuller fill would remain below the list. Of 40
    // rows with 4 done, records 37 to 40 are detached.
    for (int n = m - done_amount_ + 1 + b_before; n <= m; ++n)
      for (const std::string& o : {RecordText(List::Progress, n), RecordBack(List::Progress, n)})
        if (scene.Exists(o)) scene.Detach(o);
  }
  SetArrow("right", List::Progress, more);
}

void Cheater::Show(List list, std::optional<int> shift) {
  switch (list) {
    case List::Progress:
      ShowProgress(shift);
      break;
    case List::Room:
      ShowRooms(shift);
      break;
    case List::Music:
      ShowMusic(shift);
      break;
  }
}

// Pages by one column: the shift changes first, the list is filled for it, the hub slides, and the
// column that left the view is detached. Going right from 0 to 1 puts the hub at -RECORD_WIDTH and
// detaches column 1. A right move has no bound here; the fill hides the right arrow at the end of
// the list.
void Cheater::MoveList(const std::string& side, List list) {
  const bool right = side == "right";
  int& shift = column_[list];
  if (!right && shift == 0) return;  // the first column is in view already
  shift += right ? 1 : -1;
  const int s = shift;
  Show(list, s);
  if (Object* h = engine().scene.Find(Hub(list))) h->x = -RECORD_WIDTH * s;
  DetachColumn(list, right ? s : s + COLUMN_MAX_COUNT + 1);
  SetArrow("left", list, s != 0);
}

// The caption names what the next press will do, not the present state. The list reopens at its
// first column, because the hidden counts of the other mode do not fit the new numbering.
void Cheater::ProgressCheckDown() {
  is_show_done_ = !is_show_done_;
  if (Object* t = engine().scene.Find(obj::kCheckText)) {
    t->text = is_show_done_ ? "hide done" : "show done";
    t->text_key.clear();
  }
  ShowProgress();
}

// v is 1 on entering and 0 on leaving. A single event shades itself; for others the shade runs
// from the first record in view to this one, so at shift 1 it starts at record 36.
void Cheater::ProgressMouseOver(int record, int v, bool single) {
  auto& e = engine();
  e.cursor.Set(v == 1 ? CURSOR_HAND : CURSOR_DEFAULT);
  auto shade = [&](int n) {
    if (Object* o = e.scene.Find(RecordShade(List::Progress, n))) o->visible = v == 1;
  };
  if (single) {
    shade(record);
  } else {
    for (int n = LINE_MAX_COUNT * column_[List::Progress] + 1; n <= record; ++n) shade(n);
  }
  if (Object* a = e.scene.Find(obj::kProgressArrowSprite)) a->r = v;
}

// Each call flips the panel, and the version text moves with it: y is 60 while the panel shows and
// 30 otherwise.
void Cheater::UpdateSfxPanel() {
  auto& scene = engine().scene;
  Object* panel = scene.Find(obj::kSfxPanel);
  if (!panel) return;
  const bool shown = !panel->visible;
  panel->visible = shown;
  panel->input = shown;
  if (Object* v = scene.Find(obj::kVersionText)) v->y = shown ? 60 : 30;
}

// An existing sound is shown in green, a missing one in black. The text changes in either case,
// but the log line is written only while the panel is on screen.
void Cheater::UpdateSfxText(const std::string& name, bool exists) {
  if (Object* t = engine().scene.Find(obj::kSfxText)) {
    t->text = name;
    t->text_key.clear();
    t->r = exists ? 0.2 : 0;
    t->g = exists ? 0.6 : 0;
    t->b = exists ? 0.2 : 0;
  }
  if (on_screen_) Log("audio " + name + " was played in anim");
}

}  // namespace curio::game
