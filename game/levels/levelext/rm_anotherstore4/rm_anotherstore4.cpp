/*
 * Describes the room as tables of zones, pickups, uses, groups, idles and events, and adds the
 * steps those rows cannot express. The three doll parts open the stencil printer, whose win gives
 * the essence drawing; the drawing, used on the chest, starts the button lock. Taking both the
 * cane and the essence from the chest starts the ride to the next room. The finished steps are
 * read from recorded events, so the same tests hold in play and on a later visit.
 */
#include "game/levels/levelext/rm_anotherstore4/rm_anotherstore4.hpp"

#include "engine/engine.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kShowcase = "zz_exhibitshowcase4";
constexpr const char* kChest = "zz_forgedchest4";
constexpr const char* kDoll = "zz_mechanicaldoll4";
constexpr const char* kCane = "get_bamboocane4";
constexpr const char* kEssence = "get_essenceofpurity4";
constexpr const char* kRide = "see_anotherstore4_returnbymotorbike4";
constexpr const char* kRideVideo = "vid_anotherstore4_returnbymotorbike4";
constexpr const char* kRideMusic = "audio/levelext/mus/aud_returnbymotorbike_mus";
constexpr const char* kNextRoom = "rm_anothersource4";
constexpr const char* kPanel = "obj_mechanicaldoll4_mmg";
constexpr const char* kDollOpen = "anm_mechanicaldoll4_doll_open";
constexpr const char* kDollIdle = "anm_mechanicaldoll4_doll_idle";
constexpr const char* kWitchIdle = "anm_exhibitshowcase4_witch_idle";
constexpr const char* kRegisterIdle = "anm_exhibitshowcase4_cashregister_idle";
constexpr const char* kSymbolPicture =
    "assets/levels/levelext/rm_anotherstore4/zz_mechanicaldoll4/inv/inv_magicalsymbol4_";
// These must equal the event names that doll_part builds as "use_" plus its argument. The opening
// test compares them as text, and DollPartsIn waits for every name in this list.
const char* const kDollParts[] = {"use_brassgear4", "use_brassspring4", "use_windinglever4"};
constexpr double kPanelFade = 0.5;
constexpr int kDollPartZ = 22;

}  // namespace

