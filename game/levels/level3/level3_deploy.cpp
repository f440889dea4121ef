// The deploy items of chapter 3 as tables: the broken trident, the reticule, the student's pencil case, the
// blind deity mask and the staff body. Each handler tests the other parts' done flags, so a live use and the
// replay after a load reach the same close-up and icon, whatever the order in which the parts went in.
#include "engine/engine.hpp"
#include "game/levels/level3/mod_level3_inv.hpp"
#include "game/rooms/room_steps.hpp"
#include "game/rooms/room_changes.hpp"

namespace curio::game {

namespace {
constexpr const char* kIcons = "assets/levels/level3/common_inventory3/";

std::string Pic(const std::string& item, const std::string& picture) { return DeployPicture(kIcons, item, picture); }
std::string D(const char* kind, const std::string& item, const std::string& rest) {
  return DeployObject(kind, item, rest);
}
}  // namespace

// Returns the tables by value, one row per item; the changes to the game sit in callbacks that run
// later. Those callbacks outlive this call, so they copy the local names and helpers with [=],
// while the helpers hold only `this`: the inventory object must live as long as its rows are used.
std::vector<DeployItemRow> Level3Inv::DeployItems() {
  auto all_done = [this](const std::vector<std::string>& events) { return deploy_.AllDone(events); };
  auto apply = [this](const Changes& c) { Apply(engine(), c); };
  auto remove = [this](const std::string& part) { game.int_.InventoryItemRemove("inv_" + part); };
  auto ready = [this](const std::string& item) { deploy_.Ready(item); };
  auto others = &DeployFrame::OtherUses;
  std::vector<DeployItemRow> items;

  // ---- the broken trident: a horseshoe magnet and Anna's belt make the magnet trident ----
  {
    const std::string it = "brokentrident3";
    const std::string icon = "inv_" + it;
    const std::vector<std::string> parts = {"horseshoemagnet3", "annasbelt3"};
    const std::string idle = D("anm", it, "brokentrident3_idle");
    const std::string result = D("anm", it, "magnettrident3");
    // Runs once both parts are in. Each part leaves its use_ animation on show as its final state,
    // so both animations are deleted here along with the idle, whichever part came last.
    auto complete = [=] {
      apply(Changes{Del(D("anm", it, "use_horseshoemagnet3")), Del(D("anm", it, "use_annasbelt3")), Del(idle)} +
            ShownAt(result, 800) + Changes{Input(result)});
      ready(it);
    };
    DeployItemRow d{.item = it};
    for (const std::string& p : parts) {
      // The uses to test are those of the other parts: with p = annasbelt3 only the magnet's is
      // left. p refers to a string in a local vector, but [=] stores a copy of that string, so the
      // callbacks keep it after the loop.
      const std::vector<std::string> rest = others(parts, p);
      d.uses.push_back(deploy_.PartUse(
          p, rest, ShownAt(D("anm", it, "use_" + p), 800),
          [=] {
            // Magnet first: the belt is not done, so the icon only gains the magnet's overlay.
            // Belt next: the magnet is done, so both overlays go and the icon's picture changes.
            remove(p);
            // The second part in: the icon shows the whole trident.
            if (all_done(rest))
              apply({Del("spr_inv_brokentrident3_horseshoemagnet3"), Del("spr_inv_brokentrident3_annasbelt3"),
                     Picture(icon, Pic(it, "inv_magnettrident3"))});
            else
              apply({Show("spr_inv_brokentrident3_" + p)});
          },
          complete, {Hide(D("anm", it, "use_annasbelt3")), Hide(D("anm", it, "use_horseshoemagnet3")), Hide(idle)},
          result, "aud_inv_brokentrident3_anim_last"));
    }
    DeployFrame::SharedIdles(d, parts, idle, "aud_xx_inv_brokentrident3_1");
    d.result = DeployResultRow{.event = "get_magnettrident3",
                               .object = D("obj", it, "magnettrident3"),
                               .fly_from = result,
                               .on_take = {Del(D("obj", it, "magnettrident3"))}};
    items.push_back(std::move(d));
  }

  // ---- the reticule: the letter opener opens it on a triangular key and a rune ----
  {
    const std::string it = "reticule3";
    const std::string icon = "inv_" + it;
    DeployItemRow d{.item = it};
    // A single part opens the reticule, so there are no other uses to test and after_final calls
    // ready straight away, where the items of several parts do so in complete.
    d.uses = {{.event = "use_letteropener3",
               .final_state =
                   ShownAt(D("anm", it, "use_letteropener3"), 800) + Changes{Input(D("anm", it, "use_letteropener3"))},
               .after_final = [=] { ready(it); },
               .inventory =
                   [=] {
                     remove("letteropener3");
                     apply({Picture(icon, Pic(it, "inv_reticule2")), Show("spr_inv_reticule3_triangularkey3"),
                            Show("spr_inv_reticule3_othalarune3")});
                   }}};
    // Taking one content deletes only its own hint and its own overlay on the icon. With r =
    // othalarune3 the overlay spr_inv_reticule3_othalarune3 goes and the key's stays, so the two
    // can be taken in either order.
    auto content = [=](const std::string& r) {
      return DeployResultRow{.event = "get_" + r,
                             .object = D("spr", it, r),
                             .on_take = {Del(D("obj", it, r + "_hint")), Del("spr_inv_reticule3_" + r)},
                             .hint_obj = D("obj", it, r + "_hint")};
    };
    d.result = content("triangularkey3");
    d.more_results = {content("othalarune3")};
    d.idles = {{.item = "letteropener3", .sound = "aud_xx_inv_reticule3_letteropener3"}};
    items.push_back(std::move(d));
  }

  // ---- the student's pencil case: two rings open it on a star chart piece and a ruler ----
  {
    const std::string it = "studentspencilcase3";
    const std::string icon = "inv_" + it;
    const std::vector<std::string> parts = {"elementring3", "starring3"};
    const std::string idle = D("anm", it, "casket_idle");
    const std::string open = D("anm", it, "casket_open");
    auto casepic = [=](int n) { return Picture(icon, Pic(it, "inv_studentspencilcase3_" + std::to_string(n))); };
    // Only the idle is deleted here: each ring's final state has already deleted its use_
    // animation.
    auto complete = [=] {
      apply(Changes{Del(idle)} + ShownAt(open, 800) + Changes{Input(open)});
      ready(it);
    };
    // Read by the same index as parts, as is first_pic: index 0 is the element ring with its four
    // element sprites and icon picture 2, index 1 the star ring with its star and picture 4. A
    // change in the order of one list has to be made in all three.
    const std::vector<std::string> shown[] = {
        {"elementring3", "air3", "earth3", "water3", "fire3"},
        {"starring3", "star3"},
    };
    const int first_pic[] = {2, 4};
    DeployItemRow d{.item = it};
    for (size_t i = 0; i < parts.size(); ++i) {
      const std::string p = parts[i];
      const std::vector<std::string> rest = others(parts, p);
      Changes final_state = {Del(D("anm", it, "use_" + p))};
      for (const std::string& s : shown[i]) final_state.push_back(Show(D("spr", it, s)));
      const int pic = first_pic[i];
      d.uses.push_back(deploy_.PartUse(
          p, rest, final_state,
          [=] {
            remove(p);
            // Element ring first gives picture 2, then 7 with the star ring; star ring first gives
            // 4, then 7.
            apply({casepic(all_done(rest) ? 7 : pic)});
          },
          complete, {Hide(D("anm", it, "use_" + p)), Hide(idle)}, open, "aud_inv_studentspencilcase3_anim_open"));
    }
    DeployFrame::SharedIdles(d, parts, idle, "aud_xx_inv_studentspencilcase3_box");
    // `after` is the number of the icon picture set when the piece is taken: 9 for the star chart
    // piece, 8 for the ruler.
    auto content = [=](const std::string& r, int after) {
      return DeployResultRow{
          .event = "get_" + r,
          .object = D("spr", it, r),
          .on_take = {Del(D("spr", it, r + "_shadow")), Del(D("obj", it, r + "_hint")), casepic(after)},
          .hint_obj = D("obj", it, r + "_hint")};
    };
    d.result = content("starchart3_1", 9);
    // The event is named after this one piece, but the star chart pieces share one item, hence the
    // separate item name, the piece's own picture and the update of the part counter once it is
    // added.
    d.result->item = "inv_starchart3";
    d.result->picture = Pic(it, "inv_starchart3_1");
    d.result->after_add = [this] { UpdatePartCounter(game, "starchart3"); };
    d.more_results = {content("ruler3", 8)};
    items.push_back(std::move(d));
  }

  // ---- the blind deity mask: fangs, eyes and tiara make the sighted mask ----
  {
    const std::string it = "blinddeitymask3";
    const std::string icon = "inv_" + it;
    const std::vector<std::string> parts = {"goldenfangs3", "emeraldeyes3", "tiarawithcrescent3"};
    const std::string idle = D("anm", it, "idle");
    const std::string result = D("anm", it, "sighteddeitymask3");
    const std::string eyelids = "spr_inv_blinddeitymask3_eyelids3";
    auto complete = [=] {
      apply(Changes{Del(idle)} + ShownAt(result, 800) + Changes{Input(result)});
      ready(it);
    };
    DeployItemRow d{.item = it};
    for (const std::string& p : parts) {
      const std::vector<std::string> rest = others(parts, p);
      const std::string anim = D("anm", it, "use_" + p);
      // The final state is passed empty because the three parts differ in what they leave on show;
      // the branches below fill it in before the row is moved into the table.
      ActionRow use = deploy_.PartUse(
          p, rest, {},
          [=] {
            remove(p);
            // The eyelids stay on the icon from the first part to the last.
            apply({Picture(icon, "assets/levels/level3/rm_sourcecore3/zz_icestalagmites3/inv/inv_blinddeitymask3"),
                   Show(eyelids), Show("spr_inv_blinddeitymask3_" + p)});
            // For the last part the call above shows the eyelids once more, so this deletion has
            // to come after it.
            if (all_done(rest)) apply({Del(eyelids)});
          },
          complete, {Hide(idle), Hide(anim)}, result, "aud_inv_blinddeitymask3_anim_after");
      if (p == "goldenfangs3") {
        // The fangs keep their animation in place; as the last part it stays hidden behind the sighted mask.
        use.final_state = {Frame(anim, 800)};
        // Set after PartUse has returned, so it takes the place of any handler put there by it and
        // has to call complete itself: with eyes and tiara already in, the fangs finish the mask
        // here.
        use.after_final = [=] {
          if (all_done(rest))
            complete();
          else
            apply({Show(anim)});
        };
      } else if (p == "emeraldeyes3") {
        use.final_state = {Del(anim), Show(D("spr", it, "emeraldeyes3_1")), Show(D("spr", it, "emeraldeyes3_2"))};
      } else {
        use.final_state = {Del(anim), Show(D("spr", it, "tiarawithcrescent3")),
                           Show(D("spr", it, "tiarawithcrescent3_shadow"))};
      }
      d.uses.push_back(std::move(use));
    }
    DeployFrame::SharedIdles(d, parts, idle, "aud_xx_inv_blinddeitymask3_1");
    d.result = DeployResultRow{.event = "get_sighteddeitymask3", .object = D("obj", it, "sighteddeitymask3")};
    items.push_back(std::move(d));
  }

  // ---- the staff body: Lady's bracelet, the staff tip and the sphere make the discharged staff ----
  {
    const std::string it = "staffbody3";
    const std::string icon = "inv_" + it;
    const std::vector<std::string> parts = {"ladyasbracelet3", "stafftip3", "sphereofabsorption3"};
    const std::string idle = D("anm", it, "staffbody_idle");
    const std::string result = D("anm", it, "dischargedstaff3");
    auto complete = [=] {
      apply(Changes{Del(idle)} + ShownAt(result, 800));
      ready(it);
    };
    DeployItemRow d{.item = it};
    for (const std::string& p : parts) {
      const std::vector<std::string> rest = others(parts, p);
      const std::string anim = D("anm", it, "use_" + p);
      // The bracelet's icon overlay keeps the name of the chapter it came from.
      const std::string overlay =
          p == "ladyasbracelet3" ? "spr_inv_staffbody3_ladyasbracelet2" : "spr_inv_staffbody3_" + p;
      // The use_ animation goes for each part, which leaves only the idle for complete to delete.
      // The bracelet alone has a shadow sprite beside its own.
      Changes final_state = {Del(anim), Show(D("spr", it, p))};
      if (p == "ladyasbracelet3") final_state.push_back(Show(D("spr", it, "ladyasbracelet3_shadow")));
      d.uses.push_back(deploy_.PartUse(
          p, rest, final_state,
          [=] {
            remove(p);
            // There is no separate picture for the full set: the same base picture is set again
            // with each part, and the icon builds up from the overlays.
            apply({Picture(icon, Pic(it, "inv_staffbody3")), Show(overlay)});
          },
          complete, {Hide(anim), Hide(idle)}, result, "aud_inv_staffbody3_anim"));
    }
    DeployFrame::SharedIdles(d, parts, idle, "aud_xx_inv_staffbody3_1");
    // The follow-up adds task_3_9, the same task that the row get_dischargedstaff3 hands out in
    // the progress rows.
    d.result = DeployResultRow{.event = "get_dischargedstaff3",
                               .object = D("obj", it, "dischargedstaff3"),
                               .fly_from = result,
                               .on_take = {Del(D("obj", it, "dischargedstaff3"))},
                               .follow_up = [this] { game.interface.KeyTaskAdd("task_3_9", true, nullptr, nullptr); }};
    items.push_back(std::move(d));
  }
  return items;
}

}  // namespace curio::game
