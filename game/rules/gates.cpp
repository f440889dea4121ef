/*
 * Carries the player through gates and gives gates their hover feedback. A press clears the
 * running hint effects first and then switches to the room or zone whose id is a fixed prefix plus
 * the short name. A hover sets the cursor, fades the highlight in and shows the popup, and leaving
 * undoes these three. No hover state is stored here: both directions work out the highlight's name
 * again and start from its current alpha, so a quick in and out stays smooth.
 */
#include "game/rules/gates.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "engine/engine.hpp"
#include "engine/json_input.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
constexpr const char* kPopupPrefix = "pop_";
constexpr const char* kFocusSuffix = "_focus";
constexpr double kHighlightTime = 0.3;
constexpr double kOffsetDown = 55;
constexpr double kOffsetSide = 40;
constexpr double kOffsetOther = 20;

constexpr std::array<std::pair<std::string_view, int>, 22> kCursorNames = {{
    {"CURSOR_NULL", CURSOR_NULL},
    {"CURSOR_DEFAULT", CURSOR_DEFAULT},
    {"CURSOR_LOUPE", CURSOR_LOUPE},
    {"CURSOR_GET", CURSOR_GET},
    {"CURSOR_HAND", CURSOR_HAND},
    {"CURSOR_USE", CURSOR_USE},
    {"CURSOR_DOWN", CURSOR_DOWN},
    {"CURSOR_UP", CURSOR_UP},
    {"CURSOR_LEFT", CURSOR_LEFT},
    {"CURSOR_RIGHT", CURSOR_RIGHT},
    {"CURSOR_FINGER", CURSOR_FINGER},
    {"CURSOR_DIALOG_CHARACTER", CURSOR_DIALOG_CHARACTER},
    {"CURSOR_BRUSH", CURSOR_BRUSH},
    {"BRUSH_BEIGE", BRUSH_BEIGE},
    {"BRUSH_BLUE", BRUSH_BLUE},
    {"BRUSH_BROWN", BRUSH_BROWN},
    {"BRUSH_RED", BRUSH_RED},
    {"BRUSH_WHITE", BRUSH_WHITE},
    {"SPELL_EXPLOSION", SPELL_EXPLOSION},
    {"SPELL_FLY", SPELL_FLY},
    {"SPELL_SLEEP", SPELL_SLEEP},
    {"SPELL_HEAL", SPELL_HEAL},
}};
}  // namespace

// A number that does not convert to an int, an unknown name and any other JSON type all give -1,
// which GateMouseEnter turns into the default cursor. Names must match the table exactly,
// including case.
int CursorFromJson(const Json& value) {
  if (value.is_number()) return engine::IntFromJson(value).value_or(-1);
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    for (const auto& [n, id] : kCursorNames)
      if (n == name) return id;
  }
  return -1;
}

// Does nothing while the rules module is not registered. The operation it calls is filled in by
// HintRules::Init.
void GateRules::DeleteHintFx() {
  if (auto* ci = game_.engine.modules.Get<CommonImpl>(CommonImpl::kName)) ci->DeleteHintFx();
}

void GateRules::Go(const std::string& room, int fade) {
  DeleteHintFx();
  game_.common.GotoRoom(room, fade, false);
}

void GateRules::GotoRm(const std::string& name, int fade) { Go("rm_" + name, fade); }
void GateRules::GotoHo(const std::string& name, int fade) { Go("ho_" + name, fade); }
void GateRules::GotoMg(const std::string& name, int fade) { Go("mg_" + name, fade); }

void GateRules::GotoZz(const std::string& name, std::optional<Point> start) {
  DeleteHintFx();
  // The ring on the zone frame's button is removed by name, whether or not the hint table still
  // lists it.
  game_.engine.scene.Delete(kZoneHintHolder);
  ZoneOpenArgs args;
  args.start = start;
  game_.cmn.GotoSubRoom("zz_" + name, args);
}

// A gate that is not in the scene also yields the "_focus" name, and that object may be missing
// too, so callers look the result up before using it.
std::string GateRules::Highlight(const std::string& gate) const {
  const engine::Object* o = game_.engine.scene.Find(gate);
  if (o && !o->picture.empty()) return gate;
  return gate + kFocusSuffix;
}

double GateRules::PopupOffset(int cursor) {
  if (cursor == CURSOR_DOWN) return kOffsetDown;
  if (cursor == CURSOR_LEFT || cursor == CURSOR_RIGHT) return kOffsetSide;
  return kOffsetOther;
}

void GateRules::SetCursor(int cursor) {
  // Through the cursor rule of the game mode: no shapes in hardcore or with the custom cursor switch off.
  if (game_.cmn.SetCursor)
    game_.cmn.SetCursor(cursor);
  else
    game_.engine.cursor.Set(cursor);
}

void GateRules::GateMouseEnter(int cursor, const std::string& suffix, const std::string& gate) {
  auto& e = game_.engine;
  SetCursor(cursor >= 0 ? cursor : CURSOR_DEFAULT);
  const std::string light = Highlight(gate);
  // A gate whose look a custom switch takes stays dark, and still leads where it leads.
  engine::Object* o = GateLookOn(game_, gate) ? e.scene.Find(light) : nullptr;
  // At alpha 0.5 the fade takes 0.3 * (1 - 0.5) = 0.15 seconds.
  if (o) {
    // A half-lit highlight takes half the time to light up fully.
    e.anim.To(light, engine::Prop::Alpha, {1}, kHighlightTime * (1 - o->alpha), 0);
  }
  // This takes the cursor as passed in, so -1 gets the offset of 20.
  game_.interface.widgets.popup.SetOffsetY(PopupOffset(cursor));
  PopupShow(suffix);
}

void GateRules::GateMouseLeave(const std::string& gate) {
  auto& e = game_.engine;
  SetCursor(CURSOR_DEFAULT);
  const std::string light = Highlight(gate);
  // The custom switch is not asked here, so a highlight that is already lit still fades out. From
  // alpha 0.5 that takes 0.15 seconds.
  if (engine::Object* o = e.scene.Find(light)) e.anim.To(light, engine::Prop::Alpha, {0}, kHighlightTime * o->alpha, 0);
  PopupHide();
}

void GateRules::PopupShow(const std::string& suffix) { game_.interface.PopupShow(kPopupPrefix + suffix, {}); }

void GateRules::PopupHide() { game_.interface.PopupHide(); }

}  // namespace curio::game
