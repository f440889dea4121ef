// The bonus chapter's deploy items on the chapter's own scene data. A table runs every item through every order
// of its parts the items allow: after each step the game is saved and loaded, and the icon, the strip and the
// close-up opened again must be what the live step left; the item then goes on from the loaded game. Beside it:
// what the icons show, the economy gate asked before any hit test, the idle reactions, the music box's wait and
// the diary's search with its counters.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/shown_text.hpp"
#include "support/deploy_view.hpp"
#include "tests/game/levels/levelext/chapterext_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

constexpr double kAnimExt = 1.01;  // a frame animation of the scene data
constexpr const char* kInvExt = "levelext_inv";

std::string DeployExt(const std::string& kind, const std::string& item, const std::string& rest) {
  return kind + "_deploy_inv_" + item + "_" + rest;
}
std::string PicExt(const std::string& item, const std::string& name) {
  return "assets/levels/levelext/common_inventory4/inv_" + item + "/inv/" + name;
}

class LevelextDeploy : public ChapterExtTest {
 protected:
  DeployViewStandIn view;
  std::vector<std::string> key_tasks;

  void StandIns() override {
    ChapterExtTest::StandIns();
    view.Install(game);
    game.interface.KeyTaskAdd = [this](const std::string& task, bool, game::Callback, game::Callback) {
      key_tasks.push_back(task);
    };
  }
  // Opens the item's close-up; a second call of the icon's tap closes one that is open.
  void Open(const std::string& item) {
    if (!view.open.empty() && view.open != "deploy_inv_" + item) OpenCloseup(engine, kInvExt, item);
    if (view.open != "deploy_inv_" + item) OpenCloseup(engine, kInvExt, item);
    ASSERT_EQ(view.open, "deploy_inv_" + item);
  }
  // The part dropped on its place in the open close-up.
  Json Use(const std::string& item, const std::string& part) {
    Open(item);
    return DropPart(engine, kInvExt, part, DeployExt("obj", item, "use_" + part));
  }
  void Tap(const std::string& object) { engine.scene.Fire(object, engine::Trigger::Down); }
  std::string Icon(const std::string& item) { return engine.scene.At("inv_" + item).picture; }
  bool Input(const std::string& o) { return engine.scene.At(o).input; }
  bool Locked() { return ui.locked; }
  void Reload() {
    // The strip is not saved: the load must build it again.
    ui.inventory.clear();
    ChapterExtTest::Reload();
  }

  // What a player can see of an item and what the game keeps of it: whether the strip holds it and its parts,
  // the saved entries of its steps, its icon with its overlays and every object of its close-up with its place,
  // parent, look and input.
  std::string Looks(const std::string& item, const std::vector<std::string>& items) {
    std::ostringstream out;
    auto& s = engine.scene;
    std::vector<std::string> held;
    for (const std::string& i : items)
      if (Holds(i)) held.push_back(i);
    out << "strip:";
    for (const std::string& i : held) out << " " << i;
    out << "\n";
    // The item's steps as the saved state holds them.
    for (const auto& r : game.game.progress_names)
      if (r.owner == "inv_" + item) out << r.event << " " << ext()[r.event].dump() << "\n";
    std::vector<std::string> open = {"inv_" + item, "deploy_inv_" + item};
    while (!open.empty()) {
      const std::string name = open.back();
      open.pop_back();
      if (!s.Exists(name)) {
        out << name << " gone\n";
        continue;
      }
      const engine::Object& o = s.At(name);
      char pos[64];
      std::snprintf(pos, sizeof pos, "%.3f,%.3f", o.x, o.y);
      out << name << " in " << s.ParentName(name) << " at " << pos << " alpha " << o.alpha << " visible " << o.visible
          << " input " << o.input << " active " << o.active << " frame " << game::ParkedFrame(engine, name)
          << " picture " << o.picture << "\n";
      std::vector<std::string> children = s.Children(name);
      std::sort(children.begin(), children.end());
      for (const std::string& c : children)
        if (!c.starts_with("inv_") || c == "inv_" + item) open.push_back(c);
    }
    return out.str();
  }
};

