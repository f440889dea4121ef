/*
 * Runs a scene where four finds clear a layer and bring in the next. A press reaches
 * `CompleteTask`, which records the find, recolours its text, plays its poster and, on the fourth
 * find of a layer, calls `ShowNextLayer` and then `MoveTasks`. The rules come from `LayeredList`;
 * this code holds only the layer number and applies the answers to the scene. The finds are the
 * authority: on a load the layer is checked against their count, and posters and colours are set
 * from them again.
 */
#include "game/levels/level2/ho_whoarethesepeople2/ho_whoarethesepeople2.hpp"

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
using List = LayeredList;
constexpr const char* kPatch = "spr_whoarethesepeople2_obj_8_patch";
constexpr const char* kPatch2 = "spr_whoarethesepeople2_obj_8_patch2";
constexpr const char* kPosterSound = "aud_ho_whoarethesepeople2_1";
constexpr int kPosterZ = 30;
constexpr int kLastFrame = 100000;  // past any poster's last frame: its end picture
constexpr double kCropX = -240, kCropW = 480;
}  // namespace

HoWhoarethesepeople2::HoWhoarethesepeople2(Game& game)
    : HoFrame(game, kName, "level2", "rm_anotherportal2", 0, "inv_phonebattery2") {}

std::string HoWhoarethesepeople2::TaskObj(int task) const { return "spr_" + Short() + "_obj_" + std::to_string(task); }
std::string HoWhoarethesepeople2::Text(int task) const { return "txt_" + Short() + "_task_" + std::to_string(task); }
std::string HoWhoarethesepeople2::Group(int layer) const {
  return "obj_" + Short() + "_obj_group_" + std::to_string(layer);
}
std::string HoWhoarethesepeople2::List(int layer) const {
  return "obj_" + Short() + "_tasks_stage" + std::to_string(layer);
}
std::string HoWhoarethesepeople2::Poster(int poster) const {
  return "anm_" + Short() + "_use_poster_" + std::to_string(poster);
}

void HoWhoarethesepeople2::Colour(int task, const LayeredList::Colour& c) {
  if (engine::Object* t = engine().scene.Find(Text(task))) {
    t->r = c.r;
    t->g = c.g;
    t->b = c.b;
  }
}

// Looks the task name up among the base class's finds. The qualified call is needed because this
// method hides the base's `Found`.
bool HoWhoarethesepeople2::Found(int task) {
  const std::string name = "obj_" + std::to_string(task);
  for (const auto& [t, o] : HoFrame::Found())
    if (t == name) return true;
  return false;
}

int HoWhoarethesepeople2::FoundCount() { return static_cast<int>(HoFrame::Found().size()); }

void HoWhoarethesepeople2::SaveLayer() {
  if (Json* e = Entry()) (*e)["current_layer"] = current_layer_;
}

void HoWhoarethesepeople2::OnInit() {
  auto& scene = engine().scene;
  current_layer_ = 1;
  if (engine::Object* t = scene.Find(Tasks())) {
    // Only the sideways extent is replaced, to run from -240 to 240; top and height stay those of
    // the present crop, or of the object's rectangle if it has none.
    const engine::Rect r = t->more->crop.value_or(t->rect);
    t->more.edit().crop = engine::Rect{kCropX, r.y, kCropW, r.h};
  }
  for (int i = 1; i <= List::kTasks; ++i) {
    widget_util::OnPointer(scene, TaskObj(i), engine::Trigger::Down, [this, i] { CompleteTask(i); });
    // Each text starts in the normal colour; `OnStart` recolours the found ones and the locked
    // power bank.
    Colour(i, List::kNormal);
  }
}

Json HoWhoarethesepeople2::Rows() {
  Json rows = Json::array();
  for (int i = 1; i <= List::kTasks; ++i)
    game.interface.TaskPanelTaskAdd(rows, "obj_" + std::to_string(i), 1, 0, Json::array({Json::array({TaskObj(i)})}));
  return rows;
}

void HoWhoarethesepeople2::OnFirstEntry() {
  // The scene data starts with layer 1 in play; the input rule does not run here.
  current_layer_ = 1;
  // Saved at once, so the first later load finds a layer that matches zero finds.
  SaveLayer();
  game.cmn.ShowBbt("bbt_whoarethesepeople2_stage_1", 0, false);
}

void HoWhoarethesepeople2::ToggleItemsInput() {
  auto& e = engine();
  const bool free = PowerBankFree();
  for (int i = 1; i <= List::kTasks; ++i) {
    const bool found = Found(i);
    // Found objects are left as they are. With layer 3 in play and task 10 still open, tasks 9, 10
    // and 11 take presses and 12 does not.
    if (found) continue;
    SetInput(e, TaskObj(i), List::TakesInput(i, current_layer_, found, free));
  }
}

void HoWhoarethesepeople2::Load() {
  if (!game.cmn.IsEventStart(WinEvent())) return;
  auto& e = engine();
  // List 1 is hidden first because another list may be the one in play; the right one is shown at
  // the end.
  SetAlpha(e, List(1), 0);
  const Json* entry = FindEntry(game, WinEvent());
  std::optional<int> saved;
  if (entry)
    if (const Json* v = state::Find(*entry, "current_layer")) saved = engine::IntFromJson(*v);
  // The finds decide: 5 finds give 1 + 5 / 4 = layer 2.
  const int expected = List::LayerFor(FoundCount());
  if (saved && *saved == expected) {
    current_layer_ = *saved;
  } else {
    // The layer always follows the finds; a damaged or missing one is rebuilt from them.
    e.log.Write("Hidden-object scene ho_whoarethesepeople2: saved layer does not match the finds, layer " +
                std::to_string(expected) + " taken");
    current_layer_ = expected;
  }
  // Twelve finds give layer 4, which has a group but no list of its own, so the list is held at 3.
  const int layer = std::min(current_layer_, List::kLayers);
  SetAlpha(e, Group(current_layer_), 1);
  SetInput(e, Group(current_layer_), true);
  SetAlpha(e, List(layer), 1);
}

