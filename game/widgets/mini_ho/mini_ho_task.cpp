/*
 * Builds and updates the list of things to find in the host panel: silhouettes, words, or one
 * counter text for counts and pairs. Live state sits in vectors indexed by object number minus
 * one, while the progress entry holds `task` (1 open, 0 found) and `marked`. DeleteTask changes
 * the rows and the live state but not the entry's `task`, which the puzzle writes. UpdateElement
 * and NextEvent read that entry, so a find must be written before they are asked. Load goes the
 * other way and replays the entry onto fresh rows.
 */
#include "game/widgets/mini_ho/mini_ho_task.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/widgets/mini_ho/mini_ho_classes.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kGridBackPicture = "assets/interface/resources/mini_ho/back";
constexpr const char* kCountBackPicture = "assets/interface/resources/mini_ho/miniho_count";
constexpr double kCropFullHeight = 400;
constexpr double kCropRowStep = 50;
constexpr double kCropRowHeight = 100;
constexpr double kCropRowExtra = 25;

// The kind module's copy of the host panel's font colour, when the kind's module is loaded.
MiniHoColour KindFont(Game& game, int type) {
  // The empty first name lets the type index the array directly; the range test has to stay ahead
  // of names[type].
  const char* names[] = {"", MiniHoTaskClassModule::kSymbol, MiniHoTaskClassModule::kText,
                         MiniHoTaskClassModule::kCount, MiniHoTaskClassModule::kPairs};
  if (type < 1 || type > 4) return MiniHoTaskBase::kNormal;
  if (auto* m = game.engine.modules.Get<MiniHoTaskClassModule>(names[type]); m && m->font) return *m->font;
  return MiniHoTaskBase::kNormal;
}

// Each element yields one number, so positions still match object numbers whatever the types: [1,
// true, "x"] gives 1, 1, 0. A missing key or a value that is no array gives an empty list.
std::vector<int> IntList(const Json& entry, const char* key) {
  std::vector<int> out;
  const Json* list = state::Find(entry, key);
  if (!list || !list->is_array()) return out;
  // A number no int holds counts as a wrong type: converting it would be undefined.
  for (const Json& v : *list)
    out.push_back(v.is_number() ? engine::IntFromJson(v).value_or(0) : (v.is_boolean() && v.get<bool>()) ? 1 : 0);
  return out;
}
}  // namespace

// ---- base ----

std::unique_ptr<MiniHoTaskBase> MiniHoTaskBase::New(Game& game, int ho_type, const std::string& zz_name,
                                                    int count_tasks) {
  std::unique_ptr<MiniHoTaskBase> list;
  switch (ho_type) {
    case 1:
      list = std::make_unique<MiniHoTaskSymbol>(game, zz_name, count_tasks);
      break;
    case 2:
      list = std::make_unique<MiniHoTaskText>(game, zz_name, count_tasks);
      break;
    case 3:
      list = std::make_unique<MiniHoTaskCount>(game, zz_name, count_tasks);
      break;
    case 4:
      list = std::make_unique<MiniHoTaskPairs>(game, zz_name, count_tasks);
      break;
    default:
      return nullptr;
  }
  // The colour must be set before AddTasks, whose texts are tinted with it. AddTasks is virtual,
  // so it cannot run from the base constructor.
  list->font_ = KindFont(game, ho_type);
  list->AddTasks();
  return list;
}

// A negative count becomes 0, so markeds_ gets a valid size. total_ keeps the number of objects,
// while count_ falls with the finds.
MiniHoTaskBase::MiniHoTaskBase(Game& game, std::string zz_name, int count_tasks, int font_size)
    : game_(game),
      zz_(std::move(zz_name)),
      panel_("obj_int_taskpanel_mini_ho_" + zz_),
      total_(std::max(0, count_tasks)),
      count_(total_),
      markeds_(total_, 0),
      font_size_(font_size) {
  auto& scene = eng().scene;
  // Without the host's holder the panel goes under the level's internal root, so the list still
  // has a panel to fill. It stays invisible until Show.
  engine::Object& p = scene.Create(panel_, scene.Exists(kTasksHolder) ? kTasksHolder : engine::Scene::kLevelInternal);
  p.alpha = 0;
  p.input = false;
}