// ---- every item, in every order its parts allow, live against reload ----

struct ExtItemCase {
  std::string name;  // of the case
  std::string item;
  std::vector<std::string> got;     // pickups done before
  std::vector<std::string> parts;   // in the order used
  std::vector<std::string> clicks;  // after the parts, in the order clicked
  std::string result_anim;          // played after the last step
  std::string result_area;
  std::string result;
  double sequence = 2 * kAnimExt;  // how long the last step's animations run: its own, then the result's
};

void PrintTo(const ExtItemCase& c, std::ostream* os) { *os << c.name; }

std::vector<ExtItemCase> ExtAllOrders(const std::string& label, const std::string& item, std::vector<std::string> parts,
                                      std::vector<std::string> clicks, const std::string& result_anim,
                                      const std::string& result_area, const std::string& result) {
  std::vector<std::string> got = {"get_" + item};
  for (const std::string& p : parts) got.push_back("get_" + p);
  std::sort(parts.begin(), parts.end());
  std::vector<ExtItemCase> out;
  do {
    std::string name = label;
    for (const std::string& p : parts) {
      std::string word = p.substr(0, p.size() - 1);
      word[0] = char(std::toupper(word[0]));
      name += word;
    }
    out.push_back({name, item, got, parts, clicks, result_anim, result_area, result});
  } while (std::next_permutation(parts.begin(), parts.end()));
  return out;
}

std::vector<ExtItemCase> ExtCases() {
  std::vector<ExtItemCase> all;
  auto add = [&all](std::vector<ExtItemCase> v) { all.insert(all.end(), v.begin(), v.end()); };
  add(ExtAllOrders("EmptySource", "emptysource4", {"purplecapsule4", "greencapsule4"}, {},
                   "anm_deploy_inv_emptysource4_sourceofpower4", "obj_deploy_inv_emptysource4_sourceofpower4",
                   "inv_sourceofpower4"));
  add(ExtAllOrders(
      "Parchments", "spellparchments4", {"spellcastersquill4", "magicalstencil4"},
      {"clk_spellparchments4_1", "clk_spellparchments4_2", "clk_spellparchments4_3", "clk_spellparchments4_4"},
      "anm_deploy_inv_spellparchments4_spellcastersquill4_end_static",
      "obj_deploy_inv_spellparchments4_spellofrelease4", "inv_spellofrelease4"));
  add(ExtAllOrders("GravityStone", "gravitystone4", {"clothpouch4", "needlefile4"}, {},
                   "anm_deploy_inv_gravitystone4_levitationpowder4", "obj_deploy_inv_gravitystone4_levitationpowder4",
                   "inv_levitationpowder4"));
  add(ExtAllOrders("Pointer", "pointer4", {"laserlens4", "lasercrystal4", "aaabattery4"}, {},
                   "anm_deploy_inv_pointer4_laserpointer4", "obj_deploy_inv_pointer4_laserpointer4",
                   "inv_laserpointer4"));
  add(ExtAllOrders("Toy", "incompletetoy4", {"toyhammer4", "brushwithmastic4", "toygolemshead4"}, {},
                   "anm_deploy_inv_incompletetoy4_toygolem4", "obj_deploy_inv_incompletetoy4_toygolem4",
                   "inv_toygolem4"));
  std::vector<ExtItemCase> molding =
      ExtAllOrders("Molding", "magicalmolding4", {"magicalborax4", "enchantedore4"}, {},
                   "anm_deploy_inv_magicalmolding4_artifactblank4_static",
                   "obj_deploy_inv_magicalmolding4_artifactblank4", "inv_artifactblank4");
  // The ore is the reward of a search in the forge, not a pickup.
  for (ExtItemCase& c : molding)
    std::replace(c.got.begin(), c.got.end(), std::string("get_enchantedore4"), std::string("win_cavecollapse4ho"));
  add(molding);
  std::vector<ExtItemCase> box =
      ExtAllOrders("MusicBox", "musicbox4", {"musiccylinder4"}, {}, "anm_deploy_inv_musicbox4_musicbox4_open",
                   "spr_deploy_inv_musicbox4_amuletheart4", "inv_amuletheart4");
  // A wait, then the box's two animations.
  box[0].sequence = 2.0 + 2 * kAnimExt;
  add(box);
  return all;
}