void HoWhoarethesepeople2::OnStart() {
  HoFrame::OnStart();
  auto& e = engine();
  // Both finds are tested, not the flag `obj_7_8_found`, because the first of the two already sets
  // that flag.
  const bool pair = Found(7) && Found(8);
  for (int i = 1; i <= List::kTasks; ++i) {
    if (!Found(i)) continue;
    Colour(i, List::kFound);
    if (const int p = List::RestoredPoster(i, pair)) {
      // Shows the poster at its end picture without playing it, and keeps it from taking presses.
      Apply(e, {Frame(Poster(p), kLastFrame), Show(Poster(p)), NoInput(Poster(p))});
    }
    if (i == 5) DeleteIfAny(e, kPatch2);
  }
  if (PowerBankFree()) {
    // The power bank's object needs both its group and itself to be given input, as in the live
    // find of task 10.
    SetInput(e, Group(4), true);
    if (!Found(List::kPowerBank)) SetInput(e, TaskObj(List::kPowerBank), true);
    Colour(List::kPowerBank, List::kNormal);
  } else {
    Colour(List::kPowerBank, List::kLocked);
  }
}

void HoWhoarethesepeople2::PlayPoster(int poster) {
  auto& e = engine();
  const std::string anim = Poster(poster);
  if (!e.scene.Exists(anim)) return;
  // Attached to this scene and raised to its depth before playing. A poster that does not exist is
  // skipped along with its sound.
  e.scene.Attach(anim, Name());
  e.scene.At(anim).z = kPosterZ;
  game.cmn.AnimPlay(anim, nullptr, kPosterSound);
}

void HoWhoarethesepeople2::CompleteTask(int task) {
  // Refuses numbers out of range and tasks already found, so a second press cannot count twice
  // towards the layer.
  if (task < 1 || task > List::kTasks || Found(task)) return;
  auto& e = engine();
  RecordFind(TaskObj(task), "obj_" + std::to_string(task));
  Colour(task, List::kFound);
  // Must be read before the flag is set below, or the first of tasks 7 and 8 would already play
  // their shared poster. With 8 found first, 8 plays nothing and 7 then plays poster 7.
  const bool pair_before = EntryFlag(game, WinEvent(), "obj_7_8_found");
  if (const int p = List::PosterFor(task, pair_before)) {
    if (p == 7) DeleteIfAny(e, kPatch);
    if (task == 5) DeleteIfAny(e, kPatch2);
    PlayPoster(p);
  }
  if (task == 7 || task == 8) SetEntryFlag(game, WinEvent(), "obj_7_8_found");
  // Task 10 frees the power bank: its text goes from the locked to the normal colour in a quarter
  // second, and its group and object take input at once.
  if (task == List::kFreesPowerBank) {
    const auto& l = List::kLocked;
    const auto& n = List::kNormal;
    if (e.scene.Exists(Text(List::kPowerBank)))
      e.anim.Play(Text(List::kPowerBank),
                  KeyRows(engine::Prop::Color, {{0, {l.r, l.g, l.b}}, {0.25, {n.r, n.g, n.b}}}, 0));
    SetInput(e, Group(4), true);
    SetInput(e, TaskObj(List::kPowerBank), true);
  }
  // The new find is already counted here. The fourth find in layer 1 gives 4 == 4 × 1 and moves
  // on; the fifth gives 5 against 8 and does not.
  if (FoundCount() == List::kPerLayer * current_layer_) {
    // Kept because `ShowNextLayer` raises `current_layer_`, while `MoveTasks` needs the number of
    // the list to fade out.
    const int from = current_layer_;
    ShowNextLayer();
    MoveTasks(from, current_layer_);
  }
}

void HoWhoarethesepeople2::ShowNextLayer() {
  auto& e = engine();
  // Raised first, since the group, the message, the input rule and the save all use the new
  // number. After the twelfth find it becomes 4, which matches `LayerFor(12)` on a later load.
  ++current_layer_;
  SetAlpha(e, Group(current_layer_), 1);
  SetInput(e, Group(current_layer_), true);
  if (current_layer_ == 2 || current_layer_ == 3)
    game.cmn.ShowBbt("bbt_whoarethesepeople2_stage_" + std::to_string(current_layer_), 0, false);
  // Task 10 belongs to layer 3, so it cannot have been found when that layer opens and the power
  // bank starts locked.
  if (current_layer_ == 3) Colour(List::kPowerBank, List::kLocked);
  ToggleItemsInput();
  SaveLayer();
}

void HoWhoarethesepeople2::MoveTasks(int from, int to) {
  auto& e = engine();
  if (e.scene.Exists(List(from))) e.anim.Play(List(from), KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.75, 0.0}}));
  // After the last find there is no fourth list: the completion's lock stays until the won dialog.
  if (to > List::kLayers) return;
  // The new list stays invisible for half a second, then fades in until 1.25 seconds, overlapping
  // the end of the old list's 0.75-second fade. Input is unlocked only when it is fully visible.
  if (e.scene.Exists(List(to)))
    e.anim.Play(List(to), KeyRows(engine::Prop::Alpha, {{0, 0.0}, {0.5, 0.0}, {1.25, 1.0}}),
                [this] { game.int_.Lock(false); });
}

}  // namespace curio::game