MiniHoTaskBase::~MiniHoTaskBase() { *alive_ = false; }

Json* MiniHoTaskBase::Entry() const {
  Json* track = state::Track(game_.kelm_global(), game_.prg.current);
  if (!track) return nullptr;
  return &state::Obj(*track, EntryName());
}

// An object counts as open (1) when there is no entry or the saved list is too short, so only a
// written 0 means found.
int MiniHoTaskBase::Saved(int i) const {
  const Json* e = Entry();
  if (!e) return 1;
  const std::vector<int> task = IntList(*e, "task");
  return i >= 1 && i <= static_cast<int>(task.size()) ? task[i - 1] : 1;
}

engine::Object& MiniHoTaskBase::MakeText(const std::string& name, const std::string& parent, int size,
                                         const MiniHoColour& c) {
  engine::Object& t = eng().scene.Create(name, parent);
  t.more.edit().font = kFont;
  t.input = false;
  Tint(t, c);
  t.user = Json{{"font_size", size}, {"outline", 1}};
  return t;
}

void MiniHoTaskBase::Tint(engine::Object& o, const MiniHoColour& c) {
  o.r = c.r;
  o.g = c.g;
  o.b = c.b;
}

void MiniHoTaskBase::Start() {
  Json* e = Entry();
  if (!e) return;
  (*e)["task"] = Json(std::vector<int>(std::max(0, count_), 1));
  // Marks set before the start get into the entry here. Load later lifts each mark whose saved
  // value is 0. The clamp keeps the copied range inside markeds_.
  std::vector<int> marked(markeds_.begin(), markeds_.begin() + std::clamp(count_, 0, total_));
  (*e)["marked"] = Json(marked);
}

void MiniHoTaskBase::TaskSetBack() {
  if (engine::Object* g = eng().scene.Find(kGridBack)) g->picture = kGridBackPicture;
}

void MiniHoTaskBase::Show() {
  TaskSetBack();
  auto& scene = eng().scene;
  if (engine::Object* p = scene.Find(panel_)) p->alpha = 1;
  engine::Object* crop = scene.Find(kCrop);
  if (!crop) return;
  // Only the height changes; the rest comes from the crop already set, or from the object's
  // rectangle. The reset to 400 is needed because a silhouette list may have left the shared crop
  // at another height.
  engine::Rect r = crop->more->crop.value_or(crop->rect);
  crop->y = 0;
  r.h = kCropFullHeight;
  crop->more.edit().crop = r;
}

void MiniHoTaskBase::Hide() {
  if (engine::Object* p = eng().scene.Find(panel_)) p->alpha = 0;
}

void MiniHoTaskBase::Destroy() { eng().scene.Delete(panel_); }

// Objects with no saved value count as open and land in enable.
MiniHoElements MiniHoTaskBase::UpdateElement() const {
  MiniHoElements out;
  for (int i = 1; i <= total_; ++i) (Saved(i) != 0 ? out.enable : out.disable).push_back(i);
  return out;
}

// The first open object in number order decides the hint, even when it gives an empty one.
// Unmarked, it is a click on the object. Marked, its event names decide: none gives no hint, one
// is a click, and two mean using the first on the second.
MiniHoHint MiniHoTaskBase::NextEvent() const {
  for (int i = 1; i <= total_; ++i) {
    if (Saved(i) == 0) continue;
    if (!IsMarked(i)) return {"click", ObjectName(i), "", ""};
    auto it = events_.find(i);
    if (it == events_.end() || it->second.empty()) return {};
    if (it->second.size() == 1) return {"click", it->second[0], "", ""};
    return {"use", "", it->second[0], it->second[1]};
  }
  return {};
}

