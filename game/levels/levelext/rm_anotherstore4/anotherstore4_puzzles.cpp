// The other store's two puzzles bound to the scene: the forged chest's three-button lock and the stencil printer
// in the mechanical doll. Their rules are the plain classes ForgedChestLock and StencilPrinter.
#include "engine/engine.hpp"
#include "game/levels/levelext/rm_anotherstore4/rm_anotherstore4.hpp"

namespace curio::game {

namespace {
constexpr const char* kChest = "zz_forgedchest4";
// The constructor's zone table in rm_anotherstore4.cpp spells this name in a constant of its own,
// and BindPrinter finds the doll's row by comparing the two, so both must change together.
constexpr const char* kDoll = "zz_mechanicaldoll4";
constexpr const char* kChestOpen = "anm_forgedchest4_open";
constexpr const char* kLockClickSound = "audio/levelext/sfx/aud_mmg_zz_forgedchest4_click";
// A click's flash rises for 0.1 s, stays opaque until 0.2 s and is gone at 0.3 s. The new picture
// goes in at kFlashOpaque, the moment the flash covers the old one, so the swap itself is not
// seen.
constexpr double kFlash = 0.3;
constexpr double kFlashOpaque = 0.1;

constexpr const char* kPanel = "obj_mechanicaldoll4_mmg";
constexpr const char* kSlider = "spr_mechanicaldoll4_slider";
constexpr const char* kHandle = "obj_mechanicaldoll4_slider_dragobj";
constexpr const char* kPaper = "obj_mechanicaldoll4_pattern";
constexpr const char* kMovable = "obj_mechanicaldoll4_pattern_movable";
constexpr const char* kPaperBack = "spr_mechanicaldoll4_pattern_back";
constexpr const char* kPaperImage = "spr_mechanicaldoll4_pattern_image";
constexpr const char* kPaperShadow = "spr_mechanicaldoll4_pattern_image_shadow";
constexpr const char* kHead = "obj_mechanicaldoll4_printer";
constexpr const char* kPrintButton = "spr_mechanicaldoll4_printer_button";
constexpr const char* kPrintLight = "spr_mechanicaldoll4_printer_button_light";
constexpr const char* kArrow = "spr_mechanicaldoll4_printer_button_color";
constexpr const char* kLayers = "obj_mechanicaldoll4_canvas_layers";
constexpr const char* kStorage = "obj_mechanicaldoll4_canvas_storage";
constexpr const char* kPictures = "assets/levels/levelext/rm_anotherstore4/zz_mechanicaldoll4/layers/";
constexpr const char* kColorSound = "audio/levelext/sfx/aud_mmg_zz_mechanicaldoll4_1";
constexpr const char* kStencilSound = "audio/levelext/sfx/aud_mmg_zz_mechanicaldoll4_2";
constexpr const char* kPageSound = "audio/levelext/sfx/aud_mmg_zz_mechanicaldoll4_2_1";
constexpr const char* kSliderSound = "audio/levelext/sfx/aud_mmg_zz_mechanicaldoll4_3";
constexpr const char* kPrintSound = "audio/levelext/sfx/aud_mmg_zz_mechanicaldoll4_4";
constexpr double kHeadUp = -75, kHeadDown = 185;
constexpr double kPaperIn = 130, kPaperOut = -95;
// A turning page travels 220 and is then parked at 300, where every page but the current one
// rests.
constexpr double kPageOffset = 220, kPageParked = 300;
constexpr double kMovableUp = -400;

std::string Item(int i) { return "spr_forgedchest4_item_" + std::to_string(i); }
std::string Page(int p) { return "obj_mechanicaldoll4_selector_page" + std::to_string(p); }
std::string Icon(int n) { return "spr_mechanicaldoll4_selector_button" + std::to_string(n); }
std::string PageButton(const std::string& dir) { return "spr_mechanicaldoll4_selector_button_" + dir; }
std::string ColorArea(int c) { return "obj_mechanicaldoll4_color_" + StencilPrinter::ColorName(c); }
// Scene names count layers from 1 while the canvas vector counts from 0, so picture i shows
// canvas[i - 1].
std::string LayerPicture(size_t i) { return "spr_mechanicaldoll4_canvas_image" + std::to_string(i); }
std::string LayerHolder(size_t i) { return "obj_mechanicaldoll4_canvas_layer" + std::to_string(i); }
std::string Picture(const std::string& name) { return kPictures + name; }

void SetPicture(engine::Engine& e, const std::string& object, const std::string& picture) {
  if (engine::Object* o = e.scene.Find(object)) o->picture = picture;
}
void SetTint(engine::Engine& e, const std::string& object, const StencilPrinter::Tint& t) {
  if (engine::Object* o = e.scene.Find(object)) {
    o->r = t.r;
    o->g = t.g;
    o->b = t.b;
  }
}
// A missing object reads as 0, so a caller that must tell it from a real 0 has to check for the
// object first.
double XOf(engine::Engine& e, const std::string& object) {
  const engine::Object* o = e.scene.Find(object);
  return o ? o->x : 0;
}
double YOf(engine::Engine& e, const std::string& object) {
  const engine::Object* o = e.scene.Find(object);
  return o ? o->y : 0;
}
void SetX(engine::Engine& e, const std::string& object, double x) {
  if (engine::Object* o = e.scene.Find(object)) o->x = x;
}
void SetY(engine::Engine& e, const std::string& object, double y) {
  if (engine::Object* o = e.scene.Find(object)) o->y = y;
}
// Moves an object along x (or y) from one place to another; the end runs at once when the object is missing.
void SlideX(engine::Engine& e, const std::string& object, double from, double to, double time, Step end = {}) {
  if (!e.scene.Exists(object)) {
    if (end) end();
    return;
  }
  // A position key holds both coordinates, so the y of this moment is written into both keys; a
  // change of y made during the slide would be overridden.
  const double y = YOf(e, object);
  e.anim.Play(object, KeyRows(engine::Prop::Pos, {{0, {from, y}}, {time, {to, y}}}, 0), std::move(end));
}
// The vertical twin of SlideX: x is frozen at its value when the slide starts, and a missing
// object runs the end at once.
void SlideY(engine::Engine& e, const std::string& object, double from, double to, double time, Step end = {}) {
  if (!e.scene.Exists(object)) {
    if (end) end();
    return;
  }
  const double x = XOf(e, object);
  e.anim.Play(object, KeyRows(engine::Prop::Pos, {{0, {x, from}}, {time, {x, to}}}, 0), std::move(end));
}
// Plays any key rows with the same rule for a missing object as the slides. Many ends release the
// interface lock, so dropping one would leave the player locked out.
void Keys(engine::Engine& e, const std::string& object, const engine::Keyframes& keys, Step end = {}) {
  if (!e.scene.Exists(object)) {
    if (end) end();
    return;
  }
  e.anim.Play(object, keys, std::move(end));
}
}  // namespace

// ---- the forged chest's lock ----

void RmAnotherstore4::BindLock() {
  chest_.start = [](Json& entry) { ForgedChestLock::SaveStart(entry); };
  chest_.load = [this](const Json& entry) { LockLoad(entry); };
  chest_.win_anim = [this](Step next) { game.cmn.AnimPlay(kChestOpen, std::move(next), "aud_zz_forgedchest4_open"); };
  chest_.won = [](Json& entry) { ForgedChestLock::SaveWon(entry); };
  chest_.hint = [this](Json& h) {
    // With all three right FirstWrong answers 0, and the hint is left without a target instead of
    // naming button 0.
    if (const int b = lock_.FirstWrong()) h["clk_obj"] = ForgedChestLock::Button(b);
  };
  EventRow row;
  row.event = chest_.Event();
  row.zone = kChest;
  row.control = ForgedChestLock::Button(1);
  // The lock's pictures come back whenever it was started, after the win too.
  row.handler = [this] {
    // The final pictures come first and the saved states after them, so a won and started chest
    // gets both. In an expedition the saved states are not loaded.
    if (chest_.Done()) LockFinal();
    if (!InExpedition(game) && chest_.Started()) chest_.Load();
  };
  events.push_back(std::move(row));
}

// Takes the saved states and redraws all three pictures from lock_. A failed load leaves lock_ as
// it was, so right after InitPuzzles the pictures show the start position 2, 3, 2.
void RmAnotherstore4::LockLoad(const Json& entry) {
  if (!lock_.Load(entry))
    engine().log.Write("Room rm_anotherstore4: the chest lock's saved value is not three states from 1 to 3; kept");
  for (int i = 1; i <= ForgedChestLock::kButtons; ++i)
    SetPicture(engine(), Item(i), ForgedChestLock::Picture(i, lock_.Value(i)));
}

// The rule changes at once, the picture 0.1 s later and the save at 0.3 s, in LockFlashEnd. A
// press outside a running puzzle or on an unknown button stops before anything is locked or
// played.
void RmAnotherstore4::LockClick(int button) {
  if (!chest_.Runs()) return;
  const int state = lock_.Click(button);
  if (!state) return;
  auto& e = engine();
  // Held until LockFlashEnd, so a second click cannot start while the flash and the delayed
  // picture are still under way.
  game.int_.Lock(true);
  const std::string flash = Item(button) + "_anim";
  // The state is captured by value: the delayed step draws what this click gave, without asking
  // lock_ again.
  game.cmn.WaitAndRun(
      Action(Name() + "_lock_picture",
             [this, button, state] { SetPicture(engine(), Item(button), ForgedChestLock::Picture(button, state)); }),
      kFlashOpaque);
  game.cmn.PlayAudio("sfx", kLockClickSound, 0, 0, std::nullopt);
  Keys(e, flash, KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.1, {1}}, {0.2, {1}}, {kFlash, {0}}}),
       [this, button] { LockFlashEnd(button); });
}