class DeployItemsExt : public LevelextDeploy, public ::testing::WithParamInterface<ExtItemCase> {};

TEST_P(DeployItemsExt, EveryStepLooksTheSameLiveAndAfterALoadAndTheResultEndsTheItem) {
  const ExtItemCase& c = GetParam();
  // The parts that are no pickups are given as the strip would hold them.
  for (const std::string& e : c.got) SetDone(e);
  engine.profiles.SaveAll();
  Enter();
  std::vector<std::string> items = {"inv_" + c.item, c.result};
  for (const std::string& p : c.parts) items.push_back("inv_" + p);
  for (const std::string& p : c.parts)
    if (!Holds("inv_" + p)) game.int_.InventoryItemAdd("inv_" + p, "", "", nullptr);
  ASSERT_TRUE(Holds("inv_" + c.item));

  // One step: input held for its animations (and the result's after the last), then the look compared.
  auto step = [&](const std::string& label, bool last, double time, auto&& act) {
    SCOPED_TRACE(label);
    act();
    EXPECT_TRUE(Locked());
    Advance(time - 0.05);
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Input(c.result_area));
    Advance(0.05);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Input(c.result_area), last);
    const std::string live = Looks(c.item, items);
    Reload();
    // The close-up catches up when it next opens.
    Open(c.item);
    EXPECT_EQ(Looks(c.item, items), live);
  };
  for (size_t i = 0; i < c.parts.size(); ++i) {
    const std::string& part = c.parts[i];
    const bool last = i + 1 == c.parts.size() && c.clicks.empty();
    step("use_" + part, last, last ? c.sequence : kAnimExt, [&] {
      if (i == 0) {
        // Dropped on the icon with the close-up shut, the part opens it and stays in the strip.
        EXPECT_EQ(DropPart(engine, kInvExt, part, "inv_" + c.item), Json(true));
        EXPECT_EQ(view.open, "deploy_inv_" + c.item);
        EXPECT_TRUE(Holds("inv_" + part));
      }
      EXPECT_EQ(Use(c.item, part), Json(true));
      EXPECT_FALSE(Holds("inv_" + part));
    });
    EXPECT_TRUE(Done("use_" + part));
  }
  for (size_t i = 0; i < c.clicks.size(); ++i) {
    const std::string& click = c.clicks[i];
    const bool last = i + 1 == c.clicks.size();
    step(click, last, last ? c.sequence : kAnimExt, [&] {
      const std::string place = DeployExt("obj", c.item, click);
      EXPECT_TRUE(Input(place));
      // The next one takes no press before this one is done.
      if (i + 1 < c.clicks.size()) {
        EXPECT_FALSE(Input(DeployExt("obj", c.item, c.clicks[i + 1])));
      }
      Tap(place);
    });
    EXPECT_TRUE(Done(click));
  }
  if (!c.result_anim.empty()) {
    EXPECT_DOUBLE_EQ(Alpha(c.result_anim), 1);
  }
  Tap(c.result_area);
  EXPECT_TRUE(Holds(c.result));
  // Every step of the item is done, so the close-up closes and the plus rule takes the item out of the strip.
  EXPECT_TRUE(view.open.empty());
  for (const auto& r : game.game.progress_names)
    if (r.owner == "inv_" + c.item) {
      EXPECT_TRUE(Done(r.event)) << r.event;
    }
  Reload();
  EXPECT_TRUE(Holds(c.result));
}

