#pragma once
// The shared room frame: every room of every chapter is a RoomFrame. A room declares itself in tables that the
// frame reads, and keeps as its own only the few steps that really differ (a video chain, a puzzle's board).
//
// How a room declares itself, in its constructor:
//
//   RmStation1(Game& g) : RoomFrame(g, "rm_station1", "level1") {
//     zones = {{.zone = "zz_desk1", .events = {"get_key1", "use_magnet1"}, .keep_gate = true}};
//     pickups = {{.event = "get_key1", .zone = "zz_desk1", .final_state = {Del("spr_station1_desk1_key1")}}};
//     uses = {{.event = "use_magnet1", .zone = "zz_desk1", .final_state = {Frame("anm_desk1_use_magnet1", 100)},
//              .before_done = [this] { Pickup("get_key1", false); }}};
//     idles = {{.zone = "zz_desk1", .item = "magnet1", .sound = "aud_xx_zz_desk1_1"}};
//     events = {{.event = "opn_station1", .handler = [this] { ... }}};
//   }
//
// and is named in its chapter's module table (`ModuleOf<RmStation1>()`), which registers it under ModulePath(level,
// "rm_station1"). Names a row leaves empty follow the house rules, with <place> the zone's short name (the room's
// short name in the room view):
//   pickup `get_<x>`:  sprite `spr_<place>_<x>`, item `inv_<x>`, sparkle `gfx_<place>_<x>` and shadow
//                      `spr_<place>_<x>_shadow` (both deleted by the final state where they exist);
//   use `use_<x>`:     item `inv_<x>`, place `obj_<place>_use_<x>`, animation `anm_<place>_use_<x>`, sound
//                      `aud_use_<x>`, idle animation `anm_<place>_<x>_idle` (deleted with the place);
//   click `clk_<x>`:   tapped object `obj_<place>_<x>`, animation `anm_<place>_clk_<x>`, sound `aud_clk_<x>`;
//   idle reaction:     operation `<place>_<item>_idle` bound to the use place, animation `anm_<place>_<item>_idle`,
//                      caption `bbt_<place>_use_<item>`;
//   bonus pieces:      `spr_<room>_collect_<c>_<n>`, `spr_<zone>_screensaver_<c>_<n>`.
// Hint descriptors are derived from the rows ("get", "use", "click"); `hint` false gives none, an object is used
// as it stands. A pickup registers its inventory change ("instant") and its final state (the room); a use, and a
// click that changes the inventory, its trio under the event and again under `_inv`, `_beg` and `_end`; a
// dialogue or a plain click its `_beg` and `_end`. The final states are what a loaded save replays, so each one
// takes the scene from its starting state to the state after its event and tolerates objects already gone.
// Beside these: a zone's own ambience (`ZoneRow::env`), uses that finish one mechanism together (`groups`), the
// "click" hint of a zone puzzle's win (`EventRow::zone`), note close-ups (`notes`) and once-only visit steps kept
// as flags in `opn_<room>` (`visits`). Steps outside the tables (gates, story videos, map locks, saved entries)
// are in room_steps.hpp.
// The tables are RowTables, which move the rows of a braced list in; they are read once, by Init, and must not
// change after it. A puzzle keeps its rules in a plain class without engine calls; the room binds it to the scene
// in InitPuzzles and its zone callbacks.
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "game/rooms/room_changes.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

class HintFields;

using Step = std::function<void()>;
// A stage that runs after an animation and calls `next` when it ends.
using Stage = std::function<void(Step next)>;

// The opening most zones that are not framed use: a free zone zoomed to the canvas middle, with the close
// button at `button` (relative to the zone) where the zone holds a mini hidden-object search.
inline ZoneOpenArgs FreeZoneOpen(std::optional<Point> button = std::nullopt) {
  ZoneOpenArgs args;
  args.end = Point{512, 370};
  args.free_option = true;
  args.button = button;
  return args;
}

