#pragma once
// Deploy items as tables, on the room frame's row types: an inventory item repaired or filled inside its own
// close-up `deploy_inv_<item>`. Its parts are dropped on their use places, each use plays its animation under the
// input lock, and once the item is complete its result is picked up in the close-up; the item then leaves the
// strip (the plus rule of the gameplay rules removes it when all its rows are done).
//
// A chapter inventory module owns one DeployFrame and hands it its items in Init. Names a row leaves empty follow
// the house rules, with <d> = "deploy_inv_<item>":
//   part use `use_<p>`: item `inv_<p>`, place `obj_<d>_use_<p>`, animation `anm_<d>_use_<p>`, sound `aud_use_<p>`,
//                       idle animation `anm_<d>_<p>_idle` (deleted with the place unless `keep_idle`);
//   click `clk_<x>`:    target `obj_<d>_clk_<x>` (deleted at its start), animation `anm_<d>_clk_<x>`, sound
//                       `aud_clk_<x>`;
//   result `get_<r>`:   item `inv_<r>`, sparkle `gfx_<d>_<r>` (deleted when it is taken unless `keep_sparkle`);
//   idle reaction:      operation `<item>_<p>_idle` on the place `obj_<d>_use_<p>`, animation `anm_<d>_<p>_idle`,
//                       caption `bbt_<d>_use_<p>`.
// Every scene-change and final-state handler is bound to the icon's name `inv_<item>`, so after a load the
// close-up catches up when it next opens; the inventory changes run at once ("instant"). A use row's `takes`
// names a click of the same item that the use performs as well, in the same run, when it is not done yet.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rooms/room_frame.hpp"
#include "game/widgets/mini_ho/mini_ho.hpp"

namespace curio::game {

struct DeployResultRow {
  std::string event{};     // "get_<result>"
  std::string object{};    // tapped to pick it up; also what readying gives input
  std::string fly_from{};  // empty: the tapped object
  Changes on_take{};       // further objects the inventory change deletes
  std::string hint_obj{};  // the hint's target; empty: the tapped object
  Step follow_up{};
  std::string item{};         // the item added; empty: `inv_<result>` (a piece of a multi-part item names its whole)
  std::string picture{};      // the picture it flies with; empty: its own
  Step after_add{};           // in the pickup handler after the additions and deletions (a part counter)
  bool keep_sparkle = false;  // the sparkle `gfx_<d>_<r>` stays when it is taken
};

// A mini hidden-object search inside the close-up (`spr_<d>_obj<i>`), begun by StartPuzzle (a use's follow-up)
// and won through the won dialog. Its event `win_<d>ho` has one handler, bound to "instant": done, it gives the
// reward flying from `spr_<d>_ho_win` and clears the search away; only started (a load while it runs), it
// restores the search from its entry. The win animation is the close-up's zone table `zz_<d>`.
struct DeployPuzzleRow {
  int kind = 2;
  MiniHoOptions options{};
  std::string reward{};  // the item the win gives
  std::function<void(std::function<void()> done)> win_anim{};
  Step on_load{};  // after the search is restored at a load
};

// Its lists are RowTables, as a room's are: a braced list assigned to one moves its rows in instead of copying them.
struct DeployItemRow {
  std::string item{};          // short name, "brokenscanner1"
  RowTable<ActionRow> uses{};  // the parts, in registration order
  RowTable<ActionRow> clicks{};
  std::optional<DeployResultRow> result{};
  RowTable<DeployResultRow> more_results{};  // an item that gives more than one result
  RowTable<IdleRow> idles{};                 // `item` is the part's short name
  std::optional<DeployPuzzleRow> puzzle{};
};

// Names and changes the chapters' deploy tables are written with.
// A close-up object: "<kind>_deploy_inv_<item>_<rest>".
std::string DeployObject(std::string_view kind, std::string_view item, std::string_view rest);
// An icon picture of an item's assembly: "<icons>inv_<item>/inv/<picture>".
std::string DeployPicture(std::string_view icons, std::string_view item, std::string_view picture);
// A use animation left opaque on a frame (past its end: its last picture).
Changes ShownAt(const std::string& anim, int frame);

class DeployFrame {
 public:
  static constexpr const char* kView = "int_deploy_inv";

