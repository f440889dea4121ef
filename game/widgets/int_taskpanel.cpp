/*
 * The panel holds a list of rows twice: `rows_` carries the counting and `display_` what is drawn,
 * with `index_` leading from a row's name to its number, counted from 1. CompleteTask counts a
 * find at once and queues a record under an animation id. When the look reports that id,
 * EventAnimEnd takes the record out and EndComplete repaints the row, deletes the object and
 * checks for the win. Init hands these operations to the rest of the game through the `taskpanel`
 * port.
 */
#include "game/widgets/int_taskpanel.hpp"

#include "engine/engine.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/panel_items.hpp"
#include "game/widgets/widget_kinds.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/messages.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kCompletePrefix = "complete_task_";
constexpr const char* kMarkPrefix = "mark_task_";
constexpr const char* kUnmarkPrefix = "unmark_task_";

bool Starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool CheatWinHo(Game& game) {
  auto& e = game.engine;
  if (!e.settings.cheat) return false;
  const std::string room = game.room.GetCurrent();
  if (room.rfind("ho_", 0) != 0) return false;
  // The win marks the scene done at once, so a second panel hearing the same press finds it won; being done is
  // also what lets the won request through.
  Json* track = state::Track(game.kelm_global(), game.prg.current);
  if (!track) return false;
  // The entry's name swaps the room's prefix: "ho_attic" is kept under "win_attic".
  Json& entry = state::Obj(*track, "win_" + room.substr(3));
  if (state::Int(entry, "done") == 1) return false;
  entry["done"] = 1;
  e.bus.Send(msg::Event_DialogHo_Show, Json::object());
  return true;
}

IntTaskPanel::IntTaskPanel(Game& game) : Widget(game, kName) {}

IntTaskPanelLook* IntTaskPanel::Look() const { return dynamic_cast<IntTaskPanelLook*>(impl()); }

void IntTaskPanel::Init(int z) {
  Setup(z, {}, IntTaskHeader::Of(game) ? IntTaskHeader::kTaskPanelImpl : "");
  event_anim_end.clear();
  completions_.clear();
  rows_ = nullptr;
  shown_ = false;
  Subscribe(Command_TaskPanel_IncreaseZ, [this](const Json&) { engine().scene.At(Name()).z += 1; });
  Subscribe(Command_TaskPanel_DecreaseZ, [this](const Json&) { engine().scene.At(Name()).z -= 1; });
  Subscribe(engine::msg::kCheatKeyPressed, [this](const Json& f) {
    if (state::Int(f, "key", -1) == kCheatWinKey) CheatWinHo(game);
  });
  TaskPanelOps& p = game.interface.widgets.taskpanel;
  p.Show = [this](Json& rows) { Show(rows); };
  p.Hide = [this] { Hide(); };
  p.CompleteTask = [this](const std::string& row, const std::string& object, bool no_sound, bool no_effect) {
    CompleteTask(row, object, no_sound, no_effect);
  };
  p.SetTaskMark = [this](const std::string& row, int state) { SetTaskMark(row, state); };
  p.ShowHoHint = [this] { ShowHoHint(); };
  p.IsShown = [this] { return shown_; };
}

// Gives 0 for an unknown name; rows count from 1, so 0 is never a row and callers test for it.
int IntTaskPanel::IndexOf(const std::string& row) const {
  auto it = index_.find(row);
  return it == index_.end() ? 0 : it->second;
}

void IntTaskPanel::Paint(int index) {
  if (index < 1 || index > static_cast<int>(display_.size())) return;
  if (IntTaskPanelLook* l = Look()) l->SetTask(index, display_[index - 1]);
}

void IntTaskPanel::Show(const Json& rows) {
  rows_ = rows.is_array() ? rows : Json::array();
  for (Json& r : rows_) {
    if (!r.is_object()) r = Json::object();
    r["collected"] = 0;
    // Nothing will ever be collected for a row that starts with count 0, so it begins completed;
    // otherwise it would hold back the win for good.
    r["completed"] = state::Int(r, "count") == 0 ? 1 : 0;
  }
  shown_ = true;
  widget_util::SetState(engine(), Name(), true, true, false);
  display_.clear();
  index_.clear();
  for (const Json& r : rows_) {
    display_.push_back({state::Text(r, "name"), state::Int(r, "count"), state::Int(r, "marked")});
    // Taken after the push, so the first row gets 1. If a name occurs twice, the later row's
    // number replaces the earlier one.
    index_[display_.back().name] = static_cast<int>(display_.size());
  }
  for (int i = 1; i <= static_cast<int>(display_.size()); ++i) Paint(i);
  if (IntTaskPanelLook* l = Look())
    l->ShowAnim("show");
  else
    EventAnimEnd("show");
}

void IntTaskPanel::Hide() {
  if (!shown_) return;
  // Cleared before the slide, because the "hide" end reads it to tell a panel still closing from
  // one shown again. `display_` is left alone, so completions that end late can still be painted.
  shown_ = false;
  rows_ = nullptr;
  widget_util::SetInput(engine(), Name(), false);
  SetFreeHo("");
  if (IntTaskPanelLook* l = Look())
    l->HideAnim("hide");
  else
    EventAnimEnd("hide");
}

void IntTaskPanel::Switch() {
  if (IntTaskHeader* header = IntTaskHeader::Of(game)) header->MouseDown("taskpanel");
}

void IntTaskPanel::SetFreeHo(const std::string& scene) { game.cmn.FreeHo(!scene.empty()); }