INSTANTIATE_TEST_SUITE_P(Bonus, DeployItemsExt, ::testing::ValuesIn(ExtCases()),
                         [](const auto& info) { return info.param.name; });

// ---- what the icons show ----

TEST_F(LevelextDeploy, TheIconsShowThePartsInAndChangeTheirPicturesAsThePartsSay) {
  for (const char* e :
       {"get_gravitystone4", "get_clothpouch4", "get_needlefile4", "get_pointer4", "get_laserlens4",
        "get_lasercrystal4", "get_aaabattery4", "get_incompletetoy4", "get_toyhammer4", "get_brushwithmastic4",
        "get_toygolemshead4", "get_magicalmolding4", "get_magicalborax4", "win_cavecollapse4ho"})
    SetDone(e);
  engine.profiles.SaveAll();
  Enter();
  // The gravity stone with the file alone: the "_s" picture and the file's overlay.
  Use("gravitystone4", "needlefile4");
  Advance(kAnimExt);
  EXPECT_EQ(Icon("gravitystone4"), PicExt("gravitystone4", "inv_gravitystone4_s"));
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_gravitystone4_needlefile4"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_gravitystone4_clothpouch4"), 0);
  EXPECT_EQ(game::ParkedFrame(engine, DeployExt("anm", "gravitystone4", "use_needlefile4")), 800);
  EXPECT_TRUE(Has(DeployExt("anm", "gravitystone4", "gravitystone4_idle")));
  // Its pouch's place still answers with the idle reaction.
  Tap(DeployExt("obj", "gravitystone4", "use_clothpouch4"));
  EXPECT_EQ(captions.back(), "bbt_deploy_inv_gravitystone4_use_clothpouch4");
  Advance(kAnimExt);

  // The pointer: one picture for one part in and for two, one overlay per part.
  Use("pointer4", "laserlens4");
  Advance(kAnimExt);
  EXPECT_EQ(Icon("pointer4"), PicExt("pointer4", "inv_laserpointer4_2"));
  Use("pointer4", "aaabattery4");
  Advance(kAnimExt);
  EXPECT_EQ(Icon("pointer4"), PicExt("pointer4", "inv_laserpointer4_2"));
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_pointer4_laserlens4"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_pointer4_aaabattery4"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_pointer4_lasercrystal4"), 0);
  Use("pointer4", "lasercrystal4");
  EXPECT_EQ(Icon("pointer4"), PicExt("pointer4", "inv_laserpointer4"));
  EXPECT_FALSE(Has("spr_inv_pointer4_laserlens4"));
  Advance(2 * kAnimExt);
  // The laser pointer flies off the result animation; its sparkle stays, its area goes.
  Tap("obj_deploy_inv_pointer4_laserpointer4");
  EXPECT_TRUE(Has("gfx_deploy_inv_pointer4_laserpointer4"));
  EXPECT_FALSE(Has("obj_deploy_inv_pointer4_laserpointer4"));

  // The toy: the brush alone leaves the icon as it was; the hammer shows the body with its overlay.
  const std::string toy = Icon("incompletetoy4");
  Use("incompletetoy4", "brushwithmastic4");
  EXPECT_DOUBLE_EQ(Alpha(DeployExt("anm", "incompletetoy4", "incompletetoy4_idle")), 0);
  Advance(kAnimExt);
  EXPECT_EQ(Icon("incompletetoy4"), toy);
  EXPECT_DOUBLE_EQ(Alpha(DeployExt("anm", "incompletetoy4", "incompletetoy4_idle")), 1);
  EXPECT_DOUBLE_EQ(Alpha(DeployExt("spr", "incompletetoy4", "brushwithmastic4_toyhammer4")), 1);
  Use("incompletetoy4", "toyhammer4");
  Advance(kAnimExt);
  EXPECT_EQ(Icon("incompletetoy4"), PicExt("incompletetoy4", "inv_toygolem4_body"));
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_incompletetoy4_toyhammer4"), 1);

  // The molding: with both in, the ore's overlay and not the borax's; the stars end on the blank.
  Use("magicalmolding4", "magicalborax4");
  Advance(kAnimExt);
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_magicalmolding4_magicalborax4"), 1);
  Use("magicalmolding4", "enchantedore4");
  EXPECT_EQ(engine.scene.ParentName("anm_deploy_inv_magicalmolding4_stars"),
            "anm_deploy_inv_magicalmolding4_use_enchantedore4");
  Advance(kAnimExt);
  EXPECT_EQ(engine.scene.ParentName("anm_deploy_inv_magicalmolding4_stars"),
            "anm_deploy_inv_magicalmolding4_artifactblank4");
  Advance(kAnimExt);
  EXPECT_FALSE(Has("spr_inv_magicalmolding4_magicalborax4"));
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_magicalmolding4_enchantedore4"), 1);
  EXPECT_EQ(engine.scene.ParentName("anm_deploy_inv_magicalmolding4_stars"),
            "anm_deploy_inv_magicalmolding4_artifactblank4_static");
  for (const char* s : {"enchantedore4", "enchantedore4_light", "enchantedore4_shadow"})
    EXPECT_DOUBLE_EQ(Alpha(DeployExt("spr", "magicalmolding4", s)), 1) << s;
}

