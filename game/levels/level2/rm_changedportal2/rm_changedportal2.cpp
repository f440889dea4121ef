/*
 * Builds the changed portal room from tables and hand-codes its first-visit voice, a campfire
 * recipe played by dragging, and a timing puzzle on the twisted stumps. At the campfire, four item
 * uses in any order free the flask; each drop on the pot then runs a click row whose final state
 * enables the next object. In the stumps puzzle a press stops the moving marker, the board judges
 * both markers, and a hit plays a root animation before the other marker sets off. puzzle_ runs
 * the puzzle's lifecycle and saved entry, while stumps_ holds the hits. The constructor must fill
 * zones and events before InitStumps adds to them.
 */
#include "game/levels/level2/rm_changedportal2/rm_changedportal2.hpp"

#include "engine/engine.hpp"
#include "game/levels/level2/level2_chapter.hpp"
#include "game/rooms/room_api.hpp"

namespace curio::game {

namespace {
constexpr const char* kOpen = "opn_changedportal2";
constexpr const char* kCart = "zz_abandonedcart2";
constexpr const char* kStumps = "zz_twistedstumps2";
constexpr const char* kMushrooms = "zz_coloredmushrooms2";
constexpr const char* kCampfire = "zz_extinctcampfire2";
constexpr const char* kScene = "win_poisonousplants2";
constexpr const char* kSceneFlag = "bbt_poisonousplants2";
constexpr const char* kBackGate = "grm_changedportal2_storeroom2";
constexpr const char* kOnGate = "grm_changedportal2_anothersource2";
constexpr const char* kVoice = "audio/level2/voc/aud_changedportal2_annavoice_1_voc";
constexpr const char* kFirstMusic = "audio/aud_first_appear_1_mus";
constexpr double kFirstPause = 31;
// How long StartVoice keeps the interface locked before the visit goes on; the voice itself is not
// cut by it.
constexpr double kVoiceLock = 1.0;

constexpr const char* kPot = "obj_extinctcampfire2_pot";
constexpr const char* kFlask = "obj_extinctcampfire2_clk_flask2";
// ReleaseFlask waits for all of these. A use added here also needs the released wrapper in its
// row, or finishing it last would not free the flask.
constexpr const char* kCampfireUses[] = {"use_boxofmatches2", "use_purplemushroom2", "use_pesticiderecipe2",
                                         "use_syringe2"};
// The draggable objects, which are not the same set as the uses above: the flask is dragged but
// not used from the inventory, and the recipe is used but not dragged. Each name is a suffix:
// "flask2" gives the object "obj_extinctcampfire2_clk_flask2", the area
// "obj_extinctcampfire2_flask2_drop" and the event "clk_flask2".
constexpr const char* kCampfireItems[] = {"flask2", "boxofmatches2", "purplemushroom2", "syringe2"};
constexpr const char* kTake = "audio/level2/sfx/aud_zz_extinctcampfire2_take";
constexpr const char* kPut = "audio/level2/sfx/aud_zz_extinctcampfire2_drop";
// The order of the values is what counts: a dragged object (44) lies above a playing use animation
// (32), which lies above objects at rest (30).
constexpr int kDragZ = 44, kRestZ = 30, kOverZ = 32;
constexpr const char* kLight = "anm_extinctcampfire2_purplemushroom2_light";
constexpr const char* kSyringeWrong = "obj_extinctcampfire2_syringe2_wrong";

constexpr const char* kPuzzle = "twistedstumps2";
constexpr const char* kWin = "win_twistedstumps2";
constexpr const char* kLayer = "obj_twistedstumps2_mmg";
constexpr const char* kRoots = "obj_twistedstumps2_roots";
constexpr const char* kRootBottom = "anm_twistedstumps2_root_bottom";
constexpr const char* kWinBottom = "anm_twistedstumps2_win_bottom";
constexpr const char* kWinTop = "anm_twistedstumps2_win_top";
constexpr const char* kLeafs = "obj_twistedstumps2_leafs";
constexpr const char* kPressSound = "audio/level2/sfx/aud_mmg_zz_twistedstumps2_1";
constexpr const char* kMaulSound = "audio/level2/sfx/aud_use_splittingmaul2";

// Markers, leaves and roots are all numbered from 1, so a leaf number of 0 is free to mean a miss
// in StumpsClick.
std::string Arrow(int i) { return "spr_twistedstumps2_mmg_arrow" + std::to_string(i); }
std::string Leaf(int i) { return "obj_twistedstumps2_leaf" + std::to_string(i); }
std::string Root(int i) { return "anm_twistedstumps2_root" + std::to_string(i); }

// Does nothing when the object is gone, so callers may name animations that a final state has
// already deleted.
void SetZ(engine::Engine& e, const std::string& object, int z) {
  if (engine::Object* o = e.scene.Find(object)) o->z = z;
}
// Both objects have to exist; otherwise the object keeps the parent it has.
void AttachIfAny(engine::Engine& e, const std::string& object, const std::string& parent) {
  if (e.scene.Exists(object) && e.scene.Exists(parent)) e.scene.Attach(object, parent);
}
void Loop(engine::Engine& e, const std::string& anim) {
  if (e.scene.Exists(anim)) e.anim.PlayFrames(anim, {}, {}, {}, true);
}
}  // namespace

RmChangedportal2::RmChangedportal2(Game& g)
    : RoomFrame(g, kName, "level2"), puzzle_(g, kPuzzle, InZonePuzzle::Hud::MiniGame) {
  auto done = DoneTest(game.cmn);
  const ZoneOpenArgs wide = FreeZoneOpen();
  // The campfire's row lists its drag steps (the "clk_" events) beside the uses, so the zone's
  // events cover the whole recipe and not only the inventory part.
  zones = {
      {.zone = kCart,
       .events = {"get_planks2", "get_squarecap2", "get_reticule2", "get_purplemushroom2", "use_scalpel2",
                  "use_animalskull2"}},
      {.zone = kStumps, .events = {"get_snakesymbol2", "get_yellowflower2", "use_splittingmaul2", kWin}},
      {.zone = kMushrooms, .events = {"get_splittingmaul2", "use_magnifyingglass2"}, .open = wide, .env = "*"},
      {.zone = kCampfire,
       .events = {"get_bowlsymbol2", "get_poisonedsyringe2", "use_boxofmatches2", "use_purplemushroom2",
                  "use_pesticiderecipe2", "use_syringe2", "clk_flask2", "clk_boxofmatches2", "clk_purplemushroom2",
                  "clk_syringe2"}},
  };
  // The campfire's note can be opened only once the recipe has been laid down; the mushrooms' note
  // has no condition.
  notes = {
      {.zone = kMushrooms},
      {.zone = kCampfire, .when = [done] { return done("use_pesticiderecipe2"); }},
  };
  // The planks and the square cap both lie in the opened cart, drawn by one scalpel animation, and
  // each row passes the other's event. Taking the planks first finds the cap still there and keeps
  // the animation; taking the cap then finds the planks done and deletes it. The order of taking
  // does not matter.
  auto scalpel_done_with = [this](const char* other) {
    // Capturing the bare pointer is fine because the callers pass string literals, which live as
    // long as the program.
    return [this, other] {
      if (game.cmn.IsEventDone(other)) DeleteIfAny(engine(), "anm_abandonedcart2_use_scalpel2");
    };
  };
  pickups = {
      {.event = "get_planks2",
       .zone = kCart,
       .final_state = {Del("spr_abandonedcart2_board"), Del("spr_abandonedcart2_board_shadow"),
                       Del("spr_changedportal2_abandonedcart2_planks2")},
       .after_final = scalpel_done_with("get_squarecap2")},
      {.event = "get_squarecap2", .zone = kCart, .after_final = scalpel_done_with("get_planks2")},
      {.event = "get_reticule2", .zone = kCart, .final_state = {Del("spr_changedportal2_abandonedcart2_reticule2")}},
      {.event = "get_purplemushroom2",
       .zone = kCart,
       .final_state = {Del("spr_changedportal2_abandonedcart2_purplemushroom2")}},
      // One press takes both stump items, so neither is charged.
      {.event = "get_snakesymbol2",
       .zone = kStumps,
       .final_state = {Del("spr_changedportal2_twistedstumps2_snakesymbol2")},
       .gate = "",
       .follow_up = [this] { Pickup("get_yellowflower2", false); },
       .by = {"get_yellowflower2"}},
      {.event = "get_yellowflower2",
       .zone = kStumps,
       .final_state = {Del("spr_changedportal2_twistedstumps2_yellowflower2")},
       .gate = "",
       .follow_up = [this] { Pickup("get_snakesymbol2", false); },
       .by = {"get_snakesymbol2"}},
      {.event = "get_splittingmaul2",
       .zone = kMushrooms,
       .final_state = {Del("spr_coloredmushrooms2_splittingmaul2_over")}},
      // Also taken by the flask's drag, so never charged.
      {.event = "get_bowlsymbol2",
       .zone = kCampfire,
       .final_state = {Del("spr_extinctcampfire2_bowlsymbol2_reflection"), Stop("anm_extinctcampfire2_flask2_static"),
                       Frame("anm_extinctcampfire2_flask2_static", 0)},
       .gate = ""},
      // Handed out by the syringe's drag.
      {.event = "get_poisonedsyringe2", .zone = kCampfire, .gate = ""},
  };
  // These two builders return steps for the rows below: z_over lifts an animation while it plays
  // and z_rest lowers it afterwards. The purple mushroom's row takes only the first, since its
  // final state deletes the animation.
  auto z_over = [this](const char* anim) { return [this, anim] { SetZ(engine(), anim, kOverZ); }; };
  auto z_rest = [this](const char* anim) { return [this, anim] { SetZ(engine(), anim, kRestZ); }; };
  // Wraps a row's own last step, which may be null, and then tries to free the flask. The four
  // campfire uses can be finished in any order, so each of them has to make the attempt.
  auto released = [this](Step more) {
    return [this, more] {
      if (more) more();
      ReleaseFlask();
    };
  };
  // Several final states here give input to the next objects: the cut tarpaulin frees the planks,
  // the cap and the place for the skull, and the skull frees the reticule and the mushroom.
  uses = {
      {.event = "use_scalpel2",
       .zone = kCart,
       .final_state = {Del("spr_changedportal2_abandonedcart2_tarpaulin_close"),
                       Input("obj_abandonedcart2_use_animalskull2"), Show("anm_abandonedcart2_use_scalpel2"),
                       Input("anm_abandonedcart2_use_scalpel2"), Frame("anm_abandonedcart2_use_scalpel2", 1000),
                       Input("anm_abandonedcart2_animalskull2_idle"), Input("spr_abandonedcart2_planks2"),
                       Input("spr_abandonedcart2_squarecap2"), Activate("gfx_abandonedcart2_planks2"),
                       Activate("gfx_abandonedcart2_squarecap2"),
                       Show("spr_changedportal2_abandonedcart2_tarpaulin_open"),
                       Show("spr_changedportal2_abandonedcart2_planks2")}},
      {.event = "use_animalskull2",
       .zone = kCart,
       .final_state = {Del("spr_changedportal2_abandonedcart2_hands_close"),
                       Del("spr_changedportal2_abandonedcart2_tarpaulin_close"),
                       Show("anm_abandonedcart2_use_animalskull2"), Input("anm_abandonedcart2_use_animalskull2"),
                       Frame("anm_abandonedcart2_use_animalskull2", 1000), Input("spr_abandonedcart2_reticule2"),
                       Input("spr_abandonedcart2_purplemushroom2"), Activate("gfx_abandonedcart2_reticule2"),
                       Activate("gfx_abandonedcart2_purplemushroom2"),
                       Show("spr_changedportal2_abandonedcart2_animalskull2"),
                       Show("spr_changedportal2_abandonedcart2_hands_open")}},
      // No frame animation: the puzzle layer fades in, and the fade's end is the use's end.
      {.event = "use_splittingmaul2",
       .zone = kStumps,
       .anim = "-",
       .before = {Show(kRoots)},
       .final_state = {Show(kLayer), Input(kLayer)},
       .stage =
           [this](Step next) {
             // The sound is started by hand because this use has no frame animation to carry it.
             game.cmn.PlayAudio("sfx", kMaulSound, 0, 0, std::nullopt);
             // The step is handed to the fade, so the follow-up starts the puzzle only when the
             // layer is fully visible and the markers don't run behind a half-drawn one.
             engine().anim.Fade(kLayer, 0, 1, 0.5, 3, next);
           },
       .follow_up = [this] { puzzle_.Start(); }},
      {.event = "use_magnifyingglass2",
       .zone = kMushrooms,
       // The glass stays where its animation laid it, after a load as well.
       .final_state = {Show("anm_coloredmushrooms2_use_magnifyingglass2"),
                       Frame("anm_coloredmushrooms2_use_magnifyingglass2", 800),
                       Gate("gho_changedportal2_poisonousplants2"),
                       Show("spr_changedportal2_coloredmushrooms2_magnifyingglass2")}},
      {.event = "use_boxofmatches2",
       .zone = kCampfire,
       .final_state = {Show("anm_extinctcampfire2_use_boxofmatches2"),
                       Frame("anm_extinctcampfire2_use_boxofmatches2", 800),
                       Show("spr_changedportal2_extinctcampfire2_boxofmatches2")},
       .after_final = released(nullptr),
       .with_anim = z_over("anm_extinctcampfire2_use_boxofmatches2"),
       .follow_up = z_rest("anm_extinctcampfire2_use_boxofmatches2")},
      {.event = "use_purplemushroom2",
       .zone = kCampfire,
       .final_state = {Del("anm_extinctcampfire2_use_purplemushroom2"),
                       Show("anm_extinctcampfire2_purplemushroom2_static"),
                       Play("anm_extinctcampfire2_purplemushroom2_static"),
                       Show("spr_changedportal2_extinctcampfire2_purplemushroom2")},
       .after_begin = [this] { Loop(engine(), kLight); },
       .after_final = released([this] {
         // Runs after the final state has shown the placed mushroom, which must exist to become
         // the light's parent.
         AttachIfAny(engine(), kLight, "anm_extinctcampfire2_purplemushroom2_static");
         // The light now goes with the placed mushroom; the use animation it lay under is gone.
       }),
       .with_anim = z_over("anm_extinctcampfire2_use_purplemushroom2")},
      {.event = "use_pesticiderecipe2",
       .zone = kCampfire,
       .final_state = {Show("anm_extinctcampfire2_use_pesticiderecipe2"),
                       Frame("anm_extinctcampfire2_use_pesticiderecipe2", 800), Input("spr_extinctcampfire2_note"),
                       Show("spr_changedportal2_extinctcampfire2_pesticiderecipe2")},
       .after_final = released(nullptr)},
      {.event = "use_syringe2",
       .zone = kCampfire,
       .final_state = {Show("anm_extinctcampfire2_use_syringe2"), Frame("anm_extinctcampfire2_use_syringe2", 800),
                       Show("spr_changedportal2_extinctcampfire2_syringe2"), Input(kSyringeWrong)},
       .after_final = released(nullptr),
       .with_anim = z_over("anm_extinctcampfire2_use_syringe2"),
       .follow_up = z_rest("anm_extinctcampfire2_use_syringe2")},
      {.event = "use_planks2",
       .sound = "aud_rm_changedportal2_use_loc",
       .final_state = {Show("anm_changedportal2_use_planks2"), Frame("anm_changedportal2_use_planks2", 800)},
       .after_final = [this] { ShowGate(game, kOnGate, true); }},
  };
  // The campfire's steps: each drag object dropped on the pot is a click of the zone, reached by the drop (see
  // DropItem), never by a tap; its hint shows the object to drag and its place on the pot.
  auto step_hint = [](const std::string& item, const char* place) {
    // Builds the hint data for one step. For "flask2" the object to drag is
    // "obj_extinctcampfire2_clk_flask2"; the room, the zone and the zone's gate are the same for
    // all steps.
    return Json{{"type", "use"},      {"use_obj", "obj_extinctcampfire2_clk_" + item},
                {"use_place", place}, {"room", kName},
                {"zz", kCampfire},    {"zz_gate", "gzz_changedportal2_extinctcampfire2"}};
  };
  // The inventory step of the four click rows. What is dropped on the pot is an object of the
  // scene, so there is nothing for the step to do.
  auto nothing = [] {};
  // The rows form a chain through Input in their final states: the flask enables the matches, the
  // matches the mushroom, and the mushroom the syringe. Breaking one link leaves the recipe
  // impossible to finish. The mushroom's row also deletes kSyringeWrong, so the remark about a
  // syringe used too early can no longer come up.
  clicks = {
      {.event = "clk_flask2",
       .zone = kCampfire,
       .place = "-",
       .sound = "aud_zz_extinctcampfire2_use_1",
       .before = {Del(kFlask)},
       .final_state = {Del("spr_changedportal2_extinctcampfire2_flask2"), Show("anm_extinctcampfire2_clk_flask2"),
                       Frame("anm_extinctcampfire2_clk_flask2", 800), Input("obj_extinctcampfire2_clk_boxofmatches2")},
       .inventory = nothing,
       .takes = {"get_bowlsymbol2"},
       .gate = "clk",
       .hint = step_hint("flask2", kPot)},
      {.event = "clk_boxofmatches2",
       .zone = kCampfire,
       .place = "-",
       .sound = "aud_zz_extinctcampfire2_use_2",
       .before = {Del("obj_extinctcampfire2_clk_boxofmatches2"), Del("anm_extinctcampfire2_static_fireflies"),
                  Del("anm_extinctcampfire2_pot_idle"), Play("anm_extinctcampfire2_steam"),
                  Play("anm_extinctcampfire2_fire"), Show("anm_changedportal2_fire"), Play("anm_changedportal2_fire")},
       .final_state = {Del("anm_extinctcampfire2_clk_boxofmatches2"),
                       Del("spr_changedportal2_extinctcampfire2_boxofmatches2"),
                       Show("anm_extinctcampfire2_fire_static"), Play("anm_extinctcampfire2_fire_static"),
                       Show("anm_extinctcampfire2_fire_static_2"), Play("anm_extinctcampfire2_fire_static_2"),
                       Input("obj_extinctcampfire2_clk_purplemushroom2")},
       .after_final =
           [this] { AttachIfAny(engine(), "anm_extinctcampfire2_fire", "anm_extinctcampfire2_fire_static"); },
       .inventory = nothing,
       .with_anim =
           [this] {
             // The second fire layer stays invisible up to 3.0 and reaches full strength at 4.5,
             // so it blends in while the fire is already burning rather than popping up.
             engine().anim.Play("anm_extinctcampfire2_fire_static_2",
                                KeyRows(engine::Prop::Alpha, {{0, 0.0}, {3.0, 0.0}, {4.5, 1.0}}));
           },
       .gate = "clk",
       .hint = step_hint("boxofmatches2", "obj_extinctcampfire2_pot_matches")},
      {.event = "clk_purplemushroom2",
       .zone = kCampfire,
       .place = "-",
       .before = {Del("obj_extinctcampfire2_clk_purplemushroom2")},
       .final_state = {Del("anm_extinctcampfire2_clk_purplemushroom2"), Del("anm_extinctcampfire2_water_color"),
                       Del("spr_changedportal2_extinctcampfire2_purplemushroom2"), Del(kSyringeWrong),
                       Show("anm_extinctcampfire2_purplemushroom2_pot_static"),
                       Play("anm_extinctcampfire2_purplemushroom2_pot_static"),
                       Input("obj_extinctcampfire2_clk_syringe2"), Show("anm_extinctcampfire2_water_static"),
                       Play("anm_extinctcampfire2_water_static"), Show("anm_extinctcampfire2_bubbles"),
                       Play("anm_extinctcampfire2_bubbles")},
       // The light goes with the mushroom into the pot, the bubbles with the still water.
       .after_begin = [this] { AttachIfAny(engine(), kLight, "anm_extinctcampfire2_clk_purplemushroom2"); },
       .after_final =
           [this] {
             // The parent given in after_begin is deleted by this row's final state, so the light
             // has to be moved once more, now to the mushroom that stays in the pot.
             AttachIfAny(engine(), kLight, "anm_extinctcampfire2_purplemushroom2_pot_static");
             AttachIfAny(engine(), "anm_extinctcampfire2_bubbles", "anm_extinctcampfire2_water_static");
           },
       .inventory = nothing,
       .stage =
           [this](Step next) {
             // Two animations run side by side, and this one has no end callback. The step ends
             // with the change of the water's colour; giving the step to both would end it twice.
             game.cmn.AnimPlay("anm_extinctcampfire2_bubbles", nullptr, "aud_zz_extinctcampfire2_use_3");
             game.cmn.AnimPlay("anm_extinctcampfire2_water_color", next, "");
           },
       .gate = "use",
       .hint = step_hint("purplemushroom2", kPot)},
      {.event = "clk_syringe2",
       .zone = kCampfire,
       .place = "-",
       .sound = "aud_zz_extinctcampfire2_use_4",
       .before = {Del("obj_extinctcampfire2_clk_syringe2")},
       .final_state = {Del("anm_extinctcampfire2_clk_syringe2"), Del("spr_changedportal2_extinctcampfire2_syringe2")},
       .inventory = nothing,
       // The filled syringe shows before it flies to the strip.
       .follow_up = [this] { SetAlpha(engine(), "spr_extinctcampfire2_poisonedsyringe2", 1); },
       .hands = {"get_poisonedsyringe2"},
       .gate = "use",
       .hint = step_hint("syringe2", kPot)},
  };
  // The four campfire answers share one sound and the pot's own idle animation. That animation is
  // deleted when the fire is lit, by which time all four items have been used.
  idles = {
      {.zone = kCart, .item = "scalpel2", .sound = "aud_xx_zz_abandonedcart2_1"},
      {.zone = kCart, .item = "animalskull2", .sound = "aud_xx_zz_abandonedcart2_2"},
      {.zone = kStumps, .item = "splittingmaul2", .sound = "aud_xx_zz_twistedstumps2_1"},
      {.zone = kMushrooms, .item = "magnifyingglass2", .sound = "aud_xx_zz_coloredmushrooms2_1"},
      {.zone = kCampfire,
       .item = "boxofmatches2",
       .sound = "aud_xx_zz_extinctcampfire2_1",
       .anims = {"anm_extinctcampfire2_pot_idle"}},
      {.zone = kCampfire,
       .item = "purplemushroom2",
       .sound = "aud_xx_zz_extinctcampfire2_1",
       .anims = {"anm_extinctcampfire2_pot_idle"}},
      {.zone = kCampfire,
       .item = "pesticiderecipe2",
       .sound = "aud_xx_zz_extinctcampfire2_1",
       .anims = {"anm_extinctcampfire2_pot_idle"}},
      {.zone = kCampfire,
       .item = "syringe2",
       .sound = "aud_xx_zz_extinctcampfire2_1",
       .anims = {"anm_extinctcampfire2_pot_idle"}},
      {.item = "planks2", .sound = "aud_changedportal2_planks2_idle"},
      // The syringe laid by the pot before the water is ready: only a word, no step.
      {.zone = kCampfire,
       .item = "syringe2_wrong",
       .anims = {"-"},
       .caption = "bbt_extinctcampfire2_syringe2_wrong",
       .place = kSyringeWrong},
  };
  // The stumps' win row is missing from this list because InitStumps appends it.
  events = {
      {.event = kOpen,
       .handler =
           [this] {
             // In an expedition the map keeps its marks: neither the two locks nor the portal's
             // value are set.
             if (InExpedition(game)) return;
             LockOnMap(game, {"anotherstore2", "storeroom2"});
             game.int_.RoomMapSetValue("anotherportal2", false);
           },
       .instant = true,
       .from = "rm_storeroom2"},
      {.event = kScene,
       .handler =
           [this] {
             // A load also queues this for a scene started and not won.
             if (!game.cmn.IsEventDone(kScene)) return;
             // Once the scene is won, the way into it goes together with the skull and leaves that
             // stood there.
             Apply(engine(),
                   {Del("gho_changedportal2_poisonousplants2"), Del("spr_changedportal2_coloredmushrooms2_skull"),
                    Del("spr_changedportal2_coloredmushrooms2_leaves")});
           },
       .hint = false},
  };
  // Must come after zones and events are assigned: it looks for the stumps' zone row and appends
  // to events. An assignment to events after this call would throw the puzzle's row away.
  InitStumps();
  PublishDrops();
}

// Runs before the room is opened, so the gate back to the storeroom is not seen for a moment and
// then taken away.
void RmChangedportal2::OnPreOpen() { HideGate(game, kBackGate); }

// The voice belongs to the first visit. The remark about the poisonous plants needs the scene won,
// and that test comes first, so Once is not asked, and its flag not used up, on earlier visits.
void RmChangedportal2::Story() {
  Cmn& c = game.cmn;
  if (!c.IsEventDone(kOpen)) StartVoice();
  if (c.IsEventDone(kScene) && Once(kSceneFlag)) c.ShowBbt("bbt_changedportal2_poisonousplants2", 0, false);
}

// Locks the interface, starts the voice with its caption, and leaves the rest of the first visit
// to a delayed action. That action holds the matching unlock, so every change here must keep it
// being run.
void RmChangedportal2::StartVoice() {
  Cmn& c = game.cmn;
  game.int_.Lock(true);
  c.PlayAudio("voc", kVoice, 0, 0, std::nullopt);
  c.ShowBbt("sub_changedportal2_annavoice_3", 0, false);
  c.WaitAndRun(Action("rm_changedportal2_first_visit",
                      [this] {
                        // The room is fetched anew through game because the reference above is a
                        // local that no longer exists when the action runs.
                        Cmn& cm = game.cmn;
                        game.int_.Lock(false);
                        FirstVisit();
                        cm.PlayAudio("mus", kFirstMusic, 0, 0, kFirstPause);
                        game.interface.KeyTaskAdd(KeyTaskOf(Level2ProgressRows(), kOpen), true, nullptr, nullptr);
                        // The caption goes, the voice plays on.
                        game.interface.widgets.blackbartext.Hide();
                      }),
               kVoiceLock);
}

// ---- the campfire ----

void RmChangedportal2::InitPuzzles() {
  // Binds two triggers to each draggable object, passing the item's short name along, so one pair
  // of published handlers serves all of them.
  auto& s = engine().scene;
  for (const char* item : kCampfireItems) {
    const std::string object = std::string("obj_extinctcampfire2_clk_") + item;
    engine::Object* o = s.Find(object);
    // An object may be absent, for instance deleted by a finished step; the others are still
    // bound.
    if (!o) continue;
    engine::Scene::Bind(*o, engine::Trigger::DragStart,
                        engine::Handler::Named(Name() + ".Extinctcampfire2StartDragItem", {Json(item)}));
    engine::Scene::Bind(*o, engine::Trigger::Drop,
                        engine::Handler::Named(Name() + ".Extinctcampfire2DropItem", {Json(item)}));
  }
  // A named target is called with the object's name first, then the item.
  auto item_of = [](const engine::Args& a) { return a.size() >= 2 && a[1].is_string() ? a[1].get<std::string>() : ""; };
  // item_of gives an empty name for a call with missing or wrong arguments, and both methods
  // return at once on an empty name.
  engine::Module::Publish("Extinctcampfire2StartDragItem", [this, item_of](const engine::Args& a) {
    StartDragItem(item_of(a));
    return Json();
  });
  engine::Module::Publish("Extinctcampfire2DropItem", [this, item_of](const engine::Args& a) {
    DropItem(item_of(a));
    return Json();
  });
  // The whole puzzle layer acts as one button. Where the press lands makes no difference; only the
  // markers' positions at that moment count.
  s.BindIfThere(kLayer, engine::Trigger::Down, engine::Handler::Named(Name() + ".Twistedstumps2Click"));
  engine::Module::Publish("Twistedstumps2Click", [this](const engine::Args&) {
    StumpsClick();
    return Json();
  });
}

// Raises the object so that it passes above everything else at the campfire while it is dragged.
// DropItem brings it down again.
void RmChangedportal2::StartDragItem(const std::string& item) {
  if (item.empty()) return;
  SetZ(engine(), "obj_extinctcampfire2_clk_" + item, kDragZ);
  game.cmn.PlayAudio("sfx", kTake, 0, 0, std::nullopt);
}

// Lowers the object and plays the sound for any drop, then checks whether it was a drop on the
// pot.
void RmChangedportal2::DropItem(const std::string& item) {
  if (item.empty()) return;
  auto& e = engine();
  SetZ(e, "obj_extinctcampfire2_clk_" + item, kRestZ);
  game.cmn.PlayAudio("sfx", kPut, 0, 0, std::nullopt);
  const std::string area = "obj_extinctcampfire2_" + item + "_drop";
  // The object's drop area has to overlap the pot, and this holds for the matches too, though
  // their hint points at another object. A hit with "flask2" runs the row "clk_flask2". After a
  // miss nothing is undone: the object stays where it was let go and can be dragged again.
  if (e.scene.Exists(area) && e.scene.Exists(kPot) && e.scene.HitTest(area, kPot)) Click("clk_" + item);
}

// Called after each campfire use. It returns at the first use still missing, so with three of the
// four done the flask stays fixed.
void RmChangedportal2::ReleaseFlask() {
  for (const char* use : kCampfireUses)
    if (!game.cmn.IsEventDone(use)) return;
  // Once the flask's step is played its object is deleted, so a later call, such as after a load,
  // ends here.
  engine::Object* o = engine().scene.Find(kFlask);
  if (!o) return;
  o->drag = true;
  o->input = true;
  // The strip, drawn above the flask, takes the taps over its lowest part.
  o->input_rect = engine::Rect{-60, -80, 120, 160};
}

// ---- the twisted stumps ----

void RmChangedportal2::InitStumps() {
  // The fresh state is saved at once, so leaving before the first hit still finds a valid entry.
  // MoveArrow then sets the current marker going.
  puzzle_.start = [this](Json& entry) {
    stumps_.Reset();
    entry["state"] = stumps_.Saved();
    MoveArrow();
  };
  puzzle_.load = [this](const Json& entry) { StumpsLoad(entry); };
  puzzle_.reset = [this](Json& entry) { StumpsReset(entry); };
  // Used when the puzzle is solved for the player. The markers are stopped first, or one would go
  // on sliding during the win animation.
  puzzle_.solve = [this] {
    StopArrows();
    // Read before Solve, which changes the count. The bottom animation plays at the second hit, so
    // with 0 or 1 roots it has not been seen and the win has to include it; with 3 it has already
    // run.
    skip_bottom_ = stumps_.Roots() < 2;
    stumps_.Solve();
  };
  puzzle_.win_anim = [this](Step next) { StumpsWinAnim(std::move(next)); };
  // Solving again does no harm after the solve callback, and after a winning press it makes the
  // saved state complete.
  puzzle_.won = [this](Json& entry) {
    stumps_.Solve();
    entry["state"] = stumps_.Saved();
  };
  // Finds the row by name, so the order of the zones is free here. The loop takes a reference
  // because the puzzle must be bound to the row in the table, not to a copy.
  for (ZoneRow& z : zones)
    if (z.zone == kStumps) puzzle_.Bind(z);
  events.push_back(puzzle_.Row(kStumps, kLayer, [this] { StumpsFinal(); }));
}

// Stops both markers, so the caller need not know which one was moving. Only the position
// animation is ended.
void RmChangedportal2::StopArrows() {
  for (int i = 1; i <= 2; ++i) engine().anim.Stop(Arrow(i), engine::Prop::Pos);
}

// Sends the current marker on its way: first from where it stands to the left limit, then back and
// forth without end.
void RmChangedportal2::MoveArrow() {
  auto& e = engine();
  const std::string marker = Arrow(stumps_.arrow());
  engine::Object* o = e.scene.Find(marker);
  if (!o) return;
  // An old movement is stopped before the position is read, so two animations never pull at the
  // same marker.
  e.anim.Stop(marker, engine::Prop::Pos);
  const double from = o->x, y = o->y;
  const double lo = StumpsBoard::kMin, hi = StumpsBoard::kMax;
  // The first leg starts at the marker's present x, so it does not jump. BackTime gives the length
  // of this leg from that x.
  e.anim.Play(marker, KeyRows(engine::Prop::Pos, {{0, {from, y}}, {StumpsBoard::BackTime(from), {lo, y}}}, 0),
              [this, marker, y, lo, hi] {
                // The loop takes 1.5 each way and ends where it began, at lo, so it repeats
                // without a jump. The values are captured by copy because this runs after
                // MoveArrow has returned.
                engine().anim.Play(marker, KeyRows(engine::Prop::Pos, {{0, {lo, y}}, {1.5, {hi, y}}, {3.0, {lo, y}}}),
                                   nullptr, true);
              });
}

// Handles one press: stop the marker, let the board judge, then either go on at once or play the
// hit first. Presses are ignored while the puzzle is not running.
void RmChangedportal2::StumpsClick() {
  if (!puzzle_.Runs()) return;
  auto& e = engine();
  // Must come before Swap, since afterwards arrow() names the other marker and the moving one
  // would not be stopped.
  e.anim.Stop(Arrow(stumps_.arrow()), engine::Prop::Pos);
  game.cmn.PlayAudio("sfx", kPressSound, 0, 0, std::nullopt);
  // From here the other marker is the current one, so the MoveArrow calls below start that one
  // while the stopped marker stays as its partner.
  stumps_.Swap();
  // A marker missing from the scene counts as standing at 0.
  auto pos = [&e](int i) {
    const engine::Object* o = e.scene.Find(Arrow(i));
    return o ? o->x : 0.0;
  };
  // Both positions are judged together. The result is the number of the leaf that was hit, or 0
  // for a miss.
  const int leaf = stumps_.Press(pos(1), pos(2));
  // A miss changes nothing that is saved; the other marker simply starts.
  if (leaf == 0) {
    MoveArrow();
    return;
  }
  // Held until go_on runs, so no press can land while the root animation plays. Each path below
  // has to reach go_on, or the interface stays locked.
  game.int_.Lock(true);
  // Read after Press, so it counts the new hit: the first hit gives 1 and plays root 1, whichever
  // leaf it was.
  const int n = stumps_.Roots();
  const std::string root = Root(n);
  // Runs when the animations are over, so it captures the root's name by copy.
  auto go_on = [this, root] {
    game.int_.Lock(false);
    SetZ(engine(), root, 0);
    // After the winning hit no marker is started again; the win animation takes over from here.
    if (stumps_.IsWin()) {
      puzzle_.WinAnim();
      return;
    }
    MoveArrow();
    // The winning hit saves nothing: the win writes all five.
    if (Json* entry = puzzle_.Entry()) (*entry)["state"] = stumps_.Saved();
  };
  // Lifts the root above the others while it breaks; go_on puts it back to 0.
  SetZ(e, root, 2);
  game.cmn.AnimPlay(
      root,
      [this, n, go_on] {
        // The second hit has an extra scene: both roots and the root bottom are replaced by one
        // larger animation, and only its end calls go_on. Any other hit goes on directly.
        if (n != 2) return go_on();
        Apply(engine(), {Hide(Root(1)), Hide(Root(2)), Hide(kRootBottom)});
        game.cmn.AnimPlay(kWinBottom, go_on, "aud_mmg_zz_twistedstumps2_3");
      },
      "aud_mmg_zz_twistedstumps2_2");
  // Fades the leaf while the root animation plays. It has no callback, since the root's end
  // decides when play goes on.
  e.anim.Fade(Leaf(leaf), 1, 0, 0.3, 3);
}

// Plays the ending and calls the step when the layer has faded out. After a winning press it
// starts with the top animation; after an early solve it plays the bottom one first.
void RmChangedportal2::StumpsWinAnim(Step next) {
  // The step is copied into the lambda because the bottom animation may call it after this method
  // has returned.
  auto win = [this, next] {
    Apply(engine(), {Hide(kRoots)});
    game.cmn.AnimPlay(
        kWinTop, [this, next] { engine().anim.Fade(kLayer, 1, 0, 0.5, 3, next); }, "aud_twistedstumps2_win_top");
    // Starts together with the top animation, not after it, so the remaining leaves vanish as the
    // stumps open.
    engine().anim.Fade(kLeafs, 1, 0, 0.3, 3);
  };
  if (!skip_bottom_) return win();
  // Cleared as soon as it is used, so a later win does not play the bottom animation a second
  // time.
  skip_bottom_ = false;
  // The same three objects that the second hit hides in StumpsClick, as the same animation takes
  // their place.
  Apply(engine(), {Hide(Root(1)), Hide(Root(2)), Hide(kRootBottom)});
  game.cmn.AnimPlay(kWinBottom, win, "aud_twistedstumps2_win_bottom");
}

// Sets the stumps as they stand after the win. The two symbols get their input only here, so they
// can't be taken through a puzzle that is still closed.
void RmChangedportal2::StumpsFinal() {
  Apply(engine(), {Del(kLayer), Del(kRoots), Del("spr_changedportal2_twistedstumps2_roots"),
                   Input("spr_twistedstumps2_snakesymbol2"), Input("spr_twistedstumps2_yellowflower2"),
                   Activate("gfx_twistedstumps2_snakesymbol2"), Activate("gfx_twistedstumps2_yellowflower2"),
                   Show("anm_twistedstumps2_win_1"), Frame("anm_twistedstumps2_win_1", 800),
                   Show("anm_twistedstumps2_win_2"), Frame("anm_twistedstumps2_win_2", 800)});
  // Comes after the objects are set, so the check meets the zone in its final state.
  game.cmn.CheckZz(Name(), kStumps);
}

// Rebuilds the picture from the saved hits. An entry without a "state" passes an empty value to
// the board rather than failing.
void RmChangedportal2::StumpsLoad(const Json& entry) {
  auto& e = engine();
  stumps_.Load(entry.is_object() && entry.contains("state") ? entry["state"] : Json());
  // Leaves are hidden by their own number, roots by the count of hits: with leaves 2 and 4 hit,
  // those two vanish while roots 1 and 2 are shown broken.
  for (int i = 1; i <= StumpsBoard::kLeaves; ++i)
    if (stumps_.Hit(i)) SetAlpha(e, Leaf(i), 0);
  const int n = stumps_.Roots();
  for (int r = 1; r <= n; ++r) Apply(e, {Frame(Root(r), 800)});
  // Repeats what the second hit left behind. With three hits, roots 1 and 2 give way to the bottom
  // animation at its end, and root 3 stays visible on its own.
  if (n >= 2) Apply(e, {Hide(Root(1)), Hide(Root(2)), Hide(kRootBottom), Show(kWinBottom), Frame(kWinBottom, 800)});
  // The board knows which marker is current after the load, so the right one starts to move.
  MoveArrow();
}

// The lifecycle loads the fresh entry afterwards, which sets marker 1 moving from where it stopped.
void RmChangedportal2::StumpsReset(Json& entry) {
  auto& e = engine();
  // Both markers are stopped before the board is reset. Afterwards the current marker is number 1,
  // and a moving marker 2 would no longer be reached by MoveArrow.
  StopArrows();
  stumps_.Reset();
  entry["state"] = stumps_.Saved();
  for (int i = 1; i <= StumpsBoard::kLeaves; ++i) Apply(e, {Frame(Root(i), 0), Show(Leaf(i))});
  Apply(e, {Hide(kWinBottom), Frame(kWinBottom, 0), Show(kRootBottom)});
}

}  // namespace curio::game
