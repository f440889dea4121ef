/*
 * Runs a swap puzzle in which the player selects one domino, then another of the same orientation,
 * and the two trade slots. Init publishes click, enter and leave operations per domino and binds
 * them to the sprites; Click selects or starts the glide, and EndSwap commits the exchange to
 * board_, refreshes the match lights and then either saves or wins. The board changes after the
 * animation, not before, so sprites and board_ agree again when EndSwap is done. Restore goes the
 * other way, from the saved entry to board_ and from there to the sprites.
 */
#include "game/levels/level1/mg_mgdomino1/mg_mgdomino1.hpp"

#include <vector>

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kClickSound = "audio/level1/sfx/aud_mg_mgdomino1_click";
constexpr const char* kSwapSound = "audio/level1/sfx/aud_mg_mgdomino1_exchange";
constexpr const char* kMusic = "audio/aud_mg_ho_1_mus";
constexpr const char* kBack = "spr_mgdomino1_back";
constexpr double kSwapTime = 0.6, kSkipGlide = 0.5, kSkipWin = 1.0;

// The dominoes' names and operations, made once per process: every level start binds every domino.
struct DominoNames {
  std::string item, click, enter, leave, click_op, enter_op, leave_op;
};
// The returned pointer leads into a static vector that is not changed after it is built, so it
// stays valid. Domino n sits at index n - 1: for 3 the entry holds "spr_mgdomino1_item_3",
// "Click_3" and "mg_mgdomino1.Click_3". A number outside 1 to kCount gives null.
const DominoNames* DominoNamesOf(int n) {
  static const std::vector<DominoNames> names = [] {
    std::vector<DominoNames> t;
    for (int k = 1; k <= DominoBoard::kCount; ++k)
      t.push_back({fmt::format("spr_mgdomino1_item_{}", k), fmt::format("Click_{}", k), fmt::format("Enter_{}", k),
                   fmt::format("Leave_{}", k), fmt::format("{}.Click_{}", MgDomino1::kName, k),
                   fmt::format("{}.Enter_{}", MgDomino1::kName, k), fmt::format("{}.Leave_{}", MgDomino1::kName, k)});
    return t;
  }();
  return n >= 1 && n <= DominoBoard::kCount ? &names[n - 1] : nullptr;
}
std::string Item(int n) {
  const DominoNames* d = DominoNamesOf(n);
  return d ? d->item : fmt::format("spr_mgdomino1_item_{}", n);
}
std::string Light(int n) { return Item(n) + "_light"; }
std::string HalfLight(int n, int h) { return fmt::format("{}_light_{}", Item(n), h); }
}  // namespace

MgDomino1::MgDomino1(Game& game) : MiniGameFrame(game, kName, "level1", "rm_souvenirshop1", "rm_souvenirshop1") {
  music = kMusic;
  keep_music = true;
}

void MgDomino1::Init() {
  auto& scene = engine().scene;
  for (int n = 1; n <= DominoBoard::kCount; ++n) {
    const DominoNames& d = *DominoNamesOf(n);
    // The operation is published under the short name, while the sprite is bound by the name with
    // the module in front. Publishing comes before the sprite lookup, so the operation exists even
    // where the scene has no such sprite.
    Publish(d.click, [this, n](const engine::Args&) {
      Click(n);
      return Json();
    });
    Publish(d.enter, [this, n](const engine::Args&) {
      Hover(n, true);
      return Json();
    });
    Publish(d.leave, [this, n](const engine::Args&) {
      Hover(n, false);
      return Json();
    });
    engine::Object* o = scene.Find(d.item);
    if (!o) continue;
    engine::Scene::Bind(*o, engine::Trigger::Down, engine::Handler::Named(d.click_op));
    engine::Scene::Bind(*o, engine::Trigger::Enter, engine::Handler::Named(d.enter_op));
    engine::Scene::Bind(*o, engine::Trigger::Leave, engine::Handler::Named(d.leave_op));
  }
  InitFrame([this] { Restore(); }, nullptr, kBack);
}

void MgDomino1::PreOpen() {
  // A game not yet begun gets the starting arrangement written to its entry before ReplayOrVisit,
  // so a Restore from then on loads a real arrangement.
  if (!Begun())
    if (Json* e = Entry()) {
      DominoBoard start;
      (*e)["value"] = start.Save();
    }
  ReplayOrVisit();
}

