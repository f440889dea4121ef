#include "game/levels/levelext/rm_ladyashouse4/rm_ladyashouse4.hpp"

#include <memory>

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_ladyashouse4";
constexpr const char* kMirror = "zz_mirrorportal4";
constexpr const char* kWardrobe = "zz_wardrobe4";
constexpr const char* kWyvern = "zz_stuffedwyven4";
constexpr const char* kLayout = "zz_evermoorelayout4";
constexpr const char* kCartouch = "get_evermoorecartouch4";
constexpr const char* kNoteClick = "clk_mirrorshard4";
constexpr const char* kShardPlace = "obj_mirrorportal4_use_mirrorshard4";
constexpr const char* kPortalSeen = "see_ladyashouse4_portaltostore4";
constexpr const char* kSceneWin = "win_diligentstudent4";
constexpr const char* kSceneGate = "gho_ladyashouse4_diligentstudent4";
constexpr const char* kStoreGate = "grm_ladyashouse4_anotherstore4";
constexpr const char* kBackGate = "grm_ladyashouse4_anothersource4";
constexpr const char* kPortalAnim = "anm_ladyashouse4_portal";
constexpr const char* kPortalVideo = "vid_ladyashouse4_portaltostore4";
constexpr const char* kPortalMusic = "audio/levelext/mus/aud_portaltostore_mus";
constexpr const char* kStore = "rm_anotherstore4";
constexpr const char* kDoorIdle = "anm_evermoorelayout4_door_idle";
constexpr const char* kDoorOpen = "anm_evermoorelayout4_door_open";
constexpr const char* kMouthIdle = "anm_stuffedwyven4_dragon_idle";
const char* const kDoorUses[] = {"use_toywall4", "use_evermoorecartouch4", "use_toychapel4"};
constexpr double kNoteDelay = 0.3;
// The toy wall and the toy chapel play above the door while they are set in, and go back to their places.
constexpr int kToyOnTop = 12;
constexpr int kDoorIdleOnTop = 14;
constexpr int kToyAtRest = 2;
constexpr int kDoorIdleAtRest = 6;

void SetZ(engine::Engine& e, const std::string& object, int z) {
  if (engine::Object* o = e.scene.Find(object)) o->z = z;
}
}  // namespace

