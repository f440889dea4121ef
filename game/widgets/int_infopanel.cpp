/*
 * Shows, refreshes and hides the panel with the puzzle's rules, leaving the text and the
 * animations to the look. Each operation enters its id in event_anim_end and hands it to the look,
 * or ends at once without one; EventAnimEnd then sets the final state.
 */
#include "game/widgets/int_infopanel.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
constexpr const char* kUpdate = "update";

InfoPanelLook* Look(Game& g) { return g.engine.modules.Get<InfoPanelLook>(InfoPanelLook::kName); }
}  // namespace

void IntInfoPanel::Init(int z) {
  Setup(z);
  event_anim_end.clear();
  Game& g = game;
  auto self = [&g] { return g.engine.modules.Get<IntInfoPanel>(kName); };
  InfoPanelOps& port = game.interface.widgets.infopanel;
  port.Show = [self] {
    if (auto* w = self()) w->Show();
  };
  port.Hide = [self] {
    if (auto* w = self()) w->Hide();
  };
  port.Update = [self] {
    if (auto* w = self()) w->Update();
  };
  // Goes straight to the look, so the text changes without an animation and even if the panel is
  // hidden.
  port.SetInfo = [&g] {
    if (InfoPanelLook* look = Look(g)) look->SetInfo();
  };
}

void IntInfoPanel::Show() {
  if (engine::Object* r = engine().scene.Find(Name())) r->active = r->visible = true;
  event_anim_end[kShow] = Json();
  if (InfoPanelLook* look = Look(game)) {
    // The text is set first, so the panel does not slide in with the previous puzzle's rules.
    look->SetInfo();
    look->ShowAnim(kShow);
  } else {
    EventAnimEnd(kShow);
  }
}

void IntInfoPanel::Hide() {
  // Input goes at once, while the panel stays visible until the hide animation ends.
  widget_util::SetInput(engine(), Name(), false);
  event_anim_end[kHide] = Json();
  if (InfoPanelLook* look = Look(game))
    look->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntInfoPanel::Update() {
  event_anim_end[kUpdate] = Json();
  if (InfoPanelLook* look = Look(game))
    look->UpdateAnim(kUpdate);
  else
    EventAnimEnd(kUpdate);
}

void IntInfoPanel::EventAnimEnd(const std::string& id) {
  // An update's end needs only this; the panel's input and visibility stay as they were.
  event_anim_end.erase(id);
  if (id == kShow)
    widget_util::SetInput(engine(), Name(), true);
  else if (id == kHide)
    widget_util::SetState(engine(), Name(), false, false, false);
}

}  // namespace curio::game
