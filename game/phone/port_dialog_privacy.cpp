// The policy viewer "privacy": the terms of use or the privacy policy, as the platform supplies them, scrolled by
// dragging the text or the scroll bar's thumb.
#include <algorithm>
#include <cctype>

#include "engine/engine.hpp"
#include "game/phone/port_dialog.hpp"

namespace curio::game {

namespace {
// Names of the scene objects and the measures of the scrolling. A text 1530 high, margin included,
// in the view of 530 leaves 1000 to scroll, while the thumb runs from 22 to 520.
constexpr const char* kHolder = "obj_dialog_privacy";
constexpr const char* kLine = "txt_dialog_privacy";
constexpr const char* kTitle = "txt_dialog_privacy_title";
constexpr const char* kDrag = "obj_dialog_privacy_drag";
constexpr const char* kTrack = "grd_dialog_privacy_scroll";
constexpr const char* kThumb = "spr_dialog_privacy_scroll_button";
constexpr const char* kThumbInput = "obj_dialog_privacy_scroll_button";
constexpr double kVisible = 530, kMargin = 100, kThumbTop = 22, kThumbEnd = 520, kEndCap = 30;

// Splits at line feeds and drops a trailing carriage return and empty lines, so "a\r\n\r\nb" gives
// "a" and "b". An empty text gives no lines. The last piece sets start one past the size, which
// ends the loop.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
    start = end + 1;
  }
  return out;
}
}  // namespace

void PortDialog::DefinePrivacy() {
  Define("privacy", &PortDialog::PrivacyOpenP, &PortDialog::PrivacyButton, &PortDialog::PrivacyClose);
}

void PortDialog::PrivacyOpenP(const Json&) { PrivacyOpen(); }

// Lays the text out afresh on each opening. It reads privacy_type for both text and title, so the
// caller sets that first.
void PortDialog::PrivacyOpen() {
  auto& e = engine();
  e.bridge().SetDragSwitch(0);
  SetDialogBackSize("dialog_privacy", 1024, 713, true);
  const std::vector<std::string> lines = Lines(e.bridge().PolicyText(privacy_type, "en").value_or(""));
  // Line objects of an earlier opening are detached but kept. Those needed again are attached
  // below under the same name, and a shorter text leaves the surplus ones out of the holder.
  for (const std::string& c : e.scene.Children(kHolder)) e.scene.Detach(c);
  double height = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string name = std::string(kLine) + "_" + std::to_string(i + 1);
    if (!e.scene.Exists(name)) {
      if (!e.scene.Exists(kLine) || !e.scene.Exists(kHolder)) break;
      e.scene.Clone(kLine, name, kHolder);
    } else {
      e.scene.Attach(name, kHolder);
    }
    engine::Object& o = e.scene.At(name);
    o.visible = o.active = true;
    o.text_key.clear();
    o.text = lines[i];
    o.y = height;
    // Measured only after the text is set, since the height of this line places the next one.
    height += e.scene.TextSize(name).y;
  }
  height += kMargin;
  scroll_container_height_ = height - kVisible;
  // The holder moves between top and bottom. With a height of 1530 the bottom lies 1000 above the
  // top; with a short text it lies below the top, which DragProcess settles by its order of
  // limits.
  privacy_root_bot_y_ = privacy_root_top_y_ - height + kVisible;
  if (engine::Object* h = e.scene.Find(kHolder)) h->y = privacy_root_top_y_;
  if (engine::Object* t = e.scene.Find(kTitle)) {
    std::string title = e.strings.Get("str_" + privacy_type + "_title");
    // Taking unsigned char matters: toupper is undefined for the negative values a plain char can
    // have.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
    t->text_key.clear();
    t->text = title;
  }
  // The track stands the visible height, an end cap at each end, across the width its box has.
  if (const engine::Object* track = e.scene.Find(kTrack)) {
    const double l = track->rect.x, r = track->rect.x + track->rect.w;
    const double xs[4] = {l, l, r, r}, ys[4] = {0, kEndCap, kVisible - kEndCap, kVisible};
    engine::Grid::Lattice lattice;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) lattice[engine::Grid::Index(row, col)] = {xs[col], ys[row]};
    e.grid.SetPoints(kTrack, lattice);
  }
  for (const char* thumb : {kThumb, kThumbInput})
    if (engine::Object* o = e.scene.Find(thumb)) o->y = kThumbTop;
  // While a direction is set, DragProcess treats movement as the thumb's, which would turn a drag
  // of the text around.
  scroll_direction_.reset();
  Game* g = &game;
  // The handler keeps the game and looks the dialog up when the event comes, so it does nothing
  // when the module is not there.
  auto bind = [&e, g](const char* object, engine::Trigger t, void (PortDialog::*fn)()) {
    engine::Object* o = e.scene.Find(object);
    if (!o) return;
    engine::Scene::Bind(*o, t, engine::Handler([g, fn](const engine::PointerEvent&) {
      if (auto* d = g->engine.modules.Get<PortDialog>(PortDialog::kName)) (d->*fn)();
      return Json();
    }));
  };
  bind(kDrag, engine::Trigger::Down, &PortDialog::BeginDrag);
  bind(kDrag, engine::Trigger::DragStart, &PortDialog::BeginDrag);
  bind(kDrag, engine::Trigger::Drop, &PortDialog::EndDrag);
  bind(kThumbInput, engine::Trigger::Down, &PortDialog::BeginScrollDrag);
  bind(kThumbInput, engine::Trigger::DragStart, &PortDialog::BeginScrollDrag);
  bind(kThumbInput, engine::Trigger::Drop, &PortDialog::EndScrollDrag);
}

