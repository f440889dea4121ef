// The deploy items of the bonus chapter as tables, in set-up order: the empty source, the spell parchments,
// Richard's diary with its search, the gravity stone, the pointer, the incomplete toy, the magical molding and the
// music box. Each handler tests the other parts' done flags, never the order they went in, so a live use and the
// replay after a load reach the same close-up and icon.
#include <algorithm>
#include <memory>

#include "engine/engine.hpp"
#include "game/levels/levelext/mod_levelext_inv.hpp"
#include "game/rooms/room_changes.hpp"
#include "game/shell/saved_state.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
constexpr const char* kExtIcons = "assets/levels/levelext/common_inventory4/";
constexpr const char* kRichardsDiary4 = "richardsdiary4";
// The diary's search: three objects on each of its two pages.
constexpr int kRichardsDiaryObjects = 6;
constexpr int kRichardsDiaryPage = 3;
constexpr double kMusicBoxWait = 2.0;
constexpr int kMusicBoxRestFrame = 88;

std::string ExtPic(const std::string& item, const std::string& picture) {
  return DeployPicture(kExtIcons, item, picture);
}
std::string ExtObj(const char* kind, const std::string& item, const std::string& rest) {
  return DeployObject(kind, item, rest);
}
}  // namespace

// The diary's two counters: the objects left on the first page and in the whole diary. Neither goes below 0,
// though the first keeps being told after its page has turned.
void LevelextInv::DiaryCounters(int found) {
  auto set = [this](const std::string& counter, int left) {
    if (engine::Object* t = engine().scene.Find(counter)) t->more.edit().params[0] = std::to_string(std::max(0, left));
  };
  set(ExtObj("txt", kRichardsDiary4, "task_1"), kRichardsDiaryPage - found);
  set(ExtObj("txt", kRichardsDiary4, "task_2"), kRichardsDiaryObjects - found);
}

