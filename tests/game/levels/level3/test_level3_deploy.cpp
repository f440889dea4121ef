// Chapter 3's deploy items on the chapter's own scene data: each takes its parts on their places in the close-up
// in any order, plays its result only after the last, gives its results and closes; the icon shows what is in,
// and a load brings icon and close-up back as they were.
#include <string>
#include <vector>

#include "chapter3_fixture.hpp"
#include "support/deploy_view.hpp"

namespace curio::test {
namespace {

constexpr double kUse = 1.01;  // a use animation of the scene data

std::string D(const std::string& kind, const std::string& item, const std::string& rest) {
  return kind + "_deploy_inv_" + item + "_" + rest;
}

class Level3Deploy : public Chapter3Test {
 protected:
  DeployViewStandIn view;
  std::vector<std::string> key_tasks;

  void StandIns() override {
    Chapter3Test::StandIns();
    view.Install(game);
    game.interface.KeyTaskAdd = [this](const std::string& task, bool, game::Callback, game::Callback) {
      key_tasks.push_back(task);
    };
  }
  // The part dropped on the item's icon opens the close-up; dropped on its place it is used.
  void Use(const std::string& item, const std::string& part) {
    if (view.open != "deploy_inv_" + item) {
      EXPECT_EQ(DropPart(engine, "level3_inv", part, "inv_" + item), engine::Json(true)) << part;
    }
    EXPECT_EQ(view.open, "deploy_inv_" + item);
    EXPECT_EQ(DropPart(engine, "level3_inv", part, D("obj", item, "use_" + part)), engine::Json(true)) << part;
    EXPECT_FALSE(Holds("inv_" + part));
  }
  void Tap(const std::string& object) { engine.scene.Fire(object, engine::Trigger::Down); }
  std::string Icon(const std::string& item) { return engine.scene.At("inv_" + item).picture; }
  static std::string Pic(const std::string& item, const std::string& name) {
    return "assets/levels/level3/common_inventory3/inv_" + item + "/inv/" + name;
  }
  bool Input(const std::string& o) { return engine.scene.At(o).input; }
  bool Locked() { return ui.locked; }
};

// ---- every item, in the orders that matter ----

struct ItemCase {
  std::string name;  // of the case
  std::string item;
  std::vector<std::string> got;                              // pickups done before
  std::vector<std::string> parts;                            // in the order used
  std::string result_anim;                                   // played after the last use; empty for none
  std::vector<std::pair<std::string, std::string>> results;  // tapped object, item added
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ItemCase> kItems = {
    {"TridentMagnetFirst",
     "brokentrident3",
     {"get_brokentrident3", "get_horseshoemagnet3", "get_annasbelt3"},
     {"horseshoemagnet3", "annasbelt3"},
     "anm_deploy_inv_brokentrident3_magnettrident3",
     {{"obj_deploy_inv_brokentrident3_magnettrident3", "inv_magnettrident3"}}},
    {"TridentBeltFirst",
     "brokentrident3",
     {"get_brokentrident3", "get_horseshoemagnet3", "get_annasbelt3"},
     {"annasbelt3", "horseshoemagnet3"},
     "anm_deploy_inv_brokentrident3_magnettrident3",
     {{"obj_deploy_inv_brokentrident3_magnettrident3", "inv_magnettrident3"}}},
    {"Reticule",
     "reticule3",
     {"get_letteropener3"},
     {"letteropener3"},
     "",
     {{"spr_deploy_inv_reticule3_othalarune3", "inv_othalarune3"},
      {"spr_deploy_inv_reticule3_triangularkey3", "inv_triangularkey3"}}},
    {"CaseStarRingFirst",
     "studentspencilcase3",
     {"get_studentspencilcase3", "get_elementring3", "get_starring3"},
     {"starring3", "elementring3"},
     "anm_deploy_inv_studentspencilcase3_casket_open",
     {{"spr_deploy_inv_studentspencilcase3_ruler3", "inv_ruler3"},
      {"spr_deploy_inv_studentspencilcase3_starchart3_1", "inv_starchart3"}}},
    {"MaskFangsLast",
     "blinddeitymask3",
     {"get_blinddeitymask3", "get_goldenfangs3", "get_emeraldeyes3", "get_tiarawithcrescent3"},
     {"tiarawithcrescent3", "emeraldeyes3", "goldenfangs3"},
     "anm_deploy_inv_blinddeitymask3_sighteddeitymask3",
     {{"obj_deploy_inv_blinddeitymask3_sighteddeitymask3", "inv_sighteddeitymask3"}}},
    {"MaskFangsFirst",
     "blinddeitymask3",
     {"get_blinddeitymask3", "get_goldenfangs3", "get_emeraldeyes3", "get_tiarawithcrescent3"},
     {"goldenfangs3", "tiarawithcrescent3", "emeraldeyes3"},
     "anm_deploy_inv_blinddeitymask3_sighteddeitymask3",
     {{"obj_deploy_inv_blinddeitymask3_sighteddeitymask3", "inv_sighteddeitymask3"}}},
    {"StaffSphereLast",
     "staffbody3",
     {"get_staffbody3", "get_stafftip3", "get_sphereofabsorption3"},
     {"ladyasbracelet3", "stafftip3", "sphereofabsorption3"},
     "anm_deploy_inv_staffbody3_dischargedstaff3",
     {{"obj_deploy_inv_staffbody3_dischargedstaff3", "inv_dischargedstaff3"}}},
    {"StaffBraceletLast",
     "staffbody3",
     {"get_staffbody3", "get_stafftip3", "get_sphereofabsorption3"},
     {"sphereofabsorption3", "stafftip3", "ladyasbracelet3"},
     "anm_deploy_inv_staffbody3_dischargedstaff3",
     {{"obj_deploy_inv_staffbody3_dischargedstaff3", "inv_dischargedstaff3"}}},
};

class DeployItems3 : public Level3Deploy, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(DeployItems3, TakesItsPartsInAnyOrderAndGivesItsResults) {
  const ItemCase& c = GetParam();
  for (const std::string& e : c.got) SetDone(e);
  Enter();
  // A drop beside the icon and the places uses nothing.
  EXPECT_EQ(DropPart(engine, "level3_inv", c.parts[0], "inv_yellowflower3"), engine::Json(false));
  for (size_t i = 0; i < c.parts.size(); ++i) {
    const std::string& part = c.parts[i];
    const bool last = i + 1 == c.parts.size();
    Use(c.item, part);
    EXPECT_TRUE(Locked());
    Advance(kUse);
    if (last && !c.result_anim.empty()) {
      // The result plays only after the last part, input held until its end.
      EXPECT_FALSE(Done("use_" + part));
      EXPECT_TRUE(Locked());
      EXPECT_DOUBLE_EQ(Alpha(c.result_anim), 1);
      Advance(kUse);
    }
    EXPECT_TRUE(Done("use_" + part)) << part;
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Has(D("obj", c.item, "use_" + part)));
    for (const auto& [object, added] : c.results) EXPECT_EQ(Input(object), last) << object;
  }
  if (!c.result_anim.empty()) {
    EXPECT_EQ(game::ParkedFrame(engine, c.result_anim), 800);
  }
  for (size_t i = 0; i < c.results.size(); ++i) {
    const auto& [object, added] = c.results[i];
    Tap(object);
    EXPECT_TRUE(Holds(added)) << added;
    // The view stays open until the last result is taken.
    EXPECT_EQ(view.open.empty(), i + 1 == c.results.size()) << object;
  }
  EXPECT_GE(view.hides, 1);
}

INSTANTIATE_TEST_SUITE_P(Chapter3, DeployItems3, ::testing::ValuesIn(kItems),
                         [](const auto& info) { return info.param.name; });

// ---- what the icons show ----

TEST_F(Level3Deploy, TheIconsShowThePartsInAndChangeTheirPictures) {
  for (const char* e :
       {"get_studentspencilcase3", "get_elementring3", "get_starring3", "get_blinddeitymask3", "get_goldenfangs3",
        "get_emeraldeyes3", "get_tiarawithcrescent3", "get_brokentrident3", "get_horseshoemagnet3", "get_annasbelt3"})
    SetDone(e);
  Enter();
  // The trident: one overlay per part while one is in, then the whole trident's picture.
  Use("brokentrident3", "annasbelt3");
  Advance(kUse);
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_brokentrident3_annasbelt3"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_brokentrident3_horseshoemagnet3"), 0);
  Use("brokentrident3", "horseshoemagnet3");
  EXPECT_FALSE(Has("spr_inv_brokentrident3_annasbelt3"));
  EXPECT_EQ(Icon("brokentrident3"), Pic("brokentrident3", "inv_magnettrident3"));
  Advance(2 * kUse);
  view.open.clear();

