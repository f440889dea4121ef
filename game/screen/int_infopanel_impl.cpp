/*
 * Slides the info panel in and out and picks the text key that fits what is on screen. SetInfo
 * asks InfoKey for the key, sets it and plays the sound; it is also published for calls by name.
 * UpdateAnim calls SetInfo between a fade-out and a fade-in. The slides and the update report
 * their end under the caller's id.
 */
#include "game/screen/int_infopanel_impl.hpp"

#include <exception>

#include "game/shell/track.hpp"
#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kKeyPrefix = "ifo_";
constexpr const char* kDeployPrefix = "deploy_inv_";
constexpr const char* kTextSound = "audio/aud_hint_txt_sfx";

// A stage that counts: something other than nothing or false.
bool Counts(const std::optional<std::string>& v) { return v && !v->empty() && *v != "false"; }

// The stage a room or zone gives; a failing one gives none.
template <class F>
std::optional<std::string> Ask(engine::Engine& e, F&& info) {
  // An exception from a room or zone is logged and becomes "no stage", so the panel still gets the
  // key without a suffix.
  try {
    return info();
  } catch (const std::exception& ex) {
    e.log.Write(std::string("InfoPanel: Info failed: ") + ex.what());
    return std::nullopt;
  }
}
}  // namespace

IntInfoPanelImpl::IntInfoPanelImpl(Game& game) : WidgetImpl(game, kName) {
  Publish("SetInfo", [this](const engine::Args&) {
    SetInfo();
    return Json();
  });
}

void IntInfoPanelImpl::Init() { DIRECTION = 0; }

void IntInfoPanelImpl::Slide(double from, double to, int kind, const std::string& id) {
  auto& e = engine();
  const engine::Object* o = e.scene.Find(Name());
  // Both keyframes use the panel's present x, which keeps the slide vertical.
  const double x = o ? o->x : 0;
  e.anim.Play(Name(), engine::Keyframes::Of(engine::Prop::Pos, kind, {{0, {x, from}}, {kSlideTime, {x, to}}}),
              widget_util::Reporter(game, CoreName(), id));
}

void IntInfoPanelImpl::ShowAnim(const std::string& id) { Slide(kHiddenY, kShownY, 2, id); }

void IntInfoPanelImpl::HideAnim(const std::string& id) { Slide(kShownY, kHiddenY, 1, id); }

void IntInfoPanelImpl::UpdateAnim(const std::string& id) {
  auto& e = engine();
  auto fade = [&e](double from, double to, std::function<void()> end) {
    e.anim.Fade(kText, from, to, kTextFadeTime, 3, std::move(end));
  };
  Game& g = game;
  auto report = widget_util::Reporter(game, CoreName(), id);
  // The text changes at alpha 0, between two fades of 0.2 s, so the switch is not seen. The look
  // is fetched again by name when the first fade ends; if it is gone, the text stays but the
  // fade-in and the report still follow.
  fade(1, 0, [&g, fade, report] {
    if (auto* look = g.engine.modules.Get<IntInfoPanelImpl>(kName)) look->SetInfo();
    fade(0, 1, report);
  });
}

std::string IntInfoPanelImpl::InfoKey() {
  const std::string room = game.room.GetCurrent();
  const std::string zone = game.cmn.current_zz;
  const std::string inv = game.int_.GetCurrentInv();
  // An open zone goes before a deploy close-up, and that before the room. The close-up
  // "deploy_inv_box" gives the name "box"; a name without that prefix is kept whole.
  std::string name;
  if (!zone.empty())
    name = ShortName(zone);
  else if (!inv.empty())
    name = inv.substr(inv.rfind(kDeployPrefix, 0) == 0 ? std::string(kDeployPrefix).size() : 0);
  else
    name = ShortName(room);
  std::string key = kKeyPrefix + name;
  // With a deploy close-up open nothing is asked; an open zone answers for itself, else the room does.
  if (inv.empty()) {
    std::optional<std::string> stage;
    if (!zone.empty()) {
      // A zone without a table or Info gives no stage; the room is not asked in its place.
      if (ZoneTable* t = game.subroom.Zone(zone); t && t->Info) stage = Ask(engine(), [t] { return t->Info(); });
    } else if (auto* m = engine().modules.Get<RoomModule>(room); m && m->has(RoomOp::Info)) {
      stage = Ask(engine(), [m] { return m->Info(); });
    }
    // With the name "clock", stage "2" gives "ifo_clock_2", while an empty stage or "false" leaves
    // "ifo_clock".
    if (Counts(stage)) key += "_" + *stage;
  }
  return key;
}

void IntInfoPanelImpl::SetInfo() {
  widget_util::SetTextKey(engine(), kText, InfoKey());
  Sfx(game, kTextSound);
}

}  // namespace curio::game