double PortDialog::PrivacyHolderY() const {
  const engine::Object* h = engine().scene.Find(kHolder);
  return h ? h->y : 0;
}

void PortDialog::BeginDrag() { privacy_cursor_y_ = engine().cursor.PositionInScene().y; }

// Moves the text by the cursor's way since the last recorded position, then records the new one,
// so repeated calls add up without counting a movement twice.
void PortDialog::DragProcess() {
  auto& e = engine();
  engine::Object* h = e.scene.Find(kHolder);
  if (!h) return;
  const double cy = e.cursor.PositionInScene().y;
  double dy = cy - privacy_cursor_y_;
  // The thumb pulls the text the other way and in proportion: with 1000 to scroll, 53 down on the
  // thumb moves the text 100 up.
  if (scroll_direction_) dy = dy * -1 * scroll_container_height_ / kVisible;
  double y = h->y + dy;
  // The top limit comes last and wins, so a text shorter than the view stays at the top.
  y = std::max(y, privacy_root_bot_y_);
  y = std::min(y, privacy_root_top_y_);
  h->y = y;
  privacy_cursor_y_ = cy;
  // The test avoids a division by zero and leaves the thumb at its start when nothing scrolls.
  // With a bottom of -1000, a holder at -500 puts the thumb at 22 + 498 * 0.5 = 271.
  const double thumb = scroll_container_height_ > 0 && privacy_root_bot_y_ != 0
                           ? kThumbTop + (kThumbEnd - kThumbTop) * (y / privacy_root_bot_y_)
                           : kThumbTop;
  for (const char* t : {kThumb, kThumbInput})
    if (engine::Object* o = e.scene.Find(t)) o->y = thumb;
}

void PortDialog::EndDrag() { DragProcess(); }

void PortDialog::BeginScrollDrag() {
  // The thumb's own object never moves by dragging: the drag area is dragged in its place.
  BeginDrag();
}

void PortDialog::DragScrollProcess() {
  // Only whether a direction is set is tested, not its value.
  scroll_direction_ = -1;
  DragProcess();
}

void PortDialog::EndScrollDrag() {
  scroll_direction_.reset();
  EndDrag();
}

void PortDialog::PrivacyButton(const std::string&, const Json&) {
  ClickSound();
  PrivacyClose();
}

void PortDialog::PrivacyClose() {
  auto& e = engine();
  // Sets back the drag switch that PrivacyOpen put to 0.
  e.bridge().SetDragSwitch(1);
  if (engine::Object* back = e.scene.Find("spr_dialog_privacy_back")) back->alpha = 0;
  HideWindow("privacy");
}

}  // namespace curio::game
