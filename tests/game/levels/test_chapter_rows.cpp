// Every chapter's progress rows, one table a chapter: each event once, no row before a row it needs, the chapter's
// opening rows as its story tells them and its last row, every event the chapter's modules hint or subscribe has a
// row, the steps inside a close-up belong to its item, and items that a win, a dialogue or a close-up gives are
// used after it. What only one chapter has stays in that chapter's own rows test.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/levels/level2/chapter2_fixture.hpp"
#include "tests/game/levels/level3/chapter3_fixture.hpp"
#include "tests/game/levels/levelext/chapterext_fixture.hpp"
#include "tests/support/progress_rows.hpp"

namespace curio::test {
namespace {

using ChapterSteps = std::vector<std::string>;

// One expected row at the start of a chapter's table. Its place in First() is the row index it is
// compared with, so a row inserted among the opening rows shifts every later comparison.
struct ChapterFirstRow {
  const char* event;
  const char* owner;  // null: not checked
  // Compared as a whole list, so the order of the names counts. The first rows hold {""}, a list
  // with one empty name, which is not equal to an empty list.
  ChapterSteps needs;
};
// The expected end of a chapter's table. Whatever owner_checked says, the row must also have
// no_needs set and an empty needs list.
struct ChapterLastRow {
  const char* event;
  bool owner_checked;  // the last row belongs to no module
};
// The steps of one close-up, as the chapter names them.
using ChapterCloseUp = std::pair<const char*, ChapterSteps>;
using ChapterGiven = std::pair<const char*, const char*>;

// The chapter's side of the typed tests below. They reach it only as TypeParam or Chapter, so
// another chapter's table must offer the same static members under the same names, or the suite
// does not compile.
struct Chapter2RowTable {
  using Fixture = Chapter2Test;
  static const std::vector<game::ProgressRow>& Rows() { return game::Level2ProgressRows(); }
  static constexpr char kDigit = '2';
  // The other portal's rows open the chapter.
  static std::vector<ChapterFirstRow> First() {
    // Sixteen rows with null owners, so only event and needs are compared here. A row with two
    // needs, such as get_silvermirror2_1, must name them in this same order.
    return {
        {"beg_level2", nullptr, {""}},
        {"opn_anotherportal2", nullptr, {""}},
        {"get_hacksawtail2", nullptr, {"opn_anotherportal2"}},
        {"get_claypot2", nullptr, {"opn_anotherportal2"}},
        {"clk_note2_1", nullptr, {"opn_anotherportal2"}},
        {"get_deflatedball2", nullptr, {"clk_note2_1"}},
        {"use_umbrella2", nullptr, {"opn_anotherportal2"}},
        {"get_stoneear2", nullptr, {"use_umbrella2"}},
        {"get_hacksawblade2", nullptr, {"use_umbrella2"}},
        {"use_stoneear2", nullptr, {"get_stoneear2"}},
        {"use_claypot2", nullptr, {"get_claypot2"}},
        {"get_silvermirror2_1", nullptr, {"use_stoneear2", "use_claypot2"}},
        {"get_wingednut2", nullptr, {"use_stoneear2", "use_claypot2"}},
        {"use_hacksawblade2", nullptr, {"get_hacksawblade2"}},
        {"use_wingednut2", nullptr, {"get_wingednut2", "use_hacksawblade2"}},
        {"use_hacksawtail2", nullptr, {"get_hacksawtail2"}},
    };
  }
  // With no value the test skips every check on the last row of this chapter.
  static std::optional<ChapterLastRow> Last() { return std::nullopt; }
  // The close-ups' steps are read off the deploy items; the phone's keypad is the one step beside them.
  static std::vector<ChapterCloseUp> CloseUps() { return {}; }
  // Pairs of step and owning item, for a step that the deploy items do not list themselves.
  static std::vector<ChapterGiven> Owned() { return {{game::Level2Inv::kPadWin, "inv_disassembledphone2"}}; }
  // In each pair the first step must wait for the second. Pairs can form a chain: use_bronzehook2
  // waits for get_bronzehook2, which in turn waits for opn_perfumemaking2.
  static std::vector<ChapterGiven> GivenBy() {
    return {
        {"use_phonebattery2", "win_whoarethesepeople2"},   {"use_attickey2", "win_picturesonwall2ho"},
        {"use_bottleofperfume2", "win_picturesonwall2ho"}, {"use_bronzehook2", "get_bronzehook2"},
        {"get_bronzehook2", "opn_perfumemaking2"},         {"get_ladyasperfume2", "win_perfumemaking2"},
        {"use_pineconeweight2_2", "win_woodenship2ho"},    {"get_amuletshiled2", "win_codecracking2"},
        {"get_ritualcandle2_4", "win_codecracking2"},      {"use_animalskull2", "win_poisonousplants2"},
        {"get_boxofmatches2", "win_artifactorstable2"},    {"get_ladyaspicture2", "dlg_level2_inv_mother2_1"},
        {"get_number42", "dlg_level2_inv_mother2_2"},
    };
  }
};

struct Chapter3RowTable {
  using Fixture = Chapter3Test;
  static const std::vector<game::ProgressRow>& Rows() { return game::Level3ProgressRows(); }
  static constexpr char kDigit = '3';
  // Here the owners are given, so they are compared too: an empty string demands a row without an
  // owner, unlike null, which skips the check. The reticule's three steps stand among the room's
  // rows and also appear in CloseUps(), so a change to them must be made in both places.
  static std::vector<ChapterFirstRow> First() {
    return {
        {"beg_level3", "", {""}},
        {"opn_worldshall3", "", {""}},
        {"get_brokentrident3", "rm_worldshall3", {"opn_worldshall3"}},
        {"get_yellowcrystalshard3_1", "rm_worldshall3", {"opn_worldshall3"}},
        {"get_storageemblem3", "rm_worldshall3", {"opn_worldshall3"}},
        {"use_storageemblem3", "rm_worldshall3", {"get_storageemblem3"}},
        {"get_yellowcrystalshard3_2", "rm_worldshall3", {"use_storageemblem3"}},
        {"get_letteropener3", "rm_worldshall3", {"use_storageemblem3"}},
        {"use_letteropener3", "inv_reticule3", {"get_letteropener3"}},
        {"get_triangularkey3", "inv_reticule3", {"use_letteropener3"}},
        {"get_othalarune3", "inv_reticule3", {"use_letteropener3"}},
        {"use_triangularkey3", "rm_worldshall3", {"get_triangularkey3"}},
        {"get_yellowcrystalshard3_3", "rm_worldshall3", {"use_triangularkey3"}},
        {"get_horseshoemagnet3", "rm_worldshall3", {"use_triangularkey3"}},
        {"use_yellowflower3", "rm_worldshall3", {"opn_worldshall3"}},
        {"use_yellowcrystalshard3",
         "rm_worldshall3",
         {"get_yellowcrystalshard3_1", "get_yellowcrystalshard3_2", "get_yellowcrystalshard3_3"}},
        {"get_healingcrystal3", "rm_worldshall3", {"use_yellowflower3", "use_yellowcrystalshard3"}},
        {"use_healingcrystal3", "rm_worldshall3", {"get_healingcrystal3"}},
    };
  }
  // The false leaves the last row's owner uncompared; its event and its lack of needs are still
  // checked.
  static std::optional<ChapterLastRow> Last() { return ChapterLastRow{"get_screensaver_3_6", false}; }
  // This list has to be complete: once it is not empty, a row whose owner starts with "inv_" fails
  // the test unless its event stands here, even if a deploy item already lists that step.
  static std::vector<ChapterCloseUp> CloseUps() {
    return {
        {"inv_brokentrident3", {"use_horseshoemagnet3", "use_annasbelt3", "get_magnettrident3"}},
        {"inv_reticule3", {"use_letteropener3", "get_triangularkey3", "get_othalarune3"}},
        {"inv_studentspencilcase3", {"use_elementring3", "use_starring3", "get_starchart3_1", "get_ruler3"}},
        {"inv_blinddeitymask3",
         {"use_goldenfangs3", "use_emeraldeyes3", "use_tiarawithcrescent3", "get_sighteddeitymask3"}},
        {"inv_staffbody3", {"use_ladyasbracelet3", "use_stafftip3", "use_sphereofabsorption3", "get_dischargedstaff3"}},
    };
  }
  static std::vector<ChapterGiven> Owned() { return {}; }
  // A step may appear more than once when it waits for several things: use_dischargedstaff3 must
  // wait both for get_dischargedstaff3 and for win_corerestoration3. Each pair is checked on its
  // own, so the list cannot become a map keyed by the step.
  static std::vector<ChapterGiven> GivenBy() {
    return {
        {"use_ansuzrune3", "win_historyofevents3"},
        {"use_annaslocket3", "win_reserveelements3"},
        {"use_blindskull3", "win_powersremoval3"},
        {"use_kite3", "win_caringarage3ho"},
        {"use_scissors3", "win_battlebasrelief3ho"},
        {"use_ritualscroll3", "win_elements3"},
        {"use_elementring3", "win_elements3"},
        {"use_claytree3", "dlg_magicalreserve3_keeper3_1"},
        {"use_crystaloforder3", "dlg_level3_inv_mother3_1"},
        {"use_themissword3", "dlg_sourcecore3_keeper3_2"},
        {"use_stafftip3", "dlg_sourcecore3_keeper3_2"},
        {"use_dischargedstaff3", "get_dischargedstaff3"},
        {"use_magnettrident3", "get_magnettrident3"},
        {"use_sighteddeitymask3", "get_sighteddeitymask3"},
        {"use_othalarune3", "use_letteropener3"},
        {"use_dischargedstaff3", "win_corerestoration3"},
        {"opn_souvenirstore3", "get_staffofabsorption3"},
        {"win_absorption3", "use_staffofabsorption3"},
        // The cameo's dialogue is offered only once the source core is open.
        {"dlg_level3_inv_mother3_1", "opn_sourcecore3"},
    };
  }
};

struct ChapterExtRowTable {
  using Fixture = ChapterExtTest;
  static const std::vector<game::ProgressRow>& Rows() { return game::LevelextProgressRows(); }
  // The events of this chapter end in 4 although its level is named levelext, so the digit cannot
  // be taken from the level's name.
  static constexpr char kDigit = '4';
  // The two capsule steps belong to the close-up inv_emptysource4, and each needs the item itself
  // as well as its capsule: use_purplecapsule4 needs get_emptysource4 and get_purplecapsule4.
  static std::vector<ChapterFirstRow> First() {
    return {
        {"beg_levelext", "", {""}},
        {"opn_worldshall4", "", {""}},
        {"get_emptysource4", "rm_worldshall4", {"opn_worldshall4"}},
        {"get_sampleglass4", "rm_worldshall4", {"opn_worldshall4"}},
        {"clk_realitydata4", "rm_worldshall4", {"opn_worldshall4"}},
        {"get_cardindexlabel4", "rm_worldshall4", {"opn_worldshall4"}},
        {"use_cardindexlabel4", "rm_worldshall4", {"get_cardindexlabel4"}},
        {"clk_storagecardindex4", "rm_worldshall4", {"use_cardindexlabel4"}},
        {"get_purplecapsule4", "rm_worldshall4", {"clk_storagecardindex4"}},
        {"get_solventspray4", "rm_worldshall4", {"clk_storagecardindex4"}},
        {"use_solventspray4", "rm_worldshall4", {"get_solventspray4"}},
        {"get_realitydata4_1", "rm_worldshall4", {"use_solventspray4"}},
        {"get_tuningfork4", "rm_worldshall4", {"use_solventspray4"}},
        {"use_tuningfork4", "rm_worldshall4", {"get_tuningfork4"}},
        {"get_realitydata4_2", "rm_worldshall4", {"use_tuningfork4"}},
        {"get_greencapsule4", "rm_worldshall4", {"use_tuningfork4"}},
        {"use_purplecapsule4", "inv_emptysource4", {"get_emptysource4", "get_purplecapsule4"}},
        {"use_greencapsule4", "inv_emptysource4", {"get_emptysource4", "get_greencapsule4"}},
    };
  }
  // The true makes the test demand an empty owner for this row as well.
  static std::optional<ChapterLastRow> Last() { return ChapterLastRow{"get_screensaver_4_6", true}; }
  static std::vector<ChapterCloseUp> CloseUps() {
    return {
        {"inv_emptysource4", {"use_purplecapsule4", "use_greencapsule4", "get_sourceofpower4"}},
        {"inv_spellparchments4",
         {"use_spellcastersquill4", "use_magicalstencil4", "clk_spellparchments4_1", "clk_spellparchments4_2",
          "clk_spellparchments4_3", "clk_spellparchments4_4", "get_spellofrelease4"}},
        {"inv_richardsdiary4", {"use_diarykey4", "win_deploy_inv_richardsdiary4ho"}},
        {"inv_gravitystone4", {"use_clothpouch4", "use_needlefile4", "get_levitationpowder4"}},
        {"inv_pointer4", {"use_laserlens4", "use_lasercrystal4", "use_aaabattery4", "get_laserpointer4"}},
        {"inv_incompletetoy4", {"use_toyhammer4", "use_brushwithmastic4", "use_toygolemshead4", "get_toygolem4"}},
        {"inv_magicalmolding4", {"use_magicalborax4", "use_enchantedore4", "get_artifactblank4"}},
        {"inv_musicbox4", {"use_musiccylinder4", "get_amuletheart4"}},
    };
  }
  static std::vector<ChapterGiven> Owned() { return {}; }
  // Besides wins and results, a pair can tie a step inside a close-up to getting the item that is
  // opened: use_magicalborax4, a step of inv_magicalmolding4, waits for get_magicalmolding4.
  static std::vector<ChapterGiven> GivenBy() {
    return {
        {"use_sourceofpower4", "get_sourceofpower4"},
        {"use_spellofrelease4", "get_spellofrelease4"},
        {"use_mirrorshard4", "win_deploy_inv_richardsdiary4ho"},
        {"use_levitationpowder4", "get_levitationpowder4"},
        {"use_laserpointer4", "get_laserpointer4"},
        {"use_toygolem4", "get_toygolem4"},
        {"use_artifactblank4", "get_artifactblank4"},
        {"use_amuletheart4", "get_amuletheart4"},
        {"use_enchantedore4", "win_cavecollapse4ho"},
        {"use_magicalborax4", "get_magicalmolding4"},
        {"use_photowithaddress4", "win_realitycomparison4"},
        {"use_richardsring4", "win_diligentstudent4"},
        {"use_cubeofdata4_1", "win_pastevents4"},
        {"use_ritualdagger4", "get_ritualdagger4"},
        {"use_magicalstencil4", "use_ritualdagger4"},
        {"use_magicalsymbol4", "get_magicalsymbol4_5"},
        {"win_imprisonment4", "see_changedcontrol4_newbarrier4"},
    };
  }
};

// Adds the chapter's rows to its own game fixture. The base depends on the template parameter, so
// the tests must reach inherited members and these two through this->.
template <class Chapter>
class ChapterRows : public Chapter::Fixture {
 protected:
  // Must stay declared before index: members are initialised in the order of their declaration,
  // and index is built from this reference.
  const std::vector<game::ProgressRow>& rows = Chapter::Rows();
  const RowIndex index{rows};
};

using ChapterRowTables = ::testing::Types<Chapter2RowTable, Chapter3RowTable, ChapterExtRowTable>;
// Each typed test runs once for each table in the list, so the four tests here make twelve runs. A
// new chapter joins by adding its table to ChapterRowTables.
TYPED_TEST_SUITE(ChapterRows, ChapterRowTables);

// Reads only the tables, so it does not enter the chapter as the next two tests do.
TYPED_TEST(ChapterRows, EachEventOnceAndNoRowBeforeWhatItNeeds) {
  const auto& rows = this->rows;
  ExpectEachEventOnceAfterWhatItNeeds(rows);
  const std::vector<ChapterFirstRow> first = TypeParam::First();
  // Stops the test before the loop could index past the end. The comparison is strict: with 18
  // opening rows the chapter needs at least 19, so the last row is never one of the opening ones.
  ASSERT_GT(rows.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(rows[i].event, first[i].event) << i;
    // Only null skips the comparison; an empty string is a non-null pointer and is compared.
    if (first[i].owner) {
      EXPECT_EQ(rows[i].owner, first[i].owner) << rows[i].event;
    }
    EXPECT_EQ(rows[i].needs, first[i].needs) << rows[i].event;
  }
  if (const std::optional<ChapterLastRow> last = TypeParam::Last()) {
    EXPECT_EQ(rows.back().event, last->event);
    if (last->owner_checked) {
      EXPECT_EQ(rows.back().owner, "");
    }
    // The flag and the list are checked separately, because an empty list alone would not show
    // that the row is marked as having no needs.
    EXPECT_TRUE(rows.back().no_needs);
    EXPECT_TRUE(rows.back().needs.empty());
  }
}

// Whatever the chapter's modules hint or subscribe needs an entry, which only a row makes.
TYPED_TEST(ChapterRows, EveryEventTheChaptersModulesHintOrSubscribeHasARow) {
  this->Enter();
  ExpectEveryHintedOrSubscribedStepHasARow(this->game, this->index, TypeParam::kDigit);
}

// The steps inside a close-up belong to its item, so the plus marker and the closing count them: every use and
// result of the deploy items, the steps the chapter names, and, where it names them, only those.
TYPED_TEST(ChapterRows, TheStepsInsideACloseUpBelongToItsItem) {
  this->Enter();
  // An ASSERT returns only from the function it stands in, here the lambda. A step without a row
  // is therefore reported once, its null pointer is not followed, and the loops go on with the
  // next step.
  auto owned_by = [this](const std::string& step, const std::string& item) {
    const game::ProgressRow* r = this->index.RowOf(step);
    ASSERT_NE(r, nullptr) << step;
    EXPECT_EQ(r->owner, item) << step;
  };
  // The item's name is given without its prefix, so a deploy item staffbody3 would require the
  // owner inv_staffbody3 for each of its uses and results.
  for (const game::DeployItemRow& d : this->inv().deploy().items()) {
    ChapterSteps steps;
    for (const game::ActionRow& u : d.uses) steps.push_back(u.event);
    // An item may have no single result, so it is tested before its event is read.
    if (d.result) steps.push_back(d.result->event);
    for (const game::DeployResultRow& r : d.more_results) steps.push_back(r.event);
    for (const std::string& step : steps) owned_by(step, "inv_" + d.item);
  }
  for (const auto& [step, item] : TypeParam::Owned()) owned_by(step, item);
  const std::vector<ChapterCloseUp> closeups = TypeParam::CloseUps();
  std::set<std::string> inside;
  for (const auto& [item, steps] : closeups)
    for (const std::string& step : steps) {
      // Only steps from CloseUps() are gathered; those of the deploy items and of Owned() are
      // checked for their owner but not added.
      inside.insert(step);
      owned_by(step, item);
    }
  // Without this return a chapter that names no close-ups, as chapter 2 does, would fail for every
  // row owned by an item, since the set is empty.
  if (closeups.empty()) return;
  // The reverse direction: the loop above proves that each named step has its item as owner, and
  // this one that no other row is owned by an item.
  for (const auto& r : this->rows)
    if (r.owner.starts_with("inv_")) {
      EXPECT_TRUE(inside.count(r.event)) << r.event << " is not a close-up's step";
    }
}

// Items that come from a win, a dialogue, a mini-game's opening or a close-up rather than from a room's pickup:
// their step waits for it.
TYPED_TEST(ChapterRows, ItemsGivenByWinsDialoguesAndCloseUpsAreUsedAfterThem) {
  for (const auto& [use, win] : TypeParam::GivenBy()) {
    // These two checks end the chapter's run at the first missing name, so a renamed event shows
    // up as missing and not as a step that fails to wait. A pair that does not wait is only
    // recorded, and the loop goes on.
    ASSERT_NE(this->index.RowOf(use), nullptr) << use;
    ASSERT_TRUE(this->index.Has(win)) << win;
    EXPECT_TRUE(this->index.Waits(use, win)) << use << " does not wait for " << win;
  }
}

}  // namespace
}  // namespace curio::test