RmLadyashouse4::RmLadyashouse4(Game& g) : RoomFrame(g, kName, "levelext") {
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = kMirror, .events = {kCartouch, "use_mirrorshard4", kNoteClick}, .open = FreeZoneOpen(Point{-80, 100})},
      {.zone = kWardrobe,
       .events = {"get_magicalsymbol4_3", "get_cashregisterbutton4", "get_toychapel4", "get_richardsdiary4",
                  "get_witchscauldron4", "use_richardsreward4", "use_richardsring4"}},
      {.zone = kWyvern,
       .events = {"get_richardsreward4", "get_diarykey4", "get_brassgear4", "use_wyvernsscale4", "use_wyvernshorn4"}},
      {.zone = kLayout,
       .events = {"get_wyvernshorn4", "get_witchsbroom4", "use_toywall4", "use_evermoorecartouch4", "use_toychapel4",
                  "use_sealremover4"}},
  };
  // The mirror's note is opened by its click and put back by the zone's closing from then on; the wyvern's always.
  notes = {{.zone = kMirror, .picture = "spr_mirrorportal4_note", .when = [done] { return done(kNoteClick); }},
           {.zone = kWyvern, .picture = "spr_stuffedwyven4_note"}};
  // The room's own picture of what lies in a zone goes with the pickup.
  auto seen = [](const std::string& zone_short, const std::string& x) {
    return Changes{Del("spr_ladyashouse4_" + zone_short + "_" + x)};
  };
  pickups = {
      {.event = kCartouch,
       .zone = kMirror,
       .final_state = seen("mirrorportal4", "evermoorecartouch4"),
       .after_final =
           [this] {
             if (game.cmn.IsEventDone(kNoteClick)) Apply(engine(), {Input(kShardPlace)});
           }},
      // Taken by a click of its own or along with the cauldron, never charged.
      {.event = "get_magicalsymbol4_3",
       .zone = kWardrobe,
       .item = "inv_magicalsymbol4",
       .picture = "assets/levels/levelext/rm_anotherstore4/zz_mechanicaldoll4/inv/inv_magicalsymbol4_3",
       .counter = "magicalsymbol4",
       .gate = ""},
      // Taken by a click of its own or along with Richard's reward's use, never charged.
      {.event = "get_cashregisterbutton4", .zone = kWardrobe, .gate = ""},
      {.event = "get_toychapel4", .zone = kWardrobe, .final_state = seen("wardrobe4", "toychapel4")},
      {.event = "get_richardsdiary4", .zone = kWardrobe, .final_state = seen("wardrobe4", "richardsdiary4")},
      {.event = "get_witchscauldron4",
       .zone = kWardrobe,
       .final_state = seen("wardrobe4", "witchscauldron4"),
       .takes = {"get_magicalsymbol4_3"}},
      // Taken by a click of its own or along with the scale's use, never charged.
      {.event = "get_richardsreward4",
       .zone = kWyvern,
       .final_state = seen("stuffedwyven4", "richardsreward4"),
       .gate = ""},
      {.event = "get_diarykey4", .zone = kWyvern, .final_state = seen("stuffedwyven4", "diarykey4")},
      {.event = "get_brassgear4", .zone = kWyvern, .final_state = seen("stuffedwyven4", "brassgear4")},
      {.event = "get_wyvernshorn4", .zone = kLayout, .final_state = seen("evermoorelayout4", "wyvernshorn4")},
      {.event = "get_witchsbroom4", .zone = kLayout, .final_state = seen("evermoorelayout4", "witchsbroom4")},
  };

  // The wyvern's mouth opens after whichever of its scale and horn comes second.
  const Changes mouth_open =
      Changes{Del("anm_stuffedwyven4_use_wyvernshorn4"), Del("anm_stuffedwyven4_use_wyvernsscale4"), Del(kMouthIdle),
              Del("spr_ladyashouse4_stuffedwyven4_mouth_closed")} +
      EndPicture("anm_stuffedwyven4_dragon_open", true) + Reveal("stuffedwyven4", "diarykey4") +
      Reveal("stuffedwyven4", "brassgear4") +
      Changes{Show("spr_ladyashouse4_stuffedwyven4_mouth_opened"), Show("spr_ladyashouse4_stuffedwyven4_brassgear4"),
              Show("spr_ladyashouse4_stuffedwyven4_diarykey4")};
  auto wyvern = [](const std::string& x) {
    return UseRow{.event = "use_" + x,
                  .zone = kWyvern,
                  .final_state = EndPicture("anm_stuffedwyven4_use_" + x, false) +
                                 Changes{Show("spr_ladyashouse4_stuffedwyven4_" + x)},
                  .keep_idle = true};
  };
  UseRow scale = wyvern("wyvernsscale4");
  scale.takes = {"get_richardsreward4"};

  // The layout's door opens after the third of the toy wall, the cartouch and the toy chapel, in any order. The
  // three use animations stay in their places meanwhile, so the door is no group of the frame's.
  // Built once and shared by the three uses.
  const auto door_open = std::make_shared<const Changes>(
      Changes{Del(kDoorIdle), Del("spr_ladyashouse4_evermoorelayout4_wall_door_close")} + EndPicture(kDoorOpen, true) +
      Reveal("evermoorelayout4", "wyvernshorn4") + Reveal("evermoorelayout4", "witchsbroom4") +
      Changes{Show("spr_ladyashouse4_evermoorelayout4_wall_door_open")});
  auto others_done = [this](const std::string& but) {
    for (const char* u : kDoorUses)
      if (but != u && !game.cmn.IsEventDone(u)) return false;
    return true;
  };
  // `toy`: its animation plays above the door; `over_idle`: the door's idle plays above it meanwhile too.
  auto door = [this, door_open, others_done](const std::string& x, bool toy, bool over_idle) {
    const std::string event = "use_" + x;
    const std::string anim = "anm_evermoorelayout4_use_" + x;
    auto raise = [this, anim, toy, over_idle](bool up) {
      if (toy) SetZ(engine(), anim, up ? kToyOnTop : kToyAtRest);
      if (over_idle) SetZ(engine(), kDoorIdle, up ? kDoorIdleOnTop : kDoorIdleAtRest);
    };
    return UseRow{.event = event,
                  .zone = kLayout,
                  .final_state = EndPicture(anim, false) + Changes{Show("spr_ladyashouse4_evermoorelayout4_" + x)},
                  .after_final =
                      [this, door_open, others_done, event] {
                        if (game.cmn.IsEventDone(event) && others_done(event)) Apply(engine(), *door_open);
                      },
                  .with_anim = [raise] { raise(true); },
                  .stage =
                      [this, raise, others_done, event](Step next) {
                        raise(false);
                        if (!others_done(event)) return next();
                        Apply(engine(), {Hide(kDoorIdle)});
                        game.cmn.AnimPlay(kDoorOpen, next, "aud_evermoorelayout4_door_open");
                      },
                  .keep_idle = true};
  };

  uses = {
      {.event = "use_mirrorshard4",
       .zone = kMirror,
       // The use ends with the video: the event is done once it has played or been skipped. Its animation rests
       // on its last frame, at a load as after the live use.
       .final_state = EndPicture("anm_mirrorportal4_use_mirrorshard4", false),
       .after_final = [this] { ShowGate(game, kStoreGate, true); },
       .guard = [done] { return done(kCartouch) && done(kNoteClick); },
       .stage = [this](Step next) { PortalVideo(std::move(next)); }},
      {.event = "use_richardsreward4",
       .zone = kWardrobe,
       .final_state = EndPicture("anm_wardrobe4_use_richardsreward4", true) + Reveal("wardrobe4", "richardsdiary4") +
                      Reveal("wardrobe4", "toychapel4") +
                      Changes{Hide("spr_ladyashouse4_wardrobe4_richardsreward4"),
                              Show("spr_ladyashouse4_wardrobe4_richardsreward4_2")},
       .takes = {"get_cashregisterbutton4"}},
      {.event = "use_richardsring4",
       .zone = kWardrobe,
       .final_state = EndPicture("anm_wardrobe4_use_richardsring4", true) + Reveal("wardrobe4", "witchscauldron4") +
                      Reveal("wardrobe4", "magicalsymbol4_3") +
                      Changes{Hide("spr_ladyashouse4_wardrobe4_richardsring4"),
                              Hide("spr_ladyashouse4_wardrobe4_witchscauldron4")}},
      scale,
      wyvern("wyvernshorn4"),
      door("toywall4", true, true),
      door("evermoorecartouch4", false, false),
      door("toychapel4", true, false),
      {.event = "use_sealremover4",
       .zone = kLayout,
       .before = {Del("anm_evermoorelayout4_seals_static"),
                  Attach("anm_evermoorelayout4_sparkles_1", "anm_evermoorelayout4_use_sealremover4"),
                  Attach("anm_evermoorelayout4_sparkles_2", "anm_evermoorelayout4_use_sealremover4"),
                  Attach("anm_evermoorelayout4_sparkles_3", "anm_evermoorelayout4_use_sealremover4")},
       // The seals' removal rests on its last frame, at a load as after the live use.
       .final_state = EndPicture("anm_evermoorelayout4_use_sealremover4", false) +
                      Changes{Gate(kSceneGate), Hide("spr_ladyashouse4_evermoorelayout4_seals")}},
  };
  groups = {
      {.uses = {"use_wyvernsscale4", "use_wyvernshorn4"},
       .anim = "anm_stuffedwyven4_dragon_open",
       .sound = "aud_stuffedwyven4_dragon_open",
       .hide = {kMouthIdle},
       .idle = kMouthIdle,
       .final_state = mouth_open},
  };
  auto no_inventory = [] {};
  clicks = {
      // The click opens the note and is done when its close-up has grown.
      {.event = kNoteClick,
       .zone = kMirror,
       .place = "obj_mirrorportal4_clk_mirrorshard4",
       .anim = "-",
       .final_state = {Input("spr_mirrorportal4_note"), Move("spr_mirrorportal4_note", -109, 153),
                       Picture("spr_mirrorportal4_note",
                               "assets/levels/levelext/rm_ladyashouse4/zz_mirrorportal4/layers/note_down"),
                       Move("spr_mirrorportal4_note_shadow", -110, 148),
                       Picture("spr_mirrorportal4_note_shadow",
                               "assets/levels/levelext/rm_ladyashouse4/zz_mirrorportal4/layers/shadow_note_down"),
                       Del("spr_mirrorportal4_note_over"), Del("spr_ladyashouse4_mirrorportal4_note_1"),
                       Show("spr_ladyashouse4_mirrorportal4_note_2")},
       .after_final =
           [this] {
             if (game.cmn.IsEventDone(kCartouch)) Apply(engine(), {Input(kShardPlace)});
           },
       .inventory = no_inventory,
       .stage =
           [this](Step next) {
             game.cmn.NoteScale({"spr_mirrorportal4_note"}, false, std::nullopt, std::nullopt);
             game.cmn.WaitAndRun(Action(Name() + "_note_grown", next), kNoteDelay);
           }},
  };
  const std::vector<std::string> mouth_idle = {kMouthIdle};
  const std::vector<std::string> door_idle = {kDoorIdle};
  idles = {
      {.zone = kMirror, .item = "mirrorshard4", .sound = "aud_mirrorportal4_mirrorshard4_idle"},
      {.zone = kWardrobe, .item = "richardsreward4", .sound = "aud_wardrobe4_richardsreward4_idle"},
      {.zone = kWardrobe, .item = "richardsring4", .sound = "aud_wardrobe4_richardsring4_idle"},
      {.zone = kWyvern, .item = "wyvernsscale4", .sound = "aud_stuffedwyven4_dragon_idle", .anims = mouth_idle},
      {.zone = kWyvern, .item = "wyvernshorn4", .sound = "aud_stuffedwyven4_dragon_idle", .anims = mouth_idle},
      {.zone = kLayout, .item = "toywall4", .sound = "aud_evermoorelayout4_door_idle", .anims = door_idle},
      {.zone = kLayout, .item = "evermoorecartouch4", .sound = "aud_evermoorelayout4_door_idle", .anims = door_idle},
      {.zone = kLayout, .item = "toychapel4", .sound = "aud_evermoorelayout4_door_idle", .anims = door_idle},
      // The seal remover's idle shows only while it plays.
      {.zone = kLayout,
       .item = "sealremover4",
       .sound = "aud_evermoorelayout4_sealremover4_idle",
       .at_end = [this] { Apply(engine(), {Hide("anm_evermoorelayout4_sealremover4_idle")}); }},
  };
  events = {
      // The first visit closes the chapter's first three rooms on the map; a load closes them again.
      {.event = kOpen,
       .handler =
           [this] {
             LockOnMap(game, {"worldshall4", "storagecontrol4", "anothersource4"});
           },
       .instant = true,
       .from = "rm_anothersource4"},
      {.event = kPortalSeen, .changes = {Show(kPortalAnim), Play(kPortalAnim)}},
      {.event = kSceneWin,
       .handler =
           [this] {
             // A load also queues this for a scene started and not won.
             if (!game.cmn.IsEventDone(kSceneWin)) return;
             Apply(engine(), {Del(kSceneGate), Del("spr_ladyashouse4_evermoorelayout4_tasks"),
                              Del("spr_ladyashouse4_evermoorelayout4_door_close"),
                              Show("spr_ladyashouse4_evermoorelayout4_door_open")});
           }},
  };
  PublishDrops();
}

void RmLadyashouse4::PreOpen() {
  // Undoes the portal video's darkening, in every mode.
  Apply(engine(), {Tint(Name(), 1, 1, 1)});
  RoomFrame::PreOpen();
}

// There is no way back: the gate to the other source is off on every entry and its highlight goes out for good.
void RmLadyashouse4::OnPreOpen() { HideGate(game, kBackGate); }

void RmLadyashouse4::PortalVideo(Step use_done) {
  game.int_.Lock(false);
  game.cmn.CloseSubRoom(false);
  StoryVideo(*this, kPortalVideo, {{"sfx", kPortalMusic}}, true, [this, use_done](bool) {
    use_done();
    game.cmn.SetEventDone(kPortalSeen);
    game.cmn.CallEventHandler(kPortalSeen, "");
    game.common.GotoRoom(kStore, 0, false);
  });
}

}  // namespace curio::game