  // The pencil case: 2 for the element ring first, 7 with both in, 8 once the ruler is taken.
  Use("studentspencilcase3", "elementring3");
  EXPECT_EQ(Icon("studentspencilcase3"), Pic("studentspencilcase3", "inv_studentspencilcase3_2"));
  Advance(kUse);
  EXPECT_DOUBLE_EQ(Alpha("spr_deploy_inv_studentspencilcase3_fire3"), 1);
  Use("studentspencilcase3", "starring3");
  EXPECT_EQ(Icon("studentspencilcase3"), Pic("studentspencilcase3", "inv_studentspencilcase3_7"));
  Advance(2 * kUse);
  Tap("spr_deploy_inv_studentspencilcase3_ruler3");
  EXPECT_EQ(Icon("studentspencilcase3"), Pic("studentspencilcase3", "inv_studentspencilcase3_8"));
  EXPECT_FALSE(Has("spr_deploy_inv_studentspencilcase3_ruler3_shadow"));
  // The chart piece counts as the first of three.
  Tap("spr_deploy_inv_studentspencilcase3_starchart3_1");
  EXPECT_EQ(engine.scene.At("txt_inv_starchart3_count").text, "1/3");
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_starchart3_1"), 1);
  EXPECT_TRUE(view.open.empty());