// The event-done test a room's guards and steps share; `c` outlives the room.
inline auto DoneTest(Cmn& c) {
  return [&c](const char* ev) { return c.IsEventDone(ev); };
}

// A room's table of rows. A braced list assigned to it is moved in row by row, where a plain vector's `= {...}`
// builds the rows in an initializer list and then copies each one, texts, lists and handlers; so the rooms'
// tables keep their declarative form at no extra cost.
template <class Row>
class RowTable : public std::vector<Row> {
 public:
  // Declared, so that the table is no aggregate and only the assignment below takes a braced list of rows.
  RowTable() = default;
  template <std::size_t N>
  RowTable& operator=(Row (&&rows)[N]) {
    this->assign(std::make_move_iterator(std::begin(rows)), std::make_move_iterator(std::end(rows)));
    return *this;
  }
};

// A row's list of names.
using NameList = BracedList<std::string>;

struct ZoneRow {
  std::string zone{};      // "zz_<zone>"
  NameList events{};       // its `room_events` list; the zone completes when all are done
  bool keep_gate = false;  // the gate stays when the zone is complete
  ZoneOpenArgs open{};     // how a drop on its gate opens it
  // Its own ambience loop ("-" for none; "*" for "audio/<level>/env/aud_<zone>_env"), played looped from Open
  // while `env_while` holds (absent: always) and stopped in PreClose, with `env_fade`.
  std::string env{};
  std::function<bool()> env_while{};
  double env_fade = 0;
  Step PreOpen{}, Open{}, PreClose{}, Close{}, Skip{}, Reset{};
  std::function<std::optional<std::string>()> Info{};
  std::function<void(const std::string& event)> Hint{};
  std::function<void(std::function<void()> done)> WinAnim{};
};

struct PickupRow {
  std::string event{};    // "get_<x>"
  std::string zone{};     // empty: the room view
  std::string sprite{};   // the picked sprite
  std::string item{};     // the item added; "-" for none
  std::string picture{};  // the fly-in picture; empty: the item's own
  NameList also_tap{};    // further objects whose tap takes it
  Changes final_state{};
  Step after_final{};        // further final-state steps, before the zone test
  Step after_inventory{};    // after the inventory add
  std::string counter{};     // the multi-part item whose part counter it updates, outside the expedition
  std::string gate = "get";  // economy gate kind; empty: uncharged (it comes with another action)
  NameList takes{};          // companion pickups taken first, uncharged, when not done
  Step follow_up{};          // after the pickup sound
  // The steps whose end hands it out by the room's own steps (a use that fills it, a companion, a puzzle's win):
  // once all are done, so is it. `hands`, `takes` and a dialogue's gifts say it of themselves.
  NameList by{};
  Json hint{};            // null: derived; false: none; an object: as given
  bool zone_test = true;  // the final state ends with the zone's completion test
  bool silent = false;    // plays no pickup sound (another pickup of the same action does)
};

// A use (dropping an item on its place) or a click (tapping an object) with its animation.
struct ActionRow {
  std::string event{};                // "use_<x>" or "clk_<x>"
  std::string zone{};                 // empty: the room view (no gate test)
  std::string item{};                 // uses: the dropped item
  std::string place{};                // uses: the use place; clicks: the tapped object
  std::string anim{}, sound{};        // "-" for no animation
  Changes before{};                   // `_beg`: the scene change before the animation
  Changes final_state{};              // `_end`
  Step after_begin{}, after_final{};  // further steps of `_beg` and of `_end` (before the zone test)
  Step inventory{};                   // the inventory change; uses default to removing the item
  std::function<bool()> guard{};      // further conditions for both targets
  NameList takes{};                   // pickups taken first, uncharged, when not done
  bool takes_charged = false;         // the pickups taken first pass their own economy gate
  Step with_anim{};                   // started together with the animation
  Stage stage{};                      // a second stage after the animation
  Step before_done{};                 // at the end, input still locked (a pickup the action hands out)
  Step follow_up{};                   // after the end steps
  NameList hands{};                   // rooms: pickups handed out after the follow-up, uncharged, when not done
  Step on_drop{};                     // uses: after the gate, on every drop
  bool keep_idle = false;             // uses: the place's idle animation is shared and stays
  bool keep_place = false;            // clicks: the tapped object outlives `_beg` (a note's close-up)
  std::string gate{};                 // economy gate kind; empty: "use" or "clk"
  Json hint{};
  bool zone_test = true;  // the final state ends with the zone's completion test
};
using UseRow = ActionRow;
using ClickRow = ActionRow;

