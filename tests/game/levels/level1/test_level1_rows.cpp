// The progress rows are the chapter's story order: the hint points at the first row not done, the map marks a
// room by them and a load replays their handlers in their order. Each row must therefore come after every row
// that the code making it waits for: the guards of its use or click, the row that lets its object take a tap,
// and the row that puts its item into the strip (a pickup, or the win of a scene).
#include <map>
#include <set>

#include "game/levels/level1/mod_level1_inv.hpp"
#include "game/rooms/deploy_frame.hpp"
#include "game/rooms/ho_frame.hpp"
#include "tests/game/levels/level1/rooms_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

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
struct Made {
  std::string event;
  std::vector<std::string> taps;  // the objects a tap or a drop on which makes it
  std::string item;               // a use's item
  std::function<bool()> guard;
};

class Level1Rows : public Level1Rooms {
 protected:
  std::vector<game::ProgressRow> rows = game::Level1ProgressRows();
  std::map<std::string, size_t> pos;
  std::vector<Made> made;
  // The events whose own scene changes let an object take a tap.
  std::map<std::string, std::set<std::string>> frees;
  // The events that put an item into the strip.
  std::map<std::string, std::set<std::string>> gives;

  void SetUp() override {
    Level1Rooms::SetUp();
    for (size_t i = 0; i < rows.size(); ++i) pos[rows[i].event] = i;
  }

  void Free(const std::string& event, const game::Changes& changes) {
    for (const game::Change& c : changes)
      if (c.kind == game::ChangeKind::Input || c.kind == game::ChangeKind::Gate) frees[c.object].insert(event);
  }
  // Steps one row's code hands out or starts: each comes after that row.
  std::vector<std::pair<std::string, std::string>> chains;

  void Action(const game::ActionRow& a, bool use) {
    made.push_back({a.event, {a.place}, use ? a.item : "", a.guard});
    Free(a.event, a.before);
    Free(a.event, a.final_state);
    for (const std::string& p : a.hands) chains.emplace_back(a.event, p);
  }
  // Reads every table of the chapter, as Init filled them in.
  void Gather() {
    for (const std::string& name : game::Level1Modules()) {
      if (auto* ho = engine.modules.Get<game::HoFrame>(name)) {
        if (!ho->Reward().empty()) gives[ho->Reward()].insert(ho->WinEvent());
        continue;
      }
      auto* room = engine.modules.Get<game::RoomFrame>(name);
      if (!room) continue;
      for (const game::PickupRow& p : room->*Tables::kPickups) {
        std::vector<std::string> taps{p.sprite};
        taps.insert(taps.end(), p.also_tap.begin(), p.also_tap.end());
        made.push_back({p.event, taps, "", {}});
        if (p.item != "-") gives[p.item].insert(p.event);
        Free(p.event, p.final_state);
      }
      for (const game::ActionRow& a : room->*Tables::kUses) Action(a, true);
      for (const game::ActionRow& a : room->*Tables::kClicks) Action(a, false);
      for (const game::DialogueRow& d : room->*Tables::kDialogues) {
        Free(d.event, d.before);
        Free(d.event, d.final_state);
        for (const std::string& g : d.gifts) chains.emplace_back(d.event, g);
      }
      for (const game::EventRow& ev : room->*Tables::kEvents) Free(ev.event, ev.changes);
      for (const game::GroupRow& g : room->*Tables::kGroups)
        for (const std::string& u : g.uses) Free(u, g.final_state);
    }
    auto& deploy = engine.modules.Get<game::Level1Inv>(game::Level1Inv::kName)->deploy();
    for (const game::DeployItemRow& d : deploy.items()) {
      for (const game::ActionRow& a : d.uses) Action(a, true);
      for (const game::ActionRow& a : d.clicks) Action(a, false);
      if (d.result) gives["inv_" + d.result->event.substr(4)].insert(d.result->event);
    }
    // Steps the rooms' own code starts at the end of another.
    for (const auto& [first, then] :
         {std::pair{"use_coin1", "dlg_souvenirshop1_chris1_3"},
          std::pair{"dlg_souvenirshop1_chris1_3", "see_souvenirshop1_leave1"},
          std::pair{"dlg_souvenirshop1_chris1_4", "see_souvenirshop1_guardian1"},
          std::pair{"use_dollshairpin1", "clk_artifactsshelf1"}, std::pair{"use_dollsbelt1", "clk_artifactsshelf1"},
          std::pair{"use_dollshairpin1", "get_hammer1"}, std::pair{"use_dollsbelt1", "get_hammer1"}})
      chains.emplace_back(first, then);
    // Every pickup row gives its item; the puzzles of two zones pay theirs at their win.
    for (const game::ProgressRow& r : rows)
      if (r.event.rfind("get_", 0) == 0) gives["inv_" + r.event.substr(4)].insert(r.event);
    gives["inv_coin1"].insert("win_accounting1ho");
    gives["inv_minitube1"].insert("win_workmess1ho");
  }
  // Every row before `at` done, the others not, in the track the chapter plays in.
  void Upto(size_t at) {
    Json& t = track();
    for (size_t i = 0; i < rows.size(); ++i)
      t[rows[i].event] = Json{{"done", i < at ? 1 : 0}, {"start", i < at ? 1 : 0}};
  }
  // The earliest of the events, or none.
  std::optional<size_t> First(const std::set<std::string>& events) {
    std::optional<size_t> first;
    for (const std::string& e : events)
      if (pos.count(e) && (!first || pos[e] < *first)) first = pos[e];
    return first;
  }
};

