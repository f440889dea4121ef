#include "game/rooms/mg_frame.hpp"

#include "engine/engine.hpp"
#include "game/shell/track.hpp"
#include "game/rooms/room_changes.hpp"

namespace curio::game {

namespace {
constexpr const char* kReplayRoom = "rm_replayroom";
constexpr const char* kReplayHook = "rm_replayroom.LoadHandlerMg";
}  // namespace

MiniGameFrame::MiniGameFrame(Game& game, std::string name, std::string level, std::string exit_room,
                             std::string win_room)
    : RoomModule(game, std::move(name)),
      level_(std::move(level)),
      exit_(std::move(exit_room)),
      win_room_(std::move(win_room)) {
  short_ = rules::ShortName(Name());
  Declare({RoomOp::Init, RoomOp::Load, RoomOp::PreOpen, RoomOp::Open, RoomOp::PreClose, RoomOp::Close, RoomOp::Reset,
           RoomOp::Skip});
}

void MiniGameFrame::Load() { type_ = CurrentProgress(game); }

void MiniGameFrame::Open() {
  if (FirstVisit() && !first_caption.empty()) game.cmn.ShowBbt(first_caption, 0, false);
  if (!Won()) EnterMode();
  OpenSounds(music, keep_music);
}

void MiniGameFrame::PreClose() {
  LeaveMode();
  StopMusic(music);
}

void MiniGameFrame::Close() { ResumeRotation(); }

Json* MiniGameFrame::Entry() {
  const std::string type = type_.empty() ? CurrentProgress(game) : type_;
  Json* track = state::Track(game.kelm_global(), type);
  if (!track) {
    engine().log.Write("Mini-game " + Name() + ": no track \"" + type + "\"");
    return nullptr;
  }
  return &state::Obj(*track, WinEvent());
}

bool MiniGameFrame::Begun() { return game.cmn.IsEventStart(WinEvent()); }
bool MiniGameFrame::Won() { return game.cmn.IsEventDone(WinEvent()); }

void MiniGameFrame::InitFrame(std::function<void()> restore, std::function<void()> won,
                              const std::string& hint_target) {
  SetExitRoom(game, Name(), exit_);
  Cmn& c = game.cmn;
  c.AddSubscriber(
      "update_game_mode_" + short_, [this] { TurnChildGfx(game, {Name()}, gfx_cache_, gfx_gathered_); }, Name());
  c.AddSubscriber(
      "opn_" + short_, [] {}, Name());
  c.AddSubscriber(
      WinEvent(),
      [this, restore = std::move(restore), won = std::move(won)] {
        if (Won()) {
          if (won) won();
        } else if (Begun() && restore) {
          restore();
        }
      },
      Name());
  game.rules.hint[WinEvent()] = Json{{"type", "click"}, {"clk_obj", hint_target}, {"room", Name()}};
}

void MiniGameFrame::ReplayOrVisit() {
  if (Replay()) {
    engine().modules.CallNamed(kReplayHook, {Json(Name())});
  } else {
    game.rules.MapVisit(exit_);
  }
}

bool MiniGameFrame::FirstVisit() { return FirstOpening(game, short_); }

void MiniGameFrame::EnterMode() {
  game.cmn.MiniGameShow(short_, 0);
  if (!Replay()) game.rules.PassingMgStart(short_);
}

void MiniGameFrame::LeaveMode() {
  game.cmn.MiniGameHide(short_);
  game.rules.PassingMgStop(short_);
}

void MiniGameFrame::OpenSounds(const std::string& music, bool keep_music) {
  game.cmn.StopAllMus();
  game.rules.StopMusEnv(false);
  game.cmn.StopAllEnv(Ambience(), keep_music);
  game.cmn.PlayAudio("env", Ambience(), 1, 0, std::nullopt);
  if (!music.empty()) game.cmn.PlayAudio("mus", music, 1, 1, std::nullopt);
}

void MiniGameFrame::StopMusic(const std::string& music) { game.cmn.StopAudio("mus", music, 0.5); }

void MiniGameFrame::ResumeRotation() { game.rules.PlayMusEnv(); }

void MiniGameFrame::FinishWin() {
  game.cmn.MiniGameHide(short_);
  game.cmn.SetEventDone(WinEvent());
  game.cmn.CallEventHandler(WinEvent(), "");
  game.rules.PassingMgWin(short_);
  game.cmn.GotoRoom(Replay() ? kReplayRoom : win_room_, 1, false);
}

}  // namespace curio::game