// Every drop asks the gate first, one that lands nowhere included, as the rooms do; a refusal changes nothing.
TEST_F(LevelextDeploy, EveryDropAsksTheGateBeforeItsHitTestAndARefusalDoesNothing) {
  for (const char* e : {"get_emptysource4", "get_purplecapsule4"}) SetDone(e);
  engine.profiles.SaveAll();
  Enter();
  int asked = 0;
  bool allow = false;
  game.port_common.CheckEnergy = [&asked, &allow](const std::string& kind, bool) {
    EXPECT_EQ(kind, "use");
    ++asked;
    return allow;
  };
  EXPECT_TRUE(DropPart(engine, kInvExt, "purplecapsule4", "inv_emptysource4").is_null());
  EXPECT_TRUE(view.open.empty());
  allow = true;
  // Nowhere: still asked, not taken.
  EXPECT_EQ(DropPart(engine, kInvExt, "purplecapsule4", "inv_sourceofpower4"), Json(false));
  EXPECT_EQ(asked, 2);
  // On the other capsule's place: not for it.
  Open("emptysource4");
  EXPECT_EQ(DropPart(engine, kInvExt, "purplecapsule4", DeployExt("obj", "emptysource4", "use_greencapsule4")),
            Json(false));
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(Holds("inv_purplecapsule4"));
  EXPECT_FALSE(Done("use_purplecapsule4"));
  allow = false;
  EXPECT_TRUE(Use("emptysource4", "purplecapsule4").is_null());
  EXPECT_FALSE(Done("use_purplecapsule4"));
  EXPECT_FALSE(Locked());
}

