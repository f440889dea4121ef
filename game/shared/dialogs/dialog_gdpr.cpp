/*
 * Shows the consent dialog and answers its three buttons. ShowConsentDialog asks the port layer
 * first, and only when that leaves no controller of its own does it load this module, wrap it in a
 * controller and show it; a press then reaches ButtonMouseDown through that controller.
 */
#include "game/shared/dialogs/dialog_gdpr.hpp"

#include "engine/engine.hpp"

namespace curio::game::dialogs {

namespace {
constexpr const char* kIntroAccept = "rm_intro.gdprAcceptNextStep";
}

void DialogGdpr::Open(const Json& param, Point) { NoteOpen(param); }

void DialogGdpr::ButtonMouseDown(const std::string& button, const Json&) {
  auto& e = engine();
  if (button == "center") {
    StoreConsent(game, 1);
    e.trace.Note("consent", "accepted");
    Close();
    // The start-up room may not be there to go on, so its step is called only if the name
    // resolves.
    if (e.modules.Resolves(kIntroAccept)) e.modules.CallNamed(kIntroAccept);
  } else if (button == "left") {
    e.bridge().PortRequest("dialog", "show", Json{{"name", "privacy"}, {"type", "policy"}});
  } else if (button == "right") {
    e.bridge().PortRequest("dialog", "show", Json{{"name", "privacy"}, {"type", "terms"}});
  }
}

void ShowConsentDialog(Game& game) {
  auto& e = game.engine;
  e.bridge().PortRequest("dialog", "show", std::string(DialogGdpr::kDialog));
  // The port layer registers its dialogs at their first showing; without it the shell's own stands in.
  const std::string name = DialogModuleName(DialogGdpr::kDialog);
  const bool own = e.modules.Exists(name);
  // A controller without this module loaded is the port layer's, which has shown its dialog by
  // now.
  if (game.common.dialog.count(DialogGdpr::kDialog) && !own) return;
  if (own) {
    Show(game, DialogGdpr::kDialog, "", false);
    return;
  }
  const std::string path = DialogModulePath(DialogGdpr::kDialog);
  if (!e.modules.Registered(path)) {
    e.log.Write("Consent: no consent dialog to show");
    return;
  }
  auto* m = dynamic_cast<DialogModule*>(e.modules.Load(path));
  if (!m) return;
  // A window that already has a parent keeps its place.
  if (e.scene.Exists(m->Window()) && e.scene.ParentName(m->Window()).empty())
    e.scene.Attach(m->Window(), kDialogsHub);
  Game* g = &game;
  DialogController c;
  // The handlers look the module up by name at each call, so after an unload they do nothing
  // instead of following a dangling pointer.
  c.Open = [g, name](const Json& p, Point s) {
    if (auto* d = g->engine.modules.Get<DialogModule>(name)) d->Open(p, s);
  };
  c.ButtonMouseDown = [g, name](const std::string& b, const Json& p) {
    if (auto* d = g->engine.modules.Get<DialogModule>(name)) d->ButtonMouseDown(b, p);
  };
  c.Close = [g, name] {
    if (auto* d = g->engine.modules.Get<DialogModule>(name)) d->Close();
  };
  game.common.dialog[DialogGdpr::kDialog] = std::move(c);
  Show(game, DialogGdpr::kDialog, "", false);
}

}  // namespace curio::game::dialogs
