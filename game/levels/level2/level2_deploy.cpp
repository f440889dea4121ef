// The deploy items of chapter 2 as tables: the broken hacksaw, the disassembled phone, the shattered saucer, the
// first-aid kit and the reticule. Each handler tests the other parts' done flags, so a live use and the replay
// after a load reach the same close-up and icon.
#include "engine/engine.hpp"
#include "game/levels/level2/mod_level2_inv.hpp"

namespace curio::game {

namespace {
constexpr const char* kIcons = "assets/levels/level2/common_inventory2/";

// Fixes the icon folder of this chapter, so the rows name only the item and the picture.
std::string Pic(const std::string& item, const std::string& picture) { return DeployPicture(kIcons, item, picture); }
std::string D(const char* kind, const std::string& item, const std::string& rest) {
  return DeployObject(kind, item, rest);
}
}  // namespace

// Builds one row per item. The handlers run long after this method has returned, so they copy the
// local names and helpers instead of referring to them; they also hold `this`, so the rows must
// not be used after the inventory object is gone. Flags are read when a handler runs, not while
// the table is built.
std::vector<DeployItemRow> Level2Inv::DeployItems() {
  auto done = [this](const std::string& event) { return game.cmn.IsEventDone(event); };
  auto apply = [this](const Changes& c) { Apply(engine(), c); };
  auto remove = [this](const std::string& part) { game.int_.InventoryItemRemove("inv_" + part); };
  auto ready = [this](const char* item) { deploy_.Ready(item); };
  // A neighbour's idle animation, played beside a reaction without sound or end while its part is missing.
  auto nudge = [this, done](const std::string& item, const std::string& part) {
    // The part is named without a prefix: `wingednut2` is tested as `use_wingednut2` and played as
    // `wingednut2_idle`.
    if (!done("use_" + part)) game.cmn.AnimPlay(D("anm", item, part + "_idle"), nullptr, "");
  };
  // The second of a pair: its use animation hidden (with `hide`), then the combined animation with its sound.
  auto pair = [this, done](const std::string& other, Changes hide, std::string anim, std::string sound) {
    // Returns a step that must pass control on through `next`. If the other part is missing it
    // does so at once; otherwise `next` runs when the combined animation ends. Gluing with the
    // shards already in thus plays the joint animation, while glue used first skips it.
    return [=, this](Step next) {
      if (!done(other)) {
        next();
        return;
      }
      // The single-part animations are hidden first, so they do not show beside the combined one.
      Apply(engine(), hide);
      game.cmn.AnimPlay(anim, next, sound);
    };
  };
  std::vector<DeployItemRow> items;

  // ---- the broken hacksaw: a blade, then a wing nut on it; the tail in any order ----
  {
    const std::string it = "brokenhacksaw2";
    const std::string icon = "inv_" + it;
    auto tail_and_nut = [=](const char* other) {
      // Testing the tail and the nut covers all three parts, because the nut's guard already
      // demands the blade.
      if (done(other)) ready("brokenhacksaw2");
    };
    DeployItemRow d{.item = it};
    d.uses = {
        {.event = "use_hacksawblade2",
         .sound = "aud_clk_brokencanvas2",
         .final_state =
             ShownAt(D("anm", it, "use_hacksawblade2"), 800) + Changes{Input(D("obj", it, "use_wingednut2"))},
         .inventory =
             [=] {
               // The new blade replaces the broken one on the icon, so the broken blade's picture
               // is deleted for good.
               remove("hacksawblade2");
               apply({Picture(icon, Pic(it, "inv_hacksaw_base")), Show("spr_inv_brokenhacksaw2_hacksawblade2"),
                      Del("spr_inv_brokenhacksaw2_brokenblade")});
             }},
        {.event = "use_hacksawtail2",
         .final_state = ShownAt(D("anm", it, "use_hacksawtail2"), 800),
         .after_final = [=] { tail_and_nut("use_wingednut2"); },
         .inventory =
             [=] {
               remove("hacksawtail2");
               apply({Picture(icon, Pic(it, "inv_hacksaw_base")), Show("spr_inv_brokenhacksaw2_hacksawtail2")});
               // The tail may come before the blade, and the icon must then still show the broken
               // one. With the blade already in, that picture is deleted and must not be shown
               // again.
               if (!done("use_hacksawblade2")) apply({Show("spr_inv_brokenhacksaw2_brokenblade")});
             }},
        {.event = "use_wingednut2",
         .final_state = ShownAt(D("anm", it, "use_wingednut2"), 800),
         .after_final = [=] { tail_and_nut("use_hacksawtail2"); },
         .inventory =
             [=] {
               remove("wingednut2");
               // No base picture is set here: the guard lets the nut in only after the blade,
               // whose use has already set it.
               apply({Show("spr_inv_brokenhacksaw2_wingednut2")});
             },
         // The nut holds the blade: without it there is nothing to fit it on.
         .guard = [=] { return done("use_hacksawblade2"); }},
    };
    // The object taken and the one the flight starts from are different: `metalhacksaw2_get` is
    // taken and then deleted, while `metalhacksaw2` gives the starting place.
    d.result = DeployResultRow{.event = "get_metalhacksaw2",
                               .object = D("obj", it, "metalhacksaw2_get"),
                               .fly_from = D("obj", it, "metalhacksaw2"),
                               .on_take = {Del(D("obj", it, "metalhacksaw2_get"))}};
    // Trying one part also stirs the place of another that is still missing, through `nudge`,
    // which does nothing once that part is in.
    d.idles = {
        {.item = "hacksawblade2", .sound = "aud_xx_inv_brokenhacksaw2_1", .extra = [=] { nudge(it, "hacksawtail2"); }},
        {.item = "hacksawtail2",
         .sound = "aud_xx_inv_brokenhacksaw2_2",
         .extra =
             [=] {
               // Before the blade is in, the nut cannot be fitted, so the tail points to the blade
               // first and to the nut only afterwards.
               if (!done("use_hacksawblade2"))
                 nudge(it, "hacksawblade2");
               else
                 nudge(it, "wingednut2");
             }},
        {.item = "wingednut2", .sound = "aud_xx_inv_brokenhacksaw2_2", .extra = [=] { nudge(it, "hacksawtail2"); }}};
    items.push_back(std::move(d));
  }

  // ---- the disassembled phone: the taxi number and the battery, then the dial pad ----
  {
    const std::string it = "disassembledphone2";
    const std::string icon = "inv_" + it;
    const std::string battery_anim = D("anm", it, "use_phonebattery2");
    const std::string flip = D("anm", it, "static_flip_phone");
    const std::string pad = "obj_deploy_inv_disassembledphone2_mmg";
    // Shared by both uses and acting only when both flags are set, so the order of the number and
    // the battery does not matter. It leaves the phone flipped and opens the dial pad; this item
    // has no result row and ends there.
    auto both = [=] {
      if (done("use_taxinumber2") && done("use_phonebattery2"))
        apply(Changes{Hide(battery_anim)} + ShownAt(flip, 1000) + Changes{Show(pad), Input(pad)});
    };
    auto flip_after = [=](const char* other) {
      // Whichever part comes second hides the battery's animation and plays the flip before its
      // own use goes on.
      return pair(other, {Hide(battery_anim)}, flip, "aud_inv_disassembledphone2_1");
    };
    DeployItemRow d{.item = it};
    d.uses = {
        {.event = "use_taxinumber2",
         .final_state = ShownAt(D("anm", it, "use_taxinumber2"), 1000),
         .after_final = both,
         .inventory =
             [=] {
               remove("taxinumber2");
               // The icon depends on the other part's flag: the number alone gives `_1`, both
               // parts give `_2`.
               apply({Picture(icon, Pic(it, done("use_phonebattery2") ? "inv_disassembledphone2_2"
                                                                      : "inv_disassembledphone2_1"))});
             },
         .stage = flip_after("use_phonebattery2"),
         .keep_idle = true},
        {.event = "use_phonebattery2",
         .final_state = ShownAt(battery_anim, 1000),
         .after_final = both,
         .inventory =
             [=] {
               remove("phonebattery2");
               // The mirror case: the battery alone has a picture of its own, and with the number
               // already in it ends on the same `_2`.
               apply({Picture(icon, Pic(it, done("use_taxinumber2") ? "inv_disassembledphone2_2"
                                                                    : "inv_disassembledphone2_battery"))});
             },
         .stage = flip_after("use_taxinumber2")},
    };
    d.idles = {{.item = "taxinumber2", .sound = "aud_xx_inv_disassembledphone2_1"},
               {.item = "phonebattery2", .sound = "aud_xx_inv_disassembledphone2_1"}};
    items.push_back(std::move(d));
  }

  // ---- the shattered saucer: glue and shards, glued together ----
  {
    const std::string it = "shatteredsaucer2";
    const std::string icon = "inv_" + it;
    const std::string glue_anim = D("anm", it, "use_glue2");
    const std::string glue_idle = D("anm", it, "glue2_idle");
    const std::string gluing = D("anm", it, "gluing");
    auto complete = [=] {
      // The glue's final state shows `glue_anim`, even when the glue comes second, so it is
      // deleted here before the glued saucer is shown.
      apply(Changes{Del(glue_anim), Del(glue_idle)} + ShownAt(gluing, 800));
      ready("shatteredsaucer2");
    };
    auto icon_of = [=](const std::string& part, const char* other) {
      remove(part);
      // The first part shows its own small picture over the half-done icon. The second removes
      // both small pictures, whichever of them is there, and switches to the whole saucer.
      if (done(other))
        apply({Del("spr_inv_shatteredsaucer2_glue2"), Del("spr_inv_shatteredsaucer2_saucershards2"),
               Picture(icon, Pic(it, "inv_saucer2"))});
      else
        apply({Show("spr_inv_shatteredsaucer2_" + part), Picture(icon, Pic(it, "inv_shatteredsaucer2_1"))});
    };
    DeployItemRow d{.item = it};
    d.uses = {
        {.event = "use_glue2",
         .final_state = ShownAt(glue_anim, 800) + Changes{Input(glue_anim)},
         .after_final =
             [=] {
               // With the shards still missing, nothing more is needed: the glue's final state
               // already leaves its animation in view and taking input.
               if (done("use_saucershards2")) complete();
             },
         .inventory = [=] { icon_of("glue2", "use_saucershards2"); },
         .stage =
             pair("use_saucershards2", {Hide(glue_anim), Hide(glue_idle)}, gluing, "aud_inv_shatteredsaucer2_anim"),
         .keep_idle = true},
        {.event = "use_saucershards2",
         .final_state = {Del(D("anm", it, "use_saucershards2"))},
         .after_final =
             [=] {
               // Shards used first leave the glue's idle picture visible and its place open to
               // input; used second, they finish the saucer.
               if (done("use_glue2"))
                 complete();
               else
                 apply({Show(glue_idle), Input(D("obj", it, "use_glue2"))});
             },
         .inventory = [=] { icon_of("saucershards2", "use_glue2"); },
         .stage = pair("use_glue2", {Hide(D("anm", it, "use_saucershards2")), Hide(glue_anim)}, gluing,
                       "aud_inv_shatteredsaucer2_anim")},
    };
    // The saucer can be taken once `complete` has marked the item ready.
    d.result = DeployResultRow{.event = "get_saucer2", .object = D("obj", it, "saucer2")};
    d.idles = {{.item = "glue2", .sound = "aud_xx_inv_shatteredsaucer2_1"},
               {.item = "saucershards2", .sound = "aud_xx_inv_shatteredsaucer2_2"}};
    items.push_back(std::move(d));
  }

  // ---- the first-aid kit: two symbols open it; a scalpel and a syringe inside ----
  {
    const std::string it = "firstaidkit2";
    const std::string icon = "inv_" + it;
    const std::string kit_idle = D("anm", it, "idle");
    const std::string open = D("anm", it, "open");
    auto idle_of = [=](const std::string& part) { return D("anm", it, part + "_idle"); };
    auto final_of = [=](const std::string& part, const std::string& other) {
      // Clears the animations of the used symbol and the closed kit's idle in either order of use;
      // what replaces them depends on the other symbol.
      apply({Del(D("anm", it, "use_" + part)), Del(kit_idle), Del(idle_of(part))});
      if (done("use_" + other)) {
        // Second symbol: the open kit is shown and takes input, and its contents can be taken.
        apply(ShownAt(open, 800) + Changes{Input(open)});
        ready("firstaidkit2");
      } else {
        // First symbol: the idle picture of the one still missing takes the place of the kit's
        // own.
        apply({Show(idle_of(other))});
      }
    };
    auto icon_of = [=](const std::string& part, const std::string& other) {
      remove(part);
      // The second symbol swaps the closed kit for the open one on the icon; the first only adds
      // its own picture.
      if (done("use_" + other))
        apply({Del("obj_inv_firstaidkit2_close"), Show("obj_inv_firstaidkit2_open"),
               Picture(icon, Pic(it, "inv_firstaidkit2_open"))});
      else
        apply({Show("spr_inv_firstaidkit2_" + part)});
    };
    auto opening = [=](const std::string& part, const std::string& other) {
      // `pair` expects the full event name, while the kit's helpers pass bare part names, so the
      // `use_` prefix is added here.
      return pair("use_" + other, {Hide(D("anm", it, "use_" + part)), Hide(idle_of(part))}, open,
                  "aud_inv_firstaidkit2_anim");
    };
    // The symbol's place shows its own idle once the other symbol is in, the kit's before.
    auto pick = [=](const std::string& part, const std::string& other) {
      // Chosen at the moment of the reaction, since `final_of` deletes the kit's idle with the
      // first symbol. With the bowl in, trying the snake plays `snakesymbol2_idle`; with neither
      // in, it plays the kit's.
      return [=] { return done("use_" + other) ? idle_of(part) : kit_idle; };
    };
    DeployItemRow d{.item = it};
    d.uses = {
        {.event = "use_snakesymbol2",
         .after_final = [=] { final_of("snakesymbol2", "bowlsymbol2"); },
         .inventory = [=] { icon_of("snakesymbol2", "bowlsymbol2"); },
         .stage = opening("snakesymbol2", "bowlsymbol2"),
         .keep_idle = true},
        {.event = "use_bowlsymbol2",
         .after_final = [=] { final_of("bowlsymbol2", "snakesymbol2"); },
         .inventory = [=] { icon_of("bowlsymbol2", "snakesymbol2"); },
         .stage = opening("bowlsymbol2", "snakesymbol2"),
         .keep_idle = true},
    };
    // The kit yields two items, each with its own event, so they can be taken separately. Taking
    // one deletes only its own small picture from the icon.
    d.result = DeployResultRow{
        .event = "get_scalpel2", .object = D("spr", it, "scalpel2"), .on_take = {Del("spr_inv_firstaidkit2_scalpel2")}};
    d.more_results = {DeployResultRow{.event = "get_syringe2",
                                      .object = D("spr", it, "syringe2"),
                                      .on_take = {Del("spr_inv_firstaidkit2_syringe2")}}};
    // The arguments are the part itself and then the other symbol; swapped, `pick` would test the
    // wrong flag and name the wrong animation.
    d.idles = {
        {.item = "snakesymbol2", .sound = "aud_xx_inv_firstaidkit2_1", .pick = pick("snakesymbol2", "bowlsymbol2")},
        {.item = "bowlsymbol2", .sound = "aud_xx_inv_firstaidkit2_1", .pick = pick("bowlsymbol2", "snakesymbol2")}};
    items.push_back(std::move(d));
  }

  // ---- the reticule: nothing is fitted on it in this chapter, its place only reacts ----
  {
    // With no uses and no result, this item can never be completed here; the row exists only for
    // the reaction to the letter opener.
    DeployItemRow d{.item = "reticule2"};
    // The bag's caption is the one of its use in chapter 3.
    d.idles = {{.item = "letteropener2",
                .sound = "aud_reticule2_letteropener2_idle",
                .caption = "bbt_deploy_inv_reticule3_use_letteropener3"}};
    items.push_back(std::move(d));
  }
  return items;
}

}  // namespace curio::game
