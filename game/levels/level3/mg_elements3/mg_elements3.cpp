/*
 * Ties the board's rules to the scene. The pointer handlers set in Init send a drag through
 * ItemClick and ItemDrop, which change board_ and then redraw mirrors and rays from it, so the
 * scene is a picture of board_ and holds no state of its own. A drop on a cell saves the layout,
 * or starts the win when every target is reached; Skip puts the solved layout in and goes down the
 * same win path. BuildRays has to run before the first ShowRays, which looks the cloned segments
 * up by name.
 */
#include "game/levels/level3/mg_elements3/mg_elements3.hpp"

#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kBack = "spr_elements3_back";
constexpr const char* kCells = "obj_elements3_cells";
constexpr const char* kRays = "obj_elements3_rays";
constexpr const char* kTransporter = "obj_elements3_transporter";
constexpr const char* kHorTemplate = "spr_elements3_ray_hor";
constexpr const char* kVerTemplate = "spr_elements3_ray_ver";
constexpr const char* kWin = "anm_elements3_win";
constexpr const char* kRing = "spr_elements3_elementring3";
constexpr const char* kScroll = "spr_elements3_ritualscroll3";
constexpr const char* kRingEvent = "get_elementring3";
constexpr const char* kScrollEvent = "get_ritualscroll3";
constexpr const char* kLayers = "assets/levels/level3/mg_elements3/layers/";
constexpr const char* kPickSound = "audio/level3/sfx/aud_mg_elements3_1";
constexpr const char* kDropSound = "audio/level3/sfx/aud_mg_elements3_2";
constexpr double kCellW = 115, kCellH = 74;
// The swap time equals the moment the fades in Skip reach zero, so the two must be changed
// together.
constexpr double kSkipSwap = 0.3, kSkipEnd = 1.0;

// The glow of each colour's reached target, by the trace's colour order.
constexpr double kGlow[] = {0.4, 0.5, 0.7, 0.5};

std::string Light(int n) { return fmt::format("spr_elements3_item_{}_light", n); }
std::string Glow(const std::string& colour) { return "anm_elements3_light_" + colour; }

// Goes row by row from the top and left to right within a row; ItemDrop relies on this order when
// a mirror touches several cells.
template <typename Fn>
void ForCells(Fn&& fn) {
  for (int r = 1; r <= ElementsBoard::kRows; ++r)
    for (int c = 1; c <= ElementsBoard::kCols; ++c) fn(BoardCell{r, c});
}
}  // namespace

std::string MgElements3::Mirror(int n) { return fmt::format("obj_elements3_item_{}", n); }
std::string MgElements3::Cell(BoardCell c) { return fmt::format("obj_elements3_item_cell_{}_{}", c.row, c.col); }

MgElements3::MgElements3(Game& game) : MiniGameFrame(game, kName, "level3", "rm_magicalreserve3", "") {
  music = "audio/aud_mg_ho_1_mus";
  keep_music = true;
}

void MgElements3::Init() {
  auto& e = engine();
  auto& scene = e.scene;
  // A fresh board with no mirror in hand; a saved layout comes in later through Restore.
  board_ = ElementsBoard{};
  // A mirror the scene lacks gets no handlers and is passed over here and in PlaceMirrors, while
  // the board still counts it.
  for (int n = 1; n <= ElementsBoard::kMirrors; ++n) {
    engine::Object* m = scene.Find(Mirror(n));
    if (!m) continue;
    m->drag = true;
    widget_util::OnPointer(*m, engine::Trigger::Enter, [this, n] {
      engine().cursor.Set(CURSOR_HAND);
      SetAlpha(engine(), Light(n), 1);
    });
    widget_util::OnPointer(*m, engine::Trigger::Leave, [this, n] {
      engine().cursor.Set(CURSOR_DEFAULT);
      SetAlpha(engine(), Light(n), 0);
    });
    // Taken up when the drag begins: a press that never moves leaves the mirror where it stands.
    widget_util::OnPointer(*m, engine::Trigger::DragStart, [this, n] { ItemClick(n); });
    widget_util::OnPointer(*m, engine::Trigger::Drop, [this, n] { ItemDrop(n); });
  }
  BuildRays();
  PlaceMirrors();
  ShowRays();
  // The second callback reloads the layout only when Begun() holds; otherwise the mirrors stay as
  // placed above.
  InitFrame([this] { Restore(); },
            [this] {
              WonLook();
              if (Begun()) Restore();
            },
            kBack);
  InitRewards({{.event = kRingEvent, .sprite = kRing, .also_delete = {"gfx_elements3_elementring3"}},
               {.event = kScrollEvent, .sprite = kScroll, .also_delete = {"gfx_elements3_ritualscroll3"}}});
  // The ring lies hidden until the press on the scroll shows and takes it: its hint points at the scroll.
  game.rules.hint[kRingEvent]["get_obj"] = kScroll;
  Publish("TakeScroll", [this](const engine::Args&) {
    TakeScroll();
    return Json();
  });
  Publish("TakeRing", [this](const engine::Args&) {
    TakeRing();
    return Json();
  });
  // The handlers are found by name, so these strings must match the names published above.
  scene.BindIfThere(kScroll, engine::Trigger::Down, engine::Handler::Named(Name() + ".TakeScroll"));
  scene.BindIfThere(kRing, engine::Trigger::Down, engine::Handler::Named(Name() + ".TakeRing"));
}

