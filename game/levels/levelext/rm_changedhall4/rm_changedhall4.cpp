#include "game/levels/levelext/rm_changedhall4/rm_changedhall4.hpp"

#include "engine/engine.hpp"
#include "game/levels/levelext/levelext_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_changedhall4";
constexpr const char* kScattered = "zz_scatteredthings4";
constexpr const char* kCardIndex = "zz_overturnedcardindex4";
constexpr const char* kTable = "zz_alchemyontable4";
constexpr const char* kReagent = "use_magicalreagent4";
constexpr const char* kMonocle = "use_monocle4";
constexpr const char* kBrush = "use_alchemybrush4";
constexpr const char* kBrushWithMastic = "get_brushwithmastic4";
constexpr const char* kRune = "get_sowilorune4";
constexpr const char* kHammer = "get_toyhammer4";
constexpr const char* kBackGate = "grm_changedhall4_anotherstore4";
constexpr const char* kOnGate = "grm_changedhall4_changedcontrol4";
constexpr const char* kRecognition = "spr_alchemyontable4_monocleofrecognition4";
constexpr const char* kRecognitionHolder = "obj_alchemyontable4_monocleofrecognition4_static";
constexpr const char* kBrushIdle = "anm_alchemyontable4_alchemybrush4_idle";
constexpr const char* kBrushPlace = "obj_alchemyontable4_use_alchemybrush4";
constexpr const char* kReagentAnim = "anm_alchemyontable4_use_magicalreagent4";
constexpr const char* kVoice = "audio/levelext/voc/aud_changedhall4_keepervoice_3_voc";
constexpr const char* kVoiceCaption = "sub_changedhall4_keepervoice_3";
constexpr const char* kFirstMusic = "audio/aud_first_appear_2_mus";
constexpr double kFirstPause = 44;
constexpr double kVoiceTime = 3.0;
constexpr const char* kPartPicture = "assets/levels/levelext/";

}  // namespace