void MiniHoTaskBase::Load() {
  const Json* e = Entry();
  const std::vector<int> task = e ? IntList(*e, "task") : std::vector<int>{};
  const std::vector<int> marked = e ? IntList(*e, "marked") : std::vector<int>{};
  // Marks are lifted before the finds are replayed: UnMarked gives a row its normal colour again,
  // which would paint over the found colour DeleteTask gives a word.
  for (int i = 1; i <= static_cast<int>(task.size()) && i <= total_; ++i)
    if (i <= static_cast<int>(marked.size()) && marked[i - 1] == 0) DeleteMarked(i);
  std::vector<int> layout;
  for (int i = 1; i <= static_cast<int>(task.size()) && i <= total_; ++i) {
    // Lists with a single counter text fill no links_, so there the object's own number stands for
    // its row.
    const int row = i <= static_cast<int>(links_.size()) ? links_[i - 1] : i;
    if (task[i - 1] != 0) {
      layout.push_back(row);
      continue;
    }
    const bool goes = DeleteTask(i);
    if (KeepsRowWhenFound(goes)) layout.push_back(row);
    LoadTaskAnim(i);
  }
  // One place per row, in row order.
  std::sort(layout.begin(), layout.end());
  // unique drops only neighbouring repeats, hence the sort before it. With four open objects and
  // object 4 linked to row 2 the list is 1, 2, 3, 2, then 1, 2, 2, 3, and finally 1, 2, 3.
  layout.erase(std::unique(layout.begin(), layout.end()), layout.end());
  SetState(layout);
}

void MiniHoTaskBase::AddMarked(int k, std::vector<std::string> event) {
  if (!Valid(k)) return;
  markeds_[k - 1] = 1;
  Marked(k);
  // Marking the same object again replaces its event names. The entry is not touched here; Start
  // writes the marks.
  events_[k] = std::move(event);
}

// The saved mark is cleared only where a `marked` list reaches k; the live mark is cleared in any
// case. The event names stay behind unused, since NextEvent asks IsMarked first.
void MiniHoTaskBase::DeleteMarked(int k) {
  if (!Valid(k)) return;
  if (Json* e = Entry()) {
    Json* marked = state::Find(*e, "marked");
    if (marked && marked->is_array() && k <= static_cast<int>(marked->size())) (*marked)[k - 1] = 0;
  }
  markeds_[k - 1] = 0;
  UnMarked(k);
}

// The name is the same one MiniHoBase::FindAnim builds from "spr_<zz>_obj<i>", so both address one
// animation.
void MiniHoTaskBase::AnimAtEnd(int i) {
  const std::string anm = "anm_" + zz_ + "_obj" + std::to_string(i);
  if (eng().scene.Exists(anm)) eng().video.SetFrame(anm, 9999);
}

// Must be called once per object in number order, because the lists are read at i - 1. Each object
// starts open, alone on its row and linked to itself.
void MiniHoTaskBase::AddRow(int i, const std::string& row, std::vector<std::string>& rows) {
  rows.push_back(row);
  status_.push_back(1);
  tasks_count_.push_back(1);
  links_.push_back(i);
}

bool MiniHoTaskBase::IsMarked(int k) const { return Valid(k) && markeds_[k - 1] == 1; }

// ---- silhouettes ----

void MiniHoTaskSymbol::AddTasks() {
  auto& scene = eng().scene;
  for (int i = 1; i <= total_; ++i) {
    const std::string row = RowName(i);
    if (!scene.Exists(row)) scene.Create(row, panel_);
    // A row the scene already holds under another parent is moved into this panel, so it follows
    // the panel's visibility and deletion.
    scene.Attach(row, panel_);
    engine::Object& o = scene.At(row);
    o.x = kRowX;
    o.y = kRowTop + kRowStep * (i - 1);
    AddRow(i, row, rows_);
  }
}