std::vector<DeployItemRow> LevelextInv::DeployItems() {
  auto done = [this](const std::string& event) { return game.cmn.IsEventDone(event); };
  auto all_done = [this](const std::vector<std::string>& events) { return deploy_.AllDone(events); };
  auto apply = [this](const Changes& c) { Apply(engine(), c); };
  auto remove = [this](const std::string& part) { game.int_.InventoryItemRemove("inv_" + part); };
  auto ready = [this](const std::string& item) { deploy_.Ready(item); };
  auto completing = [this](std::vector<std::string> others, Changes hide, std::string anim, std::string sound) {
    return deploy_.Completing(std::move(others), std::move(hide), std::move(anim), std::move(sound));
  };
  auto others = &DeployFrame::OtherUses;
  // An item whose last part, whichever it is, plays the result animation: each part shows its use animation at
  // its end, and once all are in the icon and the close-up show the result. `one_in` is the icon with some parts
  // in, `all_in` with all.
  auto assembly = [=, this](const std::string& it, const std::vector<std::string>& parts, const std::string& idle,
                            const std::string& result, const std::string& sound,
                            std::function<Changes(const std::string& part)> one_in, Changes all_in) {
    Changes hide = {Hide(idle)};
    Changes finished = {Del(idle)};
    for (const std::string& p : parts) {
      hide.push_back(Hide(ExtObj("anm", it, "use_" + p)));
      finished.push_back(Del(ExtObj("anm", it, "use_" + p)));
    }
    // The parts' handlers share these rather than each holding copies.
    const auto finished_all = std::make_shared<const Changes>(finished + ShownAt(result, 800));
    const auto all = std::make_shared<const Changes>(std::move(all_in));
    const auto some = std::make_shared<const std::function<Changes(const std::string&)>>(std::move(one_in));
    auto complete = [=] {
      apply(*finished_all);
      ready(it);
    };
    DeployItemRow d{.item = it};
    for (const std::string& p : parts) {
      const std::vector<std::string> rest = others(parts, p);
      d.uses.push_back(deploy_.PartUse(
          p, rest, ShownAt(ExtObj("anm", it, "use_" + p), 800),
          [=] {
            remove(p);
            apply(all_done(rest) ? *all : (*some)(p));
          },
          complete, hide, result, sound));
    }
    return d;
  };
  std::vector<DeployItemRow> items;

  // ---- the empty source: two capsules, in either order, give the source of power ----
  {
    const std::string it = "emptysource4";
    const std::string icon = "inv_" + it;
    const std::vector<std::string> parts = {"purplecapsule4", "greencapsule4"};
    const std::string idle = ExtObj("anm", it, "emptysource4_idle");
    DeployItemRow d =
        assembly(it, parts, idle, ExtObj("anm", it, "sourceofpower4"), "aud_deploy_inv_emptysource4_sourceofpower4",
                 [](const std::string& p) { return Changes{Show("spr_inv_emptysource4_" + p)}; },
                 {Del("spr_inv_emptysource4_purplecapsule4"), Del("spr_inv_emptysource4_greencapsule4"),
                  Picture(icon, ExtPic(it, "inv_sourceofpower4"))});
    // Each capsule's glow goes with its place.
    for (ActionRow& u : d.uses) u.before = {Del("spr_deploy_inv_emptysource4_" + ShortName(u.event) + "_light")};
    DeployFrame::SharedIdles(d, parts, idle, "aud_inv_emptysource4_emptysource4_idle");
    d.result = DeployResultRow{.event = "get_sourceofpower4", .object = ExtObj("obj", it, "sourceofpower4")};
    items.push_back(std::move(d));
  }

  // ---- the spell parchments: the quill and the stencil, then four writing clicks give the spell of release ----
  {
    const std::string it = "spellparchments4";
    const std::string icon = "inv_" + it;
    const std::string idle = ExtObj("anm", it, "spellparchments4_idle");
    const std::string still = ExtObj("anm", it, "spellcastersquill4_static");
    const std::string end = ExtObj("anm", it, "spellcastersquill4_end");
    const std::string end_still = ExtObj("anm", it, "spellcastersquill4_end_static");
    const std::string stencil = ExtObj("anm", it, "use_magicalstencil4");
    auto writing = [=](int n) { return ExtObj("anm", it, "clk_spellcastersquill4_" + std::to_string(n)); };
    auto place = [=](int n) { return ExtObj("obj", it, "clk_spellparchments4_" + std::to_string(n)); };
    // The quill's two lights ride on whichever quill animation is on screen.
    auto lights_on = [=](const std::string& anim) {
      return Changes{Attach(ExtObj("anm", it, "spellcastersquill4_light_1"), anim),
                     Attach(ExtObj("anm", it, "spellcastersquill4_light_2"), anim)};
    };
    const std::string spell1 = ExtObj("anm", it, "spellofrelease4_light_1");
    const std::string spell2 = ExtObj("anm", it, "spellofrelease4_light_2");
    const Changes scroll = {Picture(icon, ExtPic(it, "inv_spellofrelease4_scroll"))};
    DeployItemRow d{.item = it};
    d.uses = {
        {.event = "use_spellcastersquill4",
         .final_state =
             lights_on(still) + Changes{Del(ExtObj("anm", it, "use_spellcastersquill4")), Show(still), Play(still)},
         .after_final =
             [=] {
               if (done("use_magicalstencil4")) apply({Input(place(1))});
             },
         .inventory =
             [=] {
               remove("spellcastersquill4");
               apply(scroll + Changes{Show("spr_inv_spellparchments4_spellcastersquill4")});
             },
         .keep_idle = true},
        {.event = "use_magicalstencil4",
         .before = {Del(idle)},
         .final_state = ShownAt(stencil, 800),
         .after_final =
             [=] {
               if (done("use_spellcastersquill4")) apply({Input(place(1))});
             },
         .inventory =
             [=] {
               remove("magicalstencil4");
               apply(scroll + Changes{Show("spr_inv_spellparchments4_magicalstencil4")});
             },
         .keep_idle = true},
    };
    for (int n = 1; n <= 4; ++n) {
      ActionRow c{.event = "clk_spellparchments4_" + std::to_string(n),
                  .anim = writing(n),
                  .sound = "aud_clk_spellcastersquill4_" + std::to_string(n)};
      if (n < 4)
        c.final_state = lights_on(writing(n + 1)) + Changes{Del(writing(n)), Input(place(n + 1)), Show(writing(n + 1))};
      d.clicks.push_back(std::move(c));
    }
    // The first writing takes the lights off the resting quill before that goes: a load replays the same.
    d.clicks[0].before = lights_on(writing(1)) + Changes{Del(stencil), Del(still)};
    ActionRow& last = d.clicks[3];
    last.inventory = [=] {
      apply({Del("spr_inv_spellparchments4_spellcastersquill4"), Del("spr_inv_spellparchments4_magicalstencil4"),
             Picture(icon, ExtPic(it, "inv_spellofrelease4"))});
    };
    // The writing end: the quill's last stroke, with the spell's lights coming up beside it.
    last.stage = [=, this](Step next) {
      apply(lights_on(end) + Changes{Hide(writing(4))});
      game.cmn.AnimPlay(end, next, "aud_spellparchments4_spellcastersquill4_end");
      game.cmn.AnimPlay(spell1, nullptr, "");
      game.cmn.AnimPlay(spell2, nullptr, "");
    };
    last.final_state = Changes{Attach(spell1, end_still), Attach(spell2, end_still), Del(writing(4)), Del(end),
                               Show(end_still),           Play(end_still),           Play(spell1),    Play(spell2)};
    last.after_final = [=] { ready(it); };
    DeployFrame::SharedIdles(d, {"spellcastersquill4", "magicalstencil4"}, idle,
                             "aud_spellparchments4_spellparchments4_idle");
    d.result = DeployResultRow{.event = "get_spellofrelease4", .object = ExtObj("obj", it, "spellofrelease4")};
    items.push_back(std::move(d));
  }

  // ---- Richard's diary: the key opens it on a search of six objects, whose win gives the mirror shard ----
  {
    const std::string it = kRichardsDiary4;
    const std::string icon = "inv_" + it;
    const std::string opened = ExtObj("anm", it, "use_diarykey4");
    const std::string first_counter = ExtObj("txt", it, "task_1");
    const std::string page_turn = ExtObj("anm", it, "page_turn");
    const std::string turn_sound = "aud_deploy_inv_inv_richardsdiary4_page_turn";
    DeployItemRow d{.item = it};
    d.uses = {
        {.event = "use_diarykey4",
         .final_state = ShownAt(opened, 800) + Changes{Input(opened), Show(first_counter)},
         .inventory =
             [=] {
               remove("diarykey4");
               apply({Picture(icon, ExtPic(it, "inv_richardsdiary4_open"))});
             },
         // The first counter comes up as the diary opens.
         .with_anim =
             [=, this] {
               if (engine().scene.Exists(first_counter))
                 engine().anim.Play(first_counter, KeyRows(engine::Prop::Alpha, {{0, 0.0}, {1.6, 0.0}, {1.9, 1.0}}));
             },
         .follow_up = [this] { deploy_.StartPuzzle(kRichardsDiary4); }}};
    d.idles = {{.item = "diarykey4", .sound = "aud_inv_richardsdiary4_diarykey4_idle"}};

    DeployPuzzleRow puzzle;
    puzzle.kind = 2;
    puzzle.reward = "inv_mirrorshard4";
    puzzle.options.count = kRichardsDiaryObjects;
    // Far off the canvas: the diary shows its progress through its own two counters.
    puzzle.options.width = 10000;
    const std::string event = DeployFrame::PuzzleEvent(it);
    auto found = [this, event] {
      const Json* e = FindEntry(game, event);
      return e ? state::Int(*e, "found", 0) : 0;
    };
    // The counters drop at the press, before the object has faded.
    puzzle.options.func.preclick = [this, found](int) { DiaryCounters(found() + 1); };
    // The first page emptied: it turns, and its objects give way to the second page's.
    puzzle.options.func.click = [this, found, page_turn, turn_sound](int) {
      if (found() != kRichardsDiaryPage) return;
      game.cmn.AnimPlay(
          page_turn, [this, page_turn] { SetInput(engine(), page_turn, true); }, turn_sound);
    };
    puzzle.options.func.win = [this] {
      game.rules.CheckDeployInvClose();
      game.interface.KeyTaskAdd("task_4_7", true, nullptr, nullptr);
    };
    puzzle.win_anim = [this, it, turn_sound](std::function<void()> cont) {
      auto& e = engine();
      const std::string counter = ExtObj("txt", it, "task_2");
      if (e.scene.Exists(counter)) e.anim.Play(counter, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 0.0}}));
      game.cmn.AnimPlay(
          ExtObj("anm", it, "mirrorpart"),
          [this, it, cont] {
            for (const char* s : {"mirrorpart", "mirrorpart_shadow"}) {
              const std::string sprite = ExtObj("spr", it, s);
              if (engine().scene.Exists(sprite))
                engine().anim.Play(sprite, KeyRows(engine::Prop::Alpha, {{0, 1.0}, {0.3, 1.0}, {0.6, 0.0}}));
            }
            if (cont) cont();
          },
          turn_sound);
    };
    puzzle.on_load = [this, apply, found, page_turn] {
      const int n = found();
      if (n >= kRichardsDiaryPage) apply(ShownAt(page_turn, 800) + Changes{Input(page_turn)});
      DiaryCounters(n);
    };
    d.puzzle = std::move(puzzle);
    items.push_back(std::move(d));
  }

  // ---- the gravity stone: the cloth pouch and the needle file give the levitation powder ----
  {
    const std::string it = "gravitystone4";
    const std::string icon = "inv_" + it;
    const std::vector<std::string> parts = {"clothpouch4", "needlefile4"};
    const std::string idle = ExtObj("anm", it, "gravitystone4_idle");
    DeployItemRow d = assembly(
        it, parts, idle, ExtObj("anm", it, "levitationpowder4"), "aud_deploy_inv_gravitystone4_levitationpowder",
        [=](const std::string& p) {
          return Changes{Show("spr_inv_gravitystone4_" + p), Picture(icon, ExtPic(it, "inv_gravitystone4_s"))};
        },
        {Del("spr_inv_gravitystone4_needlefile4"), Del("spr_inv_gravitystone4_clothpouch4"),
         Picture(icon, ExtPic(it, "inv_levitationpowder4"))});
    DeployFrame::SharedIdles(d, parts, idle, "aud_gravitystone4_gravitystone4_idle");
    d.result = DeployResultRow{.event = "get_levitationpowder4", .object = ExtObj("obj", it, "levitationpowder4")};
    items.push_back(std::move(d));
  }

  // ---- the pointer: the lens, the crystal and the battery give the laser pointer ----
  {
    const std::string it = "pointer4";
    const std::string icon = "inv_" + it;
    const std::vector<std::string> parts = {"laserlens4", "lasercrystal4", "aaabattery4"};
    const std::string idle = ExtObj("anm", it, "pointer4_idle");
    const std::string result = ExtObj("anm", it, "laserpointer4");
    Changes all_in = {Picture(icon, ExtPic(it, "inv_laserpointer4"))};
    for (const std::string& p : parts) all_in.insert(all_in.begin(), Del("spr_inv_pointer4_" + p));
    DeployItemRow d = assembly(
        it, parts, idle, result, "aud_deploy_inv_pointer4_laserpointer4",
        [=](const std::string& p) {
          return Changes{Show("spr_inv_pointer4_" + p), Picture(icon, ExtPic(it, "inv_laserpointer4_2"))};
        },
        all_in);
    DeployFrame::SharedIdles(d, parts, idle, "aud_pointer4_pointer4_idle");
    // The sparkle stays; the area goes with it.
    d.result = DeployResultRow{.event = "get_laserpointer4",
                               .object = ExtObj("obj", it, "laserpointer4"),
                               .fly_from = result,
                               .on_take = {Del(ExtObj("obj", it, "laserpointer4"))},
                               .keep_sparkle = true};
    items.push_back(std::move(d));
  }

  // ---- the incomplete toy: the hammer, the brush with mastic and the head give the toy golem ----
  {
    const std::string it = "incompletetoy4";
    const std::string icon = "inv_" + it;
    const std::vector<std::string> parts = {"toyhammer4", "brushwithmastic4", "toygolemshead4"};
    const std::string idle = ExtObj("anm", it, "incompletetoy4_idle");
    const std::string golem = ExtObj("anm", it, "toygolem4");
    const std::string hammer = ExtObj("anm", it, "use_toyhammer4");
    const std::string head = ExtObj("anm", it, "use_toygolemshead4");
    const std::string brush = ExtObj("anm", it, "use_brushwithmastic4");
    const Changes finished_icon = {Del("spr_inv_incompletetoy4_toyhammer4"),
                                   Del("spr_inv_incompletetoy4_toygolemshead4"),
                                   Picture(icon, ExtPic(it, "inv_toygolem4"))};
    const Changes finished = Changes{Del(hammer), Del(head), Del(idle)} + ShownAt(golem, 800);
    DeployItemRow d{.item = it};
    for (const std::string& p : parts) {
      const std::vector<std::string> rest = others(parts, p);
      const bool is_brush = p == "brushwithmastic4";
      ActionRow u{.event = "use_" + p, .keep_idle = true};
      u.inventory = [=] {
        remove(p);
        if (!is_brush) apply({Picture(icon, ExtPic(it, "inv_toygolem4_body")), Show("spr_inv_incompletetoy4_" + p)});
        if (all_done(rest)) apply(finished_icon);
      };
      u.after_final = [=] {
        if (all_done(rest)) {
          apply(finished);
          ready(it);
        } else if (is_brush) {
          apply({Show(idle)});
        }
      };
      if (is_brush) {
        u.before = {Hide(idle)};
        u.final_state = {Del(brush), Show(ExtObj("spr", it, "brushwithmastic4_toyhammer4")),
                         Show(ExtObj("spr", it, "brushwithmastic4_toygolemshead4"))};
        // The brush's animation takes the idle animation's place while it plays.
        u.stage = [=, this](Step next) {
          if (!all_done(rest)) {
            apply({Show(idle)});
            next();
            return;
          }
          apply({Hide(hammer), Hide(head), Hide(brush)});
          game.cmn.AnimPlay(golem, next, "aud_incompletetoy4_toygolem4");
        };
      } else {
        u.final_state = ShownAt(ExtObj("anm", it, "use_" + p), 800);
        u.stage = completing(rest, {Hide(hammer), Hide(head), Hide(idle)}, golem, "aud_incompletetoy4_toygolem4");
      }
      d.uses.push_back(std::move(u));
    }
    DeployFrame::SharedIdles(d, parts, idle, "aud_incompletetoy4_incompletetoy4_idle");
    d.result = DeployResultRow{.event = "get_toygolem4", .object = ExtObj("obj", it, "toygolem4")};
    items.push_back(std::move(d));
  }

  // ---- the magical molding: the borax and the enchanted ore cast the artifact blank ----
  {
    const std::string it = "magicalmolding4";
    const std::vector<std::string> parts = {"magicalborax4", "enchantedore4"};
    const std::string idle = ExtObj("anm", it, "magicalmolding4_idle");
    const std::string stars = ExtObj("anm", it, "stars");
    const std::string ore_use = ExtObj("anm", it, "use_enchantedore4");
    const std::string ore_still = ExtObj("anm", it, "enchantedore4_static");
    const std::string borax_use = ExtObj("anm", it, "use_magicalborax4");
    const std::string casting = ExtObj("anm", it, "artifactblank4");
    const std::string blank_still = ExtObj("anm", it, "artifactblank4_static");
    const std::string borax_overlay = "spr_inv_magicalmolding4_magicalborax4";
    // The stars follow the ore and then the blank. The finished close-up moves them onto the blank before the
    // ore's animations go, whichever part went in last.
    const Changes finished = {
        Attach(stars, blank_still), Del(idle),        Del(ore_use), Del(ore_still), Del(borax_use), Del(casting),
        Show(blank_still),          Play(blank_still)};
    auto casting_step = [=, this](const std::string& other, Changes hide) -> Stage {
      return [=, this](Step next) {
        if (!done(other)) {
          next();
          return;
        }
        apply(hide);
        game.cmn.AnimPlay(casting, next, "aud_magicalmolding4_artifactblank4");
        apply({Attach(stars, casting)});
      };
    };
    auto finish_if = [=](const std::string& other) {
      return [=] {
        if (!done(other)) return;
        apply(finished);
        ready(it);
      };
    };
    DeployItemRow d{.item = it};
    d.uses = {
        {.event = "use_magicalborax4",
         .final_state = ShownAt(borax_use, 800),
         .after_final = finish_if("use_enchantedore4"),
         .inventory =
             [=] {
               remove("magicalborax4");
               apply({Show(borax_overlay)});
               // With both in, the icon shows the ore alone.
               if (done("use_enchantedore4")) apply({Del(borax_overlay)});
             },
         .stage = casting_step("use_enchantedore4", {Hide(ore_still), Hide(borax_use)}),
         .keep_idle = true},
        {.event = "use_enchantedore4",
         .before = {Attach(stars, ore_use), Hide(idle), Show(stars), Play(stars)},
         .final_state = {Show(ExtObj("spr", it, "enchantedore4")), Show(ExtObj("spr", it, "enchantedore4_light")),
                         Show(ExtObj("spr", it, "enchantedore4_shadow"))},
         // The ore rests in the mold until the borax is in too.
         .after_final =
             [=] {
               if (!done("use_magicalborax4")) {
                 apply({Attach(stars, ore_still), Del(ore_use), Show(ore_still), Play(ore_still)});
                 return;
               }
               apply(finished);
               ready(it);
             },
         .inventory =
             [=] {
               remove("enchantedore4");
               apply({Show("spr_inv_magicalmolding4_enchantedore4")});
               if (done("use_magicalborax4")) apply({Del(borax_overlay)});
             },
         .stage = casting_step("use_magicalborax4", {Hide(ore_use), Hide(borax_use)}),
         .keep_idle = true},
    };
    DeployFrame::SharedIdles(d, parts, idle, "aud_magicalmolding4_magicalmolding4_idle");
    // With the ore in the mold, the idle animation stands in for the ore's resting one while it plays.
    d.idles[0].extra = [=] {
      if (done("use_enchantedore4")) apply({Attach(stars, idle), Hide(ore_still), Stop(ore_still)});
    };
    d.idles[0].at_end = [=] {
      if (done("use_enchantedore4")) apply({Attach(stars, ore_still), Show(ore_still), Play(ore_still), Hide(idle)});
    };
    d.result = DeployResultRow{.event = "get_artifactblank4",
                               .object = ExtObj("obj", it, "artifactblank4"),
                               .fly_from = blank_still,
                               .on_take = {Del(ExtObj("spr", it, "artifactblank4"))},
                               .keep_sparkle = true};
    items.push_back(std::move(d));
  }

  // ---- the music box: the cylinder makes it play and open on the amulet heart ----
  {
    const std::string it = "musicbox4";
    const std::string icon = "inv_" + it;
    const std::string play = ExtObj("anm", it, "musicbox4_play");
    const std::string open = ExtObj("anm", it, "musicbox4_open");
    const std::string video = ExtObj("vid", it, "musicbox4_play");
    const std::string heart = ExtObj("spr", it, "amuletheart4");
    DeployItemRow d{.item = it};
    ActionRow u{.event = "use_musiccylinder4",
                .anim = "-",
                .final_state = Changes{Del(ExtObj("anm", it, "use_musiccylinder4")), Del(play)} + ShownAt(open, 800) +
                               Changes{Input(open), Input(heart), Activate(ExtObj("gfx", it, "amuletheart4"))},
                .after_final = [this, video] { engine().video.SetFrame(video, kMusicBoxRestFrame); },
                .inventory =
                    [=] {
                      remove("musiccylinder4");
                      apply({Picture(icon, ExtPic(it, "inv_musicbox4_with_amuletheart4")),
                             Show("spr_inv_musicbox4_amuletheart4")});
                    }};
    // The box plays in place of a use animation: the video runs on its own, the box's animations follow a wait.
    u.with_anim = [=, this] {
      apply({Show(play)});
      if (engine().scene.Exists(video)) engine().video.Play(video);
      game.cmn.PlayAudio("sfx", "audio/levelext/sfx/aud_use_musiccylinder4", 0, 0, std::nullopt);
    };
    u.stage = [=, this](Step next) {
      game.cmn.WaitAndRun(Action("levelext_inv_musicbox4_play",
                                 [this, play, open, next] {
                                   game.cmn.AnimPlay(
                                       play,
                                       [this, play, open, next] {
                                         SetAlpha(engine(), play, 0);
                                         game.cmn.AnimPlay(open, next, "");
                                       },
                                       "");
                                 }),
                          kMusicBoxWait);
    };
    d.uses = {std::move(u)};
    d.idles = {{.item = "musiccylinder4", .sound = "aud_musicbox4_musiccylinder4_idle"}};
    d.result = DeployResultRow{
        .event = "get_amuletheart4",
        .object = heart,
        .on_take = {Del("spr_inv_musicbox4_amuletheart4"), Del(ExtObj("spr", it, "amuletheart4_shadow"))}};
    items.push_back(std::move(d));
  }
  return items;
}

}  // namespace curio::game