TEST_F(Level1Rows, EveryRowComesAfterWhatTheCodeThatMakesItWaitsFor) {
  Enter("rm_policestation1");
  Gather();
  ASSERT_GT(made.size(), 100u);
  // The objects as a new game loads them: those that take no tap wait for a row's own change.
  std::set<std::string> closed;
  for (const Made& m : made)
    for (const std::string& t : m.taps)
      if (engine::Object* o = engine.scene.Find(t); o && !o->input) closed.insert(t);
  std::string faults;
  for (const Made& m : made) {
    ASSERT_TRUE(pos.count(m.event)) << "no row: " << m.event;
    const size_t at = pos[m.event];
    if (m.guard) {
      Upto(at);
      if (!m.guard()) faults += m.event + ": its guard does not hold after the rows before it\n";
    }
    if (!m.item.empty()) {
      const std::optional<size_t> got = gives.count(m.item) ? First(gives[m.item]) : std::nullopt;
      if (!got)
        faults += m.event + ": no row gives " + m.item + "\n";
      else if (*got > at)
        faults += m.event + " comes before " + rows[*got].event + ", which gives " + m.item + "\n";
    }
    for (const std::string& t : m.taps) {
      if (!closed.count(t) || !frees.count(t)) continue;
      const std::optional<size_t> free = First(frees[t]);
      if (free && *free > at) faults += m.event + " comes before " + rows[*free].event + ", which frees " + t + "\n";
    }
  }
  for (const auto& [first, then] : chains)
    if (pos[first] > pos[then]) faults += then + " comes before " + first + ", whose end brings it\n";
  EXPECT_EQ(faults, "");
}

// A load replays the rows in order: an item whose uses are all done is not in the strip again.
TEST_F(Level1Rows, ALoadGivesNoItemBackWhoseUsesAreDone) {
  DoneBefore("see_level1_inv_transfer1_2");
  Enter("rm_artifactsstock1");
  Gather();
  std::map<std::string, bool> all_done;
  for (const Made& m : made)
    if (!m.item.empty()) all_done.emplace(m.item, true).first->second &= IsDone(m.event);
  std::string back;
  for (const auto& [item, done] : all_done)
    if (done && Has(item)) back += item + "\n";
  EXPECT_EQ(back, "");
  EXPECT_TRUE(IsDone("use_amuletfountain1"));
}

}  // namespace
}  // namespace curio::test