// Fills the tables in an order that matters. The zones come before BindPrinter, which searches
// them for the doll, and the events are assigned as a whole before BindLock and BindPrinter append
// their rows; binding earlier would lose those rows.
RmAnotherstore4::RmAnotherstore4(Game& g) : RoomFrame(g, kName, "levelext") {
  auto done = DoneTest(game.cmn);
  zones = {
      {.zone = kShowcase,
       .events = {"get_magicalsymbol4_2", "get_sealremover4", "get_brassspring4", "get_windinglever4",
                  "get_gravitystone4", "use_cashregisterbutton4", "use_witchscauldron4", "use_witchsbroom4",
                  "use_silverpiaster4", "get_screensaver_4_3"}},
      {.zone = kChest, .events = {kCane, kEssence, "get_magicalpaints4", "use_essencedrawing4"}},
      {.zone = kDoll,
       .events = {"get_magicalsymbol4_1", "get_magicalsymbol4_4", "get_silverpiaster4", "get_essencedrawing4",
                  "use_brassgear4", "use_brassspring4", "use_windinglever4", "use_magicalpaints4",
                  "win_mechanicaldoll4"},
       .open = FreeZoneOpen()},
  };
  notes = {{.zone = kShowcase}, {.zone = kDoll}};

  // Makes the row for one part of the symbol. For n = 2 the event is get_magicalsymbol4_2 and the
  // picture path ends in 2, while the item and the counter are the same for every part, so the
  // parts add up in one place.
  auto symbol = [](int n, const char* zone) {
    const std::string x = "magicalsymbol4_" + std::to_string(n);
    return PickupRow{.event = "get_" + x,
                     .zone = zone,
                     .item = "inv_magicalsymbol4",
                     .picture = kSymbolPicture + std::to_string(n),
                     .counter = "magicalsymbol4"};
  };
  // The second of the chest's two prizes ends the room: recorded and charged at its tap, like the first, so its
  // zone test sees it and a quit during the ride offers it no second time; the ride follows.
  auto prize = [this, done](const char* event, const char* other) {
    // `event` is the prize of this row and `other` its partner, so the two rows are made by
    // swapping the arguments. The picture to delete is derived from the event's name through
    // ShortName.
    return PickupRow{.event = event,
                     .zone = kChest,
                     .final_state = {Del("spr_anotherstore4_forgedchest4_" + ShortName(event))},
                     .follow_up = [this, done, other] {
                       // With the cane taken first this finds the essence not done and stops. The
                       // essence's own row then finds the cane done, closes the close-up and
                       // starts the ride, and the order of the two taps makes no difference.
                       if (!done(other)) return;
                       game.cmn.CloseSubRoom(false);
                       ReturnByMotorbike();
                     }};
  };
  pickups = {
      [&] {
        // The row comes from the shared helper and is then adjusted, which an initializer list
        // cannot do in place; hence the lambda called on the spot.
        PickupRow r = symbol(2, kShowcase);
        r.gate = "";
        return r;
      }(),
      {.event = "get_sealremover4", .zone = kShowcase, .takes = {"get_magicalsymbol4_2"}},
      // The spring lies on the note: its close-up's hint area goes with it.
      {.event = "get_brassspring4",
       .zone = kShowcase,
       .final_state = {Del("obj_exhibitshowcase4_note_big_hint")},
       .hint = engine::Fields("type", "get", "get_obj", "spr_exhibitshowcase4_note", "room", kName, "zz", kShowcase,
                              "zz_gate", "gzz_anotherstore4_exhibitshowcase4")},
      // The lever and the stone are freed together and taken together, by a tap on either.
      {.event = "get_windinglever4",
       .zone = kShowcase,
       .gate = "",
       .follow_up = [this] { Pickup("get_gravitystone4", false); },
       .by = {"get_gravitystone4"}},
      {.event = "get_gravitystone4",
       .zone = kShowcase,
       .gate = "",
       .follow_up = [this] { Pickup("get_windinglever4", false); },
       .by = {"get_windinglever4"}},
      prize(kCane, kEssence),
      prize(kEssence, kCane),
      {.event = "get_magicalpaints4",
       .zone = kChest,
       .final_state = {Del("spr_anotherstore4_forgedchest4_magicalpaints4")},
       .gate = ""},
      [&] {
        PickupRow r = symbol(1, kDoll);
        r.final_state = {Del("spr_anotherstore4_mechanicaldoll4_magicalsymbol4_1")};
        r.gate = "";
        return r;
      }(),
      // The printer's win hands both prizes out: a reward of a win costs nothing, tapped or not.
      [&] {
        PickupRow r = symbol(4, kDoll);
        r.gate = "";
        // Names the printer's win as the event this pickup comes by, matching the after_win hook
        // in BindPrinter, which picks up this part and the drawing.
        r.by = {"win_mechanicaldoll4"};
        return r;
      }(),
      {.event = "get_silverpiaster4",
       .zone = kDoll,
       .final_state = {Del("spr_anotherstore4_mechanicaldoll4_silverpiaster4")},
       .takes = {"get_magicalsymbol4_1"}},
      {.event = "get_essencedrawing4", .zone = kDoll, .gate = "", .by = {"win_mechanicaldoll4"}},
  };

  // Makes the use row of one doll part. For "brassgear4" the event is use_brassgear4 and the
  // animation anm_mechanicaldoll4_use_brassgear4; `shown` lists the pictures that the part leaves
  // in the scene. All three rows carry the same opening logic, so the parts may go in by any
  // order.
  auto doll_part = [this, done](const std::string& x, Changes shown) {
    const std::string anim = "anm_mechanicaldoll4_use_" + x;
    return UseRow{
        .event = "use_" + x,
        .zone = kDoll,
        .final_state = Changes{Del(anim)} + shown,
        .after_final =
            [this] {
              // Until the third part is in, a part leaves only its own pictures and the doll stays
              // closed.
              if (!DollPartsIn()) return;
              // The doll stands open as its opening left it.
              Apply(engine(),
                    {Del(kDollIdle), Show(kDollOpen), Frame(kDollOpen, 800), NoInput("obj_mechanicaldoll4_background"),
                     NoInput("obj_mechanicaldoll4_foreground"), Show(kPanel), Activate(kPanel), Input(kPanel)});
            },
        .with_anim =
            [this, anim] {
              // Sets the depth of the part's animation for its playing; a scene without that
              // object is left alone.
              if (engine::Object* o = engine().scene.Find(anim)) o->z = kDollPartZ;
            },
        // The last of the three parts opens the doll before its use ends.
        .stage =
            [this, anim, event = "use_" + x](Step next) {
              // The part being used is passed over, because its own use is still running and need
              // not be recorded yet. If the gear and the spring are in, the lever finds nothing
              // missing and goes on to DollOpening; if one is absent, next runs at once and the
              // use ends plainly.
              for (const char* part : kDollParts)
                if (part != event && !game.cmn.IsEventDone(part)) {
                  next();
                  return;
                }
              DollOpening(anim, std::move(next));
            },
        .follow_up =
            [this, done] {
              // Starts the printer after the part that completes the doll. The test for the
              // recorded win keeps a solved printer from starting again.
              if (DollPartsIn() && !done("win_mechanicaldoll4")) PrinterStart();
            },
        .keep_idle = true};
  };
  // What the register looks like once the button and the piastre are both in: the two use
  // animations are gone, the opening stands at its end and the two prizes are uncovered. The
  // register group below takes it as its final state.
  const Changes register_open =
      Changes{Del("anm_exhibitshowcase4_use_cashregisterbutton4"), Del("anm_exhibitshowcase4_use_silverpiaster4")} +
      EndPicture("anm_exhibitshowcase4_cashregister_open", true) + Reveal("exhibitshowcase4", "sealremover4") +
      Reveal("exhibitshowcase4", "magicalsymbol4_2") + Changes{Show("spr_anotherstore4_exhibitshowcase4_box_open")};
  // The fire and the stars are attached to the still witch before the brewing animation is
  // deleted, so they no longer depend on an object that is about to go.
  const Changes witch_brewed = {Attach("anm_exhibitshowcase4_fire", "anm_exhibitshowcase4_witch_static"),
                                Attach("anm_exhibitshowcase4_stars", "anm_exhibitshowcase4_witch_static"),
                                Del("anm_exhibitshowcase4_witch_brews"),
                                Show("anm_exhibitshowcase4_witch_static"),
                                Input("anm_exhibitshowcase4_witch_static"),
                                Play("anm_exhibitshowcase4_witch_static"),
                                Input("spr_exhibitshowcase4_windinglever4"),
                                Activate("gfx_exhibitshowcase4_windinglever4"),
                                Input("spr_exhibitshowcase4_gravitystone4"),
                                Activate("gfx_exhibitshowcase4_gravitystone4"),
                                Show("anm_exhibitshowcase4_fire"),
                                Play("anm_exhibitshowcase4_fire"),
                                Show("anm_exhibitshowcase4_stars"),
                                Play("anm_exhibitshowcase4_stars"),
                                Show("anm_anotherstore4_exhibitshowcase4_magic"),
                                Play("anm_anotherstore4_exhibitshowcase4_magic")};
  // The fire and the stars start with the brewing, which the use that completes the witch plays next.
  auto witch_stage = [this, done](const char* other) {
    return [this, done, other](Step next) {
      if (done(other)) {
        game.cmn.AnimPlay("anm_exhibitshowcase4_fire", nullptr, "");
        game.cmn.AnimPlay("anm_exhibitshowcase4_stars", nullptr, "");
      }
      // Called at once and not as the end of the fire or the stars, so the use does not wait for
      // either of them.
      next();
    };
  };
  // A part or item that opens nothing by itself gets a row with its pictures only. The shared
  // result of the register and of the witch is kept in the groups below, and the doll's three rows
  // come from doll_part.
  uses = {
      {.event = "use_cashregisterbutton4",
       .zone = kShowcase,
       .final_state = EndPicture("anm_exhibitshowcase4_use_cashregisterbutton4", false),
       .keep_idle = true},
      {.event = "use_witchscauldron4",
       .zone = kShowcase,
       .final_state = {Del("anm_exhibitshowcase4_use_witchscauldron4"), Show("spr_exhibitshowcase4_witchscauldron4"),
                       Show("spr_exhibitshowcase4_witchscauldron4_shadow"),
                       Show("spr_exhibitshowcase4_witchscauldron4_over"),
                       Show("spr_anotherstore4_exhibitshowcase4_witchscauldron4")},
       .stage = witch_stage("use_witchsbroom4"),
       .keep_idle = true},
      {.event = "use_witchsbroom4",
       .zone = kShowcase,
       .final_state = {Del("anm_exhibitshowcase4_use_witchsbroom4"), Show("spr_exhibitshowcase4_witchsbroom4"),
                       Show("spr_anotherstore4_exhibitshowcase4_witchsbroom4")},
       .stage = witch_stage("use_witchscauldron4"),
       .keep_idle = true},
      {.event = "use_silverpiaster4",
       .zone = kShowcase,
       .final_state = EndPicture("anm_exhibitshowcase4_use_silverpiaster4", false),
       .keep_idle = true},
      // The paints are taken first when they were never picked up; the lock starts once the drawing is in.
      {.event = "use_essencedrawing4",
       .zone = kChest,
       .final_state = {Del("anm_forgedchest4_use_essencedrawing4"), Del("anm_forgedchest4_essencedrawing4_idle"),
                       Show("anm_forgedchest4_open"), Input("obj_forgedchest4_buttons")},
       .takes = {"get_magicalpaints4"},
       .follow_up = [this] { chest_.Start(); },
       .keep_idle = true},
      doll_part("brassgear4", {Show("spr_mechanicaldoll4_brassgear4"), Show("spr_mechanicaldoll4_brassgear4_shadow_1"),
                               Show("spr_mechanicaldoll4_brassgear4_shadow_2"),
                               Show("spr_anotherstore4_mechanicaldoll4_brassgear4")}),
      doll_part(
          "brassspring4",
          {Show("spr_mechanicaldoll4_brassspring4"), Show("spr_mechanicaldoll4_brassspring4_shadow_1"),
           Show("spr_mechanicaldoll4_brassspring4_shadow_2"), Show("spr_anotherstore4_mechanicaldoll4_brassspring4")}),
      doll_part("windinglever4",
                {Show("spr_mechanicaldoll4_windinglever4_1"), Show("spr_mechanicaldoll4_windinglever4_2"),
                 Show("spr_mechanicaldoll4_windinglever4_3"), Show("spr_anotherstore4_mechanicaldoll4_windinglever4")}),
      // The paints open the box; the piastre and the first symbol part ride on its lid.
      {.event = "use_magicalpaints4",
       .zone = kDoll,
       .before = {Attach("spr_mechanicaldoll4_silverpiaster4", "anm_mechanicaldoll4_use_magicalpaints4"),
                  Attach("spr_mechanicaldoll4_magicalsymbol4_1", "anm_mechanicaldoll4_use_magicalpaints4")},
       .final_state = EndPicture("anm_mechanicaldoll4_use_magicalpaints4", true) +
                      Reveal("mechanicaldoll4", "silverpiaster4") + Reveal("mechanicaldoll4", "magicalsymbol4_1") +
                      Changes{Hide("spr_anotherstore4_mechanicaldoll4_close_box"),
                              Show("spr_anotherstore4_mechanicaldoll4_magicalpaints4")}},
  };
  // Each group ties two uses to one animation and one final state: the button and the piastre open
  // the register, the cauldron and the broom set the witch brewing. The idle animation is hidden
  // for it, since both would show the same figure.
  groups = {
      {.uses = {"use_cashregisterbutton4", "use_silverpiaster4"},
       .anim = "anm_exhibitshowcase4_cashregister_open",
       .sound = "aud_exhibitshowcase4_cashregister_open",
       .hide = {kRegisterIdle},
       .idle = kRegisterIdle,
       .final_state = register_open},
      {.uses = {"use_witchscauldron4", "use_witchsbroom4"},
       .anim = "anm_exhibitshowcase4_witch_brews",
       .sound = "aud_exhibitshowcase4_witch_brews",
       .hide = {kWitchIdle},
       .idle = kWitchIdle,
       .final_state = witch_brewed},
  };
  // Items that wait on the same figure share one idle list: two for the register, two for the
  // witch and three for the doll. A renamed animation is thus changed in its constant and not in
  // every row.
  const std::vector<std::string> register_idle = {kRegisterIdle};
  const std::vector<std::string> witch_idle = {kWitchIdle};
  const std::vector<std::string> doll_idle = {kDollIdle};
  idles = {
      {.zone = kShowcase,
       .item = "cashregisterbutton4",
       .sound = "aud_exhibitshowcase4_cashregister_idle",
       .anims = register_idle},
      {.zone = kShowcase,
       .item = "silverpiaster4",
       .sound = "aud_exhibitshowcase4_cashregister_idle",
       .anims = register_idle},
      {.zone = kShowcase, .item = "witchscauldron4", .sound = "aud_exhibitshowcase4_witch_idle", .anims = witch_idle},
      {.zone = kShowcase, .item = "witchsbroom4", .sound = "aud_exhibitshowcase4_witch_idle", .anims = witch_idle},
      {.zone = kChest, .item = "essencedrawing4", .sound = "aud_forgedchest4_essencedrawing4_idle"},
      {.zone = kDoll, .item = "brassgear4", .sound = "aud_mechanicaldoll4_doll_idle", .anims = doll_idle},
      {.zone = kDoll, .item = "brassspring4", .sound = "aud_mechanicaldoll4_doll_idle", .anims = doll_idle},
      {.zone = kDoll, .item = "windinglever4", .sound = "aud_mechanicaldoll4_doll_idle", .anims = doll_idle},
      {.zone = kDoll, .item = "magicalpaints4", .sound = "aud_mechanicaldoll4_magicalpaints4_idle"},
  };
  bonuses = {{.event = "get_collect_4_2"}, {.event = "get_screensaver_4_3", .zone = kShowcase}};
  // This replaces the whole table, so it has to stay above the two Bind calls, which append to it.
  events = {
      {.event = "opn_anotherstore4", .handler = [] {}, .from = "rm_ladyashouse4"},
      // The ride locks the lady's house and this store on the map and opens the rooms it leads back to.
      {.event = kRide,
       .handler =
           [this] {
             // The map is left untouched in an expedition; the event itself is still recorded by
             // ReturnByMotorbike.
             if (InExpedition(game)) return;
             for (const char* r : {"ladyashouse4", "anotherstore4"}) game.int_.LockRoomMap(r, 1);
             for (const char* r : {"worldshall4", "storagecontrol4", "anothersource4"}) game.int_.LockRoomMap(r, 0);
           },
       .instant = true,
       .hint = false},
  };
  BindLock();
  BindPrinter();
  // Comes last, when every table and both puzzles' rows are complete.
  PublishDrops();
}

