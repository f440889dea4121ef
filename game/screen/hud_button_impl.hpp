#pragma once
// What this game's looks of the HUD buttons share: the binding of the button's input object to the core's
// MouseDown and the placement on wide screens, at the left or right edge.
#include <optional>
#include <string>
#include <vector>

#include "game/widgets/recharge_button.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

// The interface's hover fade of a control's highlight sprite, with the cursor, and the same keys on its particle
// highlight while the performance mode is off. Either highlight may be missing.
void HoverHighlight(Game& game, const std::string& sender, const std::string& sprite, const std::string& particles,
                    bool in);
// Binds pointer enter and leave of a control to HoverHighlight.
void BindHoverHighlight(Game& game, const std::string& control, const std::string& sprite,
                        const std::string& particles);

// The pictures of a book-like HUD button (the guide, the task diary).
struct BookPictures {
  const char* open;
  const char* glow;
  const char* closed;
};
// The hover of a book-like button: the highlight, the open picture and its glow fading in over the closed one
// (the reverse on leave), and the enter or leave sound. Each cross-fade starts from the full opposite value.
void BookHover(Game& game, const std::string& sender, const std::string& focus, const BookPictures& book, bool in);

class HudButtonImpl : public WidgetImpl {
 public:
  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;
  struct Look {
    const char* input;                // the input object bound to the core's MouseDown
    std::optional<int> direction;     // -1 left edge, 1 right edge
    std::optional<double> position;   // x on the 1024-wide canvas
    bool places_itself = false;       // WIDESCREEN_UPDATE false: its own WideScreenUpdate places it
    const char* focus = nullptr;      // hover highlight sprite
    const char* particles = nullptr;  // its particle highlight, if any
  };
  HudButtonImpl(Game& game, std::string name, Look look);

  void Init() override;
  bool HasWideScreenUpdate() const override { return look_.places_itself; }
  // The button stands at its position, moved by half of the width beyond 1024 towards its edge.
  void WideScreenUpdate() override;

 protected:
  virtual void MouseEnter(const std::string& sender);
  virtual void MouseLeave(const std::string& sender);

  Look look_;
};

// What the hint and skip looks share: the press areas bound to the core, the coin price, the two places, the
// fades of the whole button, the hover highlight and the tick timer of the recharge display.
class RechargeLook : public RechargeButtonImpl {
 public:
  static constexpr double BUTTON_MOUSE_OVER_ANIM_TIME = 0.3;
  static constexpr double SHOW_ANIM_TIME = 0.3;
  static constexpr int kFrames = 1440;
  // `kind` is "hint" or "skip"; `presses` the press areas.
  RechargeLook(Game& game, std::string name, std::string kind, std::vector<std::string> presses);

  void Init() override;
  bool HasWideScreenUpdate() const override { return true; }
  // 954, 690 on a 4:3 screen; 1122, 734 on a wide one.
  void WideScreenUpdate() override;
  void ShowAnim(const std::string& id) override;
  void HideAnim(const std::string& id) override;

 protected:
  // "<prefix>_int_button_<kind>_<suffix>".
  std::string Obj(const char* prefix, const char* suffix) const;
  RechargeButton* Core() const;
  // The frame of the recharge display for the time passed (1440 steps over the full time).
  static int Frame(double elapsed, double full);
  // Arms the look's tick timer to run Tick after the core's tick. A hidden button is not ticked: its one wait
  // runs to the end of the recharge, and showing it again brings the display up to date.
  void ArmTick();
  // The same with the core the caller found (null when there is none).
  void ArmTick(RechargeButton* core);
  void StopTick();
  virtual void Tick() = 0;
  // Hides the text bubble when its text id contains `part`.
  void HideBubble(const char* part);

  std::string kind_;
  std::vector<std::string> presses_;

 private:
  // The tick timer's end handler: the look's Tick, found by the look's name when the timer ends.
  struct TickOnEnd;
  // Whether the tick timer's end runs this look's Tick already (bound by an earlier arming).
  bool TickBound(const engine::Object& timer) const;

  bool held_ = false;  // a recharge tick waits while the button is hidden
  // Made once: every tick asks for them.
  std::string core_name_, timer_;
  // Core()'s cast, kept while the same module answers.
  KeptCast<RechargeButton> core_;
};

// The strategy-guide button: the book opens on hover, with the map button's sounds; on a wide screen the icons
// above it show and its press area grows upward over them.
class IntButtonGuideImpl : public HudButtonImpl {
 public:
  static constexpr const char* kName = "int_button_guide_impl";
  static constexpr const char* kPath = "assets/interface/int_button_guide_impl";
  explicit IntButtonGuideImpl(Game& game)
      : HudButtonImpl(game, kName, {"obj_int_button_guide", -1, 0, false, "spr_int_button_guide_focus"}) {}

  bool HasWideScreenUpdate() const override { return true; }
  // 954 on a 4:3 screen, 983 on a wide one.
  void WideScreenUpdate() override;

 protected:
  void MouseEnter(const std::string& sender) override;
  void MouseLeave(const std::string& sender) override;
};

class IntButtonMenuImpl : public HudButtonImpl {
 public:
  static constexpr const char* kName = "int_button_menu_impl";
  static constexpr const char* kPath = "assets/interface/int_button_menu_impl";
  explicit IntButtonMenuImpl(Game& game)
      : HudButtonImpl(game, kName,
                      {"obj_int_button_menu", 1, 942, true, "spr_int_button_menu_focus", "pfx_int_button_menu_focus"}) {
  }
};

class IntButtonResetImpl : public HudButtonImpl {
 public:
  static constexpr const char* kName = "int_button_reset_impl";
  static constexpr const char* kPath = "assets/interface/int_button_reset_impl";
  explicit IntButtonResetImpl(Game& game)
      : HudButtonImpl(game, kName,
                      {"obj_int_button_reset", std::nullopt, std::nullopt, false, "spr_int_button_reset_focus"}) {}
};

}  // namespace curio::game
