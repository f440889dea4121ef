// The progress rows of the bonus chapter in story order: the order the hint button walks, the economy gate
// reports as the player's step and a load replays handlers in. Owners: the room where the step is done (zones, and
// the scenes and mini-games entered from it, included), a deploy item's `inv_` name for the steps inside its
// close-up, or empty for a chapter-wide step. Each row needs the steps that free it: the pickups of the items it
// uses, the uses that reveal its object, the wins that give its item. The chapter's rooms read this one table.
#include "game/levels/levelext/levelext_chapter.hpp"

namespace curio::game {

namespace {
constexpr const char* kWorldsHall4 = "rm_worldshall4";
constexpr const char* kStorageControl4 = "rm_storagecontrol4";
constexpr const char* kOtherSource4 = "rm_anothersource4";
constexpr const char* kLadyasHouse4 = "rm_ladyashouse4";
constexpr const char* kOtherStore4 = "rm_anotherstore4";
constexpr const char* kChangedHall4 = "rm_changedhall4";
constexpr const char* kChangedControl4 = "rm_changedcontrol4";
constexpr const char* kStorageLibrary4 = "rm_storagelibrary4";
constexpr const char* kMagicalForge4 = "rm_magicalforge4";
constexpr const char* kEmptySource4 = "inv_emptysource4";
constexpr const char* kSpellParchments4 = "inv_spellparchments4";
constexpr const char* kRichardsDiary4 = "inv_richardsdiary4";
constexpr const char* kGravityStone4 = "inv_gravitystone4";
constexpr const char* kPointer4 = "inv_pointer4";
constexpr const char* kIncompleteToy4 = "inv_incompletetoy4";
constexpr const char* kMagicalMolding4 = "inv_magicalmolding4";
constexpr const char* kMusicBox4 = "inv_musicbox4";

ProgressRow ExtRow(std::string event, std::string owner, std::vector<std::string> needs = {""}) {
  return ProgressRow{std::move(event), std::move(owner), std::move(needs), false};
}

std::vector<ProgressRow> BuildExtRows() {
  std::vector<ProgressRow> rows = {
      // The worlds hall: the card index, the cabinet and the microscope.
      ExtRow("beg_levelext", "").HandsOut("task_4_1"),
      ExtRow("opn_worldshall4", ""),
      ExtRow("get_emptysource4", kWorldsHall4, {"opn_worldshall4"}),
      ExtRow("get_sampleglass4", kWorldsHall4, {"opn_worldshall4"}),
      ExtRow("clk_realitydata4", kWorldsHall4, {"opn_worldshall4"}),
      ExtRow("get_cardindexlabel4", kWorldsHall4, {"opn_worldshall4"}),
      ExtRow("use_cardindexlabel4", kWorldsHall4, {"get_cardindexlabel4"}),
      ExtRow("clk_storagecardindex4", kWorldsHall4, {"use_cardindexlabel4"}),
      ExtRow("get_purplecapsule4", kWorldsHall4, {"clk_storagecardindex4"}),
      ExtRow("get_solventspray4", kWorldsHall4, {"clk_storagecardindex4"}),
      ExtRow("use_solventspray4", kWorldsHall4, {"get_solventspray4"}),
      ExtRow("get_realitydata4_1", kWorldsHall4, {"use_solventspray4"}),
      ExtRow("get_tuningfork4", kWorldsHall4, {"use_solventspray4"}),
      ExtRow("use_tuningfork4", kWorldsHall4, {"get_tuningfork4"}),
      ExtRow("get_realitydata4_2", kWorldsHall4, {"use_tuningfork4"}),
      ExtRow("get_greencapsule4", kWorldsHall4, {"use_tuningfork4"}),
      ExtRow("use_purplecapsule4", kEmptySource4, {"get_emptysource4", "get_purplecapsule4"}),
      ExtRow("use_greencapsule4", kEmptySource4, {"get_emptysource4", "get_greencapsule4"}),
      ExtRow("get_sourceofpower4", kEmptySource4, {"use_purplecapsule4", "use_greencapsule4"}),
      ExtRow("use_realitydata4", kWorldsHall4, {"clk_realitydata4", "get_realitydata4_1", "get_realitydata4_2"}),
      ExtRow("use_sourceofpower4", kWorldsHall4, {"get_sourceofpower4"}),
      ExtRow("opn_pastevents4", kWorldsHall4, {"use_realitydata4", "use_sourceofpower4"}),
      ExtRow("win_pastevents4", kWorldsHall4, {"opn_pastevents4"}),
      ExtRow("see_worldshall4_portalfailure4", kWorldsHall4, {"win_pastevents4"}),
      ExtRow("opn_storagecontrol4", kWorldsHall4, {"win_pastevents4"}).HandsOut("task_4_2"),

      // The storage control: the panel key opens the locker, the seal the shelving's cap, and the three glass
      // pieces make the pipeline ready; its win frees the knocker and the spoiled sample.
      ExtRow("get_panelkey4", kStorageControl4, {"opn_storagecontrol4"}),
      ExtRow("get_glasstube4_1", kStorageControl4, {"opn_storagecontrol4"}),
      ExtRow("get_collect_4_1", kStorageControl4, {"opn_storagecontrol4"}),
      ExtRow("use_panelkey4", kStorageControl4, {"get_panelkey4"}),
      ExtRow("get_keepersbust4", kStorageControl4, {"use_panelkey4"}),
      ExtRow("get_keepersseal4", kStorageControl4, {"use_panelkey4"}),
      ExtRow("use_keepersseal4", kStorageControl4, {"get_keepersseal4"}),
      ExtRow("get_talismanoftuning4", kStorageControl4, {"use_keepersseal4"}),
      ExtRow("get_glasstube4_2", kStorageControl4, {"use_keepersseal4"}),
      ExtRow("use_talismanoftuning4", kStorageControl4, {"get_talismanoftuning4", "use_panelkey4"}),
      ExtRow("use_sampleglass4", kStorageControl4, {"get_sampleglass4", "opn_storagecontrol4"}),
      ExtRow("use_glasstube4_1", kStorageControl4, {"get_glasstube4_1"}),
      ExtRow("use_glasstube4_2", kStorageControl4, {"get_glasstube4_2"}),
      ExtRow("win_energypipeline4", kStorageControl4, {"use_sampleglass4", "use_glasstube4_1", "use_glasstube4_2"}),
      ExtRow("get_drawerknocker4", kStorageControl4, {"win_energypipeline4"}),
      ExtRow("get_sampleofspoiledenergy4", kStorageControl4, {"win_energypipeline4"}).HandsOut("task_4_3"),

      // Back in the worlds hall with them: the card index's drawer, the cabinet's door and the microscope.
      ExtRow("use_drawerknocker4", kWorldsHall4, {"get_drawerknocker4", "use_cardindexlabel4"}),
      ExtRow("get_annasbust4", kWorldsHall4, {"use_drawerknocker4"}),
      ExtRow("get_portalactivator4_1", kWorldsHall4, {"use_drawerknocker4"}),
      ExtRow("use_keepersbust4", kWorldsHall4, {"get_keepersbust4"}),
      ExtRow("use_annasbust4", kWorldsHall4, {"get_annasbust4"}),
      ExtRow("get_sampleofpureenergy4", kWorldsHall4, {"use_keepersbust4", "use_annasbust4"}),
      ExtRow("get_portalactivator4_2", kWorldsHall4, {"use_keepersbust4", "use_annasbust4"}),
      ExtRow("use_sampleofpureenergy4", kWorldsHall4, {"get_sampleofpureenergy4"}),
      ExtRow("use_sampleofspoiledenergy4", kWorldsHall4, {"get_sampleofspoiledenergy4"}),
      ExtRow("use_cubeofdata4_1", kWorldsHall4, {"win_pastevents4"}),
      ExtRow("opn_sourceoffilth4", kWorldsHall4,
             {"use_sampleofpureenergy4", "use_sampleofspoiledenergy4", "use_cubeofdata4_1"}),
      ExtRow("win_sourceoffilth4", kWorldsHall4, {"opn_sourceoffilth4"}),
      ExtRow("get_talismanofflows4", kWorldsHall4, {"win_sourceoffilth4"}),
      ExtRow("get_portalactivator4_3", kWorldsHall4, {"win_sourceoffilth4"}),
      ExtRow("see_anim_ladysareality4", kWorldsHall4, {"get_talismanofflows4", "get_portalactivator4_3"})
          .HandsOut("task_4_4"),
      ExtRow("get_screensaver_4_1", kWorldsHall4, {"opn_worldshall4"}),

      // The storage control again: both talismans open the flows device, the hook blade frees the coordinates and
      // the quill, and the activator with the coordinates unchain the portal, whose search opens it.
      ExtRow("use_talismanofflows4", kStorageControl4, {"get_talismanofflows4", "use_panelkey4"}),
      ExtRow("get_hookblade4", kStorageControl4, {"use_talismanofflows4", "use_talismanoftuning4"}),
      ExtRow("get_spellparchments4", kStorageControl4, {"use_talismanofflows4", "use_talismanoftuning4"}),
      ExtRow("use_hookblade4", kStorageControl4, {"get_hookblade4"}),
      ExtRow("get_realitycoordinates4", kStorageControl4, {"use_hookblade4"}),
      ExtRow("get_spellcastersquill4", kStorageControl4, {"use_hookblade4"}),
      ExtRow("use_spellcastersquill4", kSpellParchments4, {"get_spellparchments4", "get_spellcastersquill4"}),
      ExtRow("use_portalactivator4", kStorageControl4,
             {"get_portalactivator4_1", "get_portalactivator4_2", "get_portalactivator4_3"}),
      ExtRow("use_realitycoordinates4", kStorageControl4, {"get_realitycoordinates4"}),
      ExtRow("win_portaltosource4ho", kStorageControl4, {"use_portalactivator4", "use_realitycoordinates4"}),
      ExtRow("see_portaltosource4_portal", kStorageControl4, {"win_portaltosource4ho"}),
      ExtRow("opn_anothersource4", kStorageControl4, {"see_portaltosource4_portal"}),

      // The other source, first visit: the trap, Ladya, the folio and the photo.
      ExtRow("see_anothersource4_trap4", kOtherSource4, {"opn_anothersource4"}),
      ExtRow("dlg_anothersource4_ladya4_1", kOtherSource4, {"see_anothersource4_trap4"}),
      ExtRow("see_anothersource4_ladyaleaves", kOtherSource4, {"dlg_anothersource4_ladya4_1"}).HandsOut("task_4_5"),
      ExtRow("get_wyvernsscale4", kOtherSource4, {"opn_anothersource4"}),
      ExtRow("opn_cleansingfromfilth4", kOtherSource4, {"see_anothersource4_ladyaleaves"}),
      ExtRow("get_ritualdagger4", kOtherSource4, {"opn_cleansingfromfilth4"}),
      ExtRow("use_ritualdagger4", kOtherSource4, {"get_ritualdagger4"}),
      ExtRow("get_magicalstencil4", kOtherSource4, {"use_ritualdagger4"}),
      ExtRow("get_toywall4", kOtherSource4, {"use_ritualdagger4"}),
      ExtRow("use_magicalstencil4", kSpellParchments4, {"get_spellparchments4", "get_magicalstencil4"}),
      // Written strictly in order, after both parts: each writing's final state hands the quill's lights on.
      ExtRow("clk_spellparchments4_1", kSpellParchments4, {"use_spellcastersquill4", "use_magicalstencil4"}),
      ExtRow("clk_spellparchments4_2", kSpellParchments4, {"clk_spellparchments4_1"}),
      ExtRow("clk_spellparchments4_3", kSpellParchments4, {"clk_spellparchments4_2"}),
      ExtRow("clk_spellparchments4_4", kSpellParchments4, {"clk_spellparchments4_3"}),
      ExtRow("get_spellofrelease4", kSpellParchments4, {"clk_spellparchments4_4"}),
      ExtRow("use_spellofrelease4", kOtherSource4, {"get_spellofrelease4"}),
      ExtRow("use_cubeofdata4_2", kOtherSource4, {"use_spellofrelease4", "use_cubeofdata4_1"}),
      ExtRow("opn_realitycomparison4", kOtherSource4, {"use_cubeofdata4_2"}),
      ExtRow("win_realitycomparison4", kOtherSource4, {"opn_realitycomparison4"})
          .HandsOut("task_4_6", "opn_anothersource4"),
      ExtRow("get_screensaver_4_2", kOtherSource4, {"opn_anothersource4"}),
      ExtRow("use_photowithaddress4", kOtherSource4, {"win_realitycomparison4"}),
      ExtRow("see_anothersource4_trip4", kOtherSource4, {"use_photowithaddress4"}),
      ExtRow("opn_ladyashouse4", kOtherSource4, {"see_anothersource4_trip4"}),

      // Ladya's house: the wardrobe, the stuffed wyvern, the Evermoore layout, the diary and the mirror portal.
      ExtRow("get_cashregisterbutton4", kLadyasHouse4, {"opn_ladyashouse4"}),
      ExtRow("get_richardsreward4", kLadyasHouse4, {"opn_ladyashouse4"}),
      ExtRow("get_evermoorecartouch4", kLadyasHouse4, {"opn_ladyashouse4"}),
      ExtRow("use_richardsreward4", kLadyasHouse4, {"get_richardsreward4"}),
      ExtRow("get_toychapel4", kLadyasHouse4, {"use_richardsreward4"}),
      ExtRow("get_richardsdiary4", kLadyasHouse4, {"use_richardsreward4"}),
      ExtRow("use_wyvernsscale4", kLadyasHouse4, {"get_wyvernsscale4", "opn_ladyashouse4"}),
      ExtRow("use_toywall4", kLadyasHouse4, {"get_toywall4", "opn_ladyashouse4"}),
      ExtRow("use_evermoorecartouch4", kLadyasHouse4, {"get_evermoorecartouch4"}),
      ExtRow("use_toychapel4", kLadyasHouse4, {"get_toychapel4"}),
      ExtRow("get_wyvernshorn4", kLadyasHouse4, {"use_toywall4", "use_evermoorecartouch4", "use_toychapel4"}),
      ExtRow("get_witchsbroom4", kLadyasHouse4, {"use_toywall4", "use_evermoorecartouch4", "use_toychapel4"}),
      ExtRow("use_wyvernshorn4", kLadyasHouse4, {"get_wyvernshorn4"}),
      ExtRow("get_diarykey4", kLadyasHouse4, {"use_wyvernsscale4", "use_wyvernshorn4"}),
      ExtRow("get_brassgear4", kLadyasHouse4, {"use_wyvernsscale4", "use_wyvernshorn4"}),
      ExtRow("use_diarykey4", kRichardsDiary4, {"get_richardsdiary4", "get_diarykey4"}),
      // Holds the search's saved fields; its hint has a target once the key has opened the diary.
      ExtRow("win_deploy_inv_richardsdiary4ho", kRichardsDiary4, {"use_diarykey4"}).HandsOut("task_4_7"),
      ExtRow("clk_mirrorshard4", kLadyasHouse4, {"opn_ladyashouse4"}),
      ExtRow("use_mirrorshard4", kLadyasHouse4,
             {"win_deploy_inv_richardsdiary4ho", "get_evermoorecartouch4", "clk_mirrorshard4"}),
      ExtRow("see_ladyashouse4_portaltostore4", kLadyasHouse4, {"use_mirrorshard4"}),
      ExtRow("opn_anotherstore4", kLadyasHouse4, {"see_ladyashouse4_portaltostore4"}),

      // The other store: the paints open the doll's box with the piastre and the first symbol part, the piastre
      // and the button open the register with the seal remover, the broom waits for its cauldron and the gear
      // and the spring for the lever.
      ExtRow("get_collect_4_2", kOtherStore4, {"opn_anotherstore4"}),
      ExtRow("get_screensaver_4_3", kOtherStore4, {"opn_anotherstore4"}),
      ExtRow("get_magicalpaints4", kOtherStore4, {"opn_anotherstore4"}),
      ExtRow("use_magicalpaints4", kOtherStore4, {"get_magicalpaints4"}),
      ExtRow("get_magicalsymbol4_1", kOtherStore4, {"use_magicalpaints4"}),
      ExtRow("get_silverpiaster4", kOtherStore4, {"use_magicalpaints4"}),
      ExtRow("get_brassspring4", kOtherStore4, {"opn_anotherstore4"}),
      ExtRow("use_silverpiaster4", kOtherStore4, {"get_silverpiaster4"}),
      ExtRow("use_cashregisterbutton4", kOtherStore4, {"get_cashregisterbutton4", "opn_anotherstore4"}),
      ExtRow("get_magicalsymbol4_2", kOtherStore4, {"use_cashregisterbutton4", "use_silverpiaster4"}),
      ExtRow("get_sealremover4", kOtherStore4, {"use_cashregisterbutton4", "use_silverpiaster4"}),
      ExtRow("use_witchsbroom4", kOtherStore4, {"get_witchsbroom4", "opn_anotherstore4"}),
      ExtRow("use_brassgear4", kOtherStore4, {"get_brassgear4", "opn_anotherstore4"}),
      ExtRow("use_brassspring4", kOtherStore4, {"get_brassspring4"}),

      // Ladya's house again: the seal remover opens the scene of the diligent student, whose ring frees the
      // cauldron.
      ExtRow("use_sealremover4", kLadyasHouse4, {"get_sealremover4"}),
      ExtRow("opn_diligentstudent4", kLadyasHouse4, {"use_sealremover4"}),
      ExtRow("win_diligentstudent4", kLadyasHouse4, {"opn_diligentstudent4"}),
      ExtRow("use_richardsring4", kLadyasHouse4, {"win_diligentstudent4"}),
      // The ring's use frees the symbol's part as well as the cauldron.
      ExtRow("get_magicalsymbol4_3", kLadyasHouse4, {"use_richardsring4"}),
      ExtRow("get_witchscauldron4", kLadyasHouse4, {"use_richardsring4"}),
      ExtRow("use_witchscauldron4", kOtherStore4, {"get_witchscauldron4", "opn_anotherstore4"}),
      // The witch frees the lever and the stone; the lever opens the doll onto the printer, whose win gives the
      // drawing that starts the chest's lock.
      ExtRow("get_windinglever4", kOtherStore4, {"use_witchscauldron4", "use_witchsbroom4"}),
      ExtRow("get_gravitystone4", kOtherStore4, {"use_witchscauldron4", "use_witchsbroom4"}),
      ExtRow("use_windinglever4", kOtherStore4, {"get_windinglever4"}),
      ExtRow("win_mechanicaldoll4", kOtherStore4, {"use_brassgear4", "use_brassspring4", "use_windinglever4"}),
      ExtRow("get_essencedrawing4", kOtherStore4, {"win_mechanicaldoll4"}),
      ExtRow("get_magicalsymbol4_4", kOtherStore4, {"win_mechanicaldoll4"}),
      ExtRow("use_essencedrawing4", kOtherStore4, {"get_essencedrawing4"}),
      ExtRow("win_forgedchest4", kOtherStore4, {"use_essencedrawing4"}),
      ExtRow("get_bamboocane4", kOtherStore4, {"win_forgedchest4"}),
      ExtRow("get_essenceofpurity4", kOtherStore4, {"win_forgedchest4"}),
      ExtRow("see_anotherstore4_returnbymotorbike4", kOtherStore4, {"get_bamboocane4", "get_essenceofpurity4"})
          .HandsOut("task_4_8", "opn_anothersource4"),

      // The other source again: the cane, the pouch, the symbol and the cleansing.
      ExtRow("use_bamboocane4", kOtherSource4, {"get_bamboocane4", "see_anotherstore4_returnbymotorbike4"}),
      ExtRow("get_magicalsymbol4_5", kOtherSource4, {"use_bamboocane4"}),
      ExtRow("get_clothpouch4", kOtherSource4, {"use_bamboocane4"}),
      ExtRow("use_clothpouch4", kGravityStone4, {"get_gravitystone4", "get_clothpouch4"}),
      ExtRow("use_magicalsymbol4", kOtherSource4,
             {"get_magicalsymbol4_1", "get_magicalsymbol4_2", "get_magicalsymbol4_3", "get_magicalsymbol4_4",
              "get_magicalsymbol4_5"}),
      ExtRow("use_essenceofpurity4", kOtherSource4, {"get_essenceofpurity4", "see_anotherstore4_returnbymotorbike4"}),
      ExtRow("win_cleansingfromfilth4", kOtherSource4, {"use_magicalsymbol4", "use_essenceofpurity4"}),
      ExtRow("see_anothersource4_purification4", kOtherSource4, {"win_cleansingfromfilth4"}),
      ExtRow("opn_changedhall4", kOtherSource4, {"see_anothersource4_purification4"}).HandsOut("task_4_9"),

      // The changed hall.
      ExtRow("get_magicalreagent4_1", kChangedHall4, {"opn_changedhall4"}),
      ExtRow("get_womanstatueimage4", kChangedHall4, {"opn_changedhall4"}),
      ExtRow("get_screwknob4", kChangedHall4, {"opn_changedhall4"}),
      ExtRow("use_screwknob4", kChangedHall4, {"get_screwknob4"}),
      ExtRow("get_needlefile4", kChangedHall4, {"use_screwknob4"}),
      ExtRow("get_monocle4", kChangedHall4, {"use_screwknob4"}),
      ExtRow("use_monocle4", kChangedHall4, {"get_monocle4"}),
      ExtRow("use_needlefile4", kGravityStone4, {"get_gravitystone4", "get_needlefile4"}),
      ExtRow("get_levitationpowder4", kGravityStone4, {"use_clothpouch4", "use_needlefile4"}),
      ExtRow("use_levitationpowder4", kChangedHall4, {"get_levitationpowder4"}),
      ExtRow("opn_changedcontrol4", kChangedHall4, {"use_levitationpowder4"}),

      // The changed control: Ladya and the barrier, the backpack with the pointer, the picture, the broken portal,
      // the barrier's scene.
      ExtRow("dlg_changedcontrol4_ladya4_2", kChangedControl4, {"opn_changedcontrol4"}),
      ExtRow("see_changedcontrol4_barrier4", kChangedControl4, {"dlg_changedcontrol4_ladya4_2"}).HandsOut("task_4_10"),
      ExtRow("get_ladyashairpin4", kChangedControl4, {"opn_changedcontrol4"}),
      ExtRow("use_ladyashairpin4", kChangedControl4, {"get_ladyashairpin4"}),
      ExtRow("get_pointer4", kChangedControl4, {"use_ladyashairpin4"}),
      ExtRow("get_scientiststatueimage4", kChangedControl4, {"use_ladyashairpin4"}),
      ExtRow("use_scientiststatueimage4", kChangedControl4, {"get_scientiststatueimage4"}),
      // The woman's image lies in the changed hall.
      ExtRow("use_womanstatueimage4", kChangedControl4, {"get_womanstatueimage4"}),
      ExtRow("get_alchemybrush4", kChangedControl4, {"use_womanstatueimage4", "use_scientiststatueimage4"}),
      ExtRow("get_nailpuller4", kChangedControl4, {"use_womanstatueimage4", "use_scientiststatueimage4"}),
      ExtRow("get_magicalreagent4_2", kChangedControl4, {"use_womanstatueimage4", "use_scientiststatueimage4"}),
      // Back in the changed hall: the nail puller opens the card index's first door on the bas-relief.
      ExtRow("use_nailpuller4", kChangedHall4, {"get_nailpuller4"}),
      ExtRow("get_portalbasrelief4", kChangedHall4, {"use_nailpuller4"}),
      ExtRow("get_constellationofcassiopeia4", kChangedHall4, {"use_nailpuller4"}),
      ExtRow("use_portalbasrelief4", kChangedControl4, {"get_portalbasrelief4"}),
      ExtRow("get_magicalreagent4_3", kChangedControl4, {"use_portalbasrelief4"}),
      ExtRow("get_laserlens4", kChangedControl4, {"use_portalbasrelief4"}),
      ExtRow("get_screensaver_4_4", kChangedControl4, {"opn_changedcontrol4"}),
      ExtRow("use_laserlens4", kPointer4, {"get_pointer4", "get_laserlens4"}),
      // The reagent's parts and the brush complete the changed hall's table, which gives the monocle.
      ExtRow("use_magicalreagent4", kChangedHall4,
             {"get_magicalreagent4_1", "get_magicalreagent4_2", "get_magicalreagent4_3"}),
      ExtRow("use_alchemybrush4", kChangedHall4, {"get_alchemybrush4", "use_magicalreagent4"}),
      ExtRow("get_monocleofrecognition4", kChangedHall4, {"use_magicalreagent4", "use_monocle4", "use_alchemybrush4"}),
      ExtRow("get_brushwithmastic4", kChangedHall4, {"use_magicalreagent4", "use_monocle4", "use_alchemybrush4"}),
      ExtRow("use_monocleofrecognition4", kChangedControl4,
             {"see_changedcontrol4_barrier4", "get_monocleofrecognition4"}),
      ExtRow("opn_barriermagic4", kChangedControl4, {"use_monocleofrecognition4"}),
      ExtRow("win_barriermagic4", kChangedControl4, {"opn_barriermagic4"}),
      ExtRow("see_changedcontrol4_magictrace4", kChangedControl4, {"win_barriermagic4"}).HandsOut("task_4_11"),
      ExtRow("opn_storagelibrary4", kChangedControl4, {"win_barriermagic4"}),

      // The storage library: the pointer and the toy assembled, the clavichord and the forge's sounds.
      ExtRow("get_trebleclefmonogram4", kStorageLibrary4, {"opn_storagelibrary4"}),
      ExtRow("use_trebleclefmonogram4", kStorageLibrary4, {"get_trebleclefmonogram4"}),
      ExtRow("get_constellationoforion4", kStorageLibrary4, {"use_trebleclefmonogram4"}),
      ExtRow("use_constellationoforion4", kStorageLibrary4, {"get_constellationoforion4"}),
      ExtRow("use_constellationofcassiopeia4", kStorageLibrary4, {"get_constellationofcassiopeia4"}),
      ExtRow("get_clavichordkey4_1", kStorageLibrary4, {"use_constellationofcassiopeia4", "use_constellationoforion4"}),
      ExtRow("get_aaabattery4", kStorageLibrary4, {"use_constellationofcassiopeia4", "use_constellationoforion4"}),
      ExtRow("get_screensaver_4_5", kStorageLibrary4, {"opn_storagelibrary4"}),
      ExtRow("get_lasercrystal4", kStorageLibrary4, {"use_trebleclefmonogram4"}),
      ExtRow("get_toygolemshead4", kStorageLibrary4, {"opn_storagelibrary4"}),
      ExtRow("get_collect_4_3", kStorageLibrary4, {"opn_storagelibrary4"}),
      ExtRow("use_lasercrystal4", kPointer4, {"get_pointer4", "get_lasercrystal4"}),
      ExtRow("use_aaabattery4", kPointer4, {"get_pointer4", "get_aaabattery4"}),
      ExtRow("get_laserpointer4", kPointer4, {"use_laserlens4", "use_lasercrystal4", "use_aaabattery4"}),
      ExtRow("use_laserpointer4", kStorageLibrary4, {"get_laserpointer4"}),
      ExtRow("get_clavichordkey4_2", kStorageLibrary4, {"use_laserpointer4"}),
      ExtRow("get_incompletetoy4", kStorageLibrary4, {"use_laserpointer4"}),
      ExtRow("get_chestkey4", kStorageLibrary4, {"use_laserpointer4"}),
      // The changed hall's casket.
      ExtRow("use_chestkey4", kChangedHall4, {"get_chestkey4"}),
      ExtRow("get_sowilorune4", kChangedHall4, {"use_chestkey4"}),
      ExtRow("get_toyhammer4", kChangedHall4, {"use_chestkey4"}).HandsOut("task_4_12"),
      ExtRow("use_toyhammer4", kIncompleteToy4, {"get_incompletetoy4", "get_toyhammer4"}),
      ExtRow("use_brushwithmastic4", kIncompleteToy4, {"get_incompletetoy4", "get_brushwithmastic4"}),
      ExtRow("use_toygolemshead4", kIncompleteToy4, {"get_incompletetoy4", "get_toygolemshead4"}),
      ExtRow("get_toygolem4", kIncompleteToy4, {"use_toyhammer4", "use_brushwithmastic4", "use_toygolemshead4"}),
      ExtRow("use_toygolem4", kChangedHall4, {"get_toygolem4"}),
      ExtRow("get_clavichordkey4_3", kChangedHall4, {"use_toygolem4"}),
      ExtRow("get_portalmicrocircuit4", kChangedHall4, {"use_toygolem4"}),
      // The portal's circuit frees the wings and the key's fourth part.
      ExtRow("use_portalmicrocircuit4", kStorageLibrary4, {"get_portalmicrocircuit4"}),
      ExtRow("get_amuletwings4", kStorageLibrary4, {"use_portalmicrocircuit4"}),
      ExtRow("get_clavichordkey4_4", kStorageLibrary4, {"use_portalmicrocircuit4"}),
      ExtRow("use_clavichordkey4", kStorageLibrary4,
             {"get_clavichordkey4_1", "get_clavichordkey4_2", "get_clavichordkey4_3", "get_clavichordkey4_4"}),
      ExtRow("opn_forgesounds4", kStorageLibrary4, {"use_clavichordkey4"}),
      ExtRow("win_forgesounds4", kStorageLibrary4, {"opn_forgesounds4"}),
      ExtRow("get_algizrune4", kStorageLibrary4, {"win_forgesounds4"}),
      ExtRow("get_magicalmolding4", kStorageLibrary4, {"win_forgesounds4"}),
      // The two runes open the portal; its video ends in the forge.
      ExtRow("use_sowilorune4", kStorageLibrary4, {"get_sowilorune4"}),
      ExtRow("use_algizrune4", kStorageLibrary4, {"get_algizrune4"}),
      ExtRow("see_storagelibrary4_gotoforge4", kStorageLibrary4, {"use_sowilorune4", "use_algizrune4"}),
      ExtRow("opn_magicalforge4", kStorageLibrary4, {"see_storagelibrary4_gotoforge4"}),

      // The magical forge: the stove's cylinder for the music box, whose heart completes the amulet.
      ExtRow("get_pincers4", kMagicalForge4, {"opn_magicalforge4"}),
      ExtRow("use_pincers4", kMagicalForge4, {"get_pincers4"}),
      ExtRow("get_musicbox4", kMagicalForge4, {"opn_magicalforge4"}),
      ExtRow("get_musiccylinder4", kMagicalForge4, {"use_pincers4"}),
      ExtRow("use_musiccylinder4", kMusicBox4, {"get_musicbox4", "get_musiccylinder4"}),
      ExtRow("get_amuletheart4", kMusicBox4, {"use_musiccylinder4"}),
      // Back in the changed control: the horse opened by the amulet's parts (the wings from the storage library), the
      // oil that frees the screwdriver.
      ExtRow("use_amuletwings4", kChangedControl4, {"get_amuletwings4"}),
      ExtRow("use_amuletheart4", kChangedControl4, {"get_amuletheart4"}),
      ExtRow("get_oil4", kChangedControl4, {"use_amuletwings4", "use_amuletheart4"}),
      ExtRow("get_blacksmithsheart4", kChangedControl4, {"use_amuletwings4", "use_amuletheart4"}),
      ExtRow("use_oil4", kChangedControl4, {"get_oil4", "use_ladyashairpin4"}),
      ExtRow("get_screwdriver4", kChangedControl4, {"use_oil4"}),
      // The forge again: the tool boxes, the cave's ore and the molding's blank, forged with the golem's heart.
      ExtRow("use_screwdriver4", kMagicalForge4, {"opn_magicalforge4", "get_screwdriver4"}),
      ExtRow("get_kerosenelamp4", kMagicalForge4, {"use_screwdriver4"}),
      ExtRow("get_magicalborax4", kMagicalForge4, {"use_screwdriver4"}),
      ExtRow("use_kerosenelamp4", kMagicalForge4, {"get_kerosenelamp4"}),
      ExtRow("win_cavecollapse4ho", kMagicalForge4, {"use_kerosenelamp4"}).HandsOut("task_4_13"),
      ExtRow("use_blacksmithsheart4", kMagicalForge4, {"opn_magicalforge4", "get_blacksmithsheart4"}),
      ExtRow("use_magicalborax4", kMagicalMolding4, {"get_magicalmolding4", "get_magicalborax4"}),
      ExtRow("use_enchantedore4", kMagicalMolding4, {"get_magicalmolding4", "win_cavecollapse4ho"}),
      ExtRow("get_artifactblank4", kMagicalMolding4, {"use_magicalborax4", "use_enchantedore4"}),
      ExtRow("use_artifactblank4", kMagicalForge4, {"get_artifactblank4"}),
      ExtRow("get_artifactofimprisonment4", kMagicalForge4, {"use_artifactblank4", "use_blacksmithsheart4"})
          .HandsOut("task_4_14"),
      // The changed control's end: the artifact breaks the barrier.
      ExtRow("use_artifactofimprisonment4", kChangedControl4, {"win_barriermagic4", "get_artifactofimprisonment4"}),
      ExtRow("dlg_changedcontrol4_ladya4_3", kChangedControl4, {"use_artifactofimprisonment4"}),
      ExtRow("see_changedcontrol4_newbarrier4", kChangedControl4, {"dlg_changedcontrol4_ladya4_3"}),
      ExtRow("opn_imprisonment4", kChangedControl4, {"see_changedcontrol4_newbarrier4"}),
      ExtRow("win_imprisonment4", kChangedControl4, {"opn_imprisonment4"}),
  };
  // The last row has no prerequisite list at all.
  rows.push_back(ProgressRow{"get_screensaver_4_6", "", {}, true});
  return rows;
}

}  // namespace

// Built once: every load of the chapter reads the same rows.
const std::vector<ProgressRow>& LevelextProgressRows() {
  static const std::vector<ProgressRow> rows = BuildExtRows();
  return rows;
}

}  // namespace curio::game
