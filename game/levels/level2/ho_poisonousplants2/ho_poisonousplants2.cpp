/*
 * Runs a scene in which sixteen halves are pressed two by two. Presses on halves go to `board_`,
 * which decides between selecting, clearing and finding; this code then sets the glows, records
 * the finds and updates the counter. Leaf states and the two flags of pair 8 are kept in the entry
 * of the win event, and `Load` rebuilds the picture from them without sound or animation. Live
 * actions write that entry before their fades end, so the saved state never waits for an
 * animation.
 */
#include "game/levels/level2/ho_poisonousplants2/ho_poisonousplants2.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kGlass = "spr_poisonousplants2_magnifying_glass";
constexpr const char* kSpot = "spr_poisonousplants2_obj_8_2";
constexpr const char* kLaid = "spr_poisonousplants2_magnifying_glass_used";
constexpr const char* kSkull = "spr_poisonousplants2_animalskull2";
constexpr const char* kCounter = "txt_poisonousplants2_task";
constexpr const char* kSounds = "audio/level2/sfx/aud_ho_poisonousplants2_";
// The pair tied to the magnifying glass: its `Rows` obstacle is the glass and its spot, and
// finding it fades the laid glass.
constexpr int kGlassPair = 8;
using Board = PairsBoard;

std::string Leaf(int leaf) { return "spr_poisonousplants2_leaf_" + std::to_string(leaf); }
// The task name of a half, also the tail of its object name: pair 3 gives `obj_3` for the first
// half and `obj_3_pair` for the second.
std::string Task(Board::Half h) { return "obj_" + std::to_string(h.pair) + (h.second ? "_pair" : ""); }
}  // namespace

HoPoisonousplants2::HoPoisonousplants2(Game& game)
    : HoFrame(game, kName, "level2", "rm_changedportal2", 0, "inv_animalskull2") {}

std::string HoPoisonousplants2::Half(Board::Half h) const { return "spr_" + Short() + "_" + Task(h); }

// Glow objects number the halves, unlike the task names: the second half of pair 3 is
// `obj_3_pair`, but its glow ends in `obj_3_2_glow`.
std::string HoPoisonousplants2::Glow(Board::Half h) const {
  return "spr_" + Short() + "_obj_" + std::to_string(h.pair) + (h.second ? "_2_glow" : "_1_glow");
}

bool HoPoisonousplants2::Flag(const std::string& key) { return EntryFlag(game, WinEvent(), key); }

// Puts the members back to a fresh state and wires the input. The selection is not saved, so a
// half-made pair is forgotten here.
void HoPoisonousplants2::OnInit() {
  auto& scene = engine().scene;
  board_.ClearSelection();
  board_.ResetLeaves();
  skull_fading_ = false;
  auto sound = [this](int n) { game.cmn.PlayAudio("sfx", kSounds + std::to_string(n), 0, 0, std::nullopt); };
  widget_util::OnPointer(scene, kGlass, engine::Trigger::DragStart, [sound] { sound(2); });
  widget_util::OnPointer(scene, kGlass, engine::Trigger::DragMove, [this] { DragGlass(); });
  widget_util::OnPointer(scene, kGlass, engine::Trigger::Drop, [this] { DropGlass(); });
  if (engine::Object* g = scene.Find(kGlass)) g->drag = true;
  for (int i = 1; i <= Board::kPairs; ++i)
    for (bool second : {false, true}) {
      // The handler copies `h`, because the loop variable is gone by the time a press arrives.
      const Board::Half h{i, second};
      widget_util::OnPointer(scene, Half(h), engine::Trigger::Down, [this, h] { SelectHalf(h); });
    }
  for (int l = 1; l <= Board::kLeaves; ++l)
    widget_util::OnPointer(scene, Leaf(l), engine::Trigger::Down, [this, l] { TakeLeaf(l, false); });
  // Starts at the full count of 8; `Load` replaces it with the real number once the win event has
  // started.
  if (engine::Object* t = scene.Find(kCounter)) t->more.edit().params[0] = std::to_string(Board::kPairs);
}

// Writes the list 1, 1, 1 at once, so a later `Load` finds a valid `leaves_states` even if no leaf
// was taken.
void HoPoisonousplants2::OnFirstEntry() {
  board_.ResetLeaves();
  if (Json* e = Entry()) board_.SaveLeaves(*e);
}

