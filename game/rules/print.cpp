#include "game/rules/print.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
// Bytes of the UTF-8 character that starts at `at`; 1 for a byte that does not start a whole character.
size_t CharLength(const std::string& s, size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  size_t len = 1;
  if (lead >= 0xF0 && lead <= 0xF4)
    len = 4;
  else if (lead >= 0xE0)
    len = lead <= 0xEF ? 3 : 1;
  else if (lead >= 0xC2)
    len = 2;
  if (at + len > s.size()) return 1;
  for (size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
  return len;
}
}  // namespace

size_t PrintRules::Letters(const std::string& text) {
  size_t n = 0;
  for (size_t at = 0; at < text.size(); at += CharLength(text, at)) ++n;
  return n;
}

std::string PrintRules::FirstLetters(const std::string& text, size_t n) {
  size_t at = 0;
  for (size_t i = 0; i < n && at < text.size(); ++i) at += CharLength(text, at);
  return text.substr(0, at);
}

bool PrintRules::Printing(const std::string& obj) const {
  return std::any_of(records_.begin(), records_.end(), [&](const Record& r) { return r.obj == obj; });
}

void PrintRules::PrintText(const std::string& obj, const std::string& text_id, double time,
                           std::function<void()> func_end) {
  auto& e = game_.engine;
  if (!e.scene.Exists(obj)) {
    // Nothing to type into: the caller's end still comes, as after a finished text.
    if (func_end) func_end();
    return;
  }
  records_.push_back(Record{obj, text_id, time > 0 ? time : kDefaultTime, std::move(func_end)});
  const std::string timer = TimerName(obj);
  if (!e.scene.Exists(timer)) e.timers.Create(timer, obj);
  e.scene.At(timer).input = false;
  // Raw display: the object shows the partial strings written into it, not a looked-up key.
  engine::Object& o = e.scene.At(obj);
  o.text_key.clear();
  o.text.clear();
  Sfx(game_, kTypeSound);
  Write(obj, 1);
}

void PrintRules::Write(const std::string& obj, size_t n) {
  auto& e = game_.engine;
  auto it = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.obj == obj; });
  if (it == records_.end()) return;
  const std::string text = e.strings.Get(it->text_id);
  const size_t letters = Letters(text);
  if (n > letters) {
    ShowText(obj);
    return;
  }
  if (engine::Object* o = e.scene.Find(obj)) o->text = FirstLetters(text, n);
  const std::string timer = TimerName(obj);
  if (!e.scene.Exists(timer)) {
    ShowText(obj);
    return;
  }
  std::weak_ptr<int> alive = alive_;
  e.scene.Bind(timer, engine::Trigger::End, engine::Handler([this, alive, obj, n](const engine::PointerEvent&) {
                 // Rebinding or deleting the timer drops this handler, so nothing captured is used after that;
                 // rules dropped with the timer still running leave it nothing to do.
                 if (alive.expired()) return Json();
                 const std::string target = obj;
                 const size_t next = n + 1;
                 Write(target, next);
                 return Json();
               }));
  e.timers.SetTime(timer, it->time / static_cast<double>(letters));
  e.timers.Play(timer);
}

void PrintRules::ShowText(const std::string& obj) {
  auto it = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.obj == obj; });
  if (it == records_.end()) return;
  Record rec = std::move(*it);
  records_.erase(it);
  auto& e = game_.engine;
  e.scene.Delete(TimerName(obj));
  if (game_.cmn.StopAudio)
    game_.cmn.StopAudio("sfx", kTypeSound, 0);
  else
    e.audio.Stop("assets/" + std::string(kTypeSound));
  if (rec.func_end) rec.func_end();
  if (engine::Object* o = e.scene.Find(obj)) {
    o->text_key = rec.text_id;
    o->text.clear();
  }
}

}  // namespace curio::game