// Ends a click once its flash has gone. Releasing the interface comes before the win test, so the
// win animation starts with no lock left over from the click.
void RmAnotherstore4::LockFlashEnd(int button) {
  game.int_.Lock(false);
  if (lock_.IsWin()) {
    // The winning click's state is kept by the win itself.
    chest_.WinAnim();
    return;
  }
  // Only the clicked button's place is written; the other two were saved by their own clicks or by
  // the start.
  if (Json* entry = chest_.Entry()) lock_.SavePlace(*entry, button);
  chest_.UpdateHint();
}

// Puts the opened chest in place without playing its opening: the buttons and the closed picture
// go, the opening animation is set to its end frame, and the two prizes take input. The zone is
// checked last, when the pictures already stand.
void RmAnotherstore4::LockFinal() {
  Apply(engine(), {Del("obj_forgedchest4_buttons"), Del("spr_anotherstore4_forgedchest4_close"), Show(kChestOpen),
                   Input(kChestOpen), Frame(kChestOpen, 800), Input("spr_forgedchest4_essenceofpurity4"),
                   Activate("gfx_forgedchest4_essenceofpurity4"), Input("spr_forgedchest4_bamboocane4"),
                   Activate("gfx_forgedchest4_bamboocane4"), Show("spr_anotherstore4_forgedchest4_open")});
  game.cmn.CheckZz(Name(), kChest);
}