void MiniHoTaskSymbol::Show() {
  MiniHoTaskBase::Show();
  if (show_count_ <= 0) return;
  if (engine::Object* crop = eng().scene.Find(kCrop)) {
    engine::Rect r = crop->more->crop.value_or(crop->rect);
    // The base has just reset the crop to full height. Each row fewer takes 100 off the height and
    // adds 50, half of that, to y; a show_count_ of 3 gives a height of 3 * 100 + 25 = 325.
    crop->y = (kDefaultShowCount - show_count_) * kCropRowStep;
    r.h = show_count_ * kCropRowHeight + kCropRowExtra;
    crop->more.edit().crop = r;
  }
}

// Offers open objects for the first ShowCount() rows and leaves the others out of both lists. With
// a ShowCount() of 2, five objects, object 1 found and object 5 linked to row 2: 1 goes to
// disable, 2, 5 and 3 to enable, and 4 appears in neither.
MiniHoElements MiniHoTaskSymbol::UpdateElement() const {
  MiniHoElements out;
  std::set<int> placed;
  int offered_rows = 0;
  auto place = [&](int j) {
    // An object pulled in early through a shared row is met again by the outer loop; the set keeps
    // it from being listed twice.
    if (!placed.insert(j).second) return;
    (Saved(j) != 0 ? out.enable : out.disable).push_back(j);
  };
  for (int i = 1; i <= total_; ++i) {
    if (placed.count(i)) continue;
    if (Saved(i) == 0) {
      place(i);
      continue;
    }
    if (offered_rows >= ShowCount()) continue;
    ++offered_rows;
    place(i);
    const int row = links_[i - 1];
    // Objects on the same row are found in any order, so they are offered together and use up one
    // row of the allowance.
    if (tasks_count_[row - 1] > 1)
      for (int j = 1; j <= total_; ++j)
        if (j != i && links_[j - 1] == row) place(j);
  }
  return out;
}

// Returns true when the whole row goes and false when it stays or the find was already counted.
bool MiniHoTaskSymbol::DeleteTask(int i) {
  if (!Valid(i) || status_[i - 1] == 0) return false;
  auto& e = eng();
  const int row = links_[i - 1];
  const std::string row_name = RowName(row);
  const std::string counter = row_name + "_text";
  int& left = tasks_count_[row - 1];
  left = std::max(0, left - 1);
  // Others still share this row, so only its counter falls, for example from x3 to x2, and the row
  // stays.
  if (left > 0) {
    if (engine::Object* t = e.scene.Find(counter)) t->text = " x" + std::to_string(left);
    status_[i - 1] = 0;
    --count_;
    return false;
  }
  e.scene.Delete(counter);
  // Marked found at once, so that a second report of the same find during the fade counts nothing.
  status_[i - 1] = 0;
  // The fade can outlast the list, so its end tests the weak life flag before touching any member.
  auto alive = Alive();
  auto finish = [this, alive, row_name] {
    if (alive.expired()) return;
    eng().scene.Delete(row_name);
    --count_;
    Move();
  };
  // With no row to fade, the end runs at once, so the count and the other rows are still brought
  // up to date.
  if (!e.scene.Exists(row_name)) {
    finish();
    return true;
  }
  engine::Keyframes k{engine::Prop::Alpha, {}};
  k.Add(0, 3, {1.0}).Add(kFadeTime, 3, {0.0});
  e.anim.Play(row_name, k, finish);
  return true;
}

void MiniHoTaskSymbol::Move() {
  auto& e = eng();
  int slot = 0;
  for (int r = 1; r <= total_; ++r) {
    // A row gives up its slot when its own object is found and no linked one is left. Rows already
    // gone from the scene take no slot either: with row 2 gone, rows 1, 3 and 4 slide to slots 0,
    // 1 and 2.
    if (status_[r - 1] == 0 && tasks_count_[r - 1] <= 0) continue;
    const std::string name = RowName(r);
    engine::Object* o = e.scene.Find(name);
    if (!o) continue;
    const double y = kRowTop + kRowStep * slot++;
    engine::Keyframes k{engine::Prop::Pos, {}};
    k.Add(0, 3, {o->x, o->y}).Add(kMoveTime, 3, {o->x, y});
    e.anim.Play(name, k);
  }
}

