/*
 * Runs a hidden object scene in two phases, told apart only by how many finds are recorded. Up to
 * the fifth find a counter text shows how many items are left; then the counter fades out, the
 * strip fades in and ItemInputOn opens the strip's objects. Counted items and strip tasks share
 * the one Found() list, so window sizes are worked out from StripFinds, which leaves the counted
 * items out. OnStart rebuilds the right phase from the same list.
 */
#include "game/levels/level1/ho_hoidentification1/ho_hoidentification1.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kCounter = "txt_hoidentification1_task";
constexpr const char* kTasks = "obj_hoidentification1_tasks";
constexpr const char* kTask7Anim = "anm_hoidentification1_obj_7";
constexpr const char* kTask7Sound = "aud_ho_hoholdentification1_anim";
constexpr const char* kTask7Caption = "bbt_hoidentification1_obj_7";
}  // namespace

HoIdentification1::HoIdentification1(Game& game)
    : HoFrame(game, kName, "level1", "rm_worldshall1", 7, "inv_glasses1") {}

std::string HoIdentification1::Item(int k) const { return fmt::format("spr_hoidentification1_item_{}", k); }

void HoIdentification1::OnInit() {
  auto& scene = engine().scene;
  if (engine::Object* t = scene.Find(kCounter)) t->more.edit().params[0] = std::to_string(kItems);
  for (int k = 1; k <= kItems; ++k) {
    // The published name and the handler name bound below must stay the same text, or a press on
    // the item finds no function.
    Publish(fmt::format("ItemFind_{}", k), [this, k](const engine::Args&) {
      ItemFind(k);
      return Json();
    });
    scene.BindIfThere(Item(k), engine::Trigger::Down, engine::Handler::Named(fmt::format("{}.ItemFind_{}", kName, k)));
  }
}

int HoIdentification1::StripFinds() {
  int n = 0;
  // An item name such as spr_hoidentification1_item_3 has no "obj" in it and is skipped. Five
  // items and two strip finds therefore give 2, not 7.
  for (const auto& [task, object] : Found())
    if (object.find("obj") != std::string::npos) ++n;
  return n;
}

int HoIdentification1::NextTask() { return kWindow + StripFinds(); }

void HoIdentification1::TakeFirstInputs() {
  if (engine::Object* o = engine().scene.Find(Obj(7))) o->input = false;
}

Json HoIdentification1::Rows() {
  Json rows = Json::array();
  for (int k = 1; k <= kItems; ++k)
    game.interface.TaskPanelTaskAdd(rows, fmt::format("item_{}", k), 1, 0, Json::array({Json::array({Item(k)})}));
  Json strip = HoFrame::Rows();
  for (Json& r : strip) rows.push_back(std::move(r));
  return rows;
}

void HoIdentification1::OnStart() {
  auto& scene = engine().scene;
  const size_t found = Found().size();
  if (found < static_cast<size_t>(kItems)) {
    // The subtraction is unsigned, and the test above keeps it from wrapping. With two finds the
    // text becomes 3.
    if (engine::Object* t = scene.Find(kCounter)) t->more.edit().params[0] = std::to_string(kItems - found);
  } else {
    if (engine::Object* t = scene.Find(kCounter)) t->alpha = 0;
    if (engine::Object* t = scene.Find(kTasks)) t->alpha = 1;
  }
  HoFrame::OnStart();
}

void HoIdentification1::ItemFind(int k) {
  const std::string task = fmt::format("item_{}", k);
  // A second press on a found item ends here, so it neither records twice nor starts the phase
  // change again.
  for (const auto& [t, o] : Found())
    if (t == task) return;
  RecordFind(Item(k), task);
  auto& e = engine();
  const size_t found = Found().size();
  if (engine::Object* t = e.scene.Find(kCounter))
    t->more.edit().params[0] = std::to_string(found >= static_cast<size_t>(kItems) ? 0 : kItems - found);
  if (found < static_cast<size_t>(kItems)) return;
  // The fifth item: the counter goes, the strip comes.
  game.int_.Lock(true);
  if (e.scene.Exists(kCounter))
    e.anim.Play(kCounter, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 1}, {0.3, 1}, {0.6, 0}}));
  // Both branches below end in this callback after 0.9 seconds, so the lock is released even when
  // the strip object is absent.
  auto shown = [this] {
    game.int_.Lock(false);
    ItemInputOn();
  };
  if (e.scene.Exists(kTasks))
    e.anim.Play(kTasks, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, 0}, {0.6, 0}, {0.9, 1}}), shown);
  else
    game.cmn.DelayFunc(0.9, shown, "", "tmr_hoidentification1_phase");
}

void HoIdentification1::ItemInputOn() {
  if (Found().size() < static_cast<size_t>(kItems)) return;
  auto& scene = engine().scene;
  const int limit = kWindow + StripFinds();
  for (int n = 1; n <= Strip(); ++n)
    if (engine::Object* o = scene.Find(Obj(n))) {
      if (!IsFound(n)) o->input = true;
      // This comes after the line that opens unfound objects and overrides it for those past the
      // window.
      if (n > limit) o->input = false;
    }
}

void HoIdentification1::AfterFindStarted(int task) {
  if (task != 7) return;
  if (engine::Object* o = engine().scene.Find(Obj(7))) o->visible = false;
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      kTask7Anim,
      [this] {
        game.int_.Lock(false);
        game.cmn.ShowBbt(kTask7Caption, 0, false);
      },
      kTask7Sound);
}

}  // namespace curio::game