// ---- the stencil printer ----

void RmAnotherstore4::BindPrinter() {
  doll_.start = [](Json& entry) { StencilPrinter::SaveStart(entry); };
  doll_.load = [this](const Json& entry) { PrinterLoad(entry); };
  // The skip writes the solved canvas; its load plays the win.
  doll_.solve = [this] {
    if (Json* entry = doll_.Entry()) StencilPrinter::SaveSolved(*entry);
    doll_.Load();
  };
  doll_.win_anim = [this](Step next) { PrinterWinAnim(std::move(next)); };
  // A reward of the win costs nothing: both prizes go to the strip on the player's behalf.
  doll_.after_win = [this] {
    Pickup("get_essencedrawing4", false);
    Pickup("get_magicalsymbol4_4", false);
  };
  doll_.hint = [this](Json& h) { h["clk_obj"] = PrinterHintTarget(); };
  for (ZoneRow& z : zones) {
    if (z.zone != kDoll) continue;
    doll_.Bind(z);
    z.Reset = [this] {
      // The zone's reset acts only on a running printer, so it cannot clear the canvas before the
      // start or after the win.
      if (doll_.Runs()) PrinterReset();
    };
  }
  EventRow row;
  row.event = doll_.Event();
  row.zone = kDoll;
  row.control = kHandle;
  row.handler = [this] {
    // A finished doll gets its final pictures and no load: PrinterLoad ends in AfterCheck, which
    // would play the win again for a solved canvas.
    if (doll_.Done())
      PrinterFinal();
    else if (doll_.Started())
      doll_.Load();
    game.cmn.CheckZz(Name(), kDoll);
  };
  events.push_back(std::move(row));
}

