/*
 * Shows the stored profiles as numbered slots and lets the player select, choose, add or delete
 * one. The selection is a row number in the shell's state, counted from 1, while the profile list
 * counts from 0, so each access subtracts one. Each action reads the list afresh, and Refresh
 * repaints the slots and moves the selection to the current profile. Deleting takes two steps:
 * DeleteDown opens the message, and the shell then calls DelProfile through the hook set in Init.
 */
#include "game/dialogs/dialog_profile.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "game/shell/common_menu.hpp"

namespace curio::game::dialogs {

namespace {
constexpr const char* kNewButton = "dialog_profile_button_center";

std::string Slot(const char* prefix, int i) { return prefix + std::to_string(i); }

void SetShown(engine::Object* o, bool on) {
  if (!o) return;
  o->alpha = on ? 1 : 0;
  o->input = on;
}
}  // namespace

DialogProfile::DialogProfile(Game& game) : DialogModule(game, kDialog) {}

void DialogProfile::Init() {
  game.common.ProfileDelete = [this] { DelProfile(); };
}

// A row below 1 reads as 1, so the index current() - 1 is never negative. The upper end is not
// limited here; callers compare it with the list size.
int DialogProfile::current() const {
  const int c = game.common.profile_current_row;
  return c < 1 ? 1 : c;
}

void DialogProfile::set_current(int slot) { game.common.profile_current_row = slot; }

void DialogProfile::Open(const Json& param, Point) {
  NoteOpen(param);
  Refresh();
}

void DialogProfile::Refresh() {
  auto& e = engine();
  const std::vector<std::string> list = e.profiles.List();
  const std::string now = e.profiles.Current();
  for (int i = 1; i <= profiles_count; ++i) {
    // With three profiles, slots 1 to 3 show a name and their selection area, and slots 4 to 7
    // show the button instead.
    const bool used = i <= static_cast<int>(list.size());
    const std::string name = used ? list[i - 1] : std::string();
    if (engine::Object* t = e.scene.Find(Slot("txt_dialog_profile_names_", i))) {
      t->text_key.clear();
      t->text = name;
    }
    SetShown(e.scene.Find(Slot("obj_dialog_profile_names_", i)), used);
    SetShown(e.scene.Find(Slot("btn_dialog_profile_names_", i)), !used);
    if (used && name == now) set_current(i);
  }
  Mark();
  if (engine::Object* b = e.scene.Find(kNewButton)) {
    // With all seven slots taken the button gets no input and is dimmed to half brightness;
    // NewDown tests the same limit again.
    const bool room = static_cast<int>(list.size()) < profiles_count;
    b->input = room;
    b->r = b->g = b->b = room ? 1.0 : 0.5;
  }
}

void DialogProfile::Mark() {
  auto& e = engine();
  const std::string area = Slot("obj_dialog_profile_names_", current());
  if (e.scene.Exists(area) && e.scene.Exists(kMarker)) e.scene.Attach(kMarker, area);
}

void DialogProfile::ButtonMouseDown(const std::string& button, const Json& param) {
  if (button == "name") {
    // Text that is no number becomes 0, which NameDown rejects as a slot.
    NameDown(param.is_number() ? engine::IntFromJson(param).value_or(0) : std::atoi(ParamText(param).c_str()));
  } else if (button == "left") {
    OkDown();
  } else if (button == "center") {
    NewDown();
  } else if (button == "right") {
    DeleteDown();
  }
}

void DialogProfile::NameDown(int slot) {
  const int count = static_cast<int>(engine().profiles.List().size());
  if (slot < 1 || slot > count) return;  // an empty slot holds no profile to choose
  set_current(slot);
  Mark();
}

void DialogProfile::OkDown() {
  auto& e = engine();
  const std::vector<std::string> list = e.profiles.List();
  HideWindow();
  // An empty list has nothing to choose: the player is asked for a new profile instead.
  if (list.empty()) {
    game.common.ProfileCheck();
    return;
  }
  // A selection beyond the list changes no profile, though the window is already hidden.
  if (current() > static_cast<int>(list.size())) return;
  const std::string name = list[current() - 1];
  e.trace.Note("profile", "chose \"" + name + "\"");
  game.common.ProfileSet(name, false);
}

void DialogProfile::NewDown() {
  if (static_cast<int>(engine().profiles.List().size()) >= profiles_count) return;
  game.common.AddprofileFromList();
  Show(game, "addprofile", "add", false);
}

void DialogProfile::DeleteDown() {
  if (engine().profiles.List().empty()) return;
  Show(game, "common", "delprofile", false);
  game.common.AddprofileFieldReset();
}

void DialogProfile::DelProfile() {
  auto& e = engine();
  std::vector<std::string> list = e.profiles.List();
  const std::string now = e.profiles.Current();
  if (current() > static_cast<int>(list.size())) {
    Hide(game, "common");
    return;
  }
  const std::string doomed = list[current() - 1];
  // Both names are read before the deletion, as the store's current profile may differ afterwards.
  const bool was_current = doomed == now;
  e.profiles.Delete(doomed);
  e.trace.Note("profile", "deleted \"" + doomed + "\"");
  Hide(game, "common");
  list = e.profiles.List();
  if (list.empty()) {
    // No profile is current now: the menu shows no name until a new one is made.
    ShowProfileName(game, "");
    game.common.AddprofileFromList();
    Show(game, "addprofile", "new", false);
  } else {
    // Row 1 is the choice when the current profile itself was deleted. Otherwise the current one
    // is searched again, since rows move up: deleting A from A, B, C with C current leaves B, C
    // and selects row 2.
    set_current(1);
    if (!was_current) {
      auto it = std::find(list.begin(), list.end(), now);
      if (it != list.end()) set_current(static_cast<int>(it - list.begin()) + 1);
    }
    game.common.ProfileSet(list[current() - 1], false);
  }
  // Comes last so that the slots show the list and the current profile as they are after the
  // deletion and ProfileSet.
  Refresh();
}

}  // namespace curio::game::dialogs
