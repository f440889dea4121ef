/*
 * Runs the caption as a small state machine: Show and Hide start a fade, and EventAnimEnd, told
 * which fade ended, either opens input or starts the waiting caption. With no implementation, the
 * end is reported at once, so the same steps run without animation.
 */
#include "game/widgets/int_blackbartext.hpp"

#include "game/widgets/widget_util.hpp"

namespace curio::game {

namespace {
constexpr const char* kShow = "show";
constexpr const char* kHide = "hide";
}  // namespace

IntBlackBarText::IntBlackBarText(Game& game) : Widget(game, kName) {
  Publish("MouseDown", [this](const engine::Args&) {
    MouseDown();
    return Json();
  });
  Publish("Hide", [this](const engine::Args&) {
    Hide();
    return Json();
  });
}

void IntBlackBarText::Init(int z) {
  Setup(z);
  // A second Init starts clean, with no caption left waiting from before.
  shown_ = false;
  show_.reset();
  after_hide_.reset();
  Game& g = game;
  BlackBarOps& port = game.interface.widgets.blackbartext;
  // The widget is looked up at each call, so the table holds no pointer to it.
  port.Show = [&g](const std::string& key, const Json& ext) {
    if (auto* w = g.engine.modules.Get<IntBlackBarText>(kName)) w->Show(key, ext);
  };
  port.Hide = [&g] {
    if (auto* w = g.engine.modules.Get<IntBlackBarText>(kName)) w->Hide();
  };
}

void IntBlackBarText::FadeIn(const std::string& key, const Json& extended) {
  shown_ = true;
  widget_util::SetInput(engine(), Name(), false);
  widget_util::SetTextKey(engine(), kText, key);
  widget_util::NoteShown(engine(), "caption", key);
  show_ = Pending{key, extended};
  if (WidgetImpl* im = impl())
    im->ShowAnim(kShow);
  else
    EventAnimEnd(kShow);
}

void IntBlackBarText::Show(const std::string& key, const Json& extended) {
  if (shown_) {
    // Replace: fade the shown caption out first; only the newest request follows.
    widget_util::SetInput(engine(), Name(), false);
    // Stored before the fade-out starts, because without an implementation EventAnimEnd reads it
    // at once. If B and then C are requested while A fades out, C overwrites B and only C follows.
    after_hide_ = Pending{key, extended.is_null() ? Json::object() : extended};
    if (WidgetImpl* im = impl())
      im->HideAnim(kHide);
    else
      EventAnimEnd(kHide);
    return;
  }
  FadeIn(key, extended);
}

void IntBlackBarText::Hide() {
  if (!shown_) return;
  shown_ = false;
  widget_util::SetInput(engine(), Name(), false);
  // Drops a waiting replacement too; otherwise the end of this fade-out would bring it in.
  after_hide_.reset();
  if (WidgetImpl* im = impl())
    im->HideAnim(kHide);
  else
    EventAnimEnd(kHide);
}

void IntBlackBarText::MouseDown() {
  // The caption takes clicks only once its fade-in has ended.
  if (!widget_util::Input(engine(), Name())) return;
  Hide();
}

void IntBlackBarText::EventAnimEnd(const std::string& id) {
  if (id == kShow) {
    widget_util::SetInput(engine(), Name(), true);
  } else if (id == kHide) {
    if (!after_hide_) return;
    Pending next = std::move(*after_hide_);
    // Cleared so that the next fade-out does not show the same caption again.
    after_hide_.reset();
    FadeIn(next.key, next.extended);
  }
}

}  // namespace curio::game