// Turns the rules' next move into the object the player should touch. Loading and unloading the
// paper share the slider's handle, and a reset points at the canvas layers.
std::string RmAnotherstore4::PrinterHintTarget() const {
  using Move = StencilPrinter::Move;
  const Move m = printer_.NextMove();
  switch (m.kind) {
    case Move::Reset:
      return kLayers;
    case Move::Unload:
    case Move::Load:
      return kHandle;
    case Move::PageUp:
      return PageButton("up");
    case Move::PageDown:
      return PageButton("down");
    case Move::Stencil:
      return Icon(m.arg);
    case Move::Color:
      return ColorArea(m.arg);
    case Move::Print:
      return kPrintButton;
    case Move::None:
      break;
  }
  // Reached for Move::None, so the hint still has a valid target when the rules propose no step.
  return kPanel;
}

// Binds the pointer handlers of both puzzles, the chest's buttons included. They are bound whether
// or not a puzzle runs, so each press or drag handler asks Runs() itself before it changes the
// puzzle.
void RmAnotherstore4::PrinterControls() {
  auto& scene = engine().scene;
  // The step is held by the handler itself: one that holds the room and a number stays inside its std::function.
  auto bind = [](engine::Object& o, engine::Trigger t, auto fn) {
    engine::Scene::Bind(o, t, engine::Handler([fn = std::move(fn)](const engine::PointerEvent&) {
                          fn();
                          return Json();
                        }));
  };
  auto cursor = [this](int c) { return [this, c] { game.cmn.SetCursor(c); }; };
  // The object's name is taken by value and moved into the handler, since the string built by the
  // caller is gone long before the pointer arrives.
  auto light = [this](std::string object, double alpha, int c) {
    return [this, object = std::move(object), alpha, c] {
      game.cmn.SetCursor(c);
      SetAlpha(engine(), object, alpha);
    };
  };
  // A control answers the pointer's coming and going with the hand cursor, and its press with `down`.
  auto control = [&](const std::string& name, auto down) {
    // A control missing from the scene is skipped, and the rest are still bound.
    engine::Object* o = scene.Find(name);
    if (!o) return;
    bind(*o, engine::Trigger::Enter, cursor(CURSOR_HAND));
    bind(*o, engine::Trigger::Leave, cursor(CURSOR_DEFAULT));
    bind(*o, engine::Trigger::Down, std::move(down));
  };
  if (engine::Object* h = scene.Find(kHandle)) {
    // The handle is what the finger drags; the visible slider is a separate object that
    // SliderInDrag moves after it and PlaceSlider brings the handle back to.
    h->drag = true;
    bind(*h, engine::Trigger::Enter, cursor(CURSOR_GET));
    bind(*h, engine::Trigger::Leave, cursor(CURSOR_DEFAULT));
    bind(*h, engine::Trigger::DragStart, [this] {
      if (doll_.Runs()) game.cmn.PlayAudio("sfx", kSliderSound, 0, 0, std::nullopt);
    });
    bind(*h, engine::Trigger::DragMove, [this] { SliderInDrag(); });
    bind(*h, engine::Trigger::Drop, [this] { SliderDragDrop(); });
  }
  for (const std::string dir : {"up", "down"}) {
    const std::string button = PageButton(dir);
    if (engine::Object* o = scene.Find(button)) {
      bind(*o, engine::Trigger::Enter, light(button + "_light", 1, CURSOR_HAND));
      bind(*o, engine::Trigger::Leave, light(button + "_light", 0, CURSOR_DEFAULT));
      bind(*o, engine::Trigger::Down, [this, dir] { SelectorButtonDown(dir); });
    }
  }
  if (engine::Object* o = scene.Find(kPrintButton)) {
    bind(*o, engine::Trigger::Enter, light(kPrintLight, 1, CURSOR_HAND));
    bind(*o, engine::Trigger::Leave, light(kPrintLight, 0, CURSOR_DEFAULT));
    bind(*o, engine::Trigger::Down, [this] { PrinterButtonDown(); });
  }
  // The loop number is captured by value, so each icon keeps its own; a reference would dangle
  // once the loop is over.
  for (int n = 1; n <= StencilPrinter::kStencils; ++n) control(Icon(n), [this, n] { SelectorIconDown(n); });
  for (int c = 1; c <= StencilPrinter::kColors; ++c) control(ColorArea(c), [this, c] { ColorDown(c); });
  for (int b = 1; b <= ForgedChestLock::kButtons; ++b) control(ForgedChestLock::Button(b), [this, b] { LockClick(b); });
}