void IntTaskPanel::EventAnimEnd(const std::string& id) {
  auto& e = engine();
  if (id == "show" || id == "taskheader_show") {
    widget_util::SetInput(e, Name(), true);
    return;
  }
  if (id == "hide" || id == "taskheader_hide") {
    // A list shown again meanwhile keeps its panel.
    if (!shown_) widget_util::SetState(e, Name(), false, false, false);
    return;
  }
  // Finds with the same id share a queue, and each reported end takes the oldest record. An end
  // with no record left is ignored.
  if (Starts(id, kCompletePrefix)) {
    auto it = completions_.find(id);
    if (it == completions_.end() || it->second.empty()) return;
    // Copied, since the pop below destroys the element and the erase may remove the whole queue.
    const Json record = it->second.front();
    it->second.pop_front();
    if (it->second.empty()) completions_.erase(it);
    EndComplete(record, state::Int(record, "index"));
    return;
  }
  if (Starts(id, kMarkPrefix) || Starts(id, kUnmarkPrefix)) {
    auto it = event_anim_end.find(id);
    if (it == event_anim_end.end()) return;
    const std::string row = state::Text(it->second, "name");
    event_anim_end.erase(it);
    Paint(IndexOf(row));
  }
}

void IntTaskPanel::CompleteTask(const std::string& row, const std::string& object_given, bool no_sound,
                                bool no_effect) {
  auto& e = engine();
  std::string object = object_given;
  // While a level loads, the object is deleted straight away and its name dropped, so the look
  // gets no object to animate; the row is counted all the same.
  if (state::Int(e.bus.Request(engine::msg::kIsLevelLoading), "loading") == 1) {
    e.scene.Delete(object);
    object.clear();
  }
  if (engine::Object* o = e.scene.Find(object)) o->input = false;
  const int index = IndexOf(row);
  int remaining = 0;
  if (index > 0 && rows_.is_array() && index <= static_cast<int>(rows_.size())) {
    Json& r = rows_[index - 1];
    const int count = state::Int(r, "count");
    const int collected = state::Int(r, "collected");
    // `count` keeps the row's total and `collected` grows towards it. With count 3 and collected
    // 1, this find makes collected 2 and remaining 3 - 1 - 1 = 1. A find beyond the total changes
    // nothing and leaves remaining at 0.
    if (collected < count) {
      r["collected"] = collected + 1;
      remaining = count - collected - 1;
    }
  }
  if (index > 0 && index <= static_cast<int>(display_.size())) display_[index - 1].count = remaining;
  // Row 2 with one object left gives "complete_task_2_1"; an unknown row gives
  // "complete_task_0_0".
  const std::string id = kCompletePrefix + std::to_string(index) + "_" + std::to_string(remaining);
  // Queued before the look is called, because the default look and the path without a look report
  // the end at once, and EventAnimEnd would find no record.
  completions_[id].push_back(Json{{"name", row}, {"object", object}, {"index", index}});
  Switch();
  if (IntTaskPanelLook* l = Look())
    l->CompleteTaskAnim(object, index, remaining, id, no_sound, no_effect);
  else
    EventAnimEnd(id);
}

void IntTaskPanel::EndComplete(const Json& record, int index) {
  Paint(index);
  engine().scene.Delete(state::Text(record, "object"));
  // After Hide the rows are null: a completion ending late still repaints its row and deletes its
  // object, but sends no win. An empty list sends none either.
  if (!rows_.is_array() || rows_.empty()) return;
  if (index > 0 && index <= static_cast<int>(rows_.size())) {
    Json& r = rows_[index - 1];
    if (state::Int(r, "collected") == state::Int(r, "count")) r["completed"] = 1;
  }
  // One row still open is enough to stop here. Rows that began with count 0 pass, as Show marked
  // them completed.
  for (const Json& r : rows_)
    if (state::Int(r, "completed") != 1) return;
  engine().bus.Send(msg::Event_DialogHo_Show, Json::object());
}

void IntTaskPanel::SetTaskMark(const std::string& row, int state) {
  const int index = IndexOf(row);
  // The new mark is stored before the look runs, so a later Paint of this row uses it. Other
  // values than 1 and 0 are stored too but start no recolouring.
  if (index > 0 && index <= static_cast<int>(display_.size())) display_[index - 1].marked = state;
  IntTaskPanelLook* l = Look();
  if (state == 1) {
    const std::string id = kMarkPrefix + row;
    event_anim_end[id] = Json{{"name", row}};
    if (l) l->MarkTaskAnim(index, id);
  } else if (state == 0) {
    const std::string id = kUnmarkPrefix + row;
    event_anim_end[id] = Json{{"name", row}};
    if (l) l->UnmarkTaskAnim(index, id);
  }
}

// Gathers candidates from the rows with objects still to find and builds the record of one drawn
// at random. Null means that no list is shown or that no candidate came out of the rows;
// ShowHoHint turns it into the message that there are no objects.
Json IntTaskPanel::CreateHintTable() {
  if (!rows_.is_array()) return nullptr;
  auto& e = engine();
  panel_items::HintChoice choice;
  for (const Json& r : rows_)
    if (state::Int(r, "collected") < state::Int(r, "count"))
      if (const Json* alternatives = state::Find(r, "hint")) panel_items::Offer(e, *alternatives, choice);
  if (choice.candidates.empty()) {
    if (choice.misses == 0) e.log.Write(kNoTasksLine);
    return nullptr;
  }
  // The bounds are indices: three candidates give 0 to 2. The early return above keeps the upper
  // bound from becoming -1.
  const int pick = e.random.Int(0, static_cast<int>(choice.candidates.size()) - 1);
  return panel_items::HintRecord(e, *choice.candidates[pick]);
}

void IntTaskPanel::ShowHoHint() {
  Json record = CreateHintTable();
  if (record.is_null())
    engine().bus.Send(msg::Event_HoHint_NoObjects, Json::object());
  else
    engine().bus.Send(Command_Effect_ShowHoHint, record);
}

}  // namespace curio::game
