#pragma once
// The progress rows against the code that makes their events. The hint points at the first row not done, the map
// marks a room by them and a load replays their handlers in their order, so each row must come after every row
// that the code making it waits for: the guards of its use or click, the row that lets its object take a tap, the
// row that puts its item into the strip (a pickup, or the win of a scene), and the step whose end starts it.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/rooms/deploy_frame.hpp"
#include "game/rooms/ho_frame.hpp"
#include "game/rooms/room_frame.hpp"
#include "game/shell/chapters.hpp"

namespace curio::test {

class CodeRows {
 public:
  explicit CodeRows(std::vector<game::ProgressRow> rows) : rows_(std::move(rows)) {
    for (size_t i = 0; i < rows_.size(); ++i) pos_[rows_[i].event] = i;
  }

  // Reads a room's tables as its Init filled them in.
  void Room(game::RoomFrame& room) {
    for (const game::PickupRow& p : room.*Tables::kPickups) {
      std::vector<std::string> taps{p.sprite};
      taps.insert(taps.end(), p.also_tap.begin(), p.also_tap.end());
      made_.push_back({p.event, taps, "", {}});
      if (p.item != "-") gives_[p.item].insert(p.event);
      Free(p.event, p.final_state);
    }
    for (const game::ActionRow& a : room.*Tables::kUses) Action(a, true);
    for (const game::ActionRow& a : room.*Tables::kClicks) Action(a, false);
    for (const game::DialogueRow& d : room.*Tables::kDialogues) {
      Free(d.event, d.before);
      Free(d.event, d.final_state);
      for (const std::string& g : d.gifts) chains_.emplace_back(d.event, g);
    }
    for (const game::EventRow& ev : room.*Tables::kEvents) Free(ev.event, ev.changes);
    for (const game::GroupRow& g : room.*Tables::kGroups)
      for (const std::string& u : g.uses) Free(u, g.final_state);
  }
  void Deploy(game::DeployFrame& deploy) {
    for (const game::DeployItemRow& d : deploy.items()) {
      for (const game::ActionRow& a : d.uses) Action(a, true);
      for (const game::ActionRow& a : d.clicks) Action(a, false);
      if (d.result) gives_["inv_" + d.result->event.substr(4)].insert(d.result->event);
    }
  }
  // Every module of the chapter that is a room or a scene, by its tables.
  void Modules(engine::Engine& engine, const std::vector<std::string>& modules) {
    for (const std::string& name : modules) {
      if (auto* ho = engine.modules.Get<game::HoFrame>(name)) {
        if (!ho->Reward().empty()) Gives(ho->Reward(), ho->WinEvent());
        continue;
      }
      if (auto* room = engine.modules.Get<game::RoomFrame>(name)) Room(*room);
    }
  }
  // A step the code starts at the end of another.
  void Chain(const std::string& first, const std::string& then) { chains_.emplace_back(first, then); }
  void Gives(const std::string& item, const std::string& event) { gives_[item].insert(event); }
  // Every pickup row gives its item.
  void PickupRowsGiveTheirItems() {
    for (const game::ProgressRow& r : rows_)
      if (r.event.rfind("get_", 0) == 0) gives_["inv_" + r.event.substr(4)].insert(r.event);
  }
  size_t Made() const { return made_.size(); }

