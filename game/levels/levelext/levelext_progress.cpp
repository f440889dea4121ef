// The progress rows of the bonus chapter in story order: the order the hint button walks, the economy gate
// reports as the player's step and a load replays handlers in. Owners: the room where the step is done (zones, and
// the scenes and mini-games entered from it, included), a deploy item's `inv_` name for the steps inside its
// close-up, or empty for a chapter-wide step. Each row needs the steps that free it: the pickups of the items it
// uses, the uses that reveal its object, the wins that give its item. The chapter's rooms read this one table.
#include "game/levels/levelext/mod_levelext.hpp"

namespace curio::game {

namespace {
constexpr const char* kHall = "rm_worldshall4";
constexpr const char* kControl = "rm_storagecontrol4";
constexpr const char* kSource = "rm_anothersource4";
constexpr const char* kLadya = "rm_ladyashouse4";
constexpr const char* kStore = "rm_anotherstore4";
constexpr const char* kChangedHall = "rm_changedhall4";
constexpr const char* kChangedControl = "rm_changedcontrol4";
constexpr const char* kLibrary = "rm_storagelibrary4";
constexpr const char* kForge = "rm_magicalforge4";
constexpr const char* kEmptySource = "inv_emptysource4";
constexpr const char* kParchments = "inv_spellparchments4";
constexpr const char* kDiary = "inv_richardsdiary4";
constexpr const char* kGravityStone = "inv_gravitystone4";
constexpr const char* kPointer = "inv_pointer4";
constexpr const char* kToy = "inv_incompletetoy4";
constexpr const char* kMolding = "inv_magicalmolding4";
constexpr const char* kMusicBox = "inv_musicbox4";

ProgressRow Row(std::string event, std::string owner, std::vector<std::string> needs = {""}) {
  return ProgressRow{std::move(event), std::move(owner), std::move(needs), false};
}

std::vector<ProgressRow> BuildRows() {
  std::vector<ProgressRow> rows = {
      // The worlds hall: the card index, the cabinet and the microscope.
      Row("beg_levelext", ""),
      Row("opn_worldshall4", ""),
      Row("get_emptysource4", kHall, {"opn_worldshall4"}),
      Row("get_sampleglass4", kHall, {"opn_worldshall4"}),
      Row("clk_realitydata4", kHall, {"opn_worldshall4"}),
      Row("get_cardindexlabel4", kHall, {"opn_worldshall4"}),
      Row("use_cardindexlabel4", kHall, {"get_cardindexlabel4"}),
      Row("clk_storagecardindex4", kHall, {"use_cardindexlabel4"}),
      Row("get_purplecapsule4", kHall, {"clk_storagecardindex4"}),
      Row("get_solventspray4", kHall, {"clk_storagecardindex4"}),
      Row("use_solventspray4", kHall, {"get_solventspray4"}),
      Row("get_realitydata4_1", kHall, {"use_solventspray4"}),
      Row("get_tuningfork4", kHall, {"use_solventspray4"}),
      Row("use_tuningfork4", kHall, {"get_tuningfork4"}),
      Row("get_realitydata4_2", kHall, {"use_tuningfork4"}),
      Row("get_greencapsule4", kHall, {"use_tuningfork4"}),
      Row("use_purplecapsule4", kEmptySource, {"get_emptysource4", "get_purplecapsule4"}),
      Row("use_greencapsule4", kEmptySource, {"get_emptysource4", "get_greencapsule4"}),
      Row("get_sourceofpower4", kEmptySource, {"use_purplecapsule4", "use_greencapsule4"}),
      Row("get_portalactivator4_1", kHall, {"clk_storagecardindex4"}),
      Row("get_portalactivator4_2", kHall, {"use_tuningfork4"}),
      Row("use_realitydata4", kHall, {"clk_realitydata4", "get_realitydata4_1", "get_realitydata4_2"}),
      Row("use_sourceofpower4", kHall, {"get_sourceofpower4"}),
      Row("opn_pastevents4", kHall, {"use_realitydata4", "use_sourceofpower4"}),
      Row("win_pastevents4", kHall, {"opn_pastevents4"}),
      Row("use_sampleofpureenergy4", kHall, {"get_sampleglass4"}),
      Row("use_sampleofspoiledenergy4", kHall, {"get_sampleglass4"}),
      Row("use_cubeofdata4_1", kHall, {"win_pastevents4"}),
      Row("opn_sourceoffilth4", kHall, {"use_sampleofpureenergy4", "use_sampleofspoiledenergy4", "use_cubeofdata4_1"}),
      Row("win_sourceoffilth4", kHall, {"opn_sourceoffilth4"}),
      Row("get_talismanofflows4", kHall, {"win_sourceoffilth4"}),
      Row("get_portalactivator4_3", kHall, {"win_sourceoffilth4"}),
      Row("get_screensaver_4_1", kHall, {"opn_worldshall4"}),
      Row("opn_storagecontrol4", kHall, {"win_pastevents4"}),

      // The storage control: the parchments and the quill, the portal to the other source.
      Row("get_spellparchments4", kControl, {"opn_storagecontrol4"}),
      Row("get_spellcastersquill4", kControl, {"opn_storagecontrol4"}),
      Row("use_spellcastersquill4", kParchments, {"get_spellparchments4", "get_spellcastersquill4"}),
      Row("get_collect_4_1", kControl, {"opn_storagecontrol4"}),
      Row("see_portaltosource4_portal", kControl,
          {"get_talismanofflows4", "get_portalactivator4_1", "get_portalactivator4_2", "get_portalactivator4_3"}),
      Row("opn_anothersource4", kControl, {"see_portaltosource4_portal"}),

      // The other source, first visit: the trap, Ladya, the folio and the photo.
      Row("see_anothersource4_trap4", kSource, {"opn_anothersource4"}),
      Row("dlg_anothersource4_ladya4_1", kSource, {"see_anothersource4_trap4"}),
      Row("see_anothersource4_ladyaleaves", kSource, {"dlg_anothersource4_ladya4_1"}),
      Row("get_wyvernsscale4", kSource, {"opn_anothersource4"}),
      Row("opn_cleansingfromfilth4", kSource, {"see_anothersource4_ladyaleaves"}),
      Row("get_ritualdagger4", kSource, {"opn_cleansingfromfilth4"}),
      Row("use_ritualdagger4", kSource, {"get_ritualdagger4"}),
      Row("get_magicalstencil4", kSource, {"use_ritualdagger4"}),
      Row("get_toywall4", kSource, {"use_ritualdagger4"}),
      Row("use_magicalstencil4", kParchments, {"get_spellparchments4", "get_magicalstencil4"}),
      // Written strictly in order, after both parts: each writing's final state hands the quill's lights on.
      Row("clk_spellparchments4_1", kParchments, {"use_spellcastersquill4", "use_magicalstencil4"}),
      Row("clk_spellparchments4_2", kParchments, {"clk_spellparchments4_1"}),
      Row("clk_spellparchments4_3", kParchments, {"clk_spellparchments4_2"}),
      Row("clk_spellparchments4_4", kParchments, {"clk_spellparchments4_3"}),
      Row("get_spellofrelease4", kParchments, {"clk_spellparchments4_4"}),
      Row("use_spellofrelease4", kSource, {"get_spellofrelease4"}),
      Row("use_cubeofdata4_2", kSource, {"use_spellofrelease4", "use_cubeofdata4_1"}),
      Row("opn_realitycomparison4", kSource, {"use_cubeofdata4_2"}),
      Row("win_realitycomparison4", kSource, {"opn_realitycomparison4"}),
      Row("get_screensaver_4_2", kSource, {"opn_anothersource4"}),
      Row("use_photowithaddress4", kSource, {"win_realitycomparison4"}),
      Row("see_anothersource4_trip4", kSource, {"use_photowithaddress4"}),
      Row("opn_ladyashouse4", kSource, {"see_anothersource4_trip4"}),

      // Ladya's house: the wardrobe, the stuffed wyvern, the Evermoore layout, the diary and the mirror portal.
      Row("get_magicalsymbol4_3", kLadya, {"opn_ladyashouse4"}),
      Row("get_cashregisterbutton4", kLadya, {"opn_ladyashouse4"}),
      Row("get_richardsreward4", kLadya, {"opn_ladyashouse4"}),
      Row("get_evermoorecartouch4", kLadya, {"opn_ladyashouse4"}),
      Row("use_richardsreward4", kLadya, {"get_richardsreward4"}),
      Row("get_toychapel4", kLadya, {"use_richardsreward4"}),
      Row("get_richardsdiary4", kLadya, {"use_richardsreward4"}),
      Row("use_wyvernsscale4", kLadya, {"get_wyvernsscale4", "opn_ladyashouse4"}),
      Row("use_toywall4", kLadya, {"get_toywall4", "opn_ladyashouse4"}),
      Row("use_evermoorecartouch4", kLadya, {"get_evermoorecartouch4"}),
      Row("use_toychapel4", kLadya, {"get_toychapel4"}),
      Row("get_wyvernshorn4", kLadya, {"use_toywall4", "use_evermoorecartouch4", "use_toychapel4"}),
      Row("get_witchsbroom4", kLadya, {"use_toywall4", "use_evermoorecartouch4", "use_toychapel4"}),
      Row("use_wyvernshorn4", kLadya, {"get_wyvernshorn4"}),
      Row("get_diarykey4", kLadya, {"use_wyvernsscale4", "use_wyvernshorn4"}),
      Row("get_brassgear4", kLadya, {"use_wyvernsscale4", "use_wyvernshorn4"}),
      Row("use_diarykey4", kDiary, {"get_richardsdiary4", "get_diarykey4"}),
      // Holds the search's saved fields; its hint has a target once the key has opened the diary.
      Row("win_deploy_inv_richardsdiary4ho", kDiary, {"use_diarykey4"}),
      Row("clk_mirrorshard4", kLadya, {"opn_ladyashouse4"}),
      Row("use_mirrorshard4", kLadya,
          {"win_deploy_inv_richardsdiary4ho", "get_evermoorecartouch4", "clk_mirrorshard4"}),
      Row("see_ladyashouse4_portaltostore4", kLadya, {"use_mirrorshard4"}),
      Row("opn_anotherstore4", kLadya, {"see_ladyashouse4_portaltostore4"}),

      // The other store: the symbol's parts, the gravity stone, the seal remover and the way back.
      Row("get_magicalsymbol4_1", kStore, {"opn_anotherstore4"}),
      Row("get_magicalsymbol4_2", kStore, {"opn_anotherstore4"}),
      Row("get_magicalsymbol4_4", kStore, {"opn_anotherstore4"}),
      Row("get_gravitystone4", kStore, {"opn_anotherstore4"}),
      Row("get_collect_4_2", kStore, {"opn_anotherstore4"}),
      Row("get_screensaver_4_3", kStore, {"opn_anotherstore4"}),
      Row("use_cashregisterbutton4", kStore, {"get_cashregisterbutton4", "opn_anotherstore4"}),
      Row("use_witchsbroom4", kStore, {"get_witchsbroom4", "opn_anotherstore4"}),
      Row("use_brassgear4", kStore, {"get_brassgear4", "opn_anotherstore4"}),
      Row("get_sealremover4", kStore, {"use_cashregisterbutton4"}),

      // Ladya's house again: the seal remover opens the scene of the diligent student, whose ring frees the
      // cauldron.
      Row("use_sealremover4", kLadya, {"get_sealremover4"}),
      Row("opn_diligentstudent4", kLadya, {"use_sealremover4"}),
      Row("win_diligentstudent4", kLadya, {"opn_diligentstudent4"}),
      Row("use_richardsring4", kLadya, {"win_diligentstudent4"}),
      Row("get_witchscauldron4", kLadya, {"use_richardsring4"}),
      Row("use_witchscauldron4", kStore, {"get_witchscauldron4", "opn_anotherstore4"}),
      Row("get_bamboocane4", kStore, {"use_witchscauldron4", "use_witchsbroom4", "use_brassgear4"}),
      Row("get_essenceofpurity4", kStore, {"use_witchscauldron4", "use_witchsbroom4", "use_brassgear4"}),
      Row("see_anotherstore4_returnbymotorbike4", kStore, {"get_bamboocane4", "get_essenceofpurity4"}),

      // The other source again: the cane, the pouch, the symbol and the cleansing.
      Row("use_bamboocane4", kSource, {"get_bamboocane4", "see_anotherstore4_returnbymotorbike4"}),
      Row("get_magicalsymbol4_5", kSource, {"use_bamboocane4"}),
      Row("get_clothpouch4", kSource, {"use_bamboocane4"}),
      Row("use_clothpouch4", kGravityStone, {"get_gravitystone4", "get_clothpouch4"}),
      Row("use_magicalsymbol4", kSource,
          {"get_magicalsymbol4_1", "get_magicalsymbol4_2", "get_magicalsymbol4_3", "get_magicalsymbol4_4",
           "get_magicalsymbol4_5"}),
      Row("use_essenceofpurity4", kSource, {"get_essenceofpurity4", "see_anotherstore4_returnbymotorbike4"}),
      Row("win_cleansingfromfilth4", kSource, {"use_magicalsymbol4", "use_essenceofpurity4"}),
      Row("see_anothersource4_purification4", kSource, {"win_cleansingfromfilth4"}),
      Row("opn_changedhall4", kSource, {"see_anothersource4_purification4"}),

      // The changed hall.
      Row("get_magicalreagent4_1", kChangedHall, {"opn_changedhall4"}),
      Row("get_toyhammer4", kChangedHall, {"opn_changedhall4"}),
      Row("get_brushwithmastic4", kChangedHall, {"opn_changedhall4"}),
      Row("get_needlefile4", kChangedHall, {"opn_changedhall4"}),
      Row("get_clavichordkey4_3", kChangedHall, {"opn_changedhall4"}),
      Row("use_needlefile4", kGravityStone, {"get_gravitystone4", "get_needlefile4"}),
      Row("get_levitationpowder4", kGravityStone, {"use_clothpouch4", "use_needlefile4"}),
      Row("use_levitationpowder4", kChangedHall, {"get_levitationpowder4"}),
      Row("opn_changedcontrol4", kChangedHall, {"use_levitationpowder4"}),

      // The changed control: the backpack with the pointer, the broken portal, the barrier's scene.
      Row("get_magicalreagent4_2", kChangedControl, {"opn_changedcontrol4"}),
      Row("get_magicalreagent4_3", kChangedControl, {"opn_changedcontrol4"}),
      Row("get_pointer4", kChangedControl, {"opn_changedcontrol4"}),
      Row("get_laserlens4", kChangedControl, {"opn_changedcontrol4"}),
      Row("get_screensaver_4_4", kChangedControl, {"opn_changedcontrol4"}),
      Row("use_laserlens4", kPointer, {"get_pointer4", "get_laserlens4"}),
      Row("use_monocleofrecognition4", kChangedControl, {"opn_changedcontrol4"}),
      Row("opn_barriermagic4", kChangedControl, {"use_monocleofrecognition4"}),
      Row("win_barriermagic4", kChangedControl, {"opn_barriermagic4"}),
      Row("opn_storagelibrary4", kChangedControl, {"win_barriermagic4"}),

      // The storage library: the pointer and the toy assembled, the clavichord and the forge's sounds.
      Row("get_clavichordkey4_1", kLibrary, {"opn_storagelibrary4"}),
      Row("get_aaabattery4", kLibrary, {"opn_storagelibrary4"}),
      Row("get_screensaver_4_5", kLibrary, {"opn_storagelibrary4"}),
      Row("get_lasercrystal4", kLibrary, {"opn_storagelibrary4"}),
      Row("get_toygolemshead4", kLibrary, {"opn_storagelibrary4"}),
      Row("get_collect_4_3", kLibrary, {"opn_storagelibrary4"}),
      Row("use_lasercrystal4", kPointer, {"get_pointer4", "get_lasercrystal4"}),
      Row("use_aaabattery4", kPointer, {"get_pointer4", "get_aaabattery4"}),
      Row("get_laserpointer4", kPointer, {"use_laserlens4", "use_lasercrystal4", "use_aaabattery4"}),
      Row("use_laserpointer4", kLibrary, {"get_laserpointer4"}),
      Row("get_clavichordkey4_2", kLibrary, {"use_laserpointer4"}),
      Row("get_incompletetoy4", kLibrary, {"use_laserpointer4"}),
      Row("use_toyhammer4", kToy, {"get_incompletetoy4", "get_toyhammer4"}),
      Row("use_brushwithmastic4", kToy, {"get_incompletetoy4", "get_brushwithmastic4"}),
      Row("use_toygolemshead4", kToy, {"get_incompletetoy4", "get_toygolemshead4"}),
      Row("get_toygolem4", kToy, {"use_toyhammer4", "use_brushwithmastic4", "use_toygolemshead4"}),
      Row("use_toygolem4", kChangedHall, {"get_toygolem4"}),
      Row("get_clavichordkey4_4", kLibrary, {"use_toygolem4"}),
      Row("use_clavichordkey4", kLibrary,
          {"get_clavichordkey4_1", "get_clavichordkey4_2", "get_clavichordkey4_3", "get_clavichordkey4_4"}),
      Row("opn_forgesounds4", kLibrary, {"use_clavichordkey4"}),
      Row("win_forgesounds4", kLibrary, {"opn_forgesounds4"}),
      Row("get_algizrune4", kLibrary, {"win_forgesounds4"}),
      Row("get_magicalmolding4", kLibrary, {"win_forgesounds4"}),
      Row("opn_magicalforge4", kLibrary, {"get_algizrune4"}),

      // The magical forge: the molding and the music box, then back to the changed control for the end.
      Row("get_magicalborax4", kForge, {"opn_magicalforge4"}),
      Row("win_cavecollapse4ho", kForge, {"opn_magicalforge4"}),
      Row("get_musicbox4", kForge, {"opn_magicalforge4"}),
      Row("get_musiccylinder4", kForge, {"opn_magicalforge4"}),
      Row("use_magicalborax4", kMolding, {"get_magicalmolding4", "get_magicalborax4"}),
      Row("use_enchantedore4", kMolding, {"get_magicalmolding4", "win_cavecollapse4ho"}),
      Row("get_artifactblank4", kMolding, {"use_magicalborax4", "use_enchantedore4"}),
      Row("use_artifactblank4", kForge, {"get_artifactblank4"}),
      Row("use_musiccylinder4", kMusicBox, {"get_musicbox4", "get_musiccylinder4"}),
      Row("get_amuletheart4", kMusicBox, {"use_musiccylinder4"}),
      Row("use_amuletheart4", kChangedControl, {"get_amuletheart4"}),
      Row("see_changedcontrol4_newbarrier4", kChangedControl, {"use_amuletheart4", "use_artifactblank4"}),
      Row("opn_imprisonment4", kChangedControl, {"see_changedcontrol4_newbarrier4"}),
      Row("win_imprisonment4", kChangedControl, {"opn_imprisonment4"}),
  };
  // The last row has no prerequisite list at all.
  rows.push_back(ProgressRow{"get_screensaver_4_6", "", {}, true});
  return rows;
}

}  // namespace

// Built once: every load of the chapter reads the same rows.
const std::vector<ProgressRow>& LevelextProgressRows() {
  static const std::vector<ProgressRow> rows = BuildRows();
  return rows;
}

}  // namespace curio::game