  // `owner` publishes the drops, pick-ups, clicks and idle reactions.
  DeployFrame(Game& game, engine::Module& owner) : game_(game), owner_(owner) {}
  ~DeployFrame();
  DeployFrame(const DeployFrame&) = delete;
  DeployFrame& operator=(const DeployFrame&) = delete;

  // Fills the defaults, binds the close-ups' objects and registers each event's hint descriptor and subscribers;
  // the owner also publishes `ShowDeployInv`, which scene data binds to the icons' taps. The rows are kept; they
  // must not change afterwards.
  void Init(std::vector<DeployItemRow> items);

  // A part dropped: true when it opened or closed its close-up or started its use, false when it was not for
  // it, null when the economy gate refused.
  Json Drop(const std::string& part_short);
  void Click(const std::string& event);
  void TakeResult(const std::string& event);
  // The result objects take input and their sparkles run.
  void Ready(const std::string& item);
  // The assembled items' parts: every event of the list is done; the uses of an item's parts other than `part`;
  // and the stage of a part's use that, as the last part in, hides what the finished uses leave and plays the
  // result animation with its sound (otherwise it goes straight on).
  bool AllDone(const std::vector<std::string>& events) const;
  static std::vector<std::string> OtherUses(const std::vector<std::string>& parts, const std::string& part);
  Stage Completing(std::vector<std::string> others, Changes hide, std::string anim, std::string sound);
  // A part's use on an item that its last part completes, whichever part that is: `final_state`, then `complete`
  // once the `others` are in; as the last part in, the result animation `anim` plays first with `hide` hidden.
  // The idle animation is the item's and stays.
  ActionRow PartUse(const std::string& part, std::vector<std::string> others, Changes final_state, Step inventory,
                    Step complete, Changes hide, std::string anim, std::string sound);
  // The idle reactions of an item whose places share one idle animation and sound.
  static void SharedIdles(DeployItemRow& d, const std::vector<std::string>& parts, const std::string& anim,
                          const std::string& sound);
  // The item's search begins; null when the item has none.
  void StartPuzzle(const std::string& item);
  MiniHoBase* Puzzle(const std::string& item);
  static std::string PuzzleEvent(const std::string& item) { return "win_" + Closeup(item) + "ho"; }

  const std::vector<DeployItemRow>& items() const { return items_; }
  static std::string Closeup(const std::string& item) { return "deploy_inv_" + item; }
  static std::string Icon(const std::string& item) { return "inv_" + item; }

 private:
  static std::vector<const DeployResultRow*> Results(const DeployItemRow& d);
  void Fill(DeployItemRow& d);
  void Register(const DeployItemRow& d);
  void RegisterPuzzle(const DeployItemRow& d);
  void Bind(const DeployItemRow& d);
  // The hint table's entry of an event, made empty when missing.
  Json& HintSlot(const std::string& event);
  void RunUse(const DeployItemRow& d, const ActionRow& row);
  void Finish(const DeployItemRow& d, const std::vector<const ActionRow*>& chain);
  void PlayChain(std::vector<const ActionRow*> chain, size_t at, Step done);
  const ActionRow* FindClick(const DeployItemRow& d, const std::string& event) const;

  // What a use's or a click's handlers need beside the frame: its row and, for a use, its place's idle animation.
  struct ActionEntry {
    const ActionRow* row;
    std::string idle;
    bool use;
  };

  Game& game_;
  engine::Module& owner_;
  std::vector<DeployItemRow> items_;
  std::vector<ActionEntry> actions_;
  std::map<std::string, std::unique_ptr<MiniHoBase>> puzzles_;
};

}  // namespace curio::game