// ---- the board ----

void MgElements3::BuildRays() {
  auto& e = engine();
  if (!e.scene.Exists(kRays)) {
    e.log.Write("Mini-game mg_elements3: no " + std::string(kRays) + ", the rays cannot be drawn");
    return;
  }
  // A name that already exists is left alone, so a repeated call adds no second segment. New
  // segments start at alpha 0 and take no input, which keeps them out of the way of the mirrors'
  // drags.
  auto clone = [&](const char* from, const std::string& name, double x, double y, double sy) {
    if (e.scene.Exists(name)) return;
    engine::Object* s = e.scene.Clone(from, name, kRays);
    if (!s) return;
    s->x = x;
    s->y = y;
    s->sy = sy;
    s->alpha = 0;
    s->visible = true;
    s->input = false;
  };
  // Columns run from 0 to 8, so each row gets nine segments, the outer two crossing the board's
  // edge. The one between (1, 0) and (1, 1) lies at x = 115 * 0 - 57.5 = -57.5, y = 0.
  for (int r = 1; r <= ElementsBoard::kRows; ++r)
    for (int c = 0; c <= ElementsBoard::kCols; ++c)
      clone(kHorTemplate, ElementsBoard::Segment({r, c}, {r, c + 1}), kCellW * c - kCellW / 2, kCellH * (r - 1), 1.4);
  // The same for the columns, with rows 0 to 7: the segment between (2, 3) and (3, 3) lies at x =
  // 115 * 2 = 230, y = 74 * 2 - 37 = 111.
  for (int r = 0; r <= ElementsBoard::kRows; ++r)
    for (int c = 1; c <= ElementsBoard::kCols; ++c)
      clone(kVerTemplate, ElementsBoard::Segment({r, c}, {r + 1, c}), kCellW * (c - 1), kCellH * r - kCellH / 2, 0.9);
}

void MgElements3::ShowRays() {
  auto& e = engine();
  // The segments of the last trace go dark first; a ray that has turned away would otherwise stay
  // on the screen.
  for (const std::string& s : lit_) SetAlpha(e, s, 0);
  lit_.clear();
  const auto rays = board_.Trace();
  // The index k picks the ray and its entry in kGlow alike, so both must keep the trace's colour
  // order: the third ray's target glows at 0.7.
  for (size_t k = 0; k < rays.size(); ++k) {
    const std::string glow = Glow(rays[k].colour);
    if (engine::Object* g = e.scene.Find(glow)) {
      g->alpha = rays[k].reached ? kGlow[k] : 0;
      if (rays[k].reached)
        e.anim.PlayFrames(glow, {}, {}, {}, true);
      else
        e.anim.StopFrames(glow);
    }
    // A segment lit by two colours keeps the later one's picture.
    for (const std::string& s : rays[k].segments)
      if (engine::Object* o = e.scene.Find(s)) {
        o->alpha = 1;
        o->picture = kLayers + rays[k].colour + "_ray";
        // A segment lit twice is noted twice, which does no harm since the list serves to darken
        // them again.
        lit_.push_back(s);
      }
  }
}

void MgElements3::PlaceMirrors() {
  auto& e = engine();
  for (int n = 1; n <= ElementsBoard::kMirrors; ++n) {
    // A held mirror has no cell and is skipped, so it stays with the pointer.
    const auto cell = board_.Find(n);
    if (!cell || !e.scene.Exists(Mirror(n)) || !e.scene.Exists(Cell(*cell))) continue;
    e.scene.Attach(Mirror(n), Cell(*cell));
    engine::Object& m = e.scene.At(Mirror(n));
    // Positions are relative to the cell once attached. Zeroing them drops the offset left by the
    // drag, which is also how a refused mirror jumps back to its old cell.
    m.x = m.y = 0;
  }
}

void MgElements3::SaveBoard() {
  if (Json* e = Entry()) board_.Save(*e);
}

void MgElements3::OnFirstStart() {
  // Writes the start layout from a temporary board, so board_ itself is not touched here.
  if (Json* e = Entry()) ElementsBoard{}.Save(*e);
}

