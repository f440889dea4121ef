#pragma once
// The `rules` hub: what the gameplay rules (`common_impl`) keep and do for the shell, the widgets, the dialogs,
// the screen, the phone layer and the rooms, which never reach the rules' module itself. The rules load at every
// start and fill every named slot in their Init, so a named slot called while empty is a wiring fault.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json.hpp"
#include "game/shell/op.hpp"

namespace curio::game {

struct ZoneOpenArgs;

// The hint descriptors by event ("type", "clk_obj", "room" ...) and the hint's tuning keys. Every way into the
// table but `Read` may write it and takes a new stamp, so a reader that keeps what it found there knows by the
// stamp whether to look again. Stamps come from one count for every table: a table made anew never shows the
// stamp of another content. A writer keeps what it is handed no longer than its own call: a later write through
// it would go unstamped.
class HintTable {
 public:
  HintTable() = default;
  HintTable& operator=(engine::Json table) {
    Write() = std::move(table);
    return *this;
  }
  const engine::Json& Read() const { return table_; }
  engine::Json& Write() {
    stamp_ = NextStamp();
    return table_;
  }
  operator engine::Json&() { return Write(); }
  operator const engine::Json&() const { return table_; }
  engine::Json& operator[](const std::string& event) { return Write()[event]; }
  std::uint64_t Stamp() const { return stamp_; }

 private:
  static std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> count{0};
    return count.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  engine::Json table_ = engine::Json::object();
  std::uint64_t stamp_ = NextStamp();
};

struct RulesHub {
  // ---- values ----
  // The economy kind: 3 the coins economy; 0 is resolved from the platform's balance record.
  std::optional<int> balance_type;
  // The hover fade of dialog buttons, in seconds.
  double animtime = 0.3;
  // The hint descriptors, and what the hint shows now.
  HintTable hint;
  engine::Json show_hint = engine::Json::object();
  // The room of the character dialogue on screen.
  std::string dialog_character_loc;
  // 1 while the chapter map is on screen.
  int is_in_map = 0;
  // The text key of the phrase the character frame shows next.
  std::string answer_text;
  // The continue area's caption switch: false while answer choices wait, true once none is left; unset in a
  // conversation that offers none.
  std::optional<bool> continue_visible;

  // ---- the shell's hooks ----
  Op<void()> CheckEnergyBalance{"rules.CheckEnergyBalance"};
  Op<void()> ProfileInit{"rules.ProfileInit"};
  Op<void(const std::string& type)> ProgressReset{"rules.ProgressReset"};
  // Run by GotoRoom of `common` before the switch.
  Op<void(const std::string& room, int fade, bool no_record)> GotoRoom{"rules.GotoRoom"};
  // Opens the zone through the switcher with both positions and frame options; callers test it first.
  Op<void(const std::string& zone, const ZoneOpenArgs& args)> GotoSubRoom;
  Op<void()> UpdateGameModeRules{"rules.UpdateGameModeRules"};
  Op<void()> SaveInterfaceTimersHook{"rules.SaveInterfaceTimersHook"};
  Op<void(int key)> CheaterKeyPress{"rules.CheaterKeyPress"};
  Op<void()> Application_Closing{"rules.Application_Closing"};

  // ---- handlers of the interface messages ----
  Op<void()> ButtonGuide_Click{"rules.ButtonGuide_Click"};
  Op<void(bool hint_state)> ButtonHint_Click{"rules.ButtonHint_Click"};
  Op<void()> ButtonReset_Click{"rules.ButtonReset_Click"};
  Op<void(bool skip_ready)> ButtonSkip_Click{"rules.ButtonSkip_Click"};
  Op<void()> ButtonLock_Click{"rules.ButtonLock_Click"};
  Op<void()> ButtonMap_Click{"rules.ButtonMap_Click"};
  Op<void()> ButtonMenu_Click{"rules.ButtonMenu_Click"};
  Op<void()> FrameSubroom_Click{"rules.FrameSubroom_Click"};
  Op<void(const engine::Json& button_id)> Tutorial_Click{"rules.Tutorial_Click"};
  Op<void()> HoHint_NoObjects{"rules.HoHint_NoObjects"};
  Op<void()> DialogHo_Show{"rules.DialogHo_Show"};
  Op<void()> DialogHo_Hide{"rules.DialogHo_Hide"};
  Op<void(const engine::Json& notification_type)> PanelNotification_Click{"rules.PanelNotification_Click"};

