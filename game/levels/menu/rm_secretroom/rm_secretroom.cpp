#include "game/levels/menu/rm_secretroom/rm_secretroom.hpp"

#include "engine/engine.hpp"
#include "game/dialogs/dialog_common.hpp"
#include "game/levels/menu/bonus_room.hpp"
#include "game/levels/menu/menu_util.hpp"
#include "game/levels/menu/rm_secretroom/secret_board.hpp"
#include "game/shell/cursors.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr const char* kPicture = "obj_secretroom_wallpaper";
constexpr const char* kTiles = "obj_secretroom_wallpaper_click";
constexpr const char* kButtons = "obj_secretroom_buttons";
constexpr const char* kExitButton = "obj_secretroom_button_exit";
constexpr const char* kSetButton = "obj_secretroom_button_setwallpaper";
constexpr const char* kResetButton = "obj_secretroom_button_resetwallpaper";
constexpr const char* kAvailable = "assets/levels/menu/rm_secretroom/layers/puzzle";
constexpr const char* kPlaced = "assets/levels/menu/rm_secretroom/layers/puzzle_opn";
constexpr const char* kEnv = "audio/aud_rm_secretroom_env";
constexpr const char* kTakeSound = "audio/aud_rm_secretroom_1";
constexpr const char* kWrongSound = "audio/aud_rm_secretroom_2";
constexpr const char* kRightSound = "audio/aud_rm_secretroom_3";
constexpr const char* kEnterSound = "audio/aud_menter";
constexpr const char* kClickSound = "audio/aud_click_menu";
constexpr int kWallpaper = 7;
constexpr double kSnap = 0.3, kWin = 0.5, kHover = 0.3, kResetHalf = 0.3, kReset = 0.6;
constexpr engine::Rect kPlaceRect{-20, -20, 40, 40};

std::string Suffix(int c, int n) { return std::to_string(c) + "_" + std::to_string(n); }
std::string Tile(int c, int n) { return "spr_secretroom_wallpaper_click_" + Suffix(c, n); }
std::string Dragged(int c, int n) { return "spr_secretroom_wallpaper_drag_" + Suffix(c, n); }
std::string Place(int c, int n) { return "obj_secretroom_wallpaper_" + Suffix(c, n); }
std::string Probe(int c, int n) { return "obj_secretroom_wallpaper_drag_" + Suffix(c, n); }

SecretBoard Board(Game& game) { return SecretBoard(state::Obj(game.kelm_global(), "screensavers")); }

}  // namespace

RmSecretroom::RmSecretroom(Game& game) : RoomModule(game, kName), visit_(*this, "Exit") {
  Declare({RoomOp::Init, RoomOp::PreOpen, RoomOp::Open, RoomOp::Close});
}

void RmSecretroom::Init() {
  auto& e = engine();
  bonus::Park(game, kName);
  Game& g = game;
  // Each object is looked up once for all its triggers; each handler is kept as it is written, not wrapped once more.
  auto bind = [&g](engine::Object& object, engine::Trigger t, auto fn) {
    bonus::Bind<RmSecretroom>(g, object, t, std::move(fn));
  };
  auto cursor = [&g](int c) { return [&g, c](RmSecretroom&) { menu::SetCursor(g, c); }; };
  const struct {
    const char* object;
    const char* hover;
    void (RmSecretroom::*press)();
  } buttons[] = {{kExitButton, "exit", &RmSecretroom::Exit},
                 {kSetButton, "setwallpaper", &RmSecretroom::SetWallpaper},
                 {kResetButton, "resetwallpaper", &RmSecretroom::ResetWallpaper}};
  for (const auto& b : buttons) {
    const std::string hover = b.hover;
    auto press = b.press;
    engine::Object* o = e.scene.Find(b.object);
    if (!o) continue;
    bind(*o, engine::Trigger::Down, [press](RmSecretroom& r) { (r.*press)(); });
    bind(*o, engine::Trigger::Enter, [hover](RmSecretroom& r) { r.Hover(hover, true); });
    bind(*o, engine::Trigger::Leave, [hover](RmSecretroom& r) { r.Hover(hover, false); });
  }
  Board(game).EnsureCount();
  for (int c = 1; c <= SecretBoard::kChapters; ++c)
    for (int n = 1; n <= SecretBoard::kPieces; ++n) {
      if (engine::Object* t = e.scene.Find(Tile(c, n))) {
        bind(*t, engine::Trigger::Down, [c, n](RmSecretroom& r) { r.Take(c, n); });
        bind(*t, engine::Trigger::Enter, cursor(CURSOR_HAND));
        bind(*t, engine::Trigger::Leave, cursor(CURSOR_DEFAULT));
      }
      const std::string drag = Dragged(c, n);
      if (engine::Object* d = e.scene.Find(drag)) {
        d->drag = true;
        d->z = 5;
        d->visible = false;
        bind(*d, engine::Trigger::DragStart, [c, n](RmSecretroom& r) { r.StartDrag(c, n); });
        bind(*d, engine::Trigger::DragMove, [](RmSecretroom& r) {
          if (r.parts_drag_) menu::SetCursor(r.game, CURSOR_HAND);
        });
        bind(*d, engine::Trigger::Drop, [c, n](RmSecretroom& r) { r.Drop(c, n); });
        bind(*d, engine::Trigger::Enter, cursor(CURSOR_HAND));
        bind(*d, engine::Trigger::Leave, cursor(CURSOR_DEFAULT));
        if (!e.scene.Exists(Probe(c, n))) {
          engine::Object& p = e.scene.Create(Probe(c, n), drag);
          p.input = false;
          p.rect = kPlaceRect;
        }
      }
      if (engine::Object* p = e.scene.Find(Place(c, n))) p->input_rect = kPlaceRect;
    }
}