  // What comes too early, one a line. `upto(i)` sets every row before the i-th done and the others not; `skip`
  // leaves out the rows whose making is not built yet.
  std::string Faults(engine::Engine& engine, const std::function<void(size_t)>& upto,
                     const std::function<bool(const std::string&)>& skip = {}) {
    // The objects as a new game loads them: those that take no tap wait for a row's own change.
    std::set<std::string> closed;
    for (const MadeRow& m : made_)
      for (const std::string& t : m.taps)
        if (engine::Object* o = engine.scene.Find(t); o && !o->input) closed.insert(t);
    std::string faults;
    for (const MadeRow& m : made_) {
      if (skip && skip(m.event)) continue;
      if (!pos_.count(m.event)) {
        faults += "no row: " + m.event + "\n";
        continue;
      }
      const size_t at = pos_[m.event];
      if (m.guard) {
        upto(at);
        if (!m.guard()) faults += m.event + ": its guard does not hold after the rows before it\n";
      }
      if (!m.item.empty()) {
        const std::optional<size_t> got = gives_.count(m.item) ? First(gives_[m.item]) : std::nullopt;
        if (!got)
          faults += m.event + ": no row gives " + m.item + "\n";
        else if (*got > at)
          faults += m.event + " comes before " + rows_[*got].event + ", which gives " + m.item + "\n";
      }
      for (const std::string& t : m.taps) {
        if (!closed.count(t) || !frees_.count(t)) continue;
        const std::optional<size_t> free = First(frees_[t]);
        if (free && *free > at) faults += m.event + " comes before " + rows_[*free].event + ", which frees " + t + "\n";
      }
    }
    for (const auto& [first, then] : chains_)
      if (pos_.count(first) && pos_.count(then) && pos_[first] > pos_[then])
        faults += then + " comes before " + first + ", whose end brings it\n";
    return faults;
  }

  // Every row before the `at`-th done in the track and the others not, as a player who got there has them.
  void Upto(engine::Json& track, size_t at) const {
    for (size_t i = 0; i < rows_.size(); ++i)
      track[rows_[i].event] = engine::Json{{"done", i < at ? 1 : 0}, {"start", i < at ? 1 : 0}};
  }
  // The items held whose uses are all done, one a line: a load must not give them back.
  std::string GivenBack(const std::function<bool(const std::string&)>& done,
                        const std::function<bool(const std::string&)>& holds) const {
    std::string back;
    for (const auto& [item, all_done] : UsesDone(done))
      if (all_done && holds(item)) back += item + "\n";
    return back;
  }

  // Each item a use takes, and whether every use of it is done.
  std::map<std::string, bool> UsesDone(const std::function<bool(const std::string&)>& done) const {
    std::map<std::string, bool> all;
    for (const MadeRow& m : made_)
      if (!m.item.empty()) all.emplace(m.item, true).first->second &= done(m.event);
    return all;
  }

 private:
  // The frame's tables are its own; a derived class may name them as members of the frame.
  struct Tables : game::RoomFrame {
    static constexpr auto kPickups = &Tables::pickups;
    static constexpr auto kUses = &Tables::uses;
    static constexpr auto kClicks = &Tables::clicks;
    static constexpr auto kDialogues = &Tables::dialogues;
    static constexpr auto kEvents = &Tables::events;
    static constexpr auto kGroups = &Tables::groups;
  };
  // A row as the code that makes it sees it.
  struct MadeRow {
    std::string event;
    std::vector<std::string> taps;  // the objects a tap or a drop on which makes it
    std::string item;               // a use's item
    std::function<bool()> guard;
  };

  void Free(const std::string& event, const game::Changes& changes) {
    for (const game::Change& c : changes)
      if (c.kind == game::ChangeKind::Input || c.kind == game::ChangeKind::Gate) frees_[c.object].insert(event);
  }
  void Action(const game::ActionRow& a, bool use) {
    made_.push_back({a.event, {a.place}, use ? a.item : "", a.guard});
    Free(a.event, a.before);
    Free(a.event, a.final_state);
    for (const std::string& p : a.hands) chains_.emplace_back(a.event, p);
  }
  // The earliest of the events, or none.
  std::optional<size_t> First(const std::set<std::string>& events) {
    std::optional<size_t> first;
    for (const std::string& e : events)
      if (pos_.count(e) && (!first || pos_[e] < *first)) first = pos_[e];
    return first;
  }

  std::vector<game::ProgressRow> rows_;
  std::map<std::string, size_t> pos_;
  std::vector<MadeRow> made_;
  std::map<std::string, std::set<std::string>> frees_;  // the events whose own changes let an object take a tap
  std::map<std::string, std::set<std::string>> gives_;  // the events that put an item into the strip
  std::vector<std::pair<std::string, std::string>> chains_;
};

}  // namespace curio::test
