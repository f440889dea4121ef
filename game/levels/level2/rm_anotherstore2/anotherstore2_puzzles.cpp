// The other store's two puzzles bound to the scene: the candle table (a struck match lights the candles in order)
// and the ancient clock (the hands turned about their pivot). Their rules are the plain boards.
#include "engine/engine.hpp"
#include "game/levels/level2/rm_anotherstore2/rm_anotherstore2.hpp"

namespace curio::game {

namespace {
constexpr const char* kTable = "zz_artifactorstable2";
constexpr const char* kClock = "zz_ancientclock2";
constexpr const char* kBox = "spr_artifactorstable2_boxofmatches2";
constexpr const char* kMatch = "spr_artifactorstable2_match2";
constexpr const char* kMatchArea = "obj_artifactorstable2_match2";
constexpr const char* kMatchFire = "anm_artifactorstable2_match2_fire";
constexpr const char* kLighting = "anm_artifactorstable2_match2_lighting";
constexpr const char* kGloves = "anm_artifactorstable2_use_waterproofgloves2";
constexpr const char* kEnchant = "anm_artifactorstable2_enchantedgloves2";
constexpr const char* kTableEnv = "audio/level2/env/aud_zz_artifactorstable2_env";
constexpr const char* kClockFace = "anm_ancientclock2_clock_idle";
constexpr const char* kClockOpen = "anm_ancientclock2_clock_open";
// The burning candles from the win on, a mapping of their own.
constexpr int kFinalFlames[CandleTable::kCandles] = {5, 4, 2, 1, 3};

std::string Candle(int i) { return "anm_artifactorstable2_ritualcandle_" + std::to_string(i); }
std::string Flame(int n) { return "static_ritualcandle_" + std::to_string(n); }
std::string Hand(int i) { return "spr_ancientclock2_arrow_" + std::to_string(i); }
std::string Holder(int i) { return "obj_ancientclock2_arrow_" + std::to_string(i); }

void Burn(engine::Engine& e, int candle, int flame) {
  if (!e.scene.Exists(Candle(candle))) return;
  Apply(e, {Show(Candle(candle))});
  e.anim.PlayFrames(Candle(candle), Flame(flame), {}, {}, true);
}
}  // namespace

void RmAnotherstore2::BindPuzzles() {
  table_puzzle_.start = [this](Json& entry) {
    candles_.Start();
    candles_.Save(entry);
  };
  table_puzzle_.load = [this](const Json& entry) { CandlesLoad(entry); };
  table_puzzle_.win_anim = [this](Step next) { CandlesWinAnim(std::move(next)); };
  table_puzzle_.won = [this](Json& entry) {
    candles_.Win();
    candles_.Save(entry);
  };
  table_puzzle_.after_win = [this] {
    SetAlpha(engine(), kBox, 1);
    Pickup("get_boxofmatches2", false);
  };
  // While a struck match burns the box takes no tap: the match is what is carried onto the candle due next.
  table_puzzle_.hint = [this](Json& h) {
    const engine::Object* match = engine().scene.Find(kMatch);
    h["use_obj"] = match && match->input ? kMatch : kBox;
    h["use_place"] = candles_.HintPlace();
  };
  EventRow table = table_puzzle_.Row(kTable, "", [this] { CandlesFinal(); });
  table.hint = Json{{"type", "use"},  {"use_obj", kBox}, {"use_place", CandleTable::DropArea(1)},
                    {"room", Name()}, {"zz", kTable},    {"zz_gate", ZoneGate(kTable)}};
  events.push_back(std::move(table));

  clock_puzzle_.start = [this](Json& entry) {
    clock_.Start();
    clock_.Save(entry);
  };
  clock_puzzle_.load = [this](const Json& entry) { ClockLoad(entry); };
  clock_puzzle_.win_anim = [this](Step next) { ClockWinAnim(std::move(next)); };
  // The winning release leaves the saved hands as they were.
  clock_puzzle_.hint = [this](Json& h) {
    h["use_obj"] = clock_.HintObject();
    h["use_place"] = clock_.HintPlace();
  };
  EventRow clock = clock_puzzle_.Row(kClock, "", [this] { ClockFinal(); });
  clock.hint = Json{{"type", "use"},
                    {"use_obj", "obj_ancientclock2_arrow_1_hint_1"},
                    {"use_place", "obj_ancientclock2_arrow_1_hint_2"},
                    {"room", Name()},
                    {"zz", kClock},
                    {"zz_gate", ZoneGate(kClock)}};
  events.push_back(std::move(clock));
  for (ZoneRow& z : zones)
    if (z.zone == kTable)
      table_puzzle_.Bind(z);
    else if (z.zone == kClock)
      clock_puzzle_.Bind(z);
}

// ---- the candle table ----

void RmAnotherstore2::CandlesLoad(const Json& entry) {
  auto& e = engine();
  if (!candles_.Load(entry))
    e.log.Write("Room rm_anotherstore2: the candle table's saved value is not a candle from 1 to 5; candle 1 is due");
  for (int i = 1; i < candles_.Due(); ++i) {
    DeleteIfAny(e, CandleTable::DropArea(i));
    Burn(e, i, CandleTable::StillFlame(i));
  }
}

void RmAnotherstore2::CandlesFinal() {
  auto& e = engine();
  Apply(e, {Del(kGloves), Del(kMatch)});
  // The drop areas go too: those of the lit candles are gone already, and a load must show the same table.
  for (int i = 1; i <= CandleTable::kCandles; ++i) {
    DeleteIfAny(e, CandleTable::DropArea(i));
    Burn(e, i, kFinalFlames[i - 1]);
  }
  Apply(e, {Show(kEnchant), Frame(kEnchant, 800), Input("obj_artifactorstable2_enchantedgloves2"),
            Activate("gfx_artifactorstable2_enchantedgloves2"), NoInput("obj_artifactorstable2_ritualcandle"),
            Show("spr_anotherstore2_artifactorstable2_ritualcandle2_fire")});
  game.cmn.CheckZz(Name(), kTable);
}

void RmAnotherstore2::StrikeMatch() {
  if (!table_puzzle_.Runs()) return;
  game.int_.Lock(true);
  game.cmn.AnimPlay(
      kLighting,
      [this] {
        auto& e = engine();
        game.int_.Lock(false);
        if (engine::Object* m = e.scene.Find(kMatch)) {
          m->alpha = 1;
          m->input = true;
          m->drag = true;
          m->x = match_home_.x;
          m->y = match_home_.y;
        }
        if (engine::Object* f = e.scene.Find(kMatchFire)) f->active = true;
        Apply(e, {NoInput(kBox), Frame(kLighting, 0)});
        table_puzzle_.UpdateHint();
      },
      "aud_zz_artifactorstable2_matches_1");
}

void RmAnotherstore2::PutMatchOut() {
  auto& e = engine();
  game.cmn.SetCursor(CURSOR_DEFAULT);
  Apply(e, {Input(kBox)});
  if (engine::Object* m = e.scene.Find(kMatch)) {
    m->alpha = 0;
    m->input = false;
    m->x = match_home_.x;
    m->y = match_home_.y;
  }
  if (engine::Object* f = e.scene.Find(kMatchFire)) f->active = false;
  table_puzzle_.UpdateHint();
}

void RmAnotherstore2::DropMatch() {
  if (!table_puzzle_.Runs()) {
    PutMatchOut();
    return;
  }
  auto& e = engine();
  const int due = candles_.Due();
  const engine::Object* area = e.scene.Find(kMatchArea);
  const engine::Object* candle = e.scene.Find(CandleTable::DropArea(due));
  // Only the candle due next is tested.
  const bool hit = area && candle && e.scene.ScreenRect(*area, true).Intersects(e.scene.ScreenRect(*candle, true));
  const CandleTable::Drop drop = candles_.DropMatch(hit);
  if (drop.lit) {
    game.int_.Lock(true);
    DeleteIfAny(e, CandleTable::DropArea(drop.lit));
    const int lit = drop.lit;
    game.cmn.AnimPlay(
        Candle(lit), [this, lit] { CandleLit(lit); }, "aud_zz_artifactorstable2_matches_2");
  }
  if (!drop.match_kept) PutMatchOut();
}

void RmAnotherstore2::CandleLit(int candle) {
  auto& e = engine();
  Burn(e, candle, CandleTable::StillFlame(candle));
  const CandleTable::LightingEnd end = candles_.EndLighting(candle);
  if (end.won) {
    table_puzzle_.WinAnim();
    return;
  }
  if (end.first) PlayZoneEnv(game, kTableEnv);
  game.int_.Lock(false);
  table_puzzle_.UpdateHint();
  if (Json* entry = table_puzzle_.Entry()) candles_.Save(*entry);
}

void RmAnotherstore2::CandlesWinAnim(Step next) {
  SetAlpha(engine(), kGloves, 0);
  game.cmn.AnimPlay(kEnchant, std::move(next), "aud_zz_artifactorstable2_anim_magic");
}

// ---- the ancient clock ----

void RmAnotherstore2::ClockLoad(const Json& entry) {
  auto& e = engine();
  // The saved entry itself, so that what the load mends is saved.
  Json* saved = clock_puzzle_.Entry();
  Json copy = saved ? Json() : entry;
  if (!clock_.Load(saved ? *saved : copy))
    e.log.Write("Room rm_anotherstore2: the clock's saved hands are not two angles; what is not one starts at 0");
  for (int i = 1; i <= AncientClock::kHands; ++i)
    if (engine::Object* h = e.scene.Find(Hand(i))) h->angle = clock_.Value(i);
}

void RmAnotherstore2::ClockFinal() {
  auto& e = engine();
  Apply(e, {Del(kClockFace), Del("spr_anotherstore2_ancientclock2_clock_close"), Del(Hand(1)), Del(Hand(2)),
            Del("obj_ancientclock2_time"), Show(kClockOpen), Input(kClockOpen), Frame(kClockOpen, 800),
            Input("spr_ancientclock2_marbleball2"), Input("spr_ancientclock2_ritualcandle2_2"),
            Activate("gfx_ancientclock2_marbleball2"), Activate("gfx_ancientclock2_ritualcandle2_2"),
            Show("spr_anotherstore2_ancientclock2_clock_open")});
  // The hands are gone with all they carry (grab areas, highlights, hint marks): the opening moved their holders
  // onto the open clock, and a load, which deletes the closed face, must show the same clock.
  for (int i = 1; i <= AncientClock::kHands; ++i) DeleteIfAny(e, Holder(i));
  game.cmn.CheckZz(Name(), kClock);
}

// A hand takes the player's input only while the puzzle runs: the saved hands are made by its start, so a hand
// that scene data lets the player take before it (or after the win) is left alone.
void RmAnotherstore2::StartTurn(int hand, Point pointer, bool by_drag) {
  if (!clock_puzzle_.Runs()) return;
  const engine::Object* h = engine().scene.Find(Hand(hand));
  if (!h) return;
  if (by_drag && clock_.Taken(hand, h->angle, pointer.x, pointer.y)) return;
  game.cmn.PlayAudio("sfx", "audio/level2/sfx/aud_mmg_zz_ancientclock2_1", 0, 0, std::nullopt);
  clock_.StartTurn(hand, h->angle, h->x, h->y, pointer.x, pointer.y);
}

void RmAnotherstore2::Turn(int hand, Point pointer) {
  if (!clock_puzzle_.Runs()) return;
  if (engine::Object* h = engine().scene.Find(Hand(hand))) h->angle = clock_.Turn(pointer.x, pointer.y);
}

void RmAnotherstore2::StopTurn(int hand) {
  auto& e = engine();
  if (hand >= 1 && hand <= AncientClock::kHands)
    if (engine::Object* d = e.scene.Find("obj_ancientclock2_arrow_" + std::to_string(hand) + "_drag")) {
      d->x = clock_drag_home_[hand - 1].x;
      d->y = clock_drag_home_[hand - 1].y;
    }
  if (!clock_puzzle_.Runs()) return;
  engine::Object* h = e.scene.Find(Hand(hand));
  if (!h) return;
  const AncientClock::Stop stop = clock_.Release(hand, h->angle);
  h->angle = stop.angle;
  if (stop.won) {
    clock_puzzle_.WinAnim();
    return;
  }
  if (Json* entry = clock_puzzle_.Entry()) clock_.SaveRelease(*entry, hand);
  clock_puzzle_.UpdateHint();
}

void RmAnotherstore2::ClockWinAnim(Step next) {
  auto& e = engine();
  SetAlpha(e, kClockFace, 0);
  // The hands move with the opening door.
  for (int i = 1; i <= AncientClock::kHands; ++i)
    if (e.scene.Exists(Holder(i)) && e.scene.Exists(kClockOpen)) e.scene.Attach(Holder(i), kClockOpen);
  game.cmn.AnimPlay(kClockOpen, std::move(next), "aud_zz_ancientclock2_anim_open");
}

}  // namespace curio::game