void RmAnotherstore4::PrinterStart() {
  doll_.Start();
  // The rules text of the printer.
  game.interface.InfoPanelUpdate();
}

// Reads the saved printer, then rebuilds the selector, the arrow, the stencil and the canvas from
// what printer_ holds. It runs for the event row's restore and also for the skip, which has just
// saved a solved canvas.
void RmAnotherstore4::PrinterLoad(const Json& entry) {
  auto& e = engine();
  const bool was_loaded = printer_.can_draw;
  if (!printer_.Load(entry))
    e.log.Write("Room rm_anotherstore4: the printer's saved state is damaged; what could not be read starts anew");
  // Whether the paper lies ready for printing is kept across the load, whatever Load made of the
  // flag.
  printer_.can_draw = was_loaded;
  UpdateCurrentSelectorPanel();
  SetCurrentColor(printer_.color);
  SetPatternImage(printer_.stencil);
  // The layers beyond the saved canvas go to the storage; a layer picture keeps its alpha.
  for (size_t i = printer_.canvas.size() + 1; i <= StencilPrinter::kMaxLayers; ++i)
    if (e.scene.Exists(LayerPicture(i)) && e.scene.Exists(kStorage)) e.scene.Attach(LayerPicture(i), kStorage);
  for (size_t i = 1; i <= printer_.canvas.size(); ++i) {
    const StencilPrinter::Layer& l = printer_.canvas[i - 1];
    SetPicture(e, LayerPicture(i), Picture("big_image_" + std::to_string(l.stencil)));
    SetTint(e, LayerPicture(i), StencilPrinter::GetRGBColor(l.color));
    if (e.scene.Exists(LayerPicture(i)) && e.scene.Exists(LayerHolder(i)))
      e.scene.Attach(LayerPicture(i), LayerHolder(i));
  }
  // Comes last because a win or a reset must start from a canvas that is fully laid out.
  AfterCheck();
}

// Decides what follows a changed canvas. The reset branch asks for no hint of its own, since
// PrinterReset updates it when its fade ends.
void RmAnotherstore4::AfterCheck() {
  switch (printer_.CheckWin()) {
    case StencilPrinter::Check::Win:
      doll_.WinAnim();
      break;
    case StencilPrinter::Check::Reset:
      PrinterReset();
      break;
    case StencilPrinter::Check::None:
      doll_.UpdateHint();
      break;
  }
}

void RmAnotherstore4::PrinterFinal() {
  Apply(engine(), {Show("anm_mechanicaldoll4_doll_open"), Frame("anm_mechanicaldoll4_doll_open", 800),
                   Show("spr_mechanicaldoll4_essencedrawing4"), Input("spr_mechanicaldoll4_essencedrawing4"),
                   Activate("gfx_mechanicaldoll4_essencedrawing4"), Show("spr_mechanicaldoll4_magicalsymbol4_4"),
                   Input("spr_mechanicaldoll4_magicalsymbol4_4"), Activate("gfx_mechanicaldoll4_magicalsymbol4_4"),
                   Show("spr_mechanicaldoll4_magicalsymbol4_4_shadow"), Input("obj_mechanicaldoll4_background"),
                   Input("obj_mechanicaldoll4_foreground")});
  // The panel is gone for good: a load, which never shows its last canvas, leaves the same doll.
  DeleteIfAny(engine(), kPanel);
}

// Shows the prizes first, so they are in place when the panel goes. The panel then stands
// unchanged for 1 s and shrinks and fades until 1.5 s.
void RmAnotherstore4::PrinterWinAnim(Step next) {
  auto& e = engine();
  Apply(e, {Show("spr_mechanicaldoll4_essencedrawing4"), Show("spr_mechanicaldoll4_magicalsymbol4_4"),
            Activate("gfx_mechanicaldoll4_essencedrawing4"), Activate("gfx_mechanicaldoll4_magicalsymbol4_4"),
            Show("spr_mechanicaldoll4_magicalsymbol4_4_shadow")});
  game.int_.Lock(true);
  Keys(e, kPanel, KeyRows(engine::Prop::Scale, {{0, {1, 1}}, {1.0, {1, 1}}, {1.5, {0, 0}}}, 0));
  // Two tracks of equal length run on the panel, and only this one carries the end, so next runs
  // once.
  Keys(e, kPanel, KeyRows(engine::Prop::Alpha, {{0, {1}}, {1.0, {1}}, {1.5, {0}}}, 0), [this, next = std::move(next)] {
    game.int_.Lock(false);
    next();
  });
}