// Places the rows closed up like Move, but at once, as a loaded list should not slide into place.
void MiniHoTaskSymbol::SetState(const std::vector<int>& rows) {
  int slot = 0;
  for (int r : rows)
    if (engine::Object* o = eng().scene.Find(RowName(r))) o->y = kRowTop + kRowStep * slot++;
}

void MiniHoTaskSymbol::Marked(int k) {
  if (engine::Object* o = eng().scene.Find(RowName(k))) Tint(*o, kMarked);
}

// The pictures go back to kNormal and not to font_, which in this list colours the counters.
void MiniHoTaskSymbol::UnMarked(int k) {
  if (engine::Object* o = eng().scene.Find(RowName(k))) Tint(*o, kNormal);
}

void MiniHoTaskSymbol::LoadTaskAnim(int i) { AnimAtEnd(i); }

// Joins an object to another row: SetTask(5, 2) deletes row 5, links object 5 to row 2 and shows "
// x2" there. Call it once per object, since each call adds one to the row's count, and before
// Load, which reads the links.
void MiniHoTaskSymbol::SetTask(int object, int row) {
  if (!Valid(object) || !Valid(row) || object == row) return;
  auto& scene = eng().scene;
  scene.Delete(RowName(object));
  if (!rows_.empty()) rows_.pop_back();
  const int n = ++tasks_count_[row - 1];
  links_[object - 1] = row;
  const std::string counter = RowName(row) + "_text";
  if (!scene.Exists(counter) && scene.Exists(RowName(row))) {
    engine::Object& t = MakeText(counter, RowName(row), kFontSize, font_);
    t.x = 20;
    t.y = 20;
  }
  if (engine::Object* t = scene.Find(counter)) t->text = " x" + std::to_string(n);
}

// ---- words ----

void MiniHoTaskText::AddTasks() {
  for (int i = 1; i <= total_; ++i) {
    const std::string row = RowName(i);
    engine::Object& t = MakeText(row, panel_, kFontSize, font_);
    t.text_key = "tsk_" + zz_ + "ho_task" + std::to_string(i);
    t.maxwidth = kMaxWidth;
    t.x = kRowX;
    t.y = kRowTop + kRowStep * (i - 1);
    AddRow(i, row, rows_);
  }
}

// A found word stays in the list in the kFound colour, so the result is false in all cases. On a
// shared row the colour changes with the last of its objects.
bool MiniHoTaskText::DeleteTask(int i) {
  if (!Valid(i) || status_[i - 1] == 0) return false;
  auto& scene = eng().scene;
  const int row = links_[i - 1];
  const std::string counter = RowName(row) + "_count";
  int& left = tasks_count_[row - 1];
  if (left <= 1) {
    scene.Delete(counter);
    if (engine::Object* o = scene.Find(RowName(row))) Tint(*o, kFound);
  } else if (engine::Object* t = scene.Find(counter)) {
    // left is lowered further down, so the text shows the value it is about to get: 3 shows x2.
    t->text = "x" + std::to_string(left - 1);
  }
  left = std::max(0, left - 1);
  status_[i - 1] = 0;
  --count_;
  return false;
}

// Words keep their own places, so gaps remain: rows 1 and 3 stand at slots 0 and 2.
void MiniHoTaskText::SetState(const std::vector<int>& rows) {
  for (int r : rows)
    if (engine::Object* o = eng().scene.Find(RowName(r))) {
      o->x = kRowX;
      o->y = kRowTop + kRowStep * (r - 1);
    }
}

void MiniHoTaskText::Marked(int k) {
  if (engine::Object* o = eng().scene.Find(RowName(k))) Tint(*o, kMarked);
}

