#pragma once
// What the collectible and wallpaper-piece notices share (`int_collectibles`, `int_screensavers`): the pick-up of
// a piece's sprite (its event marked done in its chapter's track, a 1 s dissolve with sparkles under the input
// lock, the piece recorded in the profile) and the notice that slides in from the left edge, stands 3 s and
// slides out, whose button leads to the piece's bonus room. The objects are named after the widget:
// `obj_<w>` (panel), `spr_<w>_back`, `obj_<w>_button`, `spr_<w>_button_goto`, `spr_<w>_icon`, `tmr_<w>_hide`.
#include <map>
#include <string>

#include "engine/engine.hpp"
#include "game/widgets/widget.hpp"

namespace curio::game {

class BonusNotice : public Widget {
 public:
  static constexpr double kHiddenX = -200;
  static constexpr double kShownX = 200;
  static constexpr double kSlideTime = 0.6;
  static constexpr double kStayTime = 3;
  static constexpr double kDissolveTime = 1.0;

  struct Look {
    const char* key;   // the part of a sprite name a piece's name starts with ("collect", "screensaver")
    const char* room;  // the bonus room the button leads to
    const char* tutorial;
  };
  BonusNotice(Game& game, std::string name, Look look);

  void Init(int z) override;
  void EventAnimEnd(const std::string& id) override;

  // The pick-up of a piece's sprite ("spr_<place>_<key>_<c>_<n>"); other names are logged and left alone.
  void AddPiece(const std::string& sprite);
  void ShowAnim(const std::string& piece);
  void HideAnim();
  void GoToRoom();
  bool IsShown() const { return shown_; }
  const std::string& Current() const { return current_; }
  // Whether the piece's event has its record in the profile with `done` 1.
  bool IsGot(const std::string& event) const;

  // Icon offsets by piece name.
  std::map<std::string, Point, std::less<>> icon;

 protected:
  // The saved record of the pieces (`kelm_global.collect`, `kelm_global.screensavers`), made when missing.
  virtual Json& Records() const = 0;
  virtual void FillTables() = 0;
  // At the tap, input already locked: the count and the analytics of a piece not recorded before (`fresh`).
  virtual void Taken(const std::string& event, bool fresh) = 0;
  // At the end of the dissolve, after the event's handlers: the record of the piece.
  virtual void Recorded(const std::string& event, bool fresh) = 0;
  // The panel's icon and texts.
  virtual void Fill(const std::string& piece) = 0;
  virtual void HiddenEnd() {}
  // Hides the other two notices when they stand.
  virtual void HideOthers() = 0;
  // Extra tracks the tap marks done besides the piece's own (the expedition's).
  virtual void MarkMore(const std::string& event) { (void)event; }
  // The piece's row of the icon table.
  virtual std::string IconKey(const std::string& piece) const { return piece; }

  std::string Panel() const { return "obj_" + Name(); }
  std::string Icon() const { return "spr_" + Name() + "_icon"; }
  std::string Timer() const { return "tmr_" + Name() + "_hide"; }
  // Marks the event done in a track directly (no analytics), making the entry when it is missing.
  void MarkDone(const std::string& type, const std::string& event);
  void Hover(bool in);
  void PlaceIcon(const std::string& key);

  Look look_;

 private:
  void Dissolved(const std::string& event, const std::string& piece, bool fresh);
  void ArmStay(double seconds);
  void WideScreenUpdate();

  bool shown_ = false;
  std::string current_;
};

// The hover highlight of a notice's control: "pfx_<name>_focus" in performance mode 0 when it exists, else
// "spr_<name>_focus" when it exists, else "<name>_focus".
std::string NoticeHighlight(const engine::Engine& e, const std::string& name);

}  // namespace curio::game