void MgElements3::Restore() {
  const Json* e = Entry();
  // A missing entry is treated like a damaged one. Load leaves the board as it was when it
  // refuses, so the start layout has to be set explicitly.
  if (!e || !board_.Load(*e)) {
    // A damaged layout would leave mirrors nowhere: the board starts afresh and says so.
    engine().log.Write("Mini-game mg_elements3: saved layout is damaged, the board starts afresh");
    board_.SetLayout(ElementsBoard::StartLayout());
    SaveBoard();
  }
  PlaceMirrors();
  ShowRays();
}

// ---- the mirrors ----

void MgElements3::ItemClick(int n) {
  auto& e = engine();
  // False when the mirror is not on the board or one is already held; the carried mirror is then
  // left alone.
  if (!board_.PickUp(n)) return;
  if (e.scene.Exists(kTransporter)) e.scene.AttachInPlace(Mirror(n), kTransporter);
  // The cell the mirror came from is empty now, so the rays already run as if it were gone while
  // it is carried.
  ShowRays();
  game.cmn.PlayAudio("sfx", kPickSound, 0, 0, std::nullopt);
}

void MgElements3::ItemDrop(int n) {
  auto& e = engine();
  // An empty hand compares unequal to every number, so a drop without a pick-up ends here too.
  if (board_.Held() != n) return;
  game.cmn.PlayAudio("sfx", kDropSound, 0, 0, std::nullopt);
  // The first cell touched wins: a mirror lying over (2, 3) and (2, 4) goes to (2, 3). With no
  // cell touched, hit stays empty and the board takes it as a drop outside.
  std::optional<BoardCell> hit;
  ForCells([&](BoardCell c) {
    if (!hit && e.scene.Exists(Cell(c)) && e.scene.HitTest(Mirror(n), Cell(c))) hit = c;
  });
  const ElementsBoard::Put put = board_.Drop(n, hit);
  PlaceMirrors();
  ShowRays();
  // Dropped off the board, the mirror is back where it was and the stored layout still holds. A
  // refused drop goes on and saves that same layout again.
  if (put == ElementsBoard::Put::kOff) return;
  if (board_.AllReached())
    WinAnim();
  else
    SaveBoard();
}

void MgElements3::Reset() {
  // The start layout goes into the entry first because Restore reads the board back from there.
  if (Json* e = Entry()) ElementsBoard{}.Save(*e);
  Restore();
}

// ---- skip and win ----

void MgElements3::Skip() {
  auto& e = engine();
  // Input stays locked until the second delayed action, so no drag can cut in between the fade and
  // the swap.
  game.int_.Lock(true);
  if (e.scene.Exists(kCells))
    e.anim.Play(kCells, KeyRows(engine::Prop::Alpha, {{0, {1.0}}, {0.3, {0.0}}, {0.6, {1.0}}, {1.0, {1.0}}}));
  if (e.scene.Exists(kRays)) e.anim.Play(kRays, KeyRows(engine::Prop::Alpha, {{0, {1.0}}, {0.3, {0.0}}, {0.6, {1.0}}}));
  game.cmn.WaitAndRun(Action("mg_elements3_skip_swap",
                             [this] {
                               // Runs while cells and rays are faded out, so the mirrors are not
                               // seen jumping. Setting a layout also forgets a held mirror.
                               board_.SetLayout(ElementsBoard::SolutionLayout());
                               PlaceMirrors();
                               ShowRays();
                             }),
                      kSkipSwap);
  game.cmn.WaitAndRun(Action("mg_elements3_skip_win",
                             [this] {
                               // Gives back this method's own lock, as WinAnim takes and releases
                               // one itself.
                               game.int_.Lock(false);
                               WinAnim();
                             }),
                      kSkipEnd);
}

void MgElements3::WinAnim() {
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      kWin,
      [this] {
        // The winning layout is stored here, before the win is finished, because ItemDrop does not
        // save on a win.
        SaveBoard();
        FinishWin();
        game.int_.Lock(false);
      },
      "aud_mg_elements3_4");
}

void MgElements3::WonLook() {
  auto& e = engine();
  Apply(e, {Show(kWin), Input(kWin), Frame(kWin, 800), NoInput(kCells), Input(kScroll),
            Activate("gfx_elements3_ritualscroll3")});
}

// ---- the pickups ----

void MgElements3::TakeRing() {
  // The ring is hidden until now and must be visible before it is taken.
  SetAlpha(engine(), kRing, 1);
  TakeReward(kRingEvent);
}

void MgElements3::TakeScroll() {
  TakeRing();
  TakeReward(kScrollEvent);
}

}  // namespace curio::game