  // The mask: the eyelids from the first part until the third.
  Use("blinddeitymask3", "emeraldeyes3");
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_blinddeitymask3_eyelids3"), 1);
  Advance(kUse);
  Use("blinddeitymask3", "goldenfangs3");
  Advance(kUse);
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_blinddeitymask3_eyelids3"), 1);
  EXPECT_DOUBLE_EQ(Alpha(D("anm", "blinddeitymask3", "use_goldenfangs3")), 1);
  Use("blinddeitymask3", "tiarawithcrescent3");
  EXPECT_FALSE(Has("spr_inv_blinddeitymask3_eyelids3"));
  for (const char* p : {"goldenfangs3", "emeraldeyes3", "tiarawithcrescent3"})
    EXPECT_DOUBLE_EQ(Alpha(std::string("spr_inv_blinddeitymask3_") + p), 1) << p;
}

// ---- saved games ----

TEST_F(Level3Deploy, ASaveAfterTwoStaffPartsKeepsThemAndTheThirdCompletesIt) {
  // The hall visited already, so its first-visit task is not among the tasks.
  for (const char* e : {"beg_level3", "opn_worldshall3", "get_staffbody3", "get_stafftip3", "get_sphereofabsorption3"})
    SetDone(e);
  Enter();
  Use("staffbody3", "stafftip3");
  Advance(kUse);
  Use("staffbody3", "ladyasbracelet3");
  Advance(kUse);
  Reload();
  EXPECT_EQ(Icon("staffbody3"), Pic("staffbody3", "inv_staffbody3"));
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_staffbody3_ladyasbracelet2"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_staffbody3_stafftip3"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_staffbody3_sphereofabsorption3"), 0);
  OpenCloseup(engine, "level3_inv", "staffbody3");
  for (const char* s : {"spr_deploy_inv_staffbody3_stafftip3", "spr_deploy_inv_staffbody3_ladyasbracelet3",
                        "spr_deploy_inv_staffbody3_ladyasbracelet3_shadow"})
    EXPECT_DOUBLE_EQ(Alpha(s), 1) << s;
  EXPECT_FALSE(Has(D("anm", "staffbody3", "use_stafftip3")));
  EXPECT_FALSE(Has(D("obj", "staffbody3", "use_stafftip3")));
  EXPECT_TRUE(Has(D("anm", "staffbody3", "staffbody_idle")));
  Use("staffbody3", "sphereofabsorption3");
  Advance(2 * kUse);
  EXPECT_TRUE(Input("obj_deploy_inv_staffbody3_dischargedstaff3"));
  Tap("obj_deploy_inv_staffbody3_dischargedstaff3");
  EXPECT_TRUE(Holds("inv_dischargedstaff3"));
  EXPECT_EQ(key_tasks, std::vector<std::string>{"task_3_9"});
  Reload();
  EXPECT_EQ(key_tasks, std::vector<std::string>{"task_3_9"});  // not given again
}

