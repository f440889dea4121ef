// The bot's decision step: one look at the screen and the progress track, one course of action, one successor.
#include <fmt/format.h>

#include <tuple>

#include "engine/engine.hpp"
#include "game/cheats/bot.hpp"
#include "game/cheats/ld.hpp"
#include "game/shell/chapters.hpp"
#include "game/shell/track.hpp"
#include "game/shell/saved_state.hpp"

namespace curio::game {

namespace {
constexpr int kKeyF4 = 115, kKeySpace = 32;
constexpr int kStuckDragSteps = 3;
// Steps waited at a chapter's end for its outro to switch to the next chapter.
constexpr int kOutroWaitSteps = 300;
constexpr const char* kCredits = "rm_credits";
constexpr const char* kTutorial = "int_tutorial";
constexpr const char* kTutorialImpl = "int_tutorial_impl";
constexpr const char* kTutorialSkipAll = "obj_int_tutorial_buttons_right";
constexpr const char* kTutorialOk = "obj_int_tutorial_buttons_left";
constexpr const char* kTaskDialog = "obj_int_dialog_task";
// The message bubble (a hint press where the game mode gives none): a tap puts it away.
constexpr const char* kMessage = "obj_dialog_transpanent";
// The message dialog's one button (a save that failed, a sound device missing): it closes the message.
constexpr const char* kMessageDialogOk = "dialog_common_button_center";
constexpr const char* kRateUsNo = "but_dialog_like_button_diss";
constexpr const char* kCharacterInput = "obj_int_dialog_character_input";
constexpr const char* kVideoSkip = "obj_int_dialog_video_skip";
// The economy tutorial's window, which a refused action of a free-to-play build brings up over the screen.
constexpr const char* kEconomyTutorial = "port_tutorial";
constexpr const char* kEconomyClose = "spr_tutorial_close";
constexpr const char* kEconomyText = "txt_port_tutorial_text";
constexpr const char* kOutOfCoins = "str_port_tutorial_3_coins";

}  // namespace

bool BotController::EconomyWindowUp() const {
  const engine::Object* o = engine().scene.Find(kEconomyTutorial);
  return o && o->active && o->visible;
}

void BotController::Note(const std::string& line) const { engine().trace.Note(bot::kTraceKind, line); }

void BotController::Decide(const std::string& what) {
  if (!step_line_.empty()) step_line_ += "; ";
  step_line_ += what;
}

void BotController::BotStep() {
  if (!start_now_) {
    step_now_ = false;
    return;
  }
  step_now_ = true;
  step_now_ended_ = false;
  ++step_count_;
  step_line_.clear();
  const std::optional<std::string> next = BotGetNextProgressName();
  Decide(fmt::format("step {} at {}, next {}", step_count_, BotGetCurrentPlace(), next.value_or("none")));

  auto finish = [this] {
    step_now_ended_ = true;
    if (!step_line_.empty()) Note(step_line_);
    step_line_.clear();
  };

  // The end of the story: into the bonus chapter when allowed, else the end of the run.
  auto story_end = [this](const char* where) {
    if (bonus_enabled_ && s_.auto_bonus && GetCurrentProgress() == "std") {
      Decide("into the bonus chapter");
      step_now_ = false;
      BotSendKey(kKeyF4);
      return;
    }
    BotStop(where);
  };

  if (game.common.GetCurrentRoom() == kCredits) {
    story_end("the end of the story (credits)");
    finish();
    return;
  }

  const bool locked = BotIsGameLocked();
  if (!locked) locked_count_ = 0;
  if (locked) {
    if (locked_count_ > s_.game_lock_check_max) {
      if (prg_previous_ && ExecuteLockHandler(*prg_previous_)) {
        Decide("the lock handler took over");
        BotStepWait(1);
      } else {
        BotStop(fmt::format("the game stayed locked by {} for {} steps (after {})", lock_why_, locked_count_,
                            prg_previous_.value_or("the start")));
      }
    } else {
      Decide(fmt::format("locked by {} ({})", lock_why_, locked_count_));
      BotStepWait(1);
    }
    finish();
    return;
  }

  if (BotTryMapClose()) {
    Decide("closed the map");
    BotStepWait(1);
    finish();
    return;
  }

  if (HasInput(kTutorialImpl) && HasInput(kTutorial)) {
    const char* button = s_.tutorial_skip ? kTutorialSkipAll : kTutorialOk;
    if (!BotTryObjClick(button)) {
      ++skips_;
      Note(std::string("skip: tutorial: fired ") + button + " (no finger reaches it)");
      Decide(std::string("tutorial: fired ") + button);
      engine().scene.Fire(button, engine::Trigger::Down);
    } else {
      Decide(std::string("tutorial: ") + button);
    }
    BotStepWait(1);
    finish();
    return;
  }

  // The economy tutorial's backdrop takes every tap: a player who does not go shopping shuts it by its close mark.
  // Told that the coins ran out, the bot presses no more hints, as a player without coins gets none.
  if (EconomyWindowUp()) {
    const engine::Object* text = engine().scene.Find(kEconomyText);
    if (text && text->text_key == kOutOfCoins && !coins_out_) {
      coins_out_ = true;
      Decide("out of coins: no more hints");
    }
    if (!HasInput(kEconomyTutorial)) {
      Decide("waiting for the economy tutorial");
      BotStepWait(1);
    } else if (BotTryObjClick(kEconomyClose)) {
      Decide("closed the economy tutorial");
      BotStepWait(1);
    } else {
      BotStop("the economy tutorial's close mark takes no tap");
    }
    finish();
    return;
  }

  // A dialog that waits for its one button: the charge's confirmation, the task dialog, a message, a notice of the
  // message dialog; the rate-us prompt, which the bot declines.
  for (const auto& [button, done, stuck] :
       {std::tuple{bot::kChargeOk, "agreed to the charge", "the charge's confirmation takes no click"},
        std::tuple{kTaskDialog, "closed the task dialog", "the task dialog takes no click"},
        std::tuple{kMessage, "put the message away", "the message takes no tap"},
        std::tuple{kMessageDialogOk, "closed the message dialog", "the message dialog's button takes no click"},
        std::tuple{kRateUsNo, "declined the rate-us prompt", "the rate-us prompt's buttons take no click"}}) {
    if (!HasInput(button)) continue;
    if (BotTryObjClick(button)) {
      Decide(done);
      BotStepWait(1);
    } else {
      BotStop(stuck);
    }
    finish();
    return;
  }

  if (next && ExecuteForceHandler(*next)) {
    Decide("the force handler took over");
    BotStepWait(1);
    finish();
    return;
  }

  if (next && BotTryHint(*next)) {
    Decide("pressed the hint");
    BotStepWait(1);
    finish();
    return;
  }

  if (BotIsStepChainLocked(next)) {
    BotStepSkip(*next, fmt::format("stalled: still the next event after {} steps", s_.game_prg_repeats_count));
    finish();
    return;
  }

  if (obj_in_transporter_steps_ < kStuckDragSteps && BotIsAnyObjDraging()) {
    if (++obj_in_transporter_steps_ == kStuckDragSteps) {
      BotMouseMove({9999, 9999});
      BotMouseUp({9999, 9999});
      Decide("dropped a stuck drag far away");
    } else {
      Decide("something hangs on the transporter");
    }
    BotStepWait(1);
    finish();
    return;
  }

  if (next && BotTryGetCollects(*next)) {
    Decide("picked up a bonus item");
    Later(1, [this] {
      if (!collects_ || !collects_->last_found) {
        BotStepWait(1);
        return;
      }
      const auto [kind, place] = *collects_->last_found;
      auto& marks = kind == "collect" ? collects_->collect : collects_->screensaver;
      const std::string event = marks[place];
      if (!event.empty() && !game.cmn.IsEventDone(event)) {
        marks.erase(place);
        BotStepWait(0.5);
      } else {
        BotStepWait(1);
      }
    });
    finish();
    return;
  }

  obj_in_transporter_steps_ = 0;
  if (!next) {
    // A chapter the story goes on from ends in its outro, which switches to the next chapter: its bot plays on
    // from there. Only a chapter that never switches is the end of the run.
    const Chapter* chapter = CurrentChapter(game);
    if (chapter && !chapter->next_level.empty() && ++outro_waits_ <= kOutroWaitSteps) {
      Decide("waiting for the outro");
      BotStepWait(1);
      finish();
      return;
    }
    ld::LogTrace(game, {Json(s_.auto_bonus), Json(GetCurrentProgress())});
    story_end("the end of the chapter: every event is done");
    finish();
    return;
  }
  WorkOn(*next);
  finish();
}

void BotController::WorkOn(const std::string& e) {
  if (Contains(e, "screensavers") || Contains(e, "collectibles")) {
    BotStepSkip(e, "a bonus-room event");
    prg_previous_ = e;
    return;
  }
  if (BotTryHoDialogClick()) {
    Decide("clicked the hidden-object-won dialog");
    BotStepWait(1);
  } else if (BotTryMapOpen(e)) {
    Decide("map");
    BotStepWait(1);
  } else if (const Json* d = Descriptor(e)) {
    ActByDescriptor(e, *d);
  } else if (StartsWith(e, "opn_")) {
    const std::string rest = e.substr(4);
    std::string target = "rm_" + rest;
    if (!Exists(target)) target = (Contains(e, "ho_") ? "ho_" : "mg_") + rest;
    if (BotTryGoTo(target)) {
      goto_last_.clear();
      Decide("on the way to " + target);
      BotStepWait(1);
    } else if (goto_last_ != target) {
      goto_last_ = target;
      Decide("at " + target + ", waiting for its opening");
      BotStepWait(1);
    } else {
      BotStepSkip(e, "no hint descriptor, and being at " + target + " did not open it");
    }
  } else if (s_.no_hint_skip && !no_hint_skips_.count(e)) {
    no_hint_skips_.insert(e);
    Note("set aside: " + e + ": no hint descriptor");
    ++skips_;
    Decide("set aside (no descriptor)");
    BotStepWait(1);
  } else {
    BotStepSkip(e, "no hint descriptor");
  }
  prg_previous_ = e;
}

void BotController::ForcedQuitElseWait(const std::string& event, double units) {
  if (BotTryForceQuit(event)) return;
  BotStepWait(units);
}

void BotController::ActByDescriptor(const std::string& e, const Json& descriptor) {
  // Nothing of the table is held past these reads: the step's actions may write it.
  const std::string type = Field(&descriptor, "type");
  const std::string room = Field(&descriptor, "room");
  const std::string zz = Field(&descriptor, "zz");
  const std::string clk = Field(&descriptor, "clk_obj");
  const std::string get = Field(&descriptor, "get_obj");
  const std::string use_obj = Field(&descriptor, "use_obj");
  const std::string use_place = Field(&descriptor, "use_place");

  if (!Contains(clk, "button") && !Contains(room, "ho_ho")) {
    const std::string place = zz.empty() ? room : zz;
    if (BotTryGoTo(place)) {
      Decide("on the way to " + place);
      BotStepWait(StartsWith(room, "mg_") || StartsWith(room, "ho_") ? 3 : 1);
      return;
    }
  }
  if (BotStopOnMg(e)) return;
  if (ExecuteActionHandler(e)) {
    Decide("the action handler took over");
    BotStepWait(2);
    BotTryMakeScreenshot();
    return;
  }
  if (BotTryTouch()) {
    Decide("touched a loose object");
    BotStepWait(1.5);
    BotTryMakeScreenshot();
    return;
  }
  BotTryMakeScreenshot();

  auto failed = [&](const std::string& what) { BotStepSkip(e, what); };

  if (type == "get") {
    // An open note draws the hint's ring to itself, and a finger follows the ring.
    const std::string ring = OpenNoteRing().empty() ? get : OpenNoteRing();
    bool reached = false;
    const std::string pressed = HintPressTarget(ring, &reached);
    if (pressed != get) Decide("the ring on " + ring + " lies on " + pressed);
    if (Click(pressed, false, reached)) {
      Decide("took " + pressed);
      ForcedQuitElseWait(e);
    } else {
      failed("cannot click " + get);
    }
    return;
  }
  if (type == "use" && StartsWith(e, "use_")) {
    if (!BotInvObjShow(use_obj)) {
      Decide("bringing " + use_obj + " into view");
      BotStepWait(1);
      return;
    }
    if (BotTryUsePlaceClick(use_place)) {
      Decide("clicked the use place " + use_place);
      BotStepWait(1);
      return;
    }
    if (BotTryObjUse(use_obj, use_place, [this, e] { ForcedQuitElseWait(e); })) {
      Decide("used " + use_obj + " on " + use_place);
      return;
    }
    failed("cannot use " + use_obj + " on " + use_place);
    return;
  }
  // A click made by dragging one of the room's own objects onto its place.
  if (type == "use" && StartsWith(e, "clk_")) {
    if (BotTryObjUse(use_obj, use_place, [this, e] { ForcedQuitElseWait(e); })) {
      Decide("dragged " + use_obj + " onto " + use_place);
      return;
    }
    failed("cannot drag " + use_obj + " onto " + use_place);
    return;
  }
  if (type == "use" && StartsWith(e, "win_")) {
    // A puzzle played by drags: what the first mark shows is carried onto the second.
    if (const std::string held = DragHandle(use_obj); !held.empty() && Exists(use_place)) {
      if (BotClickLogger(held) >= s_.clicks_before_stop) {
        failed("cannot drag " + held + " onto " + use_place);
        return;
      }
      if (TryObjDragDrop(held, use_place, [this, e] { ForcedQuitElseWait(e, 2); }))
        Decide("dragged " + held + " onto " + use_place);
      else
        failed("cannot drag " + held + " onto " + use_place);
      return;
    }
    if (!BotTryObjClick(use_obj)) {
      failed("cannot click " + use_obj);
      return;
    }
    Decide("clicked " + use_obj + ", then " + use_place);
    Later(1, [this, e, use_place] {
      if (BotTryObjClick(use_place))
        BotStepWait(2);
      else if (!HasInput(use_place))
        BotStepWait(2);  // the click readies something to drag there (a struck match): the next step carries it
      else
        BotStepSkip(e, "cannot click " + use_place);
    });
    return;
  }
  if (type == "click" && (StartsWith(e, "clk_") || StartsWith(e, "opn_") || StartsWith(e, "use_"))) {
    if (BotTryObjClick(clk)) {
      Decide("clicked " + clk);
      ForcedQuitElseWait(e);
    } else {
      failed("cannot click " + clk);
    }
    return;
  }
  if (type == "click" && StartsWith(e, "dlg_")) {
    if (HasInput(kCharacterInput)) {
      BotMouseClick(ClickPoint(kCharacterInput));
      Decide("clicked the dialogue");
      BotStepWait(1);
    } else if (BotTryObjClick(clk)) {
      Decide("clicked " + clk);
      BotStepWait(1);
    } else {
      failed("cannot click " + clk);
    }
    return;
  }
  if (type == "click" && StartsWith(e, "see_")) {
    if (BotTryObjClick(kVideoSkip)) {
      Decide("skipped the video");
      BotStepWait(1);
    } else if (BotTryObjClick(clk)) {
      Decide("clicked " + clk);
      ForcedQuitElseWait(e);
    } else {
      ++skips_;
      Note("skip: " + e + ": the video's skip takes no tap; asked it to skip");
      Decide("asked the video to skip");
      if (auto* v = engine().modules.Find("int_dialog_video")) v->Call("SkipClick");
      BotStepWait(1);
    }
    return;
  }
  auto mg_skip = [&](bool then_click) {
    switch (BotTrySkipMg()) {
      case MgSkip::Skipped:
        Note("mini-game skipped: " + e);
        Decide("skipped the mini-game");
        ForcedQuitElseWait(e, then_click ? 2 : 3);
        return;
      case MgSkip::Charging:
        Decide("the skip button is charging");
        BotStepWait(2);
        return;
      case MgSkip::None:
        break;
    }
    if (then_click && BotTryObjClick(clk)) {
      Decide("clicked " + clk);
      BotStepWait(1);
      return;
    }
    failed(then_click ? "cannot skip the puzzle nor click " + clk : "cannot skip the mini-game");
  };
  if (type == "click" && StartsWith(e, "win_mg")) {
    mg_skip(false);
    return;
  }
  if (type == "click" && bot::IsMiniHoWin(e)) {
    if (BotTryObjClick(clk)) {
      Decide("clicked " + clk);
      BotStepWait(1);
    } else {
      failed("cannot click " + clk);
    }
    return;
  }
  if (type == "click" && StartsWith(e, "win_")) {
    mg_skip(true);
    return;
  }
  if (type == "win") {
    const std::string on_screen = game.room.GetCurrent();
    if (!StartsWith(on_screen, "ho")) {
      std::string scene = e;
      if (StartsWith(scene, "win_")) scene = "ho_" + scene.substr(4);
      if (BotTryGoTo(scene)) {
        Decide("on the way to " + scene);
        BotStepWait(1);
        return;
      }
    }
    if (!s_.ho_skip && BotTryClickHoObj()) {
      Decide("found a hidden object");
      BotStepWait(2.5);
      return;
    }
    // The key is a cheat no player has: counted as a skip so that a scene the bot cannot play shows up.
    ++skips_;
    Note(fmt::format("skip: {}: won by the cheat key", e));
    Decide("won the scene by its key");
    BotSendKey(kKeySpace);
    BotStepWait(1);
    return;
  }
  // A descriptor that no action fits: a fault of the chapter's descriptors, reported rather than left waiting.
  failed(fmt::format("no action for a \"{}\" descriptor of this event", type));
}

}  // namespace curio::game