void RmSecretroom::PreOpen() {
  visit_.PreOpen();
  Update();
}

void RmSecretroom::Update() {
  auto& e = engine();
  SecretBoard board = Board(game);
  board.EnsureCount();
  for (int c = 1; c <= SecretBoard::kChapters; ++c)
    for (int n = 1; n <= SecretBoard::kPieces; ++n) {
      bonus::SetAlpha(e, Place(c, n), 0);
      const SecretBoard::Piece p = board.At(c, n);
      if (p == SecretBoard::Piece::Missing) continue;
      if (engine::Object* t = e.scene.Find(Tile(c, n))) {
        t->alpha = 1;
        t->input = p == SecretBoard::Piece::Available;
        t->picture = p == SecretBoard::Piece::Available ? kAvailable : kPlaced;
      }
      if (p == SecretBoard::Piece::Placed) bonus::SetAlpha(e, Place(c, n), 1);
    }
  // A quit during the win animation leaves every piece placed with the win unwritten: the win stands anyway.
  if (!board.Won() && board.AllPlaced()) board.SetWon(true);
  ShowWinButtons(board.Won());
}

void RmSecretroom::ShowWinButtons(bool shown) {
  bonus::SetAlpha(engine(), kButtons, shown ? 1 : 0);
  bonus::SetInput(engine(), kButtons, shown);
}

void RmSecretroom::Open() {
  game.int_.Lock(false);
  menu::StopAllMus(game);
  menu::StopAllEnv(game);
  menu::PlayAudio(game, "env", kEnv, true);
}

void RmSecretroom::Close() {
  visit_.Close();
  engine().bridge().Analytics("PuzzleCollected", Json{{"puzzle_completed_id", Board(game).Found()}});
}

void RmSecretroom::Exit() { visit_.Leave(); }

void RmSecretroom::Hover(const std::string& button, bool in) {
  const std::string focus = "spr_secretroom_button_" + button + "_focus";
  menu::SetCursor(game, in ? CURSOR_HAND : CURSOR_DEFAULT);
  bonus::Fade(engine(), focus, in ? 0 : 1, in ? 1 : 0, kHover, 0);
  if (in) menu::Sfx(game, kEnterSound);
}

void RmSecretroom::Take(int c, int n) {
  auto& e = engine();
  if (!Board(game).CanTake(c, n)) return;
  menu::Sfx(game, kTakeSound);
  if (engine::Object* d = e.scene.Find(Dragged(c, n))) {
    d->visible = true;
    if (engine::Object* t = e.scene.Find(Tile(c, n))) {
      d->x = t->x;
      d->y = t->y;
    }
  }
  bonus::SetAlpha(e, Tile(c, n), 0);
  bonus::SetInput(e, Tile(c, n), false);
  // The finger that took the piece from its tile carries it on: one drag places it.
  if (e.scene.Exists(Dragged(c, n))) {
    e.input.Hold(Dragged(c, n));
    StartDrag(c, n);
  }
}

void RmSecretroom::StartDrag(int c, int n) {
  if (engine::Object* o = engine().scene.Find(Dragged(c, n))) o->z = 10;
  parts_drag_ = true;
}