// Empties the canvas and brings everything back to the start. The layers' 0.5 s fade carries the
// change of state, while the slider, the pages and the paper move beside it.
void RmAnotherstore4::PrinterReset() {
  auto& e = engine();
  game.int_.Lock(true);
  // Both are read now because Init overwrites them before the later steps ask which stencil and
  // page were in use.
  const int stencil_before = printer_.stencil;
  const int page_before = printer_.page;
  Keys(e, kLayers, KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.5, {0}}}, 0), [this] {
    auto& eng = engine();
    // The layers leave for the storage before kLayers gets its alpha back below; the other way
    // round the old canvas would reappear.
    ParkLayers();
    printer_.Init();
    // The fresh state is saved as soon as it is made, so a quit after the reset does not bring the
    // cleared canvas back.
    if (Json* entry = doll_.Entry()) printer_.Save(*entry);
    UpdateCurrentSelectorPanel();
    SetCurrentColor(StencilPrinter::kStartColor);
    SetPatternImage(StencilPrinter::kStartStencil);
    PlaceSlider(StencilPrinter::kSliderOut);
    SetAlpha(eng, kLayers, 1);
    game.int_.Lock(false);
    doll_.UpdateHint();
  });
  const double slider = XOf(e, kSlider);
  SlideX(e, kSlider, slider, StencilPrinter::kSliderOut, 0.5);
  // With the start page already showing, the slides are left out; the same page would otherwise be
  // sent out and in at once.
  if (page_before != StencilPrinter::kStartPage) {
    SlideY(e, Page(page_before), 0, kPageOffset, 0.3);
    SlideY(e, Page(StencilPrinter::kStartPage), kPageOffset, 0, 0.3);
  }
  SetAlpha(e, kPaperImage, 0);
  // The paper goes out from the printer; the stencil on it is swapped once it is out.
  SlideX(e, kPaper, kPaperIn, kPaperOut, 0.4, [this, stencil_before] {
    // The start stencil needs no change, so the movable part is lifted only when another one was
    // in use.
    if (stencil_before == StencilPrinter::kStartStencil) return;
    auto& eng = engine();
    SlideY(eng, kMovable, 0, kMovableUp, 0.2, [this] {
      SetPatternImage(printer_.stencil);
      SlideY(engine(), kMovable, kMovableUp, 0, 0.2);
    });
  });
}

// Turns the selector by one page. For "up" the old page goes from 0 to -220 while the next comes
// from 220 to 0; for "down" both signs flip. An answer of 0 from PageAfter means there is no page
// to turn to.
void RmAnotherstore4::SelectorButtonDown(const std::string& direction) {
  if (!doll_.Runs()) return;
  const int next = printer_.PageAfter(direction);
  if (!next) return;
  auto& e = engine();
  const int old = printer_.page;
  const double offset = direction == "up" ? -kPageOffset : kPageOffset;
  printer_.page = next;
  game.int_.Lock(true);
  // The old page stops taking input before it moves; the new one starts when
  // UpdateCurrentSelectorPanel runs at the end of the slide.
  SetInput(e, Page(old), false);
  game.cmn.PlayAudio("sfx", kPageSound, 0, 0, std::nullopt);
  SlideY(e, Page(old), 0, offset, 0.3);
  SlideY(e, Page(next), -offset, 0, 0.3, [this] {
    game.int_.Lock(false);
    if (Json* entry = doll_.Entry()) printer_.SavePage(*entry);
    UpdateCurrentSelectorPanel();
    doll_.UpdateHint();
  });
}

// Sets the pages by printer_.page without animation: the current one at 0 with input, the others
// parked without it. The buttons are shut off at the ends, so on page 1 only "up" answers.
void RmAnotherstore4::UpdateCurrentSelectorPanel() {
  auto& e = engine();
  for (int p = 1; p <= StencilPrinter::kPages; ++p) {
    SetInput(e, Page(p), p == printer_.page);
    SetY(e, Page(p), p == printer_.page ? 0 : kPageParked);
  }
  SetInput(e, PageButton("up"), printer_.page < StencilPrinter::kPages);
  SetInput(e, PageButton("down"), printer_.page > 1);
}

