/*
 * Runs one character dialogue at a time, from locking the scene to handing control back. Start
 * resets the phrase counter and hands its arguments to the interface, Show advances the counter
 * and plays the phrase, and ContinueClick either calls Show again or, after the last phrase, Hide.
 * Hide passes through the optional before-end step to Finish, which fades the holder, marks the
 * event done and clears the state. An empty `count_` means no conversation, and `ending_` blocks
 * further clicks while one closes. The question step puts a choice between two phrases and feeds
 * the chosen answer back through ContinueClick.
 */
#include "game/rules/conversation.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "game/widgets/frame_grid.hpp"
#include "engine/engine.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/track.hpp"
#include "game/shell/cursors.hpp"
#include "game/widgets/widget_util.hpp"
#include "game/shell/module.hpp"

namespace curio::game {

namespace {
constexpr const char* kContinueOp = "int_dialog_character.ContinueClick";
// The x where the question frame waits while unused; slides run between it and 0.
constexpr double kParkedX = -500;
constexpr double kSpeakerScale = 1.05;
constexpr double kGrey = 0.4;
constexpr int kEase = 3;
// The question frame: 550 wide, 200 above the questions' heights, with the character frame's tiles.
constexpr double kChoiceW = 550, kChoicePad = 200;
constexpr double kGridCornerW = 233, kGridCornerH = 112, kGridMid = 12;

// Null, false and a numeric zero count as false. Everything else is true, an empty string or array
// included.
bool Truthy(const Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  return !j.is_null() && !(j.is_number() && j.get<double>() == 0);
}

// A missing object runs `on_end` at once, so a chain that waits for the fade still goes on.
// Without `from` the fade starts at the object's current alpha.
void FadeAlpha(engine::Engine& e, const std::string& name, std::optional<double> from, double to,
               std::function<void()> on_end) {
  if (!e.scene.Exists(name)) {
    if (on_end) on_end();
    return;
  }
  engine::Object& o = e.scene.At(name);
  if (from) o.alpha = *from;
  engine::Keyframes k{engine::Prop::Alpha, {}};
  k.Add(0, 0, {o.alpha}).Add(ConversationRules::kFade, 0, {to});
  e.anim.Play(name, k, std::move(on_end));
}

void HideAndStop(engine::Engine& e, const std::string& video) {
  if (engine::Object* v = e.scene.Find(video)) {
    v->alpha = 0;
    e.video.Stop(video);
  }
}
}  // namespace

// The lambdas hold `this`, so this object must outlive the slots it fills.
void ConversationRules::Init() {
  game_.cmn.DialogCharacterStart = [this](const CharacterDialogue& d) { Start(d); };
  game_.interface.rules.DialogCharacterShow = [this](const DialogCharacterArgs& args) { Show(args); };
  impl_.DialogCharacterContinueClick = [this](bool answer) { ContinueClick(answer); };
  impl_.DialogCharacterSkipClick = [this] { SkipClick(); };
  impl_.answer_text.clear();
  impl_.continue_visible.reset();
}

// An owner with "level" anywhere in its name is already a module name; "kitchen" becomes
// "rm_kitchen".
std::string ConversationRules::OwnerModule(const std::string& owner) {
  return owner.find("level") != std::string::npos ? owner : "rm_" + owner;
}

// Example: "str_hall_guard_2" loses "str_", then "hall_", and gives
// "audio/<chapter>/voc/aud_guard_2_voc". The chapter comes from the current progress type, or from
// the saved one, "std" by default, when none is current.
std::string ConversationRules::VoicePath(const std::string& key) const {
  const Json& g = game_.kelm_global();
  const std::string type = game_.prg.current.empty() ? state::Text(g, "currentprogress", "std") : game_.prg.current;
  const Json* c = state::TrackCommon(game_.kelm_global(), type);
  const std::string chapter = c ? state::Text(*c, "chapter") : std::string();
  // The key less "str_", less everything up to the first underscore of the rest: the owner's first word.
  std::string s = StartsWith(key, "str_") ? key.substr(4) : key;
  const auto cut = s.find('_');
  s = cut == std::string::npos ? s : s.substr(cut + 1);
  return "audio/" + chapter + "/voc/aud_" + s + "_voc";
}

void ConversationRules::Start(const CharacterDialogue& d) {
  auto& e = game_.engine;
  game_.cmn.InterfaceSetVisible(false);
  game_.int_.Lock(true);
  // The location's own character object gives way to the dialogue; Finish fades the same object
  // back in.
  if (!impl_.dialog_character_loc.empty()) FadeAlpha(e, impl_.dialog_character_loc, std::nullopt, 0, {});
  owner_ = d.owner;
  // A conversation starts at its first phrase, whatever the last one left behind.
  count_.reset();
  // Left at true, this would make ContinueClick and Hide return at once.
  ending_ = false;
  // Bound anew at each start, because the question step puts other handlers on the same area.
  if (engine::Object* area = e.scene.Find(kInput)) {
    area->input = true;
    engine::Scene::Bind(*area, engine::Trigger::Down, engine::Handler::Named(kContinueOp, {false}));
  }
  if (engine::Object* frame = e.scene.Find(kChoiceFrame)) {
    // The slide is stopped before the frame is parked, since a running one would go on moving it.
    e.anim.Stop(kChoiceFrame, engine::Prop::Pos);
    frame->x = kParkedX;
  }
  DialogCharacterArgs args;
  args.object = d.object;
  args.phrases = d.phrases;
  args.click = d.click;
  args.skip = d.skip;
  args.after_phrase = d.switch_phrase;
  args.answer = false;
  args.on_end = d.on_end;
  args.before_end = d.before_end;
  game_.interface.DialogCharacterShow(args);
}

// Shows the next phrase. The counter goes up here and nowhere else, so the first call after Start
// gives phrase 1.
void ConversationRules::Show(const DialogCharacterArgs& args) {
  auto& e = game_.engine;
  game_.cmn.StopAllVoc();
  func_after_frase = args.after_phrase;
  end_trigger = args.on_end;
  max_number = args.phrases;
  object_ = args.object;
  before_end_ = args.before_end;
  count_ = count_.value_or(0) + 1;
  // Must come before `lipsing_name_` is replaced: the old name is how the previous phrase's video
  // is found.
  StopAllVid();
  // For a chosen answer the text key and video name were already set by ChoiceClk and are kept,
  // though the counter still advances.
  if (!Truthy(args.answer) && !continue_answer) {
    impl_.answer_text = PhraseKey(*count_);
    lipsing_name_ = "vid_" + owner_ + "_" + object_ + "_" + std::to_string(*count_);
  }
  if (continue_answer) impl_.continue_visible = true;
  game_.cmn.PlayAudio("voc", VoicePath(impl_.answer_text), 0, 0, std::nullopt);
  if (engine::Object* v = e.scene.Find(lipsing_name_)) {
    v->alpha = 1;
    v->visible = true;
    e.video.Play(lipsing_name_);
  }
  game_.interface.widgets.dialog_character.Show(object_, args.click, args.skip);
  if (func_after_frase) SwitchDialogFrase();
}

// With three phrases, clicks on phrases 1 and 2 bring up 2 and 3, and the click on 3 closes.
// Clicks outside a conversation or during its closing are ignored.
void ConversationRules::ContinueClick(bool answer) {
  if (!count_ || ending_) return;
  if (*count_ >= max_number) {
    Hide();
    return;
  }
  // Show overwrites its stored fields from the arguments, so the stored values are handed back to
  // it; leaving out `on_end` here would lose the end callback.
  DialogCharacterArgs args;
  args.object = object_;
  args.phrases = max_number;
  args.after_phrase = func_after_frase;
  args.answer = answer;
  args.on_end = end_trigger;
  args.before_end = before_end_;
  Show(args);
}

void ConversationRules::SkipClick() {
  auto& e = game_.engine;
  for (int i = 1; i <= kChoices; ++i) {
    if (engine::Object* b = e.scene.Find(kChoiceButton + std::to_string(i))) {
      b->alpha = 0;
      b->input = false;
    }
  }
  Hide();
  StopAllVid();
}

// `ending_` is set before any other step, so a second click or skip during the closing cannot
// start it again.
void ConversationRules::Hide() {
  if (!count_ || ending_) return;
  ending_ = true;
  auto& e = game_.engine;
  game_.cmn.StopAllVoc();
  game_.interface.DialogCharacterHide();
  widget_util::SetInput(e, kInput, false);
  game_.int_.Lock(true);
  game_.cmn.InterfaceSetVisible(true);
  auto called = std::make_shared<bool>(false);
  Callback go_on = [this, called] {
    // The continuation runs once, however often a closing animation calls it.
    if (*called) return;
    *called = true;
    Finish();
  };
  if (before_end_) {
    // Called through a local copy, because Finish may clear `before_end_` while the function is
    // still running.
    auto before = before_end_;
    before(go_on);
  } else {
    go_on();
  }
}

// The location's object fades in while the holder fades out. The rest waits for the holder's fade,
// or runs at once if the holder does not exist.
void ConversationRules::Finish() {
  auto& e = game_.engine;
  const std::string holder = Event();
  const std::string loc = impl_.dialog_character_loc;
  if (!loc.empty()) FadeAlpha(e, loc, 0, 1, {});
  FadeAlpha(e, holder, std::nullopt, 0, [this, holder] {
    auto& en = game_.engine;
    const std::string event = holder;
    // Copied out because the member is cleared below, before the callback runs.
    Callback on_end = end_trigger;
    // Marked done before the end callback or end event, so either already sees the event as
    // finished.
    game_.cmn.SetEventDone(event);
    game_.int_.Lock(false);
    en.scene.Detach(event);
    // The state is cleared before control goes back, so an end callback may start the next conversation.
    func_after_frase = false;
    max_number = 0;
    count_.reset();
    impl_.answer_text.clear();
    end_trigger = nullptr;
    before_end_ = nullptr;
    ending_ = false;
    if (on_end)
      on_end();
    else
      game_.cmn.CallEventHandler(event + "_end", "");
  });
}

// Tells the owner's module which phrase is showing. A room module's own operation takes precedence
// over a hook published by name.
void ConversationRules::SwitchDialogFrase() {
  if (!count_) return;
  auto* m = game_.engine.modules.Find(OwnerModule(owner_));
  if (!m) return;
  if (auto* room = dynamic_cast<RoomModule*>(m); room && room->has(RoomOp::SwitchFrase)) {
    room->SwitchFrase(object_, *count_);
    return;
  }
  // An owner that is not a room module may publish the hook by name.
  if (m->Has("SwitchFrase")) m->Call("SwitchFrase", {object_, *count_});
}

// Stops the current lip-sync video, then those two levels down: each child of the "_characters"
// object is a character, and its children starting with "vid" are videos.
void ConversationRules::StopAllVid() {
  auto& e = game_.engine;
  if (!lipsing_name_.empty()) HideAndStop(e, lipsing_name_);
  const std::string characters = "obj_" + owner_ + "_" + object_ + "_characters";
  for (const std::string& character : e.scene.Children(characters))
    for (const std::string& child : e.scene.Children(character))
      if (StartsWith(child, "vid")) HideAndStop(e, child);
}

// Jumps the counter to the last phrase without showing it, so the next ContinueClick closes the
// conversation.
void ConversationRules::SetMax() {
  if (count_) count_ = max_number;
}

void ConversationRules::SetCursor() { game_.cmn.SetCursor(CURSOR_NULL); }

// The previous speaker shrinks from 1.05 to 1 and drops to z 1, while the next grows to 1.05 at z
// 10. An empty `current` skips the first half.
void ConversationRules::ChangeCharacters(const std::string& object, const std::string& current,
                                         const std::string& next) {
  auto& e = game_.engine;
  const std::string base = "obj_" + owner_ + "_" + object + "_";
  auto scale = [&e](const std::string& name, double from, double to) {
    e.anim.Play(name, engine::Keyframes::Of(engine::Prop::Scale, 0, {{0, from}, {kFade, to}}));
  };
  if (!current.empty()) {
    scale(base + current, kSpeakerScale, 1);
    if (engine::Object* o = e.scene.Find(base + current)) o->z = 1;
  }
  // Greys the whole group first; the next speaker gets full colour afterwards, so the order
  // matters.
  for (const std::string& c : e.scene.Children(base + "characters")) {
    engine::Object& o = e.scene.At(c);
    o.r = o.g = o.b = kGrey;
  }
  if (engine::Object* o = e.scene.Find(base + next)) {
    o->z = 10;
    o->r = o->g = o->b = 1;
  }
  scale(base + next, 1, kSpeakerScale);
}

// ---- the question step (built in; no conversation of the game fills its list) ----

std::string ConversationRules::ChoiceId(const Json& q) {
  if (q.is_string()) return q.get<std::string>();
  if (q.is_number_integer()) return std::to_string(q.get<long long>());
  if (q.is_number()) return fmt::format("{}", q.get<double>());
  return {};
}

// Position keys carry both coordinates, so the present y is repeated to keep the move horizontal.
// Without the frame, `on_end` runs at once.
void ConversationRules::SlideChoices(double from, double to, double time, std::function<void()> on_end) {
  auto& e = game_.engine;
  engine::Object* frame = e.scene.Find(kChoiceFrame);
  if (!frame) {
    if (on_end) on_end();
    return;
  }
  engine::Keyframes k{engine::Prop::Pos, {}};
  k.Add(0, kEase, {from, frame->y}).Add(time, kEase, {to, frame->y});
  e.anim.Play(kChoiceFrame, k, std::move(on_end));
}

void ConversationRules::ShowDialogQuestions(int number_choice, std::optional<double> time, Callback func_change_1,
                                            Callback func_change_2) {
  auto& e = game_.engine;
  const int k = std::clamp(number_choice, 0, kChoices);
  auto open = [this, func_change_1] {
    DialogQuestionsAnim();
    if (func_change_1) func_change_1();
  };
  // A click on the area opens the questions without waiting for the hold below.
  e.scene.BindIfThere(kInput, engine::Trigger::Down, engine::Handler([open](const engine::PointerEvent&) {
                        open();
                        return Json();
                      }));
  double heights = 0;
  for (int i = 1; i <= k; ++i) {
    const std::string button = kChoiceButton + std::to_string(i);
    const std::string text = kChoiceText + std::to_string(i);
    // Buttons count from 1 and the list from 0. A button beyond the list gets an empty id.
    const std::string id = frases.is_array() && static_cast<size_t>(i) <= frases.size() ? ChoiceId(frases[i - 1]) : "";
    widget_util::SetTextKey(e, text, "str_" + owner_ + "_" + object_ + "_question_" + id);
    const Json& icons = impl_.dial_icons;
    if (icons.is_array() && static_cast<size_t>(i) <= icons.size() && icons[i - 1].is_string()) {
      const std::string icon = std::string(kIconDir) + icons[i - 1].get<std::string>();
      if (engine::Object* p = e.scene.Find(button + "_picture")) {
        p->picture = icon;
        p->alpha = 1;
      }
      if (engine::Object* f = e.scene.Find(button + "_focus")) f->picture = icon + "_act";
    }
    if (engine::Object* btn = e.scene.Find(button)) {
      engine::Scene::Bind(*btn, engine::Trigger::Down,
                          engine::Handler([this, i, func_change_2](const engine::PointerEvent&) {
                            ChoiceClk(i);
                            if (func_change_2) func_change_2();
                            return Json();
                          }));
      engine::Object& b = *btn;
      b.alpha = 1;
      b.input = true;
    }
    // Measured after the text key is set, so the frame fits the new text: heights adding up to 120
    // give a frame 320 high.
    heights += e.scene.TextSize(text).y;
  }
  game_.interface.FrameGridSet(
      kChoiceGrid, GridParams::Of(kChoiceW, heights + kChoicePad, {kGridCornerW, kGridCornerH, kGridMid, kGridMid}));
  // Rows by number of questions, 96 apart and centred on 0: two sit at -48 and 48.
  static const std::vector<double> kRows[] = {{}, {0}, {-48, 48}, {-96, 0, 96}};
  for (int i = 1; i <= k; ++i)
    if (engine::Object* b = e.scene.Find(kChoiceButton + std::to_string(i))) b->y = kRows[k][i - 1];
  game_.int_.Lock(true);
  widget_util::SetInput(e, kChoiceFrame, false);
  const double hold = std::max(0.0, time.value_or(1) - kSlide);
  // A slide from the parked place to itself serves as a timer. With no time given it holds 1 - 0.5
  // = 0.5 s, and the slide in takes the other 0.5 s; times under 0.5 s hold for 0.
  SlideChoices(kParkedX, kParkedX, hold, open);
}

void ConversationRules::DialogQuestionsAnim() {
  auto& e = game_.engine;
  game_.cmn.StopAllVoc();
  StopAllVid();
  if (engine::Object* f = e.scene.Find(kChoiceFrame)) f->x = kParkedX;
  widget_util::SetInput(e, kInput, false);
  SlideChoices(kParkedX, 0, kSlide, [this] {
    auto& en = game_.engine;
    widget_util::SetInput(en, kChoiceFrame, true);
    if (engine::Object* o = en.scene.Find(kInput)) {
      o->input = true;
      // An empty handler takes clicks beside the questions, so they no longer advance the
      // conversation.
      engine::Scene::Bind(*o, engine::Trigger::Down,
                          engine::Handler([](const engine::PointerEvent&) { return Json(); }));
    }
  });
}

// Prepares the answer's text key and video name, slides the frame out, then shows the answer as
// the next phrase. The number counts from 1; one outside the list leaves both names and the list
// unchanged.
void ConversationRules::ChoiceClk(int number_choice) {
  game_.cmn.StopAllVoc();
  dialog_character_select = 0;
  const size_t i = static_cast<size_t>(std::max(number_choice, 0));
  if (frases.is_array() && i >= 1 && i <= frases.size() && !frases[i - 1].is_null()) {
    const std::string q = ChoiceId(frases[i - 1]);
    impl_.answer_text = "str_" + owner_ + "_" + object_ + "_answer_" + q;
    lipsing_name_ = "vid_" + owner_ + "_" + object_ + "_answer_" + q;
    dialog_character_select = frases[i - 1];
  }
  game_.int_.Lock(true);
  SlideChoices(0, kParkedX, kSlide, [this, i] {
    auto& en = game_.engine;
    game_.int_.Lock(false);
    const size_t left = frases.is_array() ? frases.size() : 0;
    // Runs before the chosen question is erased, so with three questions buttons 1 to 3 are all
    // hidden.
    for (size_t b = 1; b <= left && b <= static_cast<size_t>(kChoices); ++b)
      if (engine::Object* o = en.scene.Find(kChoiceButton + std::to_string(b))) {
        o->alpha = 0;
        o->input = false;
      }
    widget_util::SetInput(en, kChoiceFrame, false);
    // Puts the continue click back in place of the empty handler set while the questions were
    // open.
    en.scene.BindIfThere(kInput, engine::Trigger::Down, engine::Handler::Named(kContinueOp, {false}));
    if (frases.is_array() && i >= 1 && i <= frases.size()) frases.erase(i - 1);
    // Questions and icons match by position, so both lose the same entry.
    if (impl_.dial_icons.is_array() && i >= 1 && i <= impl_.dial_icons.size()) impl_.dial_icons.erase(i - 1);
    // The continue state turns true only when no question is left.
    impl_.continue_visible = !frases.is_array() || frases.empty();
    ContinueClick(true);
  });
}

}  // namespace curio::game