// Uses that finish one mechanism together. The use that completes the group hides the finished use animations
// and `hide`, then plays the combined animation with its sound before its own end steps; once every use is done,
// each `_end` builds the group's state and deletes the shared idle animation, which stays until then.
struct GroupRow {
  NameList uses{};              // the group's use events
  std::string anim{}, sound{};  // the combined animation ("aud_zz_<zone>_<word>")
  NameList hide{};              // hidden beside the finished use animations
  std::string idle{};           // "anm_<zone>_<part>_idle", shared by the group's use places
  Changes final_state{};
  Step after_final{};
};

struct DialogueRow {
  std::string event{};              // "dlg_<room>_<name>"
  NameList taps{};                  // objects whose tap starts it
  bool instant = false;             // its handlers run wherever the player is
  Changes before{}, final_state{};  // `_beg` and `_end`
  Step after_begin{}, after_final{};
  int phrases = 2;
  std::string character{};  // its animation, faded in before the phrases
  NameList fade_out{};      // faded out meanwhile
  std::string location{};   // the object hidden while it runs; empty: none
  NameList skip_pictures{};
  std::string music{};  // played once at its start, the music rotation paused for `music_pause`
  double music_pause = 0;
  int handover = 0;                       // the phrase at which the gift is handed over; 0: no gift
  std::string hand{}, give{}, lipsync{};  // the hand-over's animations and lip-sync layer
  NameList gifts{};                       // gift pickups marked done and called at the end
  Step follow_up{};                       // after the end steps
  Json hint{};
  NameList marks{};  // marked done at the end just before the dialogue, with no handlers of their own
};

struct IdleRow {
  std::string zone{};  // empty: the room view
  std::string item{};  // the item short name of the use place
  std::string sound{};
  NameList anims{};       // empty: `anm_<place>_<item>_idle`; the first plays with the sound and the lock
  std::string caption{};  // empty: `bbt_<place>_use_<item>`
  std::string place{};    // empty: `obj_<place>_use_<item>`
  Step extra{};           // beside the reaction
  Step at_end{};          // when the first animation ends, input let through
  // Chooses the first animation at the moment of the tap (by the state of a neighbouring part); absent: the
  // first of `anims`.
  std::function<std::string()> pick{};
};

struct BonusRow {
  std::string event{};      // "get_collect_<c>_<n>" or "get_screensaver_<c>_<n>"
  std::string zone{};       // a screensaver piece's zone; empty in the room view
  std::string sprite{};     // empty: derived
  std::string room_copy{};  // a screensaver's copy in the room view, deleted with it
};

struct EventRow {
  std::string event{};
  Step handler{};
  Changes changes{};  // applied before the handler
  bool instant = false;
  NameList also_under{};  // the same handler again under these names, bound alike
  std::string from{};     // `opn_`: the room it is entered from (its gate is the hint)
  // `win_`: the zone of an in-zone puzzle or mini hidden-object puzzle; its hint is a "click" into the zone, at
  // `control` (the control to press) when given, with none for a mini hidden-object puzzle.
  std::string zone{};
  std::string control{};
  Json hint{};
};

