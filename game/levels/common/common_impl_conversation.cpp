/*
 * Runs character conversations phrase by phrase. Start resets the count and goes through the
 * interface's DialogCharacterShow, for which Init installs Show as the rule; a click then reaches
 * ContinueClick, which shows the next phrase or closes through Hide. Hide waits for the optional
 * before_end step, and Finish fades the holder out, clears the state and then calls the end
 * callback. count_ is empty between conversations, and ending_ keeps a closing one from being
 * closed again.
 */
#include "game/levels/common/common_impl_conversation.hpp"

#include "engine/engine.hpp"
#include "game/levels/common/common_impl.hpp"
#include "game/levels/common/common_impl_track.hpp"
#include "game/shared/cursors.hpp"
#include "game/shared/interface/widget_util.hpp"
#include "game/shared/module.hpp"

namespace curio::game {

namespace {
constexpr const char* kContinueOp = "int_dialog_character.ContinueClick";
constexpr const char* kChoiceButton = "spr_int_dialog_character_choise_";
constexpr double kParkedX = -500;
constexpr double kSpeakerScale = 1.05;
constexpr double kGrey = 0.4;

// Null, false and a numeric zero are false; other values are true, even an empty string or array.
bool Truthy(const Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  return !j.is_null() && !(j.is_number() && j.get<double>() == 0);
}

// A missing object still gets its on_end call, so a sequence built on the fade does not stall.
// Without from, the fade starts at the object's current alpha.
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

void ConversationRules::Init() {
  // The installed operations capture this, so the rules object must outlive their use.
  game_.cmn.DialogCharacterStart = [this](const std::string& object, const std::string& owner, int phrases,
                                          Callback click, Callback skip, bool after, Callback on_end,
                                          std::function<void(Callback)> before_end) {
    Start(object, owner, phrases, std::move(click), std::move(skip), after, std::move(on_end), std::move(before_end));
  };
  game_.interface.rules.DialogCharacterShow = [this](const DialogCharacterArgs& args) { Show(args); };
  impl_.DialogCharacterContinueClick = [this](bool answer) { ContinueClick(answer); };
  impl_.DialogCharacterSkipClick = [this] { SkipClick(); };
  impl_.answer_text.clear();
  impl_.continue_visible.reset();
}

std::string ConversationRules::OwnerModule(const std::string& owner) {
  // An owner containing "level" is already a module name; otherwise the prefix is added, so
  // "attic" becomes "rm_attic".
  return owner.find("level") != std::string::npos ? owner : "rm_" + owner;
}

std::string ConversationRules::VoicePath(const std::string& key) const {
  const Json& g = game_.kelm_global();
  // With no current progress set, the saved "currentprogress" is used, and "std" if that is absent
  // too.
  const std::string type = game_.prg.current.empty() ? state::Text(g, "currentprogress", "std") : game_.prg.current;
  const Json* c = state::TrackCommon(game_.kelm_global(), type);
  const std::string chapter = c ? state::Text(*c, "chapter") : std::string();
  // The key less "str_", less everything up to the first underscore of the rest: the owner's first word.
  std::string s = rules::StartsWith(key, "str_") ? key.substr(4) : key;
  // The key "str_attic_guard_2" is "attic_guard_2" here and becomes "guard_2", which ends the path
  // in "aud_guard_2_voc". With no underscore left, the rest is used whole.
  const auto cut = s.find('_');
  s = cut == std::string::npos ? s : s.substr(cut + 1);
  return "audio/" + chapter + "/voc/aud_" + s + "_voc";
}

void ConversationRules::Start(const std::string& object, const std::string& owner, int phrases, Callback click,
                              Callback skip, bool after_phrase, Callback on_end,
                              std::function<void(Callback)> before_end) {
  auto& e = game_.engine;
  game_.cmn.InterfaceSetVisible(false);
  // Held for the whole conversation; Finish releases it after the closing fade.
  game_.int_.Lock(true);
  if (!impl_.dialog_character_loc.empty()) FadeAlpha(e, impl_.dialog_character_loc, std::nullopt, 0, {});
  owner_ = owner;
  // A conversation starts at its first phrase, whatever the last one left behind.
  count_.reset();
  ending_ = false;
  if (engine::Object* area = e.scene.Find(kInput)) {
    area->input = true;
    e.scene.Bind(kInput, engine::Trigger::Down, engine::Handler::Named(kContinueOp, {false}));
  }
  if (engine::Object* frame = e.scene.Find(kChoiceFrame)) {
    // A slide still running would move the frame away from its parked x again, so it is stopped
    // first.
    e.anim.Stop(kChoiceFrame, engine::Prop::Pos);
    frame->x = kParkedX;
  }
  DialogCharacterArgs args;
  args.object = object;
  args.phrases = phrases;
  args.click = std::move(click);
  args.skip = std::move(skip);
  args.after_phrase = after_phrase;
  args.answer = false;
  args.on_end = std::move(on_end);
  args.before_end = std::move(before_end);
  game_.interface.DialogCharacterShow(args);
}

void ConversationRules::Show(const DialogCharacterArgs& args) {
  auto& e = game_.engine;
  game_.cmn.StopAllVoc();
  func_after_frase = args.after_phrase;
  end_trigger = args.on_end;
  max_number = args.phrases;
  object_ = args.object;
  before_end_ = args.before_end;
  // An empty count becomes 1 on the first phrase; from here on it is the number of the phrase
  // being shown.
  count_ = count_.value_or(0) + 1;
  // This must come before lipsing_name_ changes, because it stops the previous phrase's video by
  // that name.
  StopAllVid();
  // An answer keeps the text and video names already set. Otherwise both follow the count: owner
  // "attic", object "guard" and phrase 2 give "vid_attic_guard_2".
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
  game_.interface.ports.dialog_character.Show(object_, args.click, args.skip);
  if (func_after_frase) SwitchDialogFrase();
}

void ConversationRules::ContinueClick(bool answer) {
  if (!count_ || ending_) return;
  // With max_number 3, clicks during phrases 1 and 2 move on and the click during phrase 3 closes.
  if (*count_ >= max_number) {
    Hide();
    return;
  }
  // Show overwrites its state from these arguments, so the present values are passed along; one
  // left out would be lost for the next phrase.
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

void ConversationRules::Hide() {
  // Clicks and skips that arrive during the closing end here, so before_end_ is not started twice.
  if (!count_ || ending_) return;
  ending_ = true;
  auto& e = game_.engine;
  game_.cmn.StopAllVoc();
  game_.interface.DialogCharacterHide();
  widget_util::SetInput(e, kInput, false);
  game_.int_.Lock(true);
  game_.cmn.InterfaceSetVisible(true);
  // The flag is shared because go_on may be copied, and each copy must see that it has already
  // run.
  auto called = std::make_shared<bool>(false);
  Callback go_on = [this, called] {
    // The continuation runs once, however often a closing animation calls it.
    if (*called) return;
    *called = true;
    Finish();
  };
  if (before_end_) {
    // A copy is called, since Finish clears before_end_, possibly while that very function is
    // still running.
    auto before = before_end_;
    before(go_on);
  } else {
    go_on();
  }
}

void ConversationRules::Finish() {
  auto& e = game_.engine;
  const std::string holder = Event();
  const std::string loc = impl_.dialog_character_loc;
  if (!loc.empty()) FadeAlpha(e, loc, 0, 1, {});
  FadeAlpha(e, holder, std::nullopt, 0, [this, holder] {
    auto& en = game_.engine;
    const std::string event = holder;
    // Copied out before the member is cleared below, and called last because it may set a new one.
    Callback on_end = end_trigger;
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
    if (on_end) on_end();
    else game_.cmn.CallEventHandler(event + "_end", "");
  });
}

void ConversationRules::SwitchDialogFrase() {
  if (!count_) return;
  auto* m = game_.engine.modules.Find(OwnerModule(owner_));
  // An owner whose module is not found gets no phrase notice, and the conversation goes on.
  if (!m) return;
  if (auto* room = dynamic_cast<RoomModule*>(m); room && room->has(RoomOp::SwitchFrase)) {
    room->SwitchFrase(object_, *count_);
    return;
  }
  // An owner that is not a room module may publish the hook by name.
  if (m->Has("SwitchFrase")) m->Call("SwitchFrase", {object_, *count_});
}

void ConversationRules::StopAllVid() {
  auto& e = game_.engine;
  if (!lipsing_name_.empty()) HideAndStop(e, lipsing_name_);
  // Besides the remembered video, this catches children of the characters whose names begin with
  // "vid", whoever started them.
  const std::string characters = "obj_" + owner_ + "_" + object_ + "_characters";
  for (const std::string& character : e.scene.Children(characters))
    for (const std::string& child : e.scene.Children(character))
      if (rules::StartsWith(child, "vid")) HideAndStop(e, child);
}

void ConversationRules::SetMax() {
  // Makes the present phrase count as the last, so the next ContinueClick closes the conversation.
  if (count_) count_ = max_number;
}

void ConversationRules::SetCursor() { game_.cmn.SetCursor(CURSOR_NULL); }

void ConversationRules::ChangeCharacters(const std::string& object, const std::string& current,
                                         const std::string& next) {
  auto& e = game_.engine;
  const std::string base = "obj_" + owner_ + "_" + object + "_";
  auto scale = [&e](const std::string& name, double from, double to) {
    if (!e.scene.Exists(name)) return;
    engine::Keyframes k{engine::Prop::Scale, {}};
    k.Add(0, 0, {from, from}).Add(kFade, 0, {to, to});
    e.anim.Play(name, k);
  };
  if (!current.empty()) {
    scale(base + current, kSpeakerScale, 1);
    if (engine::Object* o = e.scene.Find(base + current)) o->z = 1;
  }
  // All characters are greyed before the next speaker gets full colour; the other order would grey
  // the speaker too.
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

}  // namespace curio::game
