// The phone panel's log window, which shows the recent debug-log lines it captures, and its frame-rate read-out.
#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/mask.hpp"
#include "game/cheats/cheater_ios.hpp"

namespace curio::game {

namespace {
using engine::Json;
using engine::Object;
namespace obj = cheater_ios_obj;

// The cursor range of the log's scroll track, 581 units long. The thumb moves one to one with the
// cursor, from -276 at the top to 305 at the bottom.
constexpr double kLogLow = 135;
constexpr double kLogHigh = 716;
constexpr double kLogThumbTop = -276;
constexpr double kFpsRefresh = 0.1;
constexpr double kFpsYClosed = 30;
constexpr double kFpsYOpen = 275;
// What each captured line is appended behind.
constexpr const char* kPieceStart = " \n";

void ReplaceTabs(std::string& s) {
  // The search resumes after the four spaces just written.
  for (size_t at = s.find('\t'); at != std::string::npos; at = s.find('\t', at + 4)) s.replace(at, 1, "    ");
}
}  // namespace

// ---- the log capture and window ----

void CheaterIos::init_log_switch() {
  // Keeps the sink from being installed twice by the same panel, as CheIOS_LogShow calls this at
  // each opening.
  if (capturing_) return;
  capturing_ = true;
  // The sink holds the game and not this panel, because it can still be called after the panel is
  // gone. Of then finds the current panel or none, and the line is kept either way.
  Game* g = &game;
  engine().log.Replace([g](std::string_view line) {
    if (CheaterIos* c = CheaterIos::Of(*g)) c->Capture(line);
    // The engine's own log keeps every line as before: the trace, the tests and the console read it.
    g->engine.log.Keep(line);
  });
}

void CheaterIos::Capture(std::string_view line) {
  // The window is on the device's screen: it shows nothing that the trace would mask.
  std::string piece = kPieceStart + engine::MaskedText(line);
  ReplaceTabs(piece);
  log_text += piece;
  // The oldest lines go, whole, while the buffer is too long and holds more than one.
  while (log_text.size() > kLogMax) {
    // The search starts at 1 to pass the marker at the very front and find where the second piece
    // begins. With 5200 bytes and an oldest piece of 250, one pass leaves 4950. A single piece
    // longer than the bound stays whole.
    const size_t next = log_text.find(kPieceStart, 1);
    if (next == std::string::npos) break;
    log_text.erase(0, next);
  }
}

void CheaterIos::CheIOS_LogShow() {
  auto& scene = engine().scene;
  // Capturing has to be on before the text is copied. The window gets a copy of log_text, so lines
  // captured while it is open appear at the next show.
  init_log_switch();
  if (Object* w = scene.Find(obj::kLogWindow)) {
    w->visible = true;
    w->input = true;
  }
  if (Object* t = scene.Find(obj::kLogText)) {
    t->text = log_text;
    t->text_key.clear();
  }
  // The button works as a toggle by rebinding: showing binds it to hide, and CheIOS_LogHide binds
  // it back.
  scene.BindIfThere(obj::kLogButton, engine::Trigger::Down, Reach([](CheaterIos& c) { c.CheIOS_LogHide(); }));
}

void CheaterIos::CheIOS_LogHide() {
  auto& scene = engine().scene;
  if (Object* w = scene.Find(obj::kLogWindow)) {
    w->visible = false;
    w->input = false;
  }
  scene.BindIfThere(obj::kLogButton, engine::Trigger::Down, Reach([](CheaterIos& c) { c.CheIOS_LogShow(); }));
  for (const char* o : {obj::kLogThumb, obj::kLogHandle})
    if (Object* t = scene.Find(o)) {
      t->x = 0;
      t->y = kLogThumbTop;
    }
  if (Object* t = scene.Find(obj::kLogText)) {
    t->y = 0;
    // Just the displayed copy is cleared; log_text stays, so reopening brings the lines back,
    // scrolled to the top.
    t->text.clear();
    t->text_key.clear();
  }
}

void CheaterIos::CheIOS_LogScrollDrag() {
  auto& e = engine();
  const double y = std::clamp(e.cursor.PositionInScene().y, kLogLow, kLogHigh);
  if (Object* t = e.scene.Find(obj::kLogThumb)) t->y = kLogThumbTop + (y - kLogLow);
  if (Object* t = e.scene.Find(obj::kLogText)) {
    const double h = e.text_measure().Measure(t->text, t->more->font, t->maxwidth).y;
    // The text moves up by the cursor's share of the track: at 425.5, halfway, it is shifted by
    // half its measured height. The height is measured at each drag because the text varies in
    // length.
    t->y = -h * (y - kLogLow) / (kLogHigh - kLogLow);
  }
}

void CheaterIos::CheIOS_LogScrollDragDrop() {
  auto& scene = engine().scene;
  const Object* thumb = scene.Find(obj::kLogThumb);
  Object* handle = scene.Find(obj::kLogHandle);
  if (!thumb || !handle) return;
  // Dragging moves the thumb within its clamped range; the handle is put back on it here, so the
  // next drag starts from where the thumb is seen.
  handle->x = thumb->x;
  handle->y = thumb->y;
}

// ---- the frame rate ----

std::string CheaterIos::FpsText(double fps) {
  // Infinite, NaN and negative rates are sorted out first and large ones capped at 1e9, since
  // converting a double that does not fit the integer type is undefined. A rate of 59.94 reads
  // "59".
  if (!std::isfinite(fps) || fps < 0) return "0";
  return std::to_string(static_cast<long long>(std::floor(std::min(fps, 1e9))));
}

void CheaterIos::CheIOS_checkFps() {
  auto& e = engine();
  if (Object* t = e.scene.Find(obj::kFpsText)) {
    t->text = FpsText(e.FrameRate());
    t->text_key.clear();
  }
  if (engine::Object* o = e.scene.Find(obj::kFpsTimer)) {
    // The timer's end calls this method again, so the read-out refreshes every 0.1 until the timer
    // is stopped. Without the timer object it updates once.
    engine::Scene::Bind(*o, engine::Trigger::End, Reach([](CheaterIos& c) { c.CheIOS_checkFps(); }));
    e.timers.SetTime(obj::kFpsTimer, kFpsRefresh);
    e.timers.Play(obj::kFpsTimer);
  }
  e.resources.ReleaseUnused();
}

void CheaterIos::AttachFps(const char* parent, double y) {
  auto& scene = engine().scene;
  scene.Attach(obj::kFpsGroup, parent);
  for (const char* o : {obj::kFpsBack, obj::kFpsText})
    if (Object* t = scene.Find(o)) t->y = y;
}

void CheaterIos::FpsOnClose() {
  auto& e = engine();
  if (show_fps) {
    // While the read-out is on, it moves from the panel to the window, so that it can stay in view
    // with the panel closed, and its timer keeps running.
    AttachFps(obj::kWindow, kFpsYClosed);
    return;
  }
  if (e.scene.Exists(obj::kFpsTimer)) e.timers.Stop(obj::kFpsTimer);
  if (Object* t = e.scene.Find(obj::kFpsLabel)) {
    t->text = "Show";
    t->text_key.clear();
  }
}

void CheaterIos::FpsOnOpen() {
  if (show_fps) AttachFps(obj::kPanel, kFpsYOpen);
}

void CheaterIos::CheIOS_fpsChange() {
  if (!show_fps) {
    show_fps = true;
    return;
  }
  show_fps = false;
  // With the panel open, switching off changes just the flag. With it closed, the timer is stopped
  // at once and the read-out goes back under the panel; show_fps must already be false, or
  // FpsOnClose would attach it to the window again.
  if (PanelOpen()) return;
  FpsOnClose();
  AttachFps(obj::kPanel, kFpsYOpen);
}

}  // namespace curio::game