  // ---- widgets and dialogs ----
  // The conversation controller's answers to the character frame's clicks.
  Op<void()> DialogCharacterSkipClick{"rules.DialogCharacterSkipClick"};
  Op<void(bool answer)> DialogCharacterContinueClick{"rules.DialogCharacterContinueClick"};
  // The click hook of common dialog buttons, run before a dialog's own handler.
  Op<void(const std::string& dialog, const std::string& button, const engine::Json& param)> DialogButtonMouseDown{
      "rules.DialogButtonMouseDown"};
  Op<void()> DeleteHintFx{"rules.DeleteHintFx"};
  // A room of the chapter map visited; the dialogs' map service fills it.
  Op<void(const std::string& room)> MapVisit{"rules.MapVisit"};

  // ---- audio, story videos, the tutorial ----
  // The paths playing on a channel ("sfx", "env", "mus", "mus_env", "voc").
  Op<std::vector<std::string>(const std::string& kind)> GetAudio{"rules.GetAudio"};
  Op<void()> PlayMusEnv{"rules.PlayMusEnv"};
  Op<void()> PlayOrContinueMusEnv{"rules.PlayOrContinueMusEnv"};
  Op<void(bool continuation)> StopMusEnv{"rules.StopMusEnv"};
  // Plays a story video in the video dialog; the end (or the skip, which defaults to the end) is told whether the
  // player skipped it.
  Op<void(const std::string& video, std::function<void(bool skipped)> on_end,
          std::function<void(bool skipped)> on_skip)>
      PlayDialogVideo{"rules.PlayDialogVideo"};
  // The tutorial's parameters of the chapter in play.
  Op<void()> TutorialSetParams{"rules.TutorialSetParams"};

  // ---- achievements, scenes, mini-games, deploy items, the typewriter ----
  Op<void()> PassingHoStart{"rules.PassingHoStart"}, PassingHoStop{"rules.PassingHoStop"},
      PassingHoCheck{"rules.PassingHoCheck"};
  Op<void(const std::string&name)> PassingMgStart{"rules.PassingMgStart"}, PassingMgStop{"rules.PassingMgStop"},
      PassingMgWin{"rules.PassingMgWin"};
  // A hidden-object scene begins (its first open or a replay).
  Op<void(const std::string& scene)> ProcessHoStart{"rules.ProcessHoStart"};
  // The chapter's deploy items: their relations built from the chapter description, and the close-up closed
  // once the last of an item's uses is done.
  Op<void()> DeployInvRelationsCreate{"rules.DeployInvRelationsCreate"};
  Op<void()> CheckDeployInvClose{"rules.CheckDeployInvClose"};
  // The typewriter: types a text key into an object (a time at or below 0 is 3 s), and shows it whole at once.
  Op<void(const std::string& object, const std::string& text_id, double time, std::function<void()> on_end)> PrintText{
      "rules.PrintText"};
  Op<void(const std::string& object)> ShowText{"rules.ShowText"};
  // A collectible or a wallpaper piece found for the first time: its count toward its achievement.
  Op<void()> CountGetCollect{"rules.CountGetCollect"};
  Op<void()> CountGetScreensavers{"rules.CountGetScreensavers"};

  // ---- the timed morphing search (its mode only: answers nothing without a search) ----
  // A stage's objects found and in all, over every room of the search.
  Op<std::optional<std::pair<int, int>>(const std::string& stage)> SecretStageCount{"rules.SecretStageCount"};
  // Whether a room still hides an object of the stage.
  Op<std::optional<bool>(const std::string& room, const std::string& stage)> SecretRoomLeft{"rules.SecretRoomLeft"};
};

}  // namespace curio::game