// A note close-up inside a zone or, with no zone, in the room view: a tap on the small picture opens the close-up
// or shuts it again; the zone's Close puts the small note back while `until` is not done and `when` holds, so a
// zone closed with the close-up open shows the small note at its next opening (a room's own Close puts back its
// room-view note).
struct NoteRow {
  std::string zone{};     // empty: the room view
  std::string picture{};  // empty: "spr_<zone>_note"
  std::string until{};    // empty: always
  std::function<bool()> when{};
  bool bind = true;  // false: scene data binds the small picture's tap
};

// A once-only step of the room's visits, kept as the true flag `flag` in the `opn_<room>` entry of the current
// track, so that it runs once per playthrough and not again after a load. Visits run after the story steps at
// the room's opening, outside the expedition mode.
struct VisitRow {
  std::string flag{};            // empty: the key task's name, else the caption's
  std::function<bool()> when{};  // absent: on the first opening
  std::string caption{};         // a black-bar text shown once
  std::string key_task{};        // a key task added once, its flag set before it is added
  Step step{};
};

// A first-visit zoom: the room grows to `scale` and moves to `to` over `time`, the animation plays with its
// sound, then the room goes back the same way.
struct ZoomRow {
  double scale = 1.6;
  Point to{};
  double time = 1.0;
  std::string anim{}, sound{};
};

// Locks input, plays the animation (absent: at once) with its sound and runs `done` after the lock is let go.
void PlayLocked(Game& game, const std::string& anim, const std::string& sound, Step done);
// An idle reaction: its first animation under the lock with its sound, the others beside it, the caption.
void IdleReaction(Game& game, const IdleRow& row);
// A dialogue's hand-over: the resting character hidden and stopped, `layers` moved under the hand, the hand
// played with the take sound; at its end the hand hidden, the lip-sync layer and `layers` moved under the give
// animation, which then plays.
void HandOver(Game& game, const std::string& still, const std::string& hand, const std::string& give,
              const std::string& lipsync, const std::vector<std::string>& layers = {});

class RoomFrame : public RoomModule {
 public:
  // `name` is the room module's name ("rm_policestation1"), `level` its chapter ("level1").
  RoomFrame(Game& game, std::string name, std::string level);
  ~RoomFrame() override;

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void SwitchFrase(const std::string& dialogue, int line) override;

  const std::string& Short() const { return short_; }
  const std::string& Level() const { return level_; }

  // The live roads, open to the room's own steps.
  // A pickup: the economy gate when charged, companions, done, handlers, the pickup sound, the follow-up;
  // nothing once it is done.
  void Pickup(const std::string& event, bool charged = true);
  // A drop of the item: every use row of it in order; true when it opened a zone or started a use, false when
  // it hit nothing, null when the gate refused.
  Json Drop(const std::string& item_short);
  // A click: the gate, its handlers and animation; nothing once it is done.
  void Click(const std::string& event);
  // A dialogue of the room.
  void StartDialogue(const std::string& event);
  // The first-visit step: marks `opn_<room>` done and calls it once.
  void FirstVisit();
  // True the first time it is asked about `flag` in this playthrough: the flag is then set in `opn_<room>`.
  bool Once(const std::string& flag);
  // The visit rows whose condition holds and whose flag is not set yet, in order.
  void RunVisits();
  // A bonus piece handed to its notice.
  void TakeBonus(const std::string& event);
  // Locks input, plays the animation (absent: at once) with its sound and runs `done` after the lock is let go.
  void PlayLocked(const std::string& anim, const std::string& sound, Step done);
  // The zoom under the input lock; `done` runs after the lock is let go.
  void RoomZoom(const ZoomRow& zoom, Step done);
  // Publishes the drop operations `use_<item>` of the use rows at once: scene data binds them, so they must be
  // there from the module's load, before Init. A room calls it at the end of its constructor.
  void PublishDrops();
  // The inventory items the pickup rows give and the use rows take, as Init filled them in.
  std::vector<std::string> Items() const;

