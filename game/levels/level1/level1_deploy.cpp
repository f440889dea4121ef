// The deploy items of chapter 1 as tables: the broken scanner, the hidden camera, the bag, the broken compass, the
// mortar, the daguerreotype glass, the scoop-net base and the broken hacksaw. Each handler tests the other parts'
// done flags, so a live use and the replay after a load reach the same close-up and icon.
#include <fmt/format.h>

#include "engine/engine.hpp"
#include "game/levels/level1/mod_level1_inv.hpp"

namespace curio::game {

namespace {
// Every icon picture set in the tables below is looked up through this folder, by way of Pic.
constexpr const char* kIcons = "assets/levels/level1/common_inventory1/";
// The chapter's video table lists the same name, so both have to change together.
constexpr const char* kCameraVideo = "vid_level1_inv_hiddencamera1_clk_hiddencamera1";
// The click starts this track and a skipped video stops it by the same name, which is why the two
// calls share one constant.
constexpr const char* kCameraMusic = "audio/level1/mus/aud_level1_inv_hiddencamera1_clk_hiddencamera1_mus";
constexpr const char* kCameraCaption = "bbt_deploy_inv_hiddencamera1_clk_hiddencamera1";
constexpr double kFade = 0.5;

// An icon picture of a deploy item's assembly.
std::string Pic(const std::string& item, const std::string& picture) { return DeployPicture(kIcons, item, picture); }
// A close-up object: "<kind>_deploy_inv_<item>_<rest>".
std::string D(const char* kind, const std::string& item, const std::string& rest) {
  return DeployObject(kind, item, rest);
}
// Only moves the animation to a frame and does not make it visible, so the tables pair it with
// Show wherever the object may still be hidden.
Change ShowAt(const std::string& anim, int frame) { return Frame(anim, frame); }
}  // namespace

// The handlers in the rows hold a pointer to this object and call back into deploy_ through Ready,
// so this object has to stay alive and in place as long as the rows are in use.
void Level1Inv::InitDeploy() { deploy_.Init(DeployItems()); }

// Builds one row per item. Within a use, final_state and after_final settle the close-up,
// inventory removes the spent part and changes the icon, and stage inserts a further animation
// before the use is finished. Where parts can come in either order, both rows share one closing
// helper or mirror each other, and the one that finds the other part done completes the item.
std::vector<DeployItemRow> Level1Inv::DeployItems() {
  // The helpers from here on are small lambdas that the rows copy. The rows outlive this call, so
  // handlers must capture these helpers and the local names by value; a reference to any of them
  // would dangle once the function returns.
  auto done = [this](const char* event) { return game.cmn.IsEventDone(event); };
  auto apply = [this](const Changes& c) { Apply(engine(), c); };
  // Does nothing when the object is not in the scene, so callers may name parts that have already
  // been deleted. It changes only the opacity, which lets a later step bring the object back.
  auto alpha = [this](const std::string& o, double a) {
    if (engine::Object* x = engine().scene.Find(o)) x->alpha = a;
  };
  auto fade_out = [this](const std::string& o) { engine().anim.Fade(o, 1, 0, kFade, 3); };
  // Plays a chained animation with its sound and goes on at its end.
  auto chain = [this](const std::string& anim, const char* sound, Step next) {
    game.cmn.AnimPlay(anim, std::move(next), sound);
  };
  auto ready = [this](const char* item) { deploy_.Ready(item); };
  std::vector<DeployItemRow> items;

  // ---- the broken scanner ----
  {
    const std::string it = "brokenscanner1";
    const std::string idle = D("anm", it, "napkins1_scannerbuttons1_idle");
    // A prefix with a trailing underscore, not a whole name: shared + "light_1" gives
    // spr_deploy_inv_brokenscanner1_napkins1_scannerbuttons1_idle_light_1.
    const std::string shared = D("spr", it, "napkins1_scannerbuttons1_idle_");
    DeployItemRow d{.item = it};
    // Napkins and buttons may come in either order. Both uses hide the common idle animation while
    // their own plays and show it again afterwards, so neither final state may delete it.
    d.uses = {
        {.event = "use_napkins1",
         .final_state = {Del(D("anm", it, "use_napkins1")), Del(shared + "dirt")},
         .after_final =
             [=, this] {
               // If the napkins come first, the dirt sprite belonging to the buttons' animation is
               // removed too, so that animation does not show dirt again when it plays later.
               if (done("use_scannerbuttons1"))
                 ready("brokenscanner1");
               else
                 DeleteIfAny(engine(), D("spr", it, "use_scannerbuttons1_dirt"));
             },
         .inventory =
             [=, this] {
               game.int_.InventoryItemRemove("inv_napkins1");
               // With the buttons already in, the icon becomes the finished scanner; otherwise it
               // takes the half-done picture ending in scanner1. The buttons' row has its own
               // half-done picture ending in scanner2, so the icon shows which part is still
               // needed.
               apply({Picture("inv_" + it,
                              Pic(it, done("use_scannerbuttons1") ? "inv_scanner1" : "inv_brokenscanner1_scanner1"))});
             },
         .with_anim = [=] { alpha(idle, 0); },
         .follow_up = [=] { alpha(idle, 1); },
         // Any drop of the napkins dismisses the tutorial page on screen.
         .on_drop = [this] { game.rules.Tutorial_Click(Json("empty")); }},
        {.event = "use_scannerbuttons1",
         .final_state = {Del(D("anm", it, "use_scannerbuttons1")), Show(shared + "light_1"), Show(shared + "light_2"),
                         Show(shared + "scannerbuttons1_1"), Show(shared + "scannerbuttons1_2")},
         .after_final =
             [=, this] {
               // The reverse case: with the buttons in first, the lights and buttons are shown
               // within the napkins' animation, so that they do not vanish while it plays.
               if (done("use_napkins1"))
                 ready("brokenscanner1");
               else
                 apply({Show(D("spr", it, "use_napkins1_light_1")), Show(D("spr", it, "use_napkins1_light_2")),
                        Show(D("spr", it, "use_napkins1_scannerbuttons1_1")),
                        Show(D("spr", it, "use_napkins1_scannerbuttons1_2"))});
             },
         .inventory =
             [=, this] {
               game.int_.InventoryItemRemove("inv_scannerbuttons1");
               apply({Picture("inv_" + it,
                              Pic(it, done("use_napkins1") ? "inv_scanner1" : "inv_brokenscanner1_scanner2"))});
             },
         .guard = [=] { return done("get_scannerbuttons1_1") && done("get_scannerbuttons1_2"); },
         .with_anim = [=] { alpha(idle, 0); },
         .follow_up = [=] { alpha(idle, 1); }},
    };
    // The finished scanner is taken from the close-up by this event, which the progress rows allow
    // only after both uses.
    d.result = DeployResultRow{.event = "get_scanner1", .object = D("obj", it, "scanner1")};
    d.idles = {{.item = "napkins1", .sound = "aud_xx_inv_brokenscanner1_1", .anims = {idle}},
               {.item = "scannerbuttons1", .sound = "aud_xx_inv_brokenscanner1_1", .anims = {idle}}};
    items.push_back(std::move(d));
  }

  // ---- the hidden camera ----
  {
    const std::string it = "hiddencamera1";
    const std::string tape_anim = D("anm", it, "use_insulatingtape1");
    const std::string winding = D("anm", it, "winding");
    const std::string target = D("obj", it, "clk_hiddencamera1");
    // The look once both parts are in: the tape animation gives way to the winding, held at frame
    // 500, and the camera starts to take the click that plays the video.
    auto wound = [=] { apply({Del(tape_anim), Show(winding), ShowAt(winding, 500), Input(target)}); };
    // The second of the two parts chains the winding before the use finishes.
    auto wind = [=](const char* other) {
      // Makes the stage of one part from the name of the other. Both branches have to pass control
      // on through next, or the use would never finish.
      return [=](Step next) {
        // The first of the two parts has nothing to wind yet and finishes at once.
        if (!done(other)) {
          next();
          return;
        }
        // The tape's animation is hidden before the winding starts so that the two are not seen
        // together; it is deleted later, in wound.
        alpha(tape_anim, 0);
        chain(winding, "aud_inv_hiddencamera1_1", next);
      };
    };
    auto icon = [=, this](const char* part, const char* other) {
      game.int_.InventoryItemRemove(std::string("inv_") + part);
      // The first part adds its own small sprite to the icon. The second replaces the whole
      // picture and deletes both sprites, so the result does not depend on the order: wires then
      // tape ends on the same camera_off icon as tape then wires.
      if (done(other)) {
        apply({Picture("inv_" + it, Pic(it, "inv_hiddencamera1_camera_off")), Del("spr_inv_hiddencamera1_wires1"),
               Del("spr_inv_hiddencamera1_insulatingtape1")});
      } else {
        apply({Picture("inv_" + it, Pic(it, "inv_hiddencamera1_camera")),
               Show(std::string("spr_inv_hiddencamera1_") + part)});
      }
    };
    DeployItemRow d{.item = it};
    d.uses = {
        {.event = "use_wires1",
         .final_state = {Del(D("anm", it, "use_wires1")), Show(D("anm", it, "insulatingtape1_idle"))},
         .after_final =
             [=] {
               // While the tape is missing, this is where its place begins to take input. The
               // progress rows agree, as use_insulatingtape1 needs use_wires1.
               if (done("use_insulatingtape1"))
                 wound();
               else
                 apply({Input(D("obj", it, "use_insulatingtape1"))});
             },
         .inventory = [=] { icon("wires1", "use_insulatingtape1"); },
         .stage = wind("use_insulatingtape1")},
        {.event = "use_insulatingtape1",
         .final_state = {Show(tape_anim), ShowAt(tape_anim, 500)},
         .after_final =
             [=] {
               // There is no other branch, because the wires' place needs nothing from the tape.
               if (done("use_wires1")) wound();
             },
         .inventory = [=] { icon("insulatingtape1", "use_wires1"); },
         .stage = wind("use_wires1"),
         .keep_idle = true},
    };
    d.clicks = {
        {.event = "clk_hiddencamera1",
         .sound = "aud_inv_hiddencamera1_2",
         .final_state = {Show(D("anm", it, "clk_hiddencamera1")), ShowAt(D("anm", it, "clk_hiddencamera1"), 500)},
         .after_final = [=] { ready("hiddencamera1"); },
         .inventory = [=] { apply({Picture("inv_" + it, Pic(it, "inv_proof1"))}); },
         // The video keeps input locked until it ends or is skipped.
         .stage =
             [this](Step next) {
               // One callback serves both ways the video can finish. The click is completed first,
               // and the music is cut only on a skip; after a normal end it is left to run out by
               // itself.
               auto end = [this, next](bool skipped) {
                 next();
                 if (skipped) game.cmn.StopAudio("sfx", kCameraMusic, 0);
               };
               // The music is started separately from the video, which is why skipping the video
               // has to stop it by hand.
               game.cmn.PlayAudio("sfx", kCameraMusic, 0, 0, std::nullopt);
               // The video hook may be unset. The click then completes straight away as if the
               // video had ended normally, so the proof can still be reached without it.
               if (game.rules.PlayDialogVideo)
                 game.rules.PlayDialogVideo(kCameraVideo, end, end);
               else
                 end(false);
             },
         .follow_up = [this] { game.cmn.ShowBbt(kCameraCaption, 0, false); }}};
    d.result = DeployResultRow{.event = "get_proof1", .object = D("obj", it, "proof1")};
    d.idles = {{.item = "wires1", .sound = "aud_xx_inv_hiddencamera1_1"},
               {.item = "insulatingtape1", .sound = "aud_xx_inv_hiddencamera1_2"}};
    items.push_back(std::move(d));
  }

  // ---- the bag ----
  {
    const std::string it = "bag1";
    const std::string buckle = D("anm", it, "use_buckle1");
    DeployItemRow d{.item = it};
    // The shard is listed first but its guard demands the buckle, so the order of play is buckle,
    // then shard. That is also why the shard can call Ready without testing anything.
    d.uses = {
        {.event = "use_shard1",
         .final_state = {Show(D("anm", it, "use_shard1")), ShowAt(D("anm", it, "use_shard1"), 500),
                         Input(D("anm", it, "use_shard1"))},
         .after_final = [=] { ready("bag1"); },
         .inventory =
             [this] {
               // The icon keeps the picture the buckle gave it and only gains a sprite for the
               // shard.
               game.int_.InventoryItemRemove("inv_shard1");
               Apply(engine(), {Show("spr_bag1_shard1")});
             },
         .guard = [=] { return done("use_buckle1"); }},
        {.event = "use_buckle1",
         .final_state = {Show(buckle), ShowAt(buckle, 100), Input(D("obj", it, "use_shard1"))},
         .after_final =
             [=, this] {
               // The depth is changed only if the animation is found in the scene.
               if (engine::Object* o = engine().scene.Find(buckle)) o->z = 2;
             },
         .inventory =
             [=, this] {
               game.int_.InventoryItemRemove("inv_buckle1");
               apply({Picture("inv_" + it, Pic(it, "inv_bag1_1"))});
             }},
    };
    // The hint object goes away together with the bill. Taking the bill leads on to the failed
    // magic video, and the later row see_failedmagic1 needs exactly this event.
    d.result = DeployResultRow{.event = "get_mirroredbill1",
                               .object = D("spr", it, "mirroredbill1"),
                               .on_take = {Del(D("obj", it, "mirroredbill1_hint"))},
                               .hint_obj = D("obj", it, "mirroredbill1_hint"),
                               .follow_up = [this] { FailedMagicVideo(); }};
    d.idles = {{.item = "shard1", .sound = "aud_xx_inv_bag1_2"}, {.item = "buckle1", .sound = "aud_xx_inv_bag1_1"}};
    items.push_back(std::move(d));
  }

  // ---- the broken compass ----
  {
    const std::string it = "brokencompass1";
    // The same sprite is made visible when the essence is used and is then the object the player
    // takes.
    const std::string vial = D("spr", it, "emptyvial1");
    DeployItemRow d{.item = it};
    // A single part completes this item, so no other flag has to be tested.
    d.uses = {
        {.event = "use_essencevial1",
         .final_state = {Del(D("anm", it, "use_essencevial1")), Del(D("anm", it, "static")), Del(D("spr", it, "note"))},
         .after_final =
             [=] {
               // The vial is made opaque before the item is declared ready, so there is something
               // to see when it can be taken.
               alpha(vial, 1);
               ready("brokencompass1");
             },
         .inventory =
             [=, this] {
               game.int_.InventoryItemRemove("inv_essencevial1");
               apply({Picture("inv_" + it, Pic(it, "inv_emptyvial1"))});
             },
         .with_anim =
             [=] {
               // In live play the static animation and the note fade out alongside the use. The
               // final state deletes both in any case, so the close-up does not depend on the fade
               // having run.
               fade_out(D("anm", it, "static"));
               fade_out(D("spr", it, "note"));
             }}};
    // Taking the vial starts the transfer video, and the portal opens only after that step.
    d.result = DeployResultRow{.event = "get_emptyvial1", .object = vial, .follow_up = [this] { TransferVideo(); }};
    d.idles = {{.item = "essencevial1", .sound = "aud_xx_inv_brokencompass1_1"}};
    items.push_back(std::move(d));
  }

  // ---- the mortar ----
  {
    const std::string it = "mortar1";
    const std::string petals = D("anm", it, "use_petals1");
    const std::string water = D("anm", it, "use_water1");
    const std::string pestle = D("anm", it, "pestle");
    // Run by whichever of water and petals comes second. The petals are replaced by the pestle at
    // frame 300, and only then can the result be taken.
    auto complete = [=] {
      apply({Del(petals), Show(pestle), ShowAt(pestle, 300)});
      ready("mortar1");
    };
    // The first part only adds a sprite to the mortar's icon. The second swaps the picture and
    // deletes both sprites, its own included, so either order gives the same icon.
    auto icon = [=, this](const char* part, const char* other) {
      game.int_.InventoryItemRemove(std::string("inv_") + part);
      if (done(other))
        apply({Picture("inv_" + it, Pic(it, "inv_essencebillet1")), Del("spr_inv_mortar1_water1"),
               Del("spr_inv_mortar1_petals1")});
      else
        apply({Show(std::string("spr_inv_mortar1_") + part)});
    };
    // Built ahead of the row because the petals are numbered sprites: two changes for the
    // animation plus petals1_1 to petals1_12 make fourteen.
    Changes petal_sprites{Show(petals), ShowAt(petals, 300)};
    for (int n = 1; n <= 12; ++n) petal_sprites.push_back(Show(D("spr", it, fmt::format("petals1_{}", n))));
    DeployItemRow d{.item = it};
    d.uses = {
        {.event = "use_water1",
         .final_state = {Del(water), Show(D("spr", it, "water1"))},
         .after_final =
             [=] {
               if (done("use_petals1")) complete();
             },
         .inventory = [=] { icon("water1", "use_petals1"); },
         .with_anim = [=] { alpha(petals, 0); },
         .stage =
             [=](Step next) {
               // The petals were hidden while the water poured. With none added yet they are made
               // opaque again before the use finishes, or the later petal animation would play
               // unseen.
               if (!done("use_petals1")) {
                 alpha(petals, 1);
                 next();
                 return;
               }
               // With the petals already in they stay hidden, since the pestle animation takes
               // over and complete deletes them afterwards.
               alpha(water, 0);
               chain(pestle, "aud_inv_mortar1_anim", next);
             }},
        {.event = "use_petals1",
         .final_state = petal_sprites,
         .after_final =
             [=] {
               if (done("use_water1")) complete();
             },
         .inventory = [=] { icon("petals1", "use_water1"); },
         .stage =
             [=](Step next) {
               // The petals' use does not hide anything beforehand, so the first-part case has
               // nothing to restore here.
               if (!done("use_water1")) {
                 next();
                 return;
               }
               alpha(petals, 0);
               chain(pestle, "aud_inv_mortar1_anim", next);
             }},
    };
    d.result = DeployResultRow{.event = "get_essencebillet1", .object = D("obj", it, "essencebillet1")};
    d.idles = {{.item = "water1", .sound = "aud_xx_inv_mortar1_mortar"},
               {.item = "petals1", .sound = "aud_xx_inv_mortar1_mortar"}};
    items.push_back(std::move(d));
  }

  // ---- the daguerreotype glass ----
  {
    const std::string it = "daguerreotypeglass1";
    const std::string tube = D("anm", it, "use_minitube1");
    const std::string paper = D("anm", it, "use_paper1");
    const std::string archive = D("anm", it, "archiverequest1");
    const std::string developer_idle = D("anm", it, "developer1_idle");
    const std::string first = D("anm", it, "use_developer1_1");
    const std::string second = D("anm", it, "use_developer1_2");
    // The close-up once developer, paper and tube are all in. Testing paper and tube is enough,
    // because the paper's guard already requires the developer.
    auto complete = [=] {
      apply({Del(tube), Del(paper), Show(archive), ShowAt(archive, 200)});
      ready("daguerreotypeglass1");
    };
    // The icon's counterpart of complete: a new picture, with both small sprites removed whichever
    // of them was shown.
    auto finished = [=] {
      apply({Picture("inv_" + it, Pic(it, "inv_archiverequest1")), Del("spr_inv_daguerreotypeglass1_paper1"),
             Del("spr_inv_daguerreotypeglass1_minitube1")});
    };
    // Whichever of paper and tube comes second chains the archive request; the paper's animation fades meanwhile.
    auto request = [=](const char* other) {
      // Like the camera's winding, a stage built from the name of the other part: it goes straight
      // on when that part is missing and otherwise finishes only after the archive animation.
      return [=](Step next) {
        if (!done(other)) {
          next();
          return;
        }
        alpha(tube, 0);
        // The paper's still sprite is hidden at once, while its animation is left to fade, so the
        // sheet does not vanish in a single step.
        alpha(D("spr", it, "paper1"), 0);
        chain(archive, "aud_inv_daguerreotypeglass1_anim", next);
        fade_out(paper);
      };
    };
    DeployItemRow d{.item = it};
    // The developer must come before the paper, while the tube is free. The developer's animation
    // is in two halves, so its row names the first one explicitly and its stage chains the second.
    d.uses = {
        {.event = "use_developer1",
         .anim = first,
         .final_state = {Del(developer_idle), Del(first), Del(second), Show(D("anm", it, "paper1_idle")),
                         Input(D("obj", it, "use_paper1"))},
         .inventory =
             [=, this] {
               game.int_.InventoryItemRemove("inv_developer1");
               apply({Picture("inv_" + it, Pic(it, "inv_daguerreotypeglass1_developer2"))});
             },
         .stage =
             [=](Step next) {
               // The first half and the idle picture are hidden before the second half starts, and
               // the final state deletes all three.
               alpha(first, 0);
               alpha(developer_idle, 0);
               chain(second, "", next);
             },
         .keep_idle = true},
        {.event = "use_paper1",
         .final_state = {Show(paper), ShowAt(paper, 800)},
         .after_final =
             [=] {
               // If the tube went in early, the paper is the last part and closes the item;
               // otherwise the tube's place is given input now.
               if (done("use_minitube1"))
                 complete();
               else
                 apply({Input(D("obj", it, "use_minitube1"))});
             },
         .inventory =
             [=, this] {
               game.int_.InventoryItemRemove("inv_paper1");
               // Without the tube the icon shows the developed glass with a paper sprite on top,
               // and the tube will finish it later.
               if (done("use_minitube1"))
                 finished();
               else
                 apply({Picture("inv_" + it, Pic(it, "inv_daguerreotypeglass1_developer1")),
                        Show("spr_inv_daguerreotypeglass1_paper1")});
             },
         .guard = [=] { return done("use_developer1"); },
         .stage = request("use_minitube1")},
        // The tube has no guard: it may come before the developer, and before or after the paper.
        {.event = "use_minitube1",
         .final_state = {Show(tube), ShowAt(tube, 100)},
         .after_final =
             [=] {
               if (done("use_paper1")) complete();
             },
         .inventory =
             [=, this] {
               game.int_.InventoryItemRemove("inv_minitube1");
               // As the last part, the tube replaces the whole icon and must return here, or it
               // would put back the sprite that finished has just deleted.
               if (done("use_paper1")) {
                 finished();
                 return;
               }
               apply({Show("spr_inv_daguerreotypeglass1_minitube1")});
               // The plain glass picture is set only before the developer, so that it does not
               // undo the developer's or the paper's picture. Tube, developer, paper therefore
               // gives glass with a tube sprite, then the developer2 picture with that sprite,
               // then the archive request.
               if (!done("use_developer1")) apply({Picture("inv_" + it, Pic(it, "inv_daguerreotypeglass1_glass"))});
             },
         .stage = request("use_paper1")},
    };
    d.result = DeployResultRow{.event = "get_archiverequest1", .object = D("obj", it, "archiverequest1")};
    d.idles = {{.item = "developer1", .sound = "aud_xx_inv_daguerreotypeglass1_1"},
               {.item = "paper1", .sound = "aud_xx_inv_daguerreotypeglass1_2"},
               {.item = "minitube1", .sound = "aud_xx_inv_daguerreotypeglass1_3"}};
    items.push_back(std::move(d));
  }

  // ---- the scoop-net base ----
  {
    const std::string it = "scoopnetbase1";
    DeployItemRow d{.item = it};
    // The net piece is the only part, so its use declares the item ready without a test.
    d.uses = {{.event = "use_netpiece1",
               .final_state = {Show(D("anm", it, "use_netpiece1")), ShowAt(D("anm", it, "use_netpiece1"), 800)},
               .after_final = [=] { ready("scoopnetbase1"); },
               .inventory =
                   [=, this] {
                     game.int_.InventoryItemRemove("inv_netpiece1");
                     apply({Picture("inv_" + it, Pic(it, "inv_net1"))});
                   },
               // Dropped before the click, the use performs the click as well.
               .takes = {"clk_netpiece1"}}};
    // The click lets the net's place take input and moves the icon to its second picture; the use
    // then turns it into the finished net. The progress row of this click has no real
    // prerequisite, so it can be done before the net piece is found.
    d.clicks = {{.event = "clk_netpiece1",
                 .final_state = {Del(D("anm", it, "clk_netpiece1")), Input(D("obj", it, "use_netpiece1")),
                                 Show(D("anm", it, "netpiece1_idle"))},
                 .inventory = [=] { apply({Picture("inv_" + it, Pic(it, "inv_scoopnetbase1_2"))}); },
                 .follow_up = [=, this] { game.interface.rules.CheckDeployInvPlus("inv_" + it); }}};
    // Here the object the player touches and the one the flight starts from differ: get_net1 takes
    // the click and is deleted, while net1 gives the starting point.
    d.result = DeployResultRow{.event = "get_net1",
                               .object = D("obj", it, "get_net1"),
                               .fly_from = D("obj", it, "net1"),
                               .on_take = {Del(D("obj", it, "get_net1"))}};
    d.idles = {{.item = "netpiece1", .sound = "aud_xx_inv_1"}};
    items.push_back(std::move(d));
  }

  // ---- the broken hacksaw: its close-up only reacts to a tap on its place, with chapter 2's caption ----
  {
    // This item has no uses, clicks or result, so it is never declared ready. The chapter's
    // progress rows hand the hacksaw out but contain no step that uses it.
    const std::string it = "brokenhacksaw1";
    const std::string tail = D("anm", it, "hacksawtail1_idle");
    DeployItemRow d{.item = it};
    // The tail animation plays on its own with no continuation, so nothing waits for it and no
    // event is recorded here.
    d.idles = {{.item = "hacksawblade1",
                .sound = "aud_brokenhacksaw1_hacksawblade1_idle",
                .caption = "bbt_deploy_inv_brokenhacksaw2_use_hacksawblade2",
                .extra = [this, tail] { game.cmn.AnimPlay(tail, nullptr, ""); }}};
    items.push_back(std::move(d));
  }
  return items;
}

}  // namespace curio::game