void RmSecretroom::Drop(int c, int n) {
  auto& e = engine();
  menu::SetCursor(game, CURSOR_DEFAULT);
  const std::string drag = Dragged(c, n), tile = Tile(c, n), place = Place(c, n);
  const bool right = Board(game).CanTake(c, n) && e.scene.Exists(place) && e.scene.HitTest(Probe(c, n), place);
  if (!right) {
    menu::Sfx(game, kWrongSound);
    // Hidden, yet still draggable: the piece can be taken from its tile again.
    menu::SetState(e, drag, true, false, true);
    if (engine::Object* d = e.scene.Find(drag)) d->z = 0;
    bonus::SetAlpha(e, tile, 1);
    bonus::SetInput(e, tile, Board(game).CanTake(c, n));
    return;
  }
  game.int_.Lock(true);
  if (engine::Object* t = e.scene.Find(tile)) {
    t->alpha = 1;
    t->input = false;
    t->picture = kPlaced;
  }
  menu::Sfx(game, kRightSound);
  const engine::Point from = e.scene.PositionIn(drag, kName);
  const engine::Point to = e.scene.PositionIn(place, kName);
  if (engine::Object* d = e.scene.Find(drag)) {
    d->input = false;
    e.anim.Play(drag,
                engine::Keyframes::Of(engine::Prop::Pos, 0,
                                      {{0, {d->x, d->y}}, {kSnap, {d->x + to.x - from.x, d->y + to.y - from.y}}}),
                bonus::Later<RmSecretroom>(game, [c, n](RmSecretroom& r) {
                  auto& en = r.engine();
                  r.game.int_.Lock(false);
                  SecretBoard board = Board(r.game);
                  board.Place(c, n);
                  if (engine::Object* o = en.scene.Find(Dragged(c, n))) {
                    o->z = 0;
                    o->visible = false;
                    o->input = true;
                  }
                  bonus::SetAlpha(en, Place(c, n), 1);
                  if (board.AllPlaced()) r.WinAnim();
                }));
  }
}

void RmSecretroom::WinAnim() {
  game.int_.Lock(true);
  bonus::Fade(engine(), kButtons, 0, 1, kWin, 3, bonus::Later<RmSecretroom>(game, [](RmSecretroom& r) {
                r.game.int_.Lock(false);
                bonus::SetInput(r.engine(), kButtons, true);
                Board(r.game).SetWon(true);
              }));
}

void RmSecretroom::SetWallpaper() {
  menu::SetCursor(game, CURSOR_DEFAULT);
  menu::Sfx(game, kClickSound);
  const std::string extra = "rm_extra.SetWallpaperCurrentBig";
  if (engine().modules.Resolves(extra)) engine().modules.CallNamed(extra, {Json(kWallpaper)});
  game.common.DialogWindowShow("common", "setwallpaper", true);
  // Outside the menu level no extras room names the wallpaper: the dialog is told it directly.
  if (auto* d = engine().modules.Get<dialogs::DialogCommon>(dialogs::DialogModuleName(dialogs::DialogCommon::kDialog)))
    d->wallpaper_choice = kWallpaper;
}

void RmSecretroom::ResetWallpaper() {
  auto& e = engine();
  game.int_.Lock(true);
  bonus::Fade(e, kPicture, 1, 0, kResetHalf, 3);
  bonus::Fade(e, kButtons, 1, 0, kResetHalf, 3);
  if (e.scene.Exists(kTiles))
    e.anim.Play(kTiles, engine::Keyframes::Of(engine::Prop::Alpha, 3, {{0, {0}}, {kResetHalf, {0}}, {kReset, {1}}}),
                bonus::Later<RmSecretroom>(game, [](RmSecretroom& r) {
                  r.game.int_.Lock(false);
                  Board(r.game).Reset();
                }));
  game.cmn.WaitAndRun(Action("rm_secretroom_reset",
                             bonus::Later<RmSecretroom>(game,
                                                        [](RmSecretroom& r) {
                                                          auto& en = r.engine();
                                                          SecretBoard board = Board(r.game);
                                                          for (int c = 1; c <= SecretBoard::kChapters; ++c)
                                                            for (int n = 1; n <= SecretBoard::kPieces; ++n) {
                                                              bonus::SetAlpha(en, Place(c, n), 0);
                                                              if (board.At(c, n) == SecretBoard::Piece::Missing)
                                                                continue;
                                                              if (engine::Object* t = en.scene.Find(Tile(c, n))) {
                                                                t->input = true;
                                                                t->picture = kAvailable;
                                                              }
                                                            }
                                                          bonus::SetInput(en, kButtons, false);
                                                          // The places are hidden one by one now, so the picture's
                                                          // group can show again.
                                                          bonus::SetAlpha(en, kPicture, 1);
                                                        })),
                      kResetHalf);
}

}  // namespace curio::game