// A place pressed before its part is in plays the item's idle animation with its sound and shows its caption;
// once an earlier use deleted the idle animation only the caption shows.
TEST_F(LevelextDeploy, APressOnAPlaceBeforeItsPartPlaysTheIdleReactionOrOnlyItsCaption) {
  for (const char* e : {"get_spellparchments4", "get_magicalstencil4", "get_magicalmolding4", "win_cavecollapse4ho"})
    SetDone(e);
  engine.profiles.SaveAll();
  Enter();
  Open("spellparchments4");
  Tap(DeployExt("obj", "spellparchments4", "use_spellcastersquill4"));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_deploy_inv_spellparchments4_use_spellcastersquill4"});
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/levelext/sfx/aud_spellparchments4_spellparchments4_idle"), 1);
  Advance(kAnimExt);
  EXPECT_FALSE(Locked());
  // The stencil in first deletes the idle animation.
  Use("spellparchments4", "magicalstencil4");
  Advance(kAnimExt);
  EXPECT_FALSE(Has(DeployExt("anm", "spellparchments4", "spellparchments4_idle")));
  Tap(DeployExt("obj", "spellparchments4", "use_spellcastersquill4"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(captions.size(), 2u);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/levelext/sfx/aud_spellparchments4_spellparchments4_idle"), 1);

  // The molding with the ore in: the idle animation stands in for the ore's resting one while it plays.
  view.open.clear();
  Use("magicalmolding4", "enchantedore4");
  Advance(kAnimExt);
  const std::string stars = "anm_deploy_inv_magicalmolding4_stars";
  const std::string still = "anm_deploy_inv_magicalmolding4_enchantedore4_static";
  const std::string idle = "anm_deploy_inv_magicalmolding4_magicalmolding4_idle";
  EXPECT_EQ(engine.scene.ParentName(stars), still);
  Tap(DeployExt("obj", "magicalmolding4", "use_magicalborax4"));
  EXPECT_EQ(engine.scene.ParentName(stars), idle);
  EXPECT_DOUBLE_EQ(Alpha(still), 0);
  Advance(kAnimExt);
  EXPECT_EQ(engine.scene.ParentName(stars), still);
  EXPECT_DOUBLE_EQ(Alpha(still), 1);
  EXPECT_DOUBLE_EQ(Alpha(idle), 0);
}

// The music box plays for 2 s before its animations, input locked throughout, and the heart takes no press before
// the box is open; a load shows the box open with the video resting on its frame, without playing anything.
TEST_F(LevelextDeploy, TheMusicBoxWaitsBeforeItPlaysAndALoadShowsItOpenInSilence) {
  for (const char* e : {"get_musicbox4", "get_musiccylinder4"}) SetDone(e);
  engine.profiles.SaveAll();
  Enter();
  const std::string play = "anm_deploy_inv_musicbox4_musicbox4_play";
  const std::string video = "vid_deploy_inv_musicbox4_musicbox4_play";
  const std::string heart = "spr_deploy_inv_musicbox4_amuletheart4";
  Use("musicbox4", "musiccylinder4");
  EXPECT_TRUE(Locked());
  EXPECT_DOUBLE_EQ(Alpha(play), 1);
  EXPECT_TRUE(engine.video.Playing(video));
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/levelext/sfx/aud_use_musiccylinder4"), 1);
  EXPECT_EQ(Icon("musicbox4"), PicExt("musicbox4", "inv_musicbox4_with_amuletheart4"));
  Advance(1.9);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(engine.anim.FramesPlaying(play));
  Advance(0.2);
  EXPECT_TRUE(engine.anim.FramesPlaying(play));
  Advance(kAnimExt);
  EXPECT_DOUBLE_EQ(Alpha(play), 0);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Input(heart));
  Advance(kAnimExt);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Input(heart));
  EXPECT_DOUBLE_EQ(engine.video.Frame(video), 88);

  Reload();
  const int played = engine.audio.CountRequests("play", "audio/levelext/sfx/aud_use_musiccylinder4");
  Open("musicbox4");
  EXPECT_FALSE(engine.video.Playing(video));
  EXPECT_DOUBLE_EQ(engine.video.Frame(video), 88);
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/levelext/sfx/aud_use_musiccylinder4"), played);
  EXPECT_EQ(game::ParkedFrame(engine, "anm_deploy_inv_musicbox4_musicbox4_open"), 800);
  EXPECT_TRUE(Input(heart));
  Tap(heart);
  EXPECT_TRUE(Holds("inv_amuletheart4"));
  EXPECT_FALSE(Has("spr_inv_musicbox4_amuletheart4"));
  EXPECT_FALSE(Has("spr_deploy_inv_musicbox4_amuletheart4_shadow"));
}