void MiniHoTaskText::UnMarked(int k) {
  if (engine::Object* o = eng().scene.Find(RowName(k))) Tint(*o, font_);
}

// The height runs against the given scale: 1.2 gives 0.8, and 1 leaves the words as they are.
void MiniHoTaskText::TaskSetScale(double scale) {
  for (const std::string& r : rows_)
    if (engine::Object* o = eng().scene.Find(r)) o->sy = 2 - scale;
}

void MiniHoTaskText::SetTask(int object, int row) {
  if (!Valid(object) || !Valid(row) || object == row) return;
  auto& scene = eng().scene;
  scene.Delete(RowName(object));
  // The name has to leave rows_ by value, since the joined object need not be the last;
  // TaskSetScale walks this list.
  std::erase(rows_, RowName(object));
  const int n = ++tasks_count_[row - 1];
  links_[object - 1] = row;
  const std::string counter = RowName(row) + "_count";
  if (engine::Object* t = scene.Find(counter)) {
    t->text = "x" + std::to_string(n);
    return;
  }
  // The link and the count are already set, so finds are still tallied when the row has no text to
  // hang a counter on.
  if (!scene.Exists(RowName(row))) return;
  const double w = scene.TextSize(RowName(row)).x;
  engine::Object& t = MakeText(counter, RowName(row), kFontSize, font_);
  t.text = " x" + std::to_string(n);
  // The counter starts back from the word's measured width, further for longer words: a width of
  // 100 gives 100 - (10 * 3 + 10) = 60.
  t.x = w - (10 * std::floor(w / 30) + 10);
  t.y = 5;
}

// ---- counters ----

void MiniHoTaskCount::AddTasks() {
  // This list has one text and no rows, so flags_ alone records which objects are open.
  flags_.assign(total_, 1);
  engine::Object& t = MakeText(CounterName(), panel_, font_size_, font_);
  t.text_key = "tsk_" + zz_ + "ho_task";
  t.y = TextY();
  UpdateTask();
}

void MiniHoTaskCount::UpdateTask() {
  // The text's first parameter is the number still to find, so this has to run after each change
  // of count_.
  if (engine::Object* t = eng().scene.Find(CounterName())) t->more.edit().params[0] = std::to_string(count_);
}

void MiniHoTaskCount::TaskSetBack() {
  if (engine::Object* s = eng().scene.Find(kPictureBack)) s->picture = kCountBackPicture;
}

// Replaces the base version without calling it, so the crop is left alone.
void MiniHoTaskCount::Show() {
  TaskSetBack();
  if (engine::Object* p = eng().scene.Find(panel_)) p->alpha = 1;
}

MiniHoElements MiniHoTaskCount::UpdateElement() const { return MiniHoTaskBase::UpdateElement(); }

bool MiniHoTaskCount::DeleteTask(int i) {
  // The flag keeps a second report of the same object from lowering the count twice.
  if (!Valid(i) || flags_[i - 1] == 0) return false;
  flags_[i - 1] = 0;
  --count_;
  LoadTaskAnim(i);
  UpdateTask();
  return false;
}

void MiniHoTaskCount::LoadTaskAnim(int i) { AnimAtEnd(i); }

// Counts a pair once and, unlike the plain counter list, sets no object animation to its end.
bool MiniHoTaskPairs::DeleteTask(int i) {
  if (!Valid(i) || flags_[i - 1] == 0) return false;
  flags_[i - 1] = 0;
  --count_;
  UpdateTask();
  return false;
}

MiniHoHint MiniHoTaskPairs::NextEvent() const {
  for (int i = 1; i <= total_; ++i) {
    if (Saved(i) == 0) continue;
    // An open pair is hinted as using its first half on its second. For a marked one the base
    // makes the same scan, stops at the same object and returns the event given with the mark.
    if (!IsMarked(i)) return {"use", "", ObjectName(i) + "_1", ObjectName(i) + "_2"};
    return MiniHoTaskBase::NextEvent();
  }
  return {};
}

}  // namespace curio::game