Json HoPoisonousplants2::Rows() {
  // Each half is a task of its own with a list of object groups: the pair's obstacle if it has
  // one, then both halves, then the other half alone. The first half of pair 1 gets leaf 2, then
  // `obj_1` with `obj_1_pair`, then `obj_1_pair`.
  Json rows = Json::array();
  // The leaf cases mirror `PairsBoard::Covered`, read the other way round: leaf 2 covers a half of
  // pair 1, so pair 1 names leaf 2. A change in one needs the same change in the other.
  auto obstacle = [](int pair) -> Json {
    switch (pair) {
      case 1:
        return Json::array({Leaf(2)});
      case 2:
        return Json::array({Leaf(1)});
      case 4:
        return Json::array({Leaf(3)});
      case kGlassPair:
        return Json::array({kGlass, kSpot});
      default:
        return nullptr;
    }
  };
  for (int i = 1; i <= Board::kPairs; ++i)
    for (bool second : {false, true}) {
      const Board::Half me{i, second}, other{i, !second};
      Json alts = Json::array();
      if (Json first = obstacle(i); !first.is_null()) alts.push_back(std::move(first));
      alts.push_back(Json::array({Half(me), Half(other)}));
      alts.push_back(Json::array({Half(other)}));
      game.interface.TaskPanelTaskAdd(rows, Task(me), 1, 0, alts);
    }
  return rows;
}

// Each found pair adds two entries, so 6 entries show 8 - 3 = 5 pairs left.
void HoPoisonousplants2::ShowCounter() {
  if (engine::Object* t = engine().scene.Find(kCounter))
    t->more.edit().params[0] = std::to_string(Board::Left(static_cast<int>(Found().size())));
}

void HoPoisonousplants2::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  auto& e = engine();
  // The end state of `LayGlass`: loose glass and spot hidden and without input, laid glass visible
  // and taking presses.
  if (Flag("obj_8_displayed")) {
    for (const char* o : {kSpot, kGlass}) {
      SetAlpha(e, o, 0);
      SetInput(e, o, false);
    }
    SetAlpha(e, kLaid, 1);
    SetInput(e, kLaid, true);
  }
  // Must come after the block above, which shows the laid glass again; a found pair 8 has both
  // flags set.
  if (Flag("obj_8_found")) {
    SetAlpha(e, kLaid, 0);
    SetInput(e, kLaid, false);
  }
  const Json* entry = FindEntry(game, WinEvent());
  // A damaged list leaves all leaves covering, so the loop below then removes none of them.
  if (entry && !board_.LoadLeaves(*entry))
    e.log.Write("Hidden-object scene ho_poisonousplants2: saved leaves are damaged, every leaf covers");
  // The board already knows these leaves are gone; `loading` makes `TakeLeaf` change only the
  // scene.
  for (int l = 1; l <= Board::kLeaves; ++l)
    if (!board_.Covers(l)) TakeLeaf(l, true);
  ShowCounter();
}

// ---- pairs ----

void HoPoisonousplants2::SelectHalf(Board::Half half) {
  // The first press lights a glow; the second puts the glows out whether or not it completes the
  // pair.
  auto& e = engine();
  game.cmn.PlayAudio("sfx", kSounds + std::string("1"), 0, 0, std::nullopt);
  // `Select` empties the selection on a second press, so the old one is handed out here to tell
  // which glows to put out.
  Board::Half was;
  const Board::Press press = board_.Select(half, &was);
  if (press == Board::Press::kSelected) {
    SetAlpha(e, Glow(half), 1);
    return;
  }
  // Puts out both glows of the earlier pair and that of the pressed half. With pair 3 selected and
  // a half of pair 5 pressed, both glows of 3 and the pressed one of 5 go dark.
  for (const Board::Half& h : {Board::Half{was.pair, false}, Board::Half{was.pair, true}, half})
    SetAlpha(e, Glow(h), 0);
  if (press == Board::Press::kFound) FindPair(half.pair);
}