void MgDomino1::Hover(int n, bool enter) {
  game.cmn.SetCursor(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  // The selected domino keeps its highlight when the pointer leaves it. With nothing selected the
  // comparison is false for every n.
  if (board_.current == n) return;
  if (engine::Object* l = engine().scene.Find(Light(n))) l->alpha = enter ? 1 : 0;
}

// Every domino takes input; with an orientation given, those of the other one lose it.
void MgDomino1::SetInputs(std::optional<int> of) {
  auto& scene = engine().scene;
  for (int n = 1; n <= DominoBoard::kCount; ++n)
    if (engine::Object* o = scene.Find(Item(n)))
      o->input = !of || DominoBoard::Vertical(n) == DominoBoard::Vertical(*of);
}

// Every half goes dark first, so a half that matched before a swap and no longer does is put out
// as well.
void MgDomino1::ShowLights() {
  auto& scene = engine().scene;
  for (int n = 1; n <= DominoBoard::kCount; ++n)
    for (int h = 1; h <= 2; ++h)
      if (engine::Object* o = scene.Find(HalfLight(n, h))) o->alpha = 0;
  for (const auto& [n, h] : board_.LitHalves())
    if (engine::Object* o = scene.Find(HalfLight(n, h))) o->alpha = 1;
}

// Walks the slots, not the dominoes: slot s receives the sprite of whichever domino board_ holds
// there, at once and without a glide.
void MgDomino1::Place() {
  auto& scene = engine().scene;
  for (int s = 1; s <= DominoBoard::kCount; ++s)
    if (engine::Object* o = scene.Find(Item(board_.At(s)))) {
      const auto p = DominoBoard::SlotPosition(s);
      o->x = p[0];
      o->y = p[1];
    }
}

void MgDomino1::Restore() {
  const Json* e = Entry();
  // An entry without a value leaves board_ as it is and writes nothing to the log; a value that
  // Load refuses is logged.
  if (e && e->contains("value") && !board_.Load((*e)["value"]))
    engine().log.Write("Mini-game mg_mgdomino1: saved arrangement is damaged, the board keeps its own");
  Place();
  ShowLights();
}

void MgDomino1::SaveValue() {
  if (Json* e = Entry()) (*e)["value"] = board_.Save();
}

void MgDomino1::Click(int n) {
  if (n < 1 || n > DominoBoard::kCount) return;
  game.cmn.PlayAudio("sfx", kClickSound, 0, 0, std::nullopt);
  if (!board_.current) {
    board_.current = n;
    SetInputs(n);
    return;
  }
  if (*board_.current == n) {
    board_.current.reset();
    SetInputs(std::nullopt);
    return;
  }
  const int other = *board_.current;
  // SetInputs has already taken input from the other orientation, but the published operation can
  // also be called directly. Returning here leaves the selection standing and the interface
  // unlocked.
  if (DominoBoard::Vertical(other) != DominoBoard::Vertical(n)) return;
  auto& e = engine();
  game.int_.Lock(true);
  for (int d : {n, other}) {
    if (engine::Object* o = e.scene.Find(Item(d))) o->z = 2;
  }
  auto glide = [&e](int d, int to_slot) {
    const engine::Object* o = e.scene.Find(Item(d));
    if (!o) return;
    const auto p = DominoBoard::SlotPosition(to_slot);
    e.anim.Play(Item(d), engine::Keyframes::Of(engine::Prop::Pos, 3,
                                               {{0, {o->x, o->y}}, {0.3, {o->x, o->y}}, {kSwapTime, {p[0], p[1]}}}));
  };
  // Both targets are read before board_ changes. With n in slot 2 and other in slot 7, n glides to
  // 7 and other to 2; swapping first would send each one back to where it stands.
  glide(n, board_.SlotOf(other));
  glide(other, board_.SlotOf(n));
  const engine::Keyframes light = engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1}, {0.3, 1}, {kSwapTime, 0}});
  if (e.scene.Exists(Light(other))) e.anim.Play(Light(other), light);
  game.cmn.PlayAudio("sfx", kSwapSound, 0, 0, std::nullopt);
  // EndSwap hangs on one of the two lights only, because a second call would swap the pair back.
  // Without that light there is nothing to wait for and the swap ends at once.
  if (e.scene.Exists(Light(n)))
    e.anim.Play(Light(n), light, [this, n, other] { EndSwap(n, other); });
  else
    EndSwap(n, other);
}

void MgDomino1::EndSwap(int n, int other) {
  auto& e = engine();
  game.int_.Lock(false);
  for (int d : {n, other})
    if (engine::Object* o = e.scene.Find(Item(d))) o->z = 0;
  // The exchange must come before ShowLights and IsWin, since both read the new arrangement.
  board_.Swap(n, other);
  board_.current.reset();
  SetInputs(std::nullopt);
  ShowLights();
  if (board_.IsWin())
    WinGame();
  else
    SaveValue();
}

void MgDomino1::WinGame() {
  game.int_.Lock(true);
  game.int_.Lock(false);
  SaveValue();
  FinishWin();
}

void MgDomino1::Skip() {
  auto& e = engine();
  if (board_.current) {
    if (e.scene.Exists(Light(*board_.current)))
      e.anim.Play(Light(*board_.current), engine::Keyframes::Of(engine::Prop::Alpha, 0, {{0, 1}, {0.3, 0}}));
    board_.current.reset();
  }
  // The sprites glide to the solution while board_ still holds the old arrangement. The glide
  // takes 0.5 and the action waits 1.0, so Solve and the win come after the dominoes have arrived.
  game.int_.Lock(true);
  const DominoBoard::Arrangement& solution = DominoBoard::Solution();
  for (int s = 1; s <= DominoBoard::kCount; ++s) {
    const std::string item = Item(solution[s - 1]);
    const engine::Object* o = e.scene.Find(item);
    if (!o) continue;
    const auto p = DominoBoard::SlotPosition(s);
    e.anim.Play(item, engine::Keyframes::Of(engine::Prop::Pos, 3, {{0, {o->x, o->y}}, {kSkipGlide, {p[0], p[1]}}}));
  }
  game.cmn.WaitAndRun(Action("mg_mgdomino1_skip",
                             [this] {
                               board_.Solve();
                               ShowLights();
                               WinGame();
                             }),
                      kSkipWin);
}

void MgDomino1::Reset() {
  if (board_.current) {
    if (engine::Object* l = engine().scene.Find(Light(*board_.current))) l->alpha = 0;
    board_.current.reset();
  }
  board_.Reset();
  // Saving must precede Restore, which loads from the entry and would otherwise bring the old
  // arrangement back.
  SaveValue();
  Restore();
  SetInputs(std::nullopt);
}

}  // namespace curio::game