TEST_F(Level3Deploy, ASaveBeforeTheResultIsTakenOpensTheCloseUpComplete) {
  for (const char* e :
       {"get_brokentrident3", "get_horseshoemagnet3", "get_annasbelt3", "use_horseshoemagnet3", "use_annasbelt3"})
    SetDone(e);
  Enter();
  EXPECT_EQ(Icon("brokentrident3"), Pic("brokentrident3", "inv_magnettrident3"));
  OpenCloseup(engine, "level3_inv", "brokentrident3");
  const std::string result = "anm_deploy_inv_brokentrident3_magnettrident3";
  EXPECT_DOUBLE_EQ(Alpha(result), 1);
  EXPECT_EQ(game::ParkedFrame(engine, result), 800);
  EXPECT_FALSE(Has("anm_deploy_inv_brokentrident3_brokentrident3_idle"));
  EXPECT_TRUE(Input("obj_deploy_inv_brokentrident3_magnettrident3"));
  EXPECT_TRUE(engine.scene.At("gfx_deploy_inv_brokentrident3_magnettrident3").active);
  Tap("obj_deploy_inv_brokentrident3_magnettrident3");
  EXPECT_TRUE(Holds("inv_magnettrident3"));
  EXPECT_TRUE(view.open.empty());
}

TEST_F(Level3Deploy, ASaveWithTheKeyTakenOffersOnlyTheRune) {
  for (const char* e : {"get_letteropener3", "use_letteropener3", "get_triangularkey3"}) SetDone(e);
  Enter();
  EXPECT_EQ(Icon("reticule3"), Pic("reticule3", "inv_reticule2"));
  EXPECT_FALSE(Has("spr_inv_reticule3_triangularkey3"));
  EXPECT_DOUBLE_EQ(Alpha("spr_inv_reticule3_othalarune3"), 1);
  OpenCloseup(engine, "level3_inv", "reticule3");
  EXPECT_FALSE(Has("gfx_deploy_inv_reticule3_triangularkey3"));
  EXPECT_TRUE(Input("spr_deploy_inv_reticule3_othalarune3"));
  EXPECT_FALSE(Has("anm_deploy_inv_reticule3_letteropener3_idle"));
  Tap("spr_deploy_inv_reticule3_othalarune3");
  EXPECT_TRUE(Holds("inv_othalarune3"));
  EXPECT_TRUE(view.open.empty());
}

// A place pressed before its part is in: the shared idle animation with its sound, and the place's caption.
TEST_F(Level3Deploy, APressOnAPlaceBeforeItsPartPlaysTheIdleReaction) {
  SetDone("get_staffbody3");
  Enter();
  OpenCloseup(engine, "level3_inv", "staffbody3");
  Tap(D("obj", "staffbody3", "use_stafftip3"));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(captions, std::vector<std::string>{"bbt_deploy_inv_staffbody3_use_stafftip3"});
  EXPECT_EQ(engine.audio.CountRequests("play", "audio/level3/sfx/aud_xx_inv_staffbody3_1"), 1);
  Advance(kUse);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Done("use_stafftip3"));
}

}  // namespace
}  // namespace curio::test