// Lifts the movable part, changes the stencil at the top and lowers it again. The field, the save
// and the pictures change together at that middle point, 0.2 s after the press, and the interface
// opens after another 0.2 s.
void RmAnotherstore4::SelectorIconDown(int stencil) {
  if (!doll_.Runs() || !printer_.TakesStencil(stencil)) return;
  auto& e = engine();
  game.int_.Lock(true);
  game.cmn.PlayAudio("sfx", kStencilSound, 0, 0, std::nullopt);
  SlideY(e, kMovable, 0, kMovableUp, 0.2, [this, stencil] {
    printer_.stencil = stencil;
    if (Json* entry = doll_.Entry()) printer_.SaveStencil(*entry);
    SetPatternImage(stencil);
    SlideY(engine(), kMovable, kMovableUp, 0, 0.2, [this] {
      game.int_.Lock(false);
      doll_.UpdateHint();
    });
  });
}

// Changes pictures only: the callers set printer_.stencil themselves, unlike SetCurrentColor,
// which sets its field as well. The three pictures must share one number, or the paper, image and
// shadow would not match.
void RmAnotherstore4::SetPatternImage(int stencil) {
  auto& e = engine();
  const std::string n = std::to_string(stencil);
  SetPicture(e, kPaperBack, Picture("paper_dark_" + n));
  SetPicture(e, kPaperImage, Picture("big_image_" + n));
  SetPicture(e, kPaperShadow, Picture("big_image_shad_" + n));
}

// Fades the arrow out for 0.1 s, changes the colour while it cannot be seen and fades it in again.
// The interface stays locked through both fades.
void RmAnotherstore4::ColorDown(int color) {
  if (!doll_.Runs() || !printer_.TakesColor(color)) return;
  auto& e = engine();
  game.int_.Lock(true);
  game.cmn.PlayAudio("sfx", kColorSound, 0, 0, std::nullopt);
  Keys(e, kArrow, KeyRows(engine::Prop::Alpha, {{0, {1}}, {0.1, {0}}}), [this, color] {
    SetCurrentColor(color);
    Keys(engine(), kArrow, KeyRows(engine::Prop::Alpha, {{0, {0}}, {0.1, {1}}}), [this] {
      game.int_.Lock(false);
      doll_.UpdateHint();
    });
  });
}

// Sets the field, the save and the arrow together. A load and a reset come through here too, so
// they also write the colour to the entry.
void RmAnotherstore4::SetCurrentColor(int color) {
  printer_.color = color;
  if (Json* entry = doll_.Entry()) printer_.SaveColor(*entry);
  SetPicture(engine(), kArrow, Picture("arrow_big_" + StencilPrinter::ColorName(color)));
}

// Puts the slider, the paper and the handle in agreement for one slider position. The paper has no
// position of its own choice: PaperX derives it from the slider.
void RmAnotherstore4::PlaceSlider(double x) {
  auto& e = engine();
  SetX(e, kSlider, x);
  SetX(e, kPaper, StencilPrinter::PaperX(x));
  // The handle was carried by the finger: it goes back over the slider.
  if (const engine::Object* s = e.scene.Find(kSlider))
    if (engine::Object* h = e.scene.Find(kHandle)) {
      h->x = s->x;
      h->y = s->y;
    }
}

void RmAnotherstore4::SliderInDrag() {
  if (!doll_.Runs()) return;
  auto& e = engine();
  const engine::Object* s = e.scene.Find(kSlider);
  if (!s) return;
  // The slider's x is relative to its parent, so the cursor is brought into that space first; a
  // slider without a parent takes the cursor as it is.
  const engine::Point local = s->parent ? e.scene.ToLocal(*s->parent, e.input.Cursor()) : e.input.Cursor();
  // The slider gets what SliderX answers, not the raw cursor, and the paper follows that same
  // value.
  const double x = StencilPrinter::SliderX(local.x);
  SetX(e, kSlider, x);
  SetX(e, kPaper, StencilPrinter::PaperX(x));
}