// Asks the recorded events and not the scene's pictures, so the answer is the same right after a
// use and when the room is entered again.
bool RmAnotherstore4::DollPartsIn() const {
  for (const char* part : kDollParts)
    if (!game.cmn.IsEventDone(part)) return false;
  return true;
}

// Plays the opening for the last part and then brings in the printer's panel, growing from nothing
// and fading in over 0.5 s. `next` ends the use, and the printer starts from that use's follow-up,
// so it must be called on every path.
void RmAnotherstore4::DollOpening(const std::string& use_anim, Step next) {
  // The part's own animation and the idle doll are hidden first, or they would be drawn along with
  // the opening.
  Apply(engine(), {Hide(use_anim), Hide(kDollIdle)});
  game.cmn.AnimPlay(
      kDollOpen,
      [this, next = std::move(next)] {
        auto& e = engine();
        // Without a panel there is no fade to wait for, so the use is ended here instead of
        // hanging.
        if (!e.scene.Exists(kPanel)) {
          next();
          return;
        }
        Apply(e, {Show(kPanel), Activate(kPanel)});
        // The panel has just been shown, so it is made transparent before the tracks start;
        // otherwise it could appear at full strength for a moment.
        SetAlpha(e, kPanel, 0);
        e.anim.Play(kPanel, KeyRows(engine::Prop::Scale, {{0, {0, 0}}, {kPanelFade, {1, 1}}}, 0));
        // Both tracks last kPanelFade, and `next` is given to this one only, so the use ends a
        // single time.
        e.anim.Play(kPanel, KeyRows(engine::Prop::Alpha, {{0, {0}}, {kPanelFade, {1}}}, 0), next);
      },
      "aud_mechanicaldoll4_doll_open");
}

