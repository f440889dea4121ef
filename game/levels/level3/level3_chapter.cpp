// Chapter 3 as the rest of the game sees it. Its rooms are not built yet; what the phone layer, the analytics and
// the cameo button already know of it lives here, so the chapter's rooms join without touching the framework.
#include "game/shell/chapters.hpp"

namespace curio::game {

Chapter Level3Chapter() {
  Chapter c;
  c.id = "level3";
  c.number = 3;
  c.inventory = "level3_inv";
  // The finale of the main story closes the list.
  c.milestones = {"win_absorption3"};
  c.finale = "win_absorption3";
  c.gates = {
      {"ho_historyofevents3", "worldshall3", 1},    {"ho_powersremoval3", "sourcecore3", 1},
      {"ho_reserveelements3", "housebasement3", 1}, {"mg_absorption3", "souvenirstore3", 1},
      {"mg_corerestoration3", "sourcecore3", 1},    {"mg_elements3", "magicalreserve3", 1},
      {"rm_backyard3", "housebasement3", 0},        {"rm_backyard3", "worldshall3", 1},
      {"rm_backyard3", "magicalreserve3", 0},       {"rm_housebasement3", "backyard3", 1},
      {"rm_magicalreserve3", "backyard3", 1},       {"rm_magicalreserve3", "sourcecore3", 0},
      {"rm_sourcecore3", "magicalreserve3", 1},     {"rm_sourcecore3", "souvenirstore3", 0},
      {"rm_souvenirstore3", "sourcecore3", 1},      {"rm_worldshall3", "backyard3", 0},
  };
  c.videos = {
      {"sourcecore3", {{"vid_sourcecore3_transfertopast3", "1.334"}, {"vid_sourcecore3_sourcerestore3", "1.334"}}},
      {"souvenirstore3", {{"vid_souvenirstore3_outro3", "1.334"}}},
      {"worldshall3", {{"vid_worldshall3_teleport3", "1.334"}}},
  };
  c.cameo = {{"opn_sourcecore3", "dlg_level3_inv_mother3_1", "level3_inv"}};
  return c;
}

}  // namespace curio::game
