#pragma once
// The two HUD buttons whose use is rationed by a recharge: the hint button `int_button_hint` and the skip button
// `int_button_skip`. After a hint (or a skip) the button shows a loader that fills over the recharge time; a click
// before it is full tells the rules that the button is not ready. The buttons decide nothing about hints or skips:
// a click sends a message, and the rules start a recharge through `Reload` with the fraction still to run.
//
// Recharge times are configured per mode name ("casual", or "adv" for every other mode) under the engine's
// configuration keys "hint_time_<mode name>" and "skip_time_<mode name>", 60 s when none is set. The custom mode
// takes the custom-mode dialog's seconds (`hint_value`, `skip_value` of `gamemode_custom`).
#include <optional>
#include <string>

#include "game/widgets/widget.hpp"

namespace curio::game {

// What a recharge starts from.
struct RechargeInputs {
  int mode = 1;                          // the saved game mode: 0 casual, 1 advanced, 2 hardcore, 3 custom
  std::optional<double> custom_seconds;  // custom mode: the dialog's slider value
  std::optional<double> custom_record;   // custom mode: `custom_gamemode` with its switch on
  std::optional<double> configured;      // the engine's configured time for the mode name
  bool free_to_play = false;
  double fraction = 0;  // share of the recharge still to run, 0 to 1
};
struct RechargeTimes {
  double full = 0;       // seconds of a whole recharge
  double remaining = 0;  // seconds to wait now, whole seconds; 0: ready
};
// The full time (custom seconds, else the custom record, else the configured time, else 60 s; halved in casual;
// 5 s in the free-to-play variant) and the wait for the fraction, cut down to whole seconds and never above it.
RechargeTimes ComputeRecharge(const RechargeInputs& in);

class RechargeButtonImpl;

// The shared core of the two buttons.
class RechargeButton : public Widget {
 public:
  // kind: "hint" or "skip" (the settings and the coin action); the message and its readiness field.
  RechargeButton(Game& game, std::string name, std::string kind, std::string message, std::string ready_field,
                 int hot_key);

  void Init(int z) override;
  void Destroy() override;
  void Show() override;
  void Hide() override;
  void EventAnimEnd(const std::string& id) override;

  // Starts, restarts or ends a recharge with the share of it still to run.
  void Reload(double fraction);
  // A running recharge again under the game mode now in force, keeping its share still to run.
  void RechangeReload();
  // The click. A confirmed click comes back from the coin-spend confirmation and is not asked again.
  void MouseDown(bool confirmed = false);

  bool charging() const { return charging_; }
  std::optional<double> GetTimeFull() const { return full_; }
  static constexpr double GetTimeMin() { return 0.03; }
  double GetTimeRemain() const;
  // Time left over the full time; 0 when no recharge was ever armed.
  double GetTime() const;
  const std::string& TimerName() const { return timer_; }
  const std::string& kind() const { return kind_; }

 protected:
  RechargeButtonImpl* Look() const;
  // The message is sent; the skip button first marks the skip for the analytics.
  virtual void BeforeClick() {}
  // Multiplier of the fraction (the skip button's).
  double multiplier_ = 1;

 private:
  void OnGameMode(const Json& fields);

  std::string kind_, message_, ready_field_;
  // "tmr_<name>_reload", asked at every tick of the display.
  std::string timer_;
  int hot_key_;
  bool charging_ = false;
  std::optional<double> full_;
};

// What the core asks of its look.
class RechargeButtonImpl : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;

  // The ready face.
  virtual void ChangeToStatic() = 0;
  // The recharge face; `from_beginning` when the recharge starts from its full length.
  virtual void ChangeToReload(bool from_beginning) = 0;
  // The hard-mode face in place of the normal one.
  virtual void SetHardcore(bool on) = 0;
};

}  // namespace curio::game
