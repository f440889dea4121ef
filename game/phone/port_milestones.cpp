// The story step lists the completion percentages of analytics count against: per chapter, its "opn_", "use_"
// and "win_" steps in story order. The lists grow with the chapters' progress tables; the finales of the main
// story and of the bonus chapter close their lists.
#include "game/phone/port_table.hpp"

namespace curio::game {

void BuildPortMilestones(Game& game) {
  game.port.skip_mg = false;
  game.port.progress = {
      {"level1",
       {"opn_policestation1",
        "use_magnet1",
        "use_smallkey1",
        "use_instructorfigurine1",
        "use_policemanfigurine1",
        "use_flashlight1",
        "opn_hopersonalfile1",
        "win_hopersonalfile1",
        "use_letteropener1",
        "use_clip1",
        "use_napkins1",
        "use_scannerbuttons1",
        "use_scanner1",
        "win_researchplace1",
        "opn_souvenirshop1",
        "use_dagger1_1",
        "use_dagger1_2",
        "use_tweezers1",
        "use_symbolamulet1",
        "use_wires1",
        "use_insulatingtape1",
        "use_proof1",
        "use_domino1",
        "opn_mgdomino1",
        "win_mgdomino1",
        "opn_artifactsstock1",
        "use_mirror1",
        "use_banana1",
        "use_dollshairpin1",
        "use_dollsbelt1",
        "use_ultravioletlamp1",
        "win_accounting1ho",
        "use_coin1",
        "use_dollseye1",
        "use_scarf1",
        "use_buckle1",
        "use_shard1",
        "use_mirroredbill1"}},
      {"level2", {}},
      {"level3", {"win_absorption3"}},
      {"levelext", {"win_imprisonment4"}},
  };
}

}  // namespace curio::game