 protected:
  // The room's own story steps at its opening, outside the expedition mode. The default is the first visit.
  virtual void Story() { FirstVisit(); }
  // The room's own steps in PreOpen outside the expedition mode, and its corrections inside it.
  virtual void OnPreOpen() {}
  virtual void ExpeditionCorrection() {}
  // What the expedition corrects in the rebuilt room: the conversations' tap areas go, the notes lie at rest, then
  // the room's own correction. Also published as the operation `ExpeditionRoomCorrection`.
  void CorrectForExpedition();
  // Set-up of in-zone puzzles, before the zones are parked.
  virtual void InitPuzzles() {}
  // A first-visit zoom of the room left before its end: the zoom and its end are withdrawn, the room put back in
  // place and the lock let go, so the first visit is still to come.
  void WithdrawRoomZoom();

  // The room's tables. When the room goes they are freed on the engine's discard thread: what their handlers hold
  // must end without running game code (the room, texts, plain values, shared plain data).
  RowTable<ZoneRow> zones;
  RowTable<PickupRow> pickups;
  RowTable<UseRow> uses;
  RowTable<ClickRow> clicks;
  RowTable<DialogueRow> dialogues;
  RowTable<IdleRow> idles;
  RowTable<BonusRow> bonuses;
  RowTable<EventRow> events;
  RowTable<VisitRow> visits;
  RowTable<GroupRow> groups;
  RowTable<NoteRow> notes;
  std::string ambience;  // empty: "audio/<level>/env/aud_<room>_env"
  // Init registers the rows kind by kind (first-visit events, bonus pieces, pickups, uses, clicks, dialogues, other
  // events); true registers them event by event in the order of the chapter's progress rows.
  bool by_event = false;

  // Place short name of a zone (the room's own in the room view).
  std::string PlaceOf(const std::string& zone) const;
  std::string ZoneGate(const std::string& zone) const;
  Json& Hints();

 private:
  void Fill();
  // A row's hint with the close-up it lies in and that close-up's gate, when it lies in one.
  void AddZone(HintFields& hint, const std::string& zone) const;
  void InitZones();
  void BindTaps();
  void DeclareHandOuts();
  void RegisterPickup(const PickupRow& row);
  void RegisterAction(const ActionRow& row, bool use);
  void RegisterDialogue(const DialogueRow& row);
  void RegisterBonus(const BonusRow& row);
  void RegisterEvent(const EventRow& row);
  void Subscribe(const std::string& event, Step handler, bool instant);
  // The hint table's entry of a row's event when its hint is made from its fields (the caller fills it); null when
  // the row switches it off (`given` false) or gives it as it stands (set here).
  Json* HintSlot(const std::string& event, const Json& given);
  void SparkleUpdate();
  void RunAction(const ActionRow& row);
  void EndAction(const ActionRow& row);
  void DialogueEnd(const DialogueRow& row);
  // Runs a row's follow-up, after the closing of a zone when one is closing.
  void FollowUp(const std::function<void()>& f);
  const PickupRow* FindPickup(const std::string& event) const;
  const ActionRow* FindAction(const std::string& event) const;
  const GroupRow* GroupOf(const std::string& event) const;
  bool GroupDone(const GroupRow& group, const std::string& but = {}) const;
  const DialogueRow* FindDialogue(const std::string& event) const;
  // `fn` answers the operation; it is called with no arguments.
  template <class F>
  void Publish(std::string op, F fn);

  std::string level_, short_;
  // The items whose drop operations are published, sorted, in `drop_items_`: it only grows, so the names the
  // operations hold stay where they are as long as the room.
  std::vector<const std::string*> drops_;
  std::deque<std::string> drop_items_;
  std::vector<std::string> gfx_cache_;
  bool gfx_gathered_ = false;
};

// Keyframes from (time, values) rows, all of one interpolation kind (3 eases in and out).
inline engine::Keyframes KeyRows(engine::Prop prop, std::initializer_list<engine::Keyframes::Row> rows, int kind = 3) {
  return engine::Keyframes::Of(prop, kind, rows);
}

}  // namespace curio::game