void RmAnotherstore4::PreOpen() {
  // The base step runs first and the tint after it, so the room ends up in plain colours whatever
  // the base step does to them.
  RoomFrame::PreOpen();
  // Undoes the ride's darkening, in every mode.
  Apply(engine(), {Tint(Name(), 1, 1, 1)});
}

void RmAnotherstore4::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone("opn_anotherstore4")) FirstVisit();
  // A ride cut short by a quit plays again; both prizes are in the strip already.
  if (c.IsEventDone(kCane) && c.IsEventDone(kEssence) && !c.IsEventDone(kRide)) ReturnByMotorbike();
}

// Plays the ride's video, and at its end records the event, runs its handler for the map and goes
// to the next room, in that order. The flag handed to the end step is ignored. The room's colour
// has two keys at 0.5 s, white and black, so it jumps to black without a fade.
void RmAnotherstore4::ReturnByMotorbike() {
  auto& e = engine();
  StoryVideo(*this, kRideVideo, {{"sfx", kRideMusic}}, false, [this](bool) {
    game.cmn.SetEventDone(kRide);
    game.cmn.CallEventHandler(kRide, "");
    game.common.GotoRoom(kNextRoom, 0, false);
  });
  // The room behind the video turns black at half a second.
  if (e.scene.Exists(Name()))
    e.anim.Play(Name(),
                engine::Keyframes::Of(engine::Prop::Color, 3, {{0, {1, 1, 1}}, {0.5, {1, 1, 1}}, {0.5, {0, 0, 0}}}));
}

// Sets both rule objects to their start before any saved state is loaded, so a failed load of the
// lock still has valid states to fall back on. The handlers are bound once here for both puzzles
// and check at each press whether theirs is running.
void RmAnotherstore4::InitPuzzles() {
  lock_.Init();
  printer_.Init();
  PrinterControls();
}

}  // namespace curio::game
