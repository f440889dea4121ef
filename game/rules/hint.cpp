#include "game/rules/hint.hpp"

#include <cmath>

#include "engine/json_input.hpp"
#include "game/rules/common_impl.hpp"
#include "game/shell/optional_int.hpp"
#include "game/shell/track.hpp"
#include "game/widgets/widget_kinds.hpp"

namespace curio::game {

namespace {
// Texts of the press.
constexpr const char* kHardcoreBubble = "hnt_hardcore";
constexpr const char* kCustomBubble = "hnt_custommode";
constexpr const char* kChargeSound = "audio/aud_hint_click_charge";
constexpr const char* kTeleportSound = "audio/aud_teleport";
constexpr const char* kClickUseSound = "audio/aud_hint_click_use";
constexpr const char* kCardSound = "audio/aud_hint_txt_sfx";
constexpr const char* kHintCountRequest = "analytics.hint_count";
constexpr const char* kCheckDialog = "system_with_check";
constexpr const char* kHintAction = "hint";
constexpr const char* kStrip = "int_inventory";  // the inventory strip's root
// Places and objects the selection knows by name.
constexpr const char* kDeployRoom = "int_deploy_inv";
constexpr const char* kSkullRoom = "int_button_skull";
constexpr const char* kMirrorRoom = "int_button_mirror";
constexpr const char* kAbilityZone = "int_button_ability";
constexpr const char* kFrameButton = "obj_int_frame_subroom_button";
constexpr const char* kSkippedNote = "obj_rotundasteps2_note_big";
constexpr const char* kExpeditionRoom = "rm_expeditionroom";
constexpr const char* kExpeditionRoomsOp = "GetRooms";
const engine::Point kBubbleAt{512, 384};

// Effects and a confirmed press end later than they start: they find the rules in force when they end.
HintRules* Live(Game& game) {
  auto* rules = game.engine.modules.Get<CommonImpl>(CommonImpl::kName);
  return rules ? rules->hints.get() : nullptr;
}
}  // namespace

const ProgressRow* FirstHintedRow(const std::vector<ProgressRow>& rows, const Json& hint,
                                  const std::function<bool(const std::string&)>& is_done,
                                  const std::function<bool(const Json&)>& stands) {
  if (!hint.is_object()) return nullptr;
  for (const ProgressRow& row : rows) {
    auto it = hint.find(row.event);
    if (it == hint.end() || !it->is_object()) continue;
    if (!is_done(row.event) && (!stands || stands(*it))) return &row;
  }
  return nullptr;
}

bool HintTargetsStand(const engine::Scene& scene, const Json& d) {
  if (!d.is_object()) return false;
  auto name = [&d](const char* key) { return state::Text(d, key); };
  auto there = [&scene](const std::string& n) { return n.empty() || scene.Exists(n); };
  // Its own flags, whichever place it lies in (a parked room keeps them).
  auto shown = [&scene](const std::string& n) {
    if (n.empty()) return true;
    const engine::Object* o = scene.Find(n);
    return o && o->visible && o->active;
  };
  // The way in, a zone's gate or a deploy item in the strip, is there too.
  if (!there(name("zz_gate"))) return false;
  const std::string type = name("type");
  // A pick-up may lie under what its first tap moves aside (a note), so it need not take the tap itself yet.
  if (type == "get" || type == "get_scr") return shown(name("get_obj"));
  if (type == "click") {
    const std::string clk = name("clk_obj");
    const std::string room = name("room");
    // A hint mark lies over what takes the tap; a mini-game's background is the ring over the whole board.
    if (clk.empty() || std::string_view(clk).ends_with("_hint") ||
        (Prefix(room) == "mg" && clk == "spr_" + ShortName(room) + "_back"))
      return there(clk);
    const engine::Object* o = scene.Find(clk);
    return o && o->visible && o->active && o->input;
  }
  if (type == "use") return there(name("use_place")) && there(name("use_obj"));
  return true;
}

const Json& HintTuning() {
  // Constants: made once.
  static const Json kTuning{{"res", "assets/interface/resources/fx/hint/fx_hint01"},
                            {"res_center", "assets/interface/resources/fx/hint/fx_hint_ring"},
                            {"res_inv", "assets/interface/resources/fx/hint/fx_hint_inventory"},
                            {"big_R", 500},
                            {"big_R_zz", 500},
                            {"small_R", 40},
                            {"partsys_count", 6},
                            {"time_fly", 1.0},
                            {"time_fly_zz", 0.8},
                            {"time_circle", 3.0},
                            {"circle_cnt", 0.5},
                            {"tme_show", 0.4},
                            {"tme_hide", 0.4},
                            {"play_sfx", true},
                            {"target", Json::array()},
                            {"position_zz", Json::object()}};
  return kTuning;
}

void HintRules::Init() {
  Json& table = impl_.hint;
  if (!table.is_object()) table = Json::object();
  const Json& tuning = HintTuning();
  for (auto it = tuning.begin(); it != tuning.end(); ++it)
    if (!table.contains(it.key())) table[it.key()] = *it;
  if (!impl_.show_hint.is_object()) impl_.show_hint = Json::object();

  impl_.ButtonHint_Click = [this](bool hint_state) { ButtonHint_Click(hint_state); };
  impl_.DeleteHintFx = [this] { DeleteHintFx(); };
  // A teleport card belongs to the room it was asked in: left up, it would cover the next rooms and send the
  // player back to where the story has moved on from.
  impl_.Publish("RoomSwitchStarts", [this](const engine::Args&) {
    if (state::Find(impl_.show_hint, "dialog")) game_.int_.DialogHintHide();
    return Json();
  });
}

// ---- reading the tables ----

const ProgressRow* HintRules::HintedRow() const {
  // A step whose objects are gone or take no input (done in another order, or not free yet) is no step to show.
  const engine::Scene& scene = game_.engine.scene;
  return FirstHintedRow(
      game_.game.progress_names, impl_.hint.Read(), [this](const std::string& e) { return game_.cmn.IsEventDone(e); },
      [&scene](const Json& d) { return HintTargetsStand(scene, d); });
}

const Json* HintRules::Descriptor(const std::string& event) const {
  const Json* d = state::Find(impl_.hint.Read(), event);
  return d && d->is_object() ? d : nullptr;
}

std::string HintRules::Field(const std::string& event, const char* key) const {
  const Json* d = Descriptor(event);
  return d ? state::Text(*d, key) : std::string();
}

double HintRules::Tune(const char* key, double fallback) const { return state::Num(impl_.hint.Read(), key, fallback); }
std::string HintRules::TuneText(const char* key) const { return state::Text(impl_.hint.Read(), key); }

bool HintRules::TakesInput(const std::string& object) const {
  const engine::Object* o = game_.engine.scene.Find(object);
  return o && o->input;
}

void HintRules::Recharge() {
  auto& ui = game_.interface;
  if (ui.IsAdded(InterfaceWidget_BtnHint)) ui.widgets.button_hint.StartAnimReload();
  ui.ButtonHintReload(1);
}

void HintRules::CloseZone() {
  if (!game_.cmn.current_zz.empty()) game_.cmn.CloseSubRoom(false);
}

// ---- the press ----

bool HintRules::HintsOn() const {
  const int mode = GameMode(game_);
  return mode == 0 || mode == 1 || (mode == 3 && CustomSwitch(game_, "hint"));
}

void HintRules::ButtonHint_Click(bool hint_state) {
  Json& g = game_.kelm_global();
  auto& bridge = game_.engine.bridge();
  const std::optional<double> coins = bridge.Coins();
  const std::optional<double> cost = bridge.Cost(kHintAction);

  if (!HintsOn()) {
    const int mode = GameMode(game_);
    if (mode == 2) game_.interface.DialogShow(kHardcoreBubble, kBubbleAt, Json::object());
    if (mode == 3) game_.interface.DialogShow(kCustomBubble, kBubbleAt, Json::object());
    return;
  }

  const std::string room = game_.room.GetCurrent();
  g["hint_counter"] = state::Int(g, "hint_counter") + 1;
  bridge.Request(kHintCountRequest, Json{{"count", g["hint_counter"]}});
  // The chapter description names no step for this event; the step a story hint would point at stands in.
  std::string progress_name;
  if (const ProgressRow* row = HintedRow()) progress_name = row->event;
  bridge.Analytics("ClickHint", {{"progress_name", progress_name}});
  if (Prefix(room) == "ho") g["ho_hint_use"] = state::Int(g, "ho_hint_use") + 1;

  if (!hint_state) {
    Sfx(game_, kChargeSound);
    return;
  }

  if (Json* e = FindEntry(game_, "win_" + ShortName(room))) (*e)["hint_clk"] = true;

  // A press that would show nothing is neither confirmed nor charged; one whose answer is on screen already (a
  // ring that leaves the button charged, pressed again) shows it again and is not charged either.
  const Shows shows = Foresee(room);
  if (shows == Shows::Nothing) return;
  if (shows == Shows::Again) {
    HintAction(room, false);
    return;
  }

  const bool f2p = game_.engine.settings.free_to_play;
  const bool affordable = !f2p || !cost || (coins && *coins >= *cost);
  auto& gate = game_.port_common;
  if (!affordable) {
    gate.CheckEnergy(kHintAction, false);  // its refusal screen is all the player sees
    return;
  }
  // The action belongs to this press: it acts on the room of the press, whenever it runs.
  Game& game = game_;
  auto action = [&game, room] {
    if (!game.port_common.CheckEnergy(kHintAction, false)) return;
    if (HintRules* live = Live(game)) live->HintAction(room, false);
  };
  const Json* choices = state::Find(g, kCheckDialog);
  // Only the free-to-play variant charges coins, so only it has the check-list to show.
  if (!f2p || (choices && state::Flag(*choices, kHintAction))) {
    action();
    return;
  }
  // Without the port layer's dialog there is nobody to ask: the press goes straight to the gate.
  if (!gate.SetDialogData) {
    action();
    return;
  }
  gate.SetDialogData(kCheckDialog, Json{{"name", kHintAction}, {"default", true}}, action);
  bridge.PortRequest("dialog", "show", kCheckDialog);
}

HintRules::Shows HintRules::Foresee(const std::string& room) {
  Answer answer;
  answer_ = &answer;
  const bool any = HintAction(room, true);
  answer_ = nullptr;
  if (!any) return Shows::Nothing;
  if (answer.fresh) return Shows::New;
  const engine::Scene& scene = game_.engine.scene;
  bool there = false;
  for (const std::string& t : answer.targets) {
    if (t.empty() || !scene.Exists(t)) continue;  // a ring is drawn only on an object that is there
    if (!scene.Exists("obj_hint_" + t)) return Shows::New;
    there = true;
  }
  return there ? Shows::Again : Shows::Nothing;
}

bool HintRules::Would(std::initializer_list<std::string> targets) {
  if (answer_) answer_->targets.insert(answer_->targets.end(), targets);
  return true;
}

bool HintRules::WouldShowNew() {
  if (answer_) answer_->fresh = true;
  return true;
}

bool HintRules::HintAction(const std::string& room, bool dry) {
  auto& eng = game_.engine;
  // Hidden-object scene: its own panels point at an object still to find.
  const bool free_ho = impl_.FreeHoOn();
  if (Prefix(room) == "ho" || free_ho) {
    if (dry) return WouldShowNew();
    auto* module = eng.modules.Get<RoomModule>(room);
    if (module && module->has(RoomOp::PreHint)) module->PreHint();
    if (game_.room.GetCurrent() == room || free_ho) {
      if (game_.interface.TaskPanelShown()) game_.interface.TaskPanelHoHintShow();
      if (game_.interface.ItemPanelShown()) game_.interface.ItemPanelHoHintShow();
    }
    Recharge();
    module = eng.modules.Get<RoomModule>(room);
    if (module && module->has(RoomOp::Hint)) module->Hint("");
    Sfx(game_, kTeleportSound);
    return true;
  }

  // An open note close-up.
  const Json* note = game_.cmn.GetNoteScaleList();
  const std::string big = note ? state::Text(*note, "big_pic") : std::string();
  if (!big.empty() && big != kSkippedNote) {
    const std::string target = eng.scene.Exists(big + "_hint") ? big + "_hint" : big;
    if (dry) return Would({target});
    HintShowAnim(target, Contains(big, "deploy_inv"), "");
    return true;
  }

  if (game_.prg.current == "exp") return ExpeditionRule(room, dry);
  return StoryRule(room, dry);
}

bool HintRules::TeleportCard(const std::string& event, bool dry) {
  if (state::Find(impl_.show_hint, "dialog")) return false;  // a card is up already
  // Without the card nothing would ever clear its mark, and no later press would show anything.
  if (!game_.interface.IsAdded(InterfaceWidget_Dialog_Hint)) return false;
  if (dry) return WouldShowNew();
  impl_.show_hint["dialog"] = event;
  game_.engine.log.Write("Hint: card to " + Field(event, "room"));
  game_.int_.DeployInvHide(false);
  CloseZone();
  game_.int_.DialogHintShow(Field(event, "room"));
  Sfx(game_, kCardSound);
  return true;
}

bool HintRules::InPlace(const std::string& event, const std::string& room_on_screen, bool dry) {
  const std::string droom = Field(event, "room");
  const std::string zz = Field(event, "zz");
  if (!zz.empty()) {
    if (!dry && !game_.cmn.current_zz.empty())
      if (ZoneTable* table = game_.subroom.Zone(zz)) table->Hint(event);
    return CheckRoomState(event, room_on_screen, dry);
  }
  if (room_on_screen == droom && TakesInput(room_on_screen)) {
    if (dry) return CheckHintType(event, false, true);
    CheckHintType(event, false, false);
    Sfx(game_, kTeleportSound);
  } else {
    if (dry) return Would({kFrameButton});
    HintShowAnim(kFrameButton, false, "");
  }
  return true;
}

bool HintRules::StoryRule(const std::string& room, bool dry) {
  (void)room;
  const ProgressRow* row = HintedRow();
  if (!row) return false;
  const std::string& event = row->event;
  const std::string droom = Field(event, "room");
  const std::string zz = Field(event, "zz");
  const std::string on_screen = game_.room.GetCurrent();
  const std::string recorded = game_.common.GetCurrentRoom();

  if (recorded == droom || (!zz.empty() && recorded == zz)) {
    const std::string clk = Field(event, "clk_obj");
    const std::string place = Field(event, "use_place");
    const Json* positions = state::Find(impl_.hint.Read(), "position_zz");
    if (!zz.empty()) {
      if (!InPlace(event, on_screen, dry)) return false;
    } else if (Contains(event, "opn_") && !clk.empty()) {
      if (dry) return Would({clk});
      CloseZone();
      HintShowAnim(clk, false, event);
      Sfx(game_, kClickUseSound);
    } else if (!place.empty() && positions && state::Find(*positions, place)) {
      if (!game_.cmn.current_zz.empty()) return CheckRoomState(event, on_screen, dry);
      if (dry) return CheckHintType(event, false, true);
      CheckHintType(event, false, false);
      Sfx(game_, kTeleportSound);
    } else if (!InPlace(event, on_screen, dry)) {
      return false;
    }
    if (!dry) game_.int_.DeployInvHide(false);
    return true;
  }

  if (droom == kDeployRoom) {
    if (game_.int_.GetCurrentInv() == zz) {
      if (dry) return CheckHintType(event, true, true);
      CheckHintType(event, true, false);
      Sfx(game_, kClickUseSound);
      return true;
    }
    const std::string item = Field(event, "zz_gate");
    if (dry) return Would({item});
    game_.int_.DeployInvHide(false);
    // The inventory hint slides the strip in. The item is pointed at where it lies; a hint never puts an item into the
    // strip.
    game_.interface.InventoryShowObject(item);
    game_.interface.rules.CheckDeployInvPlus(item);
    if (game_.engine.scene.Exists(item)) CreateInvHintPartSys(item, recorded);
    Sfx(game_, kTeleportSound);
    return true;
  }
  if (droom == kSkullRoom) {
    if (dry) return CheckHintType(event, true, true);
    CheckHintType(event, true, false);
    Sfx(game_, kClickUseSound);
    return true;
  }
  if (droom == kMirrorRoom) {
    // The open overlay holds the target; closed, the hint points at what opens it.
    const auto& shown = game_.interface.widgets.button_mirror.IsBigMirrorShowed;
    if (dry) return shown && shown() ? CheckHintType(event, true, true) : Would({Field(event, "zz_gate")});
    if (shown && shown())
      CheckHintType(event, true, false);
    else
      HintShowAnim(Field(event, "zz_gate"), true, event);
    Sfx(game_, kClickUseSound);
    return true;
  }
  return TeleportCard(event, dry);
}

bool HintRules::CheckRoomState(const std::string& event, const std::string& room_on_screen, bool dry) {
  const std::string zz = Field(event, "zz");
  const std::string open = game_.cmn.current_zz;
  if (zz == kAbilityZone) {
    CheckHintType(event, true, dry);
  } else if (!open.empty() && !TakesInput(room_on_screen)) {
    if (open == zz) {
      if (dry) return CheckHintType(event, false, true);
      CheckHintType(event, false, false);
      Sfx(game_, kClickUseSound);
    } else {
      if (dry) return Would({kFrameButton});
      HintShowAnim(kFrameButton, false, "");
      Sfx(game_, kTeleportSound);
    }
  } else {
    // The gate of the zone (a place that `position_zz` would move is passed on unchanged).
    if (dry) return Would({Field(event, "zz_gate")});
    HintShowAnim(Field(event, "zz_gate"), false, event);
    Sfx(game_, kTeleportSound);
  }
  return true;
}

bool HintRules::CheckHintType(const std::string& event, bool deploy, bool dry) {
  const std::string type = Field(event, "type");
  if (dry) {
    if (type == "get" || type == "get_scr") return Would({Field(event, "get_obj")});
    if (type == "use") return Would({Field(event, "use_place"), Field(event, "use_obj")});
    if (type == "click") return Would({Field(event, "clk_obj")});
    return WouldShowNew();  // no ring, but the button's recharge
  }
  if (type == "get") {
    HintShowAnim(Field(event, "get_obj"), deploy, event);
  } else if (type == "use") {
    impl_.hint["play_sfx"] = false;
    const std::string item = Field(event, "use_obj");
    const std::string place = Field(event, "use_place");
    HintShowAnim(place, deploy, event);
    HintShowAnim(item, deploy, event);
    // An object of the place itself carried onto its use place (a campfire step) takes no tap: its ring says it
    // is to be dragged there, as an item's ring in the strip does.
    const engine::Object* carried = game_.engine.scene.Find(item);
    if (engine::Object* ring = game_.engine.scene.Find("obj_hint_" + item);
        ring && carried && carried->drag && item.rfind("inv_", 0) != 0 && !place.empty()) {
      if (!ring->user.is_object()) ring->user = Json::object();
      ring->user["drag_to"] = place;
      game_.engine.log.Write("Hint: drag " + item + " onto " + place);
    }
    // Without an inventory hint nothing would turn its sound on again.
    if (!game_.engine.scene.Exists("tmr_inv_" + item)) impl_.hint["play_sfx"] = true;
  } else if (type == "click") {
    HintShowAnim(Field(event, "clk_obj"), deploy, event);
  } else if (type == "get_scr") {
    HintShowAnim(Field(event, "get_obj"), deploy, event);
    Json& secret = state::Obj(game_.kelm_global(), "secret");
    state::Obj(secret, "achiev_temp")["no_hint"] = false;
  }
  Recharge();
  return true;
}

bool HintRules::ExpeditionRule(const std::string& room, bool dry) {
  auto& eng = game_.engine;
  const engine::Module* exp = eng.modules.Find(kExpeditionRoom);
  const Json rooms = exp ? exp->Call(kExpeditionRoomsOp) : Json();
  if (!rooms.is_array()) return false;
  const Json* row = nullptr;
  for (const Json& r : rooms)
    if (r.is_array() && !r.empty() && r[0].is_string() && r[0].get<std::string>() == room) row = &r;
  if (!row) return false;

  const std::string c = room.empty() ? std::string() : room.substr(room.size() - 1);
  const Json& g = game_.kelm_global();
  auto found = [&g](const char* table, const std::string& event) {
    const Json* t = state::Find(g, table);
    const Json* rec = t ? state::Find(*t, event) : nullptr;
    return rec && state::Int(*rec, "done") == 1;
  };
  auto number = [](const Json& v) {
    const std::optional<int> n = engine::IntFromJson(v);
    return n ? std::to_string(*n) : std::string();
  };
  std::string candidate;
  if (row->size() > 1 && (*row)[1].is_number()) {
    const std::string e = "get_collect_" + c + "_" + number((*row)[1]);
    if (!found("collect", e)) candidate = e;
  }
  if (candidate.empty() && row->size() > 2 && (*row)[2].is_array()) {
    for (const Json& n : (*row)[2]) {
      const std::string e = "get_screensaver_" + c + "_" + number(n);
      if (!found("screensavers", e)) {
        candidate = e;
        break;
      }
    }
  }

  if (candidate.empty()) {
    // Everything of this room is found: point the way out.
    const std::string target =
        game_.cmn.current_zz.empty() ? "grm_" + ShortName(room) + "_back" : std::string(kFrameButton);
    if (!eng.scene.Exists(target)) return false;
    if (dry) return Would({target});
    CreateHintObj(target, room);
    return true;
  }
  if (game_.cmn.IsEventDone(candidate) || !Descriptor(candidate)) return false;
  const std::string droom = Field(candidate, "room");
  const std::string zz = Field(candidate, "zz");
  if (room == droom || (!zz.empty() && room == zz)) return InPlace(candidate, game_.room.GetCurrent(), dry);
  return TeleportCard(candidate, dry);
}

// ---- effects ----

std::vector<Point> HintRules::GetCircleCoord(int count, double radius, double shift) {
  constexpr double kPi = 3.14159265358979323846;
  std::vector<Point> points;
  points.reserve(count > 0 ? count : 0);
  for (int i = 1; i <= count; ++i) {
    const double angle = 360.0 / count * (i + shift) * kPi / 180.0;
    points.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
  }
  return points;
}

void HintRules::SetLiveSlot(size_t slot, const std::string& holder) {
  Json& live = impl_.hint["target"];
  if (!live.is_array()) live = Json::array();
  while (live.size() <= slot) live.push_back(nullptr);
  live[slot] = holder;
}

void HintRules::HintShowAnim(const std::string& target, bool deploy, const std::string& event) {
  auto& sc = game_.engine.scene;
  impl_.show_hint.erase(target);
  if (target.empty() || !sc.Exists(target)) {
    // A ring is laid out at its target: without the object there is nothing to point at.
    game_.engine.log.Write("Hint: no object \"" + target + "\" to show");
    return;
  }
  const bool scalepanel = Contains(target, "int_scalepanel");
  // A spell of the scale panel is pointed at with the panel in view.
  if (scalepanel) OptionalInt(game_).ScalepanelShow();
  const std::string recorded = game_.common.GetCurrentRoom();
  const std::string zone = game_.cmn.current_zz;
  std::string room;
  if (deploy || scalepanel) {
    room = target;
  } else if (!zone.empty() && !TakesInput(recorded) && TakesInput(zone)) {
    room = zone;
  } else if (!event.empty() && Descriptor(event)) {
    room = Field(event, "room");
  } else {
    room = recorded;
  }
  const bool strip_item = target.size() > 3 && target.compare(0, 2, "in") == 0 && target[3] == '_';
  if (!strip_item) {
    // A button that rides on the inventory strip (the cameo button) is off the screen while the strip is hidden:
    // the strip opens for its ring, as it does for an item's.
    for (std::string up = sc.ParentName(target); !up.empty(); up = sc.ParentName(up))
      if (up == kStrip) {
        game_.interface.InventoryOpen();
        break;
      }
    CreateHintObj(target, room);
    return;
  }
  if (!deploy && !scalepanel) CreateHintObj(target, room);
  CreateInvHintPartSys(target, room);
}

void HintRules::CreateHintObj(const std::string& target, const std::string& room) {
  auto& eng = game_.engine;
  auto& sc = eng.scene;
  const bool frame_button = target == kFrameButton;
  const bool in_zone = Prefix(room) == "zz" && !frame_button;
  const double radius = in_zone ? Tune("big_R_zz", 500) : Tune("big_R", 500);
  const double fly = in_zone ? Tune("time_fly_zz", 0.8) : Tune("time_fly", 1.0);
  const int count = state::Int(impl_.hint.Read(), "partsys_count", 6);
  const std::vector<Point> start = GetCircleCoord(count, radius, -1);
  const std::vector<Point> end = GetCircleCoord(count, Tune("small_R", 40));

  if (!room.empty()) impl_.show_hint[room] = target;
  impl_.show_hint[target] = 1;
  // Where the hint points, for whoever reads the log.
  eng.log.Write("Hint: ring on " + target);
  const std::string holder = "obj_hint_" + target;
  if (sc.Exists(holder)) DeleteHintFx();
  if (!sc.Exists(holder)) {
    std::string parent = room;
    Point at{};
    const bool on_arrow = target == "right" || target == "left";
    if (frame_button) {
      parent = kFrameButton;
    } else if (on_arrow) {
      parent = "spr_focus_arrow_" + target;
    }
    if (!sc.Exists(parent)) parent = engine::Scene::kLevel;
    if (!frame_button && !on_arrow) {
      // The ring stands where the target is drawn (the centre of its box), which need not be its origin.
      if (const engine::Object* t = sc.Find(target); t && t->rect.w > 0 && t->rect.h > 0) {
        const engine::Rect box = sc.ScreenRect(*t);
        at = sc.ToLocal(sc.At(parent), {box.cx(), box.cy()});
      } else {
        at = sc.PositionIn(target, room);
      }
    }
    engine::Object& h = sc.Create(holder, parent);
    h.x = at.x;
    h.y = at.y;
    h.z = 1000;
    h.active = h.visible = true;
    h.input = false;
    h.alpha = 0;
  }
  for (int i = 1; i <= count; ++i) CreateSinglePartySys(i, target, start, end, fly, holder);

  const double hold = fly + Tune("time_circle", 3.0) * Tune("circle_cnt", 0.5);
  engine::Keyframes fade;
  fade.prop = engine::Prop::Alpha;
  fade.Add(0, 0, {0}).Add(Tune("tme_show", 0.4), 0, {1}).Add(hold, 0, {1}).Add(hold + Tune("tme_hide", 0.4), 0, {0});
  Game& game = game_;
  eng.anim.Play(holder, fade, [&game, target, room] {
    if (HintRules* live = Live(game)) live->HintShowAnimEnd(target, room);
  });

  // The centre ring comes after the room's flight time, inside zones too.
  const std::string timer = "tmr_" + target;
  eng.timers.Create(timer, holder, Tune("time_fly", 1.0));
  sc.Bind(timer, engine::Trigger::End, engine::Handler([&game, target, holder](const engine::PointerEvent&) {
            if (HintRules* live = Live(game)) live->CreateCenterPartSys(target, holder);
            return Json();
          }));
  eng.timers.Play(timer);

  engine::Keyframes turn;
  turn.prop = engine::Prop::Angle;
  turn.Add(0, 0, {0}).Add(fly, 0, {-6.28 * Tune("circle_cnt", 0.5)});
  eng.anim.Play(holder, turn);
}

void HintRules::CreateSinglePartySys(int index, const std::string& target, const std::vector<Point>& start,
                                     const std::vector<Point>& end, double fly, const std::string& holder) {
  auto& eng = game_.engine;
  const size_t i = static_cast<size_t>(index - 1);
  if (i >= start.size() || i >= end.size()) return;
  const std::string name = "pfx_hint_" + target + "_" + std::to_string(index);
  if (eng.scene.Exists(name)) DeleteHintFx();
  if (!eng.scene.Exists(holder)) return;
  engine::Object& p = eng.particles.Create(name, TuneText("res"), holder);
  p.x = start[i].x;
  p.y = start[i].y;
  p.alpha = 1;
  SetLiveSlot(0, holder);
  engine::Keyframes path;
  path.prop = engine::Prop::Pos;
  path.Add(0, 0, {start[i].x, start[i].y}).Add(fly, 2, {end[i].x, end[i].y});
  Game& game = game_;
  eng.anim.Play(name, path, [&game, name] { game.engine.scene.Delete(name); });
}

void HintRules::CreateCenterPartSys(const std::string& target, const std::string& holder) {
  auto& eng = game_.engine;
  if (!eng.scene.Exists(holder)) return;
  engine::Object& p = eng.particles.Create("pfx_hint_" + target + "_center", TuneText("res_center"), holder);
  p.x = p.y = 0;
  p.sx = p.sy = 1.6;
}

void HintRules::CreateInvHintPartSys(const std::string& item, const std::string& room) {
  auto& eng = game_.engine;
  auto& sc = eng.scene;
  game_.interface.InventoryOpen();
  eng.log.Write("Hint: ring on " + item);
  if (sc.Exists("pfx_hint_" + item)) DeleteHintFx();
  const std::string holder = "obj_hint_" + item;
  SetLiveSlot(1, holder);
  impl_.show_hint[item] = 1;
  game_.interface.InventoryShowObject(item);
  if (!sc.Exists(holder)) {
    engine::Object& h = sc.Create(holder, item);
    h.z = 1000;
    h.active = h.visible = true;
    h.input = false;
  }
  sc.Attach(holder, item);
  engine::Object& h = sc.At(holder);
  h.x = h.y = 0;
  engine::Object& p = eng.particles.Create("pfx_hint_" + item, TuneText("res_inv"), holder);
  p.x = p.y = 0;
  p.sx = p.sy = 1.6;

  const std::string timer = "tmr_inv_" + item;
  eng.timers.Create(timer, InterfaceWidget_Top_Name, 2.8);
  engine::Keyframes fade;
  fade.prop = engine::Prop::Alpha;
  fade.Add(0, 0, {1}).Add(2.5, 0, {1}).Add(2.8, 0, {0});
  eng.anim.Play(holder, fade);
  Game& game = game_;
  sc.Bind(timer, engine::Trigger::End, engine::Handler([&game, item, room](const engine::PointerEvent&) {
            if (HintRules* live = Live(game)) {
              live->HintHideInventoryEnd(item);
              live->HintShowAnimEnd(item, room);
            }
            return Json();
          }));
  eng.timers.Play(timer);
  if (state::Flag(impl_.hint.Read(), "play_sfx", true) && game_.int_.GetCurrentInv().empty())
    Sfx(game_, kTeleportSound);
}

void HintRules::HintShowAnimEnd(const std::string& target, const std::string& room) {
  game_.engine.scene.Delete("obj_hint_" + target);
  impl_.show_hint.erase(target);
  // A newer ring in the same room keeps its mark.
  if (const Json* mark = state::Find(impl_.show_hint, room); mark && mark->is_string() && *mark == target)
    impl_.show_hint.erase(room);
}

void HintRules::HintHideInventoryEnd(const std::string& item) {
  game_.engine.scene.Delete("tmr_inv_" + item);
  impl_.hint["play_sfx"] = true;
}

void HintRules::DeleteHintFx() {
  // Every room and zone switch comes here; with no ring up, which is most of them, the table is left unwritten.
  if (const Json* now = state::Find(impl_.hint.Read(), "target"); now && now->is_array() && now->empty()) return;
  auto& sc = game_.engine.scene;
  Json& live = impl_.hint["target"];
  if (live.is_array()) {
    const Json holders = live;
    for (const Json& h : holders) {
      if (!h.is_string()) continue;
      const std::string holder = h.get<std::string>();
      const std::string target = StartsWith(holder, "obj_hint_") ? holder.substr(9) : holder;
      sc.Delete(holder);
      impl_.show_hint.erase(target);
      if (Contains(holder, "inv_")) {
        sc.Delete("tmr_inv_" + target);
        // The removed inventory hint will not reach its end, which turns its sound on again.
        impl_.hint["play_sfx"] = true;
      } else {
        sc.Delete("tmr_" + target);
      }
    }
  }
  live = Json::array();
}

void HintRules::HintAdditionalFunc(const std::string& room) {
  const Json* mark = state::Find(impl_.show_hint, room);
  if (!mark || !mark->is_string()) return;
  const std::string target = mark->get<std::string>();
  game_.engine.scene.Delete("pfx_hint_" + target);
  impl_.show_hint.erase(target);
  impl_.show_hint.erase(room);
}

}  // namespace curio::game