void HoPoisonousplants2::FindPair(int pair) {
  const Board::Half first{pair, false}, second{pair, true};
  // Both halves are recorded before the check and the counter, since `Left` counts two entries as
  // one pair.
  game.cmn.HoTaskFind(Half(first), Task(first), "", false, false);
  game.cmn.HoTaskFind(Half(second), Task(second), "", false, false);
  game.rules.PassingHoCheck();
  ShowCounter();
  if (pair != kGlassPair) return;
  // Kept apart from `obj_8_displayed`, so `Load` can tell a glass that is laid from one whose pair
  // is already found.
  SetEntryFlag(game, WinEvent(), "obj_8_found");
  auto& e = engine();
  SetInput(e, kLaid, false);
  if (e.scene.Exists(kLaid)) e.anim.Play(kLaid, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.75, 0.0}}, 0));
}

// ---- leaves ----

void HoPoisonousplants2::TakeLeaf(int leaf, bool loading) {
  auto& e = engine();
  // The half under the leaf, which gets its input only once the leaf is out of the way.
  const std::string covered = Half(Board::Covered(leaf));
  if (loading) {
    SetAlpha(e, Leaf(leaf), 0);
    SetInput(e, Leaf(leaf), false);
    SetInput(e, covered, true);
    return;
  }
  // The board refuses a leaf that is already gone, so a repeated press neither saves nor plays
  // anything again.
  if (!board_.TakeLeaf(leaf)) return;
  if (Json* entry = Entry()) board_.SaveLeaves(*entry);
  game.cmn.PlayAudio("sfx", kSounds + std::string("4"), 0, 0, std::nullopt);
  SetInput(e, Leaf(leaf), false);
  // Copies the name, as it may run after this method has returned. Without a leaf object to fade
  // it is called directly, or the half would stay without input.
  auto uncover = [this, covered] { SetInput(engine(), covered, true); };
  if (e.scene.Exists(Leaf(leaf)))
    e.anim.Play(Leaf(leaf), KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.5, 0.0}}), uncover);
  else
    uncover();
}

// ---- the magnifying glass ----

void HoPoisonousplants2::DragGlass() {
  // Runs on each drag step, so the glass is laid as soon as it touches the spot, without waiting
  // for the release. The flag stops further steps from laying it twice.
  auto& e = engine();
  if (Flag("obj_8_displayed") || !e.scene.Exists(kSpot) || !e.scene.HitTest(kGlass, kSpot)) return;
  LayGlass();
  e.input.EndDrag();
}

void HoPoisonousplants2::DropGlass() { game.cmn.PlayAudio("sfx", kSounds + std::string("3"), 0, 0, std::nullopt); }

void HoPoisonousplants2::LayGlass() {
  if (Flag("obj_8_displayed")) return;
  auto& e = engine();
  // The lock holds until `laid` runs. That step is also called directly when there is no laid
  // glass to animate, so the lock is released on both paths.
  game.int_.Lock(true);
  game.cmn.SetCursor(CURSOR_DEFAULT);
  // Set before the fades, so the glass counts as laid from this moment and later drag steps return
  // early.
  SetEntryFlag(game, WinEvent(), "obj_8_displayed");
  SetInput(e, kGlass, false);
  if (e.scene.Exists(kGlass)) e.anim.Play(kGlass, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 0.0}}, 0));
  game.cmn.PlayAudio("sfx", kSounds + std::string("5"), 0, 0, std::nullopt);
  auto laid = [this] {
    auto& eng = engine();
    game.int_.Lock(false);
    SetAlpha(eng, kSpot, 0);
    SetInput(eng, kSpot, false);
    // The laid glass takes presses only when its 0.3-second fade-in has ended.
    SetInput(eng, kLaid, true);
  };
  if (e.scene.Exists(kLaid))
    e.anim.Play(kLaid, KeyRows(engine::Prop::Alpha, {{0, 0.0}, {0.3, 1.0}}, 0), laid);
  else
    laid();
}

// ---- the win ----

void HoPoisonousplants2::HoComplete() {
  HoFrame::HoComplete();
  // The second call, a second later, finds the skull fading or gone.
  if (skull_fading_) return;
  // Set even if the skull is absent; `OnInit` clears it for the next visit.
  skull_fading_ = true;
  auto& e = engine();
  if (e.scene.Exists(kSkull))
    e.anim.Play(kSkull, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {1.0, 0.0}}, 0),
                [this] { DeleteIfAny(engine(), kSkull); });
}

}  // namespace curio::game