// The quill's lights ride on the writing on screen; a load after the second writing shows the third with them on
// it and only its place taking a press, and one after the last shows the finished scroll with the spell's lights.
TEST_F(LevelextDeploy, TheQuillsLightsStayOnTheWritingOnScreenAcrossALoad) {
  for (const char* e :
       {"get_spellparchments4", "get_spellcastersquill4", "get_magicalstencil4", "use_spellcastersquill4",
        "use_magicalstencil4", "clk_spellparchments4_1", "clk_spellparchments4_2"})
    SetDone(e);
  engine.profiles.SaveAll();
  Enter();
  Open("spellparchments4");
  const std::string third = "anm_deploy_inv_spellparchments4_clk_spellcastersquill4_3";
  for (const char* light : {"anm_deploy_inv_spellparchments4_spellcastersquill4_light_1",
                            "anm_deploy_inv_spellparchments4_spellcastersquill4_light_2"}) {
    ASSERT_TRUE(Has(light)) << light;
    EXPECT_EQ(engine.scene.ParentName(light), third) << light;
  }
  EXPECT_DOUBLE_EQ(Alpha(third), 1);
  EXPECT_TRUE(Input("obj_deploy_inv_spellparchments4_clk_spellparchments4_3"));
  EXPECT_FALSE(Has("obj_deploy_inv_spellparchments4_clk_spellparchments4_2"));
  EXPECT_FALSE(Input("obj_deploy_inv_spellparchments4_clk_spellparchments4_4"));

  SetDone("clk_spellparchments4_3");
  SetDone("clk_spellparchments4_4");
  Reload();
  EXPECT_EQ(Icon("spellparchments4"), PicExt("spellparchments4", "inv_spellofrelease4"));
  Open("spellparchments4");
  const std::string scroll = "anm_deploy_inv_spellparchments4_spellcastersquill4_end_static";
  for (const char* light : {"anm_deploy_inv_spellparchments4_spellofrelease4_light_1",
                            "anm_deploy_inv_spellparchments4_spellofrelease4_light_2"}) {
    ASSERT_TRUE(Has(light)) << light;
    EXPECT_EQ(engine.scene.ParentName(light), scroll) << light;
    EXPECT_DOUBLE_EQ(Alpha(light), 1) << light;
    EXPECT_TRUE(engine.anim.FramesPlaying(light)) << light;
  }
  EXPECT_FALSE(Has("anm_deploy_inv_spellparchments4_spellcastersquill4_light_1"));
  EXPECT_TRUE(Input("obj_deploy_inv_spellparchments4_spellofrelease4"));
}

// ---- Richard's diary ----

class LevelextDiary : public LevelextDeploy {
 protected:
  static constexpr const char* kItem = "richardsdiary4";
  std::string Object(int i) { return DeployExt("spr", kItem, "obj" + std::to_string(i)); }
  std::string Counter(int n) {
    return engine.scene.At(DeployExt("txt", kItem, "task_" + std::to_string(n))).more->params[0];
  }
  void OpenDiary() {
    for (const char* e : {"get_richardsdiary4", "get_diarykey4"}) SetDone(e);
    engine.profiles.SaveAll();
    Enter();
    Use(kItem, "diarykey4");
    Advance(kAnimExt);
    Advance(0.51);  // the search's first lock
  }
  void Find(int i) {
    Tap(Object(i));
    Advance(1.01);
  }
  game::MiniHoBase& Puzzle() { return *inv().deploy().Puzzle(kItem); }
};