void RmAnotherstore4::SliderDragDrop() {
  auto& e = engine();
  if (!doll_.Runs()) {
    // Nothing was moved by a drag outside the running puzzle except the handle, which goes back
    // over the slider.
    PlaceSlider(XOf(e, kSlider));
    return;
  }
  const double x = XOf(e, kSlider);
  const bool loads = StencilPrinter::Loads(x);
  const double target = loads ? StencilPrinter::kSliderIn : x;
  auto settle = [this, target, loads] {
    game.int_.Lock(false);
    PlaceSlider(target);
    printer_.can_draw = loads;
    doll_.UpdateHint();
  };
  // Taken before the branch, since settle releases the lock on both ways out, at once or after the
  // slide.
  game.int_.Lock(true);
  if (!loads) {
    settle();
    return;
  }
  SlideX(e, kSlider, x, StencilPrinter::kSliderIn, 0.1);
  // The slider and the paper take the same 0.1 s, so settle may wait for the paper alone.
  SlideX(e, kPaper, XOf(e, kPaper), kPaperIn, 0.1, settle);
}

// The layer pictures are kept in the storage and not deleted, because later prints attach the same
// objects to the canvas again.
void RmAnotherstore4::ParkLayers() {
  auto& e = engine();
  if (!e.scene.Exists(kStorage)) return;
  for (size_t i = 1; i <= StencilPrinter::kMaxLayers; ++i)
    if (e.scene.Exists(LayerPicture(i))) e.scene.Attach(LayerPicture(i), kStorage);
}

// Shows the first `layers` entries of the canvas, never more than it holds. Unlike PrinterLoad it
// also makes each picture opaque.
void RmAnotherstore4::LayCanvas(size_t layers) {
  auto& e = engine();
  for (size_t i = 1; i <= layers && i <= printer_.canvas.size(); ++i) {
    const StencilPrinter::Layer& l = printer_.canvas[i - 1];
    const std::string pic = LayerPicture(i);
    if (e.scene.Exists(pic) && e.scene.Exists(LayerHolder(i))) e.scene.Attach(pic, LayerHolder(i));
    SetPicture(e, pic, Picture("big_image_" + std::to_string(l.stencil)));
    SetAlpha(e, pic, 1);
    SetTint(e, pic, StencilPrinter::GetRGBColor(l.color));
  }
}

// Prints one layer with the current stencil and colour. The head goes down and up in 2 s while the
// image appears on the paper; then the layer joins the canvas and the paper slides out for 0.4 s.
// The save is written after that, so a quit within those 2.4 s loses the print.
void RmAnotherstore4::PrinterButtonDown() {
  if (!doll_.Runs() || !printer_.can_draw) return;
  auto& e = engine();
  const StencilPrinter::Tint tint = StencilPrinter::GetRGBColor(StencilPrinter::ColorName(printer_.color));
  game.int_.Lock(true);
  game.cmn.PlayAudio("sfx", kPrintSound, 0, 0, std::nullopt);
  SlideY(e, kHead, kHeadUp, kHeadDown, 1.0, [this] { SlideY(engine(), kHead, kHeadDown, kHeadUp, 1.0); });
  SetTint(e, kPaperImage, {1, 1, 1});
  Keys(e, kPaperImage, KeyRows(engine::Prop::Color, {{0, {1, 1, 1}}, {2.0, {tint.r, tint.g, tint.b}}}, 0));
  Keys(e, kPaperImage, KeyRows(engine::Prop::Alpha, {{0, {0}}, {2.0, {1}}}, 0), [this] {
    auto& eng = engine();
    // The canvas must take the new layer before LayCanvas reads it. All pictures are parked and
    // laid out afresh, so they match whatever PrintLayer left there.
    printer_.PrintLayer();
    ParkLayers();
    LayCanvas(printer_.canvas.size());
    // The image on the paper vanishes in the same step in which its layer shows on the canvas, so
    // the print is not seen twice.
    SetAlpha(eng, kPaperImage, 0);
    SlideX(eng, kPaper, kPaperIn, kPaperOut, 0.4);
    SlideX(eng, kSlider, StencilPrinter::kSliderIn, StencilPrinter::kSliderOut, 0.4, [this] {
      if (Json* entry = doll_.Entry()) printer_.SaveCanvas(*entry);
      game.int_.Lock(false);
      // The paper is out again, so the next print needs the slider pushed in first.
      printer_.can_draw = false;
      PlaceSlider(StencilPrinter::kSliderOut);
      // Runs after the save and the unlock: the win and the reset each take the interface lock for
      // themselves.
      AfterCheck();
    });
  });
}

}  // namespace curio::game