RmChangedhall4::RmChangedhall4(Game& g) : RoomFrame(g, kName, "levelext") {
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = kScattered, .events = {"get_magicalreagent4_1", kRune, kHammer, "use_chestkey4"}},
      {.zone = kCardIndex,
       .events = {"get_womanstatueimage4", "get_needlefile4", "get_monocle4", "get_portalbasrelief4",
                  "get_constellationofcassiopeia4", "get_clavichordkey4_3", "get_portalmicrocircuit4", "use_screwknob4",
                  "use_nailpuller4", "use_toygolem4"}},
      {.zone = kTable,
       .events = {"get_screwknob4", "get_monocleofrecognition4", kBrushWithMastic, kReagent, kMonocle, kBrush}},
  };
  // The rune and the hammer lie in one casket: the second of them taken gives the key task.
  auto casket = [this](const char* other) {
    return [this, other] {
      if (game.cmn.IsEventDone(other)) game.interface.KeyTaskAdd("task_4_12", true, nullptr, nullptr);
    };
  };
  pickups = {
      {.event = "get_magicalreagent4_1",
       .zone = kScattered,
       .item = "inv_magicalreagent4",
       .picture = std::string(kPartPicture) + "rm_changedhall4/zz_scatteredthings4/inv/inv_magicalreagent4_1",
       .final_state = {Del("spr_changedhall4_scatteredthings4_magicalreagent4_1")},
       .counter = "magicalreagent4"},
      {.event = kRune, .zone = kScattered, .follow_up = casket(kHammer)},
      {.event = kHammer, .zone = kScattered, .follow_up = casket(kRune)},
      {.event = "get_womanstatueimage4", .zone = kCardIndex},
      {.event = "get_needlefile4", .zone = kCardIndex},
      {.event = "get_monocle4", .zone = kCardIndex},
      // The bas-relief holds the constellation: one tap, one charge, both taken, the constellation first.
      {.event = "get_portalbasrelief4", .zone = kCardIndex, .takes = {"get_constellationofcassiopeia4"}},
      {.event = "get_constellationofcassiopeia4", .zone = kCardIndex, .gate = ""},
      {.event = "get_clavichordkey4_3",
       .zone = kCardIndex,
       .item = "inv_clavichordkey4",
       .picture = std::string(kPartPicture) + "rm_storagelibrary4/zz_constellationglobe4/inv/inv_clavichordkey4_3",
       .counter = "clavichordkey4"},
      {.event = "get_portalmicrocircuit4", .zone = kCardIndex},
      {.event = "get_screwknob4", .zone = kTable, .final_state = {Del("spr_changedhall4_alchemyontable4_screwknob4")}},
      // Tapped on its picture, it flies from the object that holds the picture and its animation on the table; that
      // object takes no tap of its own, or it would hand out the monocle before the table is complete.
      {.event = "get_monocleofrecognition4",
       .zone = kTable,
       .sprite = kRecognition,
       .item = "-",
       .final_state = {Del(kRecognition), Del("spr_alchemyontable4_holder_top"), Del("spr_alchemyontable4_holder_down"),
                       Del("spr_changedhall4_alchemyontable4_monocle4")},
       .after_inventory =
           [this] { game.int_.InventoryItemAdd("inv_monocleofrecognition4", kRecognitionHolder, "", nullptr); },
       .hint = engine::Fields("type", "get", "get_obj", kRecognitionHolder, "room", kName, "zz", kTable, "zz_gate",
                              "gzz_changedhall4_alchemyontable4")},
      // Handed out by the completed table; its sprite never takes input.
      {.event = kBrushWithMastic, .zone = kTable, .gate = "", .by = {kReagent, kMonocle, kBrush}},
  };
  const std::string toygolem_first = "anm_overturnedcardindex4_use_toygolem4_1";
  // The table's three uses: each leaves its end picture and its room-view sprite until the table is complete.
  auto table_use = [](const char* event, const std::string& x) {
    return UseRow{.event = event,
                  .zone = kTable,
                  .final_state = EndPicture("anm_alchemyontable4_use_" + x, false) +
                                 Changes{Show("spr_changedhall4_alchemyontable4_" + x)}};
  };
  auto table_complete = [this] {
    return game.cmn.IsEventDone(kReagent) && game.cmn.IsEventDone(kMonocle) && game.cmn.IsEventDone(kBrush);
  };
  UseRow reagent = table_use(kReagent, "magicalreagent4");
  reagent.guard = [done] {
    return done("get_magicalreagent4_1") && done("get_magicalreagent4_2") && done("get_magicalreagent4_3");
  };
  // The brush's place opens with the reagent: the reagent's picture gives way to the brush lying there. It does so
  // also with the brush used and the table not complete, as it did in play, so a load there shows the same table.
  reagent.after_final = [this, table_complete] {
    if (table_complete()) return;
    Apply(engine(), {Hide(kReagentAnim), Show(kBrushIdle), Input(kBrushPlace)});
  };
  UseRow monocle = table_use(kMonocle, "monocle4");
  UseRow brush = table_use(kBrush, "alchemybrush4");
  // The brush lies on its place as its idle picture, which the completed table shows again.
  brush.keep_idle = true;
  brush.after_begin = [this] {
    if (!game.cmn.IsEventDone(kReagent)) SetAlpha(engine(), kBrushIdle, 0);
  };
  // A drop on its place counts only once the reagent opened it; the engine's drop test does not read the place's
  // input. A drop on the closed zone's gate still opens the zone.
  brush.guard = [this] { return game.cmn.current_zz.empty() || game.cmn.IsEventDone(kReagent); };
  // The third use hands out the brush with mastic, uncharged, after its own end steps.
  for (UseRow* r : {&reagent, &monocle, &brush})
    r->follow_up = [this, table_complete] {
      if (table_complete()) Pickup(kBrushWithMastic, false);
    };
  uses = {
      {.event = "use_chestkey4",
       .zone = kScattered,
       .final_state = EndPicture("anm_scatteredthings4_use_chestkey4", true) +
                      Changes{Del("spr_changedhall4_scatteredthings4_casket_close")} +
                      Reveal("scatteredthings4", "sowilorune4") + Reveal("scatteredthings4", "toyhammer4") +
                      Changes{Show("spr_changedhall4_scatteredthings4_casket_open")}},
      {.event = "use_screwknob4",
       .zone = kCardIndex,
       .final_state = EndPicture("anm_overturnedcardindex4_use_screwknob4", true) +
                      Reveal("overturnedcardindex4", "needlefile4") + Reveal("overturnedcardindex4", "monocle4") +
                      Changes{Show("spr_changedhall4_overturnedcardindex4_door2_open")}},
      {.event = "use_nailpuller4",
       .zone = kCardIndex,
       .final_state = EndPicture("anm_overturnedcardindex4_use_nailpuller4", false) +
                      Reveal("overturnedcardindex4", "portalbasrelief4") +
                      Reveal("overturnedcardindex4", "constellationofcassiopeia4") +
                      Changes{Show("spr_changedhall4_overturnedcardindex4_door1_open")}},
      // The golem plays two animations at once; the second, with the sound, ends the use.
      {.event = "use_toygolem4",
       .zone = kCardIndex,
       .anim = "anm_overturnedcardindex4_use_toygolem4_2",
       .final_state = EndPicture(toygolem_first, true) + EndPicture("anm_overturnedcardindex4_use_toygolem4_2", false) +
                      Reveal("overturnedcardindex4", "clavichordkey4_3") +
                      Reveal("overturnedcardindex4", "portalmicrocircuit4"),
       .with_anim = [this, toygolem_first] { game.cmn.AnimPlay(toygolem_first, nullptr, ""); }},
      reagent,
      monocle,
      brush,
      {.event = "use_levitationpowder4",
       .final_state = EndPicture("anm_changedhall4_use_levitationpowder4", false),
       .after_final = [this] { ShowGate(game, kOnGate, true); }},
  };
  // The table complete: the monocle of recognition shows on its holder, the brush lies there again.
  groups = {
      {.uses = {kReagent, kMonocle, kBrush},
       .anim = "anm_alchemyontable4_monocleofrecognition4",
       .sound = "aud_alchemyontable4_monocleofrecognition4",
       .hide = {kBrushIdle},
       .final_state = {
           Del("anm_alchemyontable4_use_monocle4"), Del("anm_alchemyontable4_use_alchemybrush4"), Del(kReagentAnim),
           Del("anm_alchemyontable4_monocleofrecognition4"), Del("spr_changedhall4_alchemyontable4_alchemybrush4"),
           Show(kBrushIdle), Show("anm_alchemyontable4_monocleofrecognition4_static"),
           Play("anm_alchemyontable4_monocleofrecognition4_static"), Show("spr_alchemyontable4_monocleofrecognition4"),
           Input("spr_alchemyontable4_monocleofrecognition4"), Activate("gfx_alchemyontable4_monocleofrecognition4"),
           Show("spr_changedhall4_alchemyontable4_monocle4_done")}}};
  idles = {
      {.zone = kScattered, .item = "chestkey4", .sound = "aud_scatteredthings4_chestkey4_idle"},
      {.zone = kCardIndex, .item = "screwknob4", .sound = "aud_overturnedcardindex4_screwknob4_idle"},
      {.zone = kCardIndex, .item = "nailpuller4", .sound = "aud_overturnedcardindex4_nailpuller4_idle"},
      {.zone = kCardIndex, .item = "toygolem4", .sound = "aud_overturnedcardindex4_toygolem4_idle"},
      {.zone = kTable, .item = "magicalreagent4", .sound = "aud_alchemyontable4_magicalreagent4_idle"},
      {.zone = kTable, .item = "monocle4", .sound = "aud_alchemyontable4_monocle4_idle"},
      {.zone = kTable, .item = "alchemybrush4", .sound = "aud_alchemyontable4_alchemybrush_idle"},
  };
  events = {
      {.event = kOpen,
       .handler =
           [this] {
             // The map is not saved: a load runs this again and the locks come back.
             if (InExpedition(game)) return;
             LockOnMap(game, {"worldshall4", "storagecontrol4", "anothersource4"});
             game.int_.RoomMapSetValue("worldshall4", false);
           },
       .instant = true,
       .from = "rm_anotherstore4"},
  };
  PublishDrops();
}

// The way back to the other store never shows in the story.
void RmChangedhall4::OnPreOpen() { HideGate(game, kBackGate); }

void RmChangedhall4::Story() {
  if (!game.cmn.IsEventDone(kOpen)) KeeperVoice();
}

void RmChangedhall4::KeeperVoice() {
  Cmn& c = game.cmn;
  game.int_.Lock(true);
  c.PlayAudio("voc", kVoice, 0, 0, std::nullopt);
  c.ShowBbt(kVoiceCaption, 0, false);
  c.WaitAndRun(Action(Name() + "_voice_end",
                      [this] {
                        game.int_.Lock(false);
                        FirstVisit();
                        game.cmn.PlayAudio("mus", kFirstMusic, 0, 0, kFirstPause);
                        game.interface.KeyTaskAdd(KeyTaskOf(LevelextProgressRows(), kOpen), true, nullptr, nullptr);
                        game.interface.widgets.blackbartext.Hide();
                      }),
               kVoiceTime);
}

}  // namespace curio::game