TEST_F(LevelextDiary, TheKeyOpensTheDiaryOnItsSearchAndTheCountersNeverGoBelowNothing) {
  OpenDiary();
  EXPECT_FALSE(Holds("inv_diarykey4"));
  EXPECT_EQ(Icon(kItem), PicExt(kItem, "inv_richardsdiary4_open"));
  EXPECT_TRUE(game.cmn.IsEventStart("win_deploy_inv_richardsdiary4ho"));
  EXPECT_EQ(game.game.progress_names.front().event, "win_deploy_inv_richardsdiary4ho");
  EXPECT_EQ(rules().hint["win_deploy_inv_richardsdiary4ho"]["clk_obj"], Object(1));
  EXPECT_FALSE(Locked());
  // The first counter comes up with the open diary.
  EXPECT_DOUBLE_EQ(Alpha(DeployExt("txt", kItem, "task_1")), 0);
  Advance(0.4);
  EXPECT_DOUBLE_EQ(Alpha(DeployExt("txt", kItem, "task_1")), 1);
  // The counters drop at the press.
  Tap(Object(1));
  EXPECT_EQ(Counter(1), "2");
  EXPECT_EQ(Counter(2), "5");
  Advance(1.01);
  Find(2);
  Find(3);
  EXPECT_EQ(Counter(1), "0");
  EXPECT_EQ(Counter(2), "3");
  EXPECT_EQ(engine::ShownText(engine, DeployExt("txt", kItem, "task_2")), "Left in the diary: 3");
  // The first page emptied turns; its end gives the second page its presses.
  EXPECT_FALSE(Input("anm_deploy_inv_richardsdiary4_page_turn"));
  Advance(kAnimExt);
  EXPECT_TRUE(Input("anm_deploy_inv_richardsdiary4_page_turn"));
  Find(4);
  Find(5);
  EXPECT_EQ(Counter(1), "0");
  EXPECT_EQ(Counter(2), "1");
  Tap(Object(6));
  EXPECT_EQ(Counter(1), "0");
  EXPECT_EQ(Counter(2), "0");
  Advance(1.01);
  // The win's animation, then the won dialog: pressing it closes the diary and gives the next task, and the
  // shard follows at the next expiry.
  EXPECT_TRUE(Locked());
  Advance(kAnimExt);
  EXPECT_TRUE(Done("win_deploy_inv_richardsdiary4ho"));
  Puzzle().WinEnd();
  EXPECT_TRUE(view.open.empty());
  // The intro's task, then the diary's.
  EXPECT_EQ(key_tasks, (std::vector<std::string>{"task_4_1", "task_4_7"}));
  EXPECT_FALSE(Holds("inv_mirrorshard4"));
  Advance(0.01);
  EXPECT_TRUE(Holds("inv_mirrorshard4"));
  EXPECT_FALSE(Has(Object(6)));
  Reload();
  EXPECT_TRUE(Holds("inv_mirrorshard4"));
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(Has(Object(i))) << i;
  EXPECT_EQ(key_tasks, (std::vector<std::string>{"task_4_1", "task_4_7"}));
}

// A load while the search runs brings back what was found, the page turned once it has, and the counters at
// what is left, the first one at nothing past its page.
TEST_F(LevelextDiary, ALoadDuringTheSearchRestoresItsFindsPageAndCounters) {
  OpenDiary();
  Find(1);
  Find(2);
  Reload();
  EXPECT_FALSE(Has(Object(1)));
  EXPECT_FALSE(Has(Object(2)));
  EXPECT_EQ(Counter(1), "1");
  EXPECT_EQ(Counter(2), "4");
  EXPECT_NE(game::ParkedFrame(engine, "anm_deploy_inv_richardsdiary4_page_turn"), 800);
  Open(kItem);
  EXPECT_EQ(game::ParkedFrame(engine, DeployExt("anm", kItem, "use_diarykey4")), 800);
  EXPECT_TRUE(Input(DeployExt("anm", kItem, "use_diarykey4")));
  Find(3);
  Advance(kAnimExt);
  Find(4);
  Reload();
  EXPECT_EQ(game::ParkedFrame(engine, "anm_deploy_inv_richardsdiary4_page_turn"), 800);
  EXPECT_TRUE(Input("anm_deploy_inv_richardsdiary4_page_turn"));
  EXPECT_EQ(Counter(1), "0");
  EXPECT_EQ(Counter(2), "2");
  EXPECT_EQ(rules().hint["win_deploy_inv_richardsdiary4ho"]["clk_obj"], Object(5));
  Open(kItem);
  Find(5);
  Find(6);
  Advance(kAnimExt);
  Puzzle().WinEnd();
  Advance(0.01);
  EXPECT_TRUE(Holds("inv_mirrorshard4"));
}

}  // namespace
}  // namespace curio::test
