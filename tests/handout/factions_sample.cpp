// Writes the handout of a small hand-made sector with factions to the path it is given, through
// the export a run makes, for the page's tests in the browser. The sector:
//   Vesta (5, 6) and Ceres (8, 10): the Kethrani Compact, reach 3
//   Pallas (14, 4): a faction with a hostile markup name, reach 2
//   Juno (3, 14) and Umbra (10, 14): the Qzvex Veiled Hand, hidden from the players
//   Lone (16, 12): no faction
// The browser test knows these names, places and colours.
#include <exception>
#include <iostream>
#include <vector>

#include "export/run_exports.h"
#include "factions/faction_list.h"
#include "run/generation_run.h"
#include "support/systems.h"

int main(int argc, char** argv) {
  using namespace corv;
  if (argc != 2) {
    std::cerr << "usage: factions_sample HANDOUT.html\n";
    return 2;
  }
  try {
    const MapParameters params = testing::box(18, 16, -5, 5, 0.02);
    const std::vector<StarSystem> systems = {testing::makeSystem("Vesta", 5, 6, 2, {"G2", "M0"}),
                                             testing::makeSystem("Ceres", 8, 10, -1, {"K1"}),
                                             testing::makeSystem("Pallas", 14, 4, 0, {"F5"}),
                                             testing::makeSystem("Juno", 3, 14, 3, {"M5"}),
                                             testing::makeSystem("Umbra", 10, 14, 0, {"M2"}),
                                             testing::makeSystem("Lone", 16, 12, 1, {"G0"})};
    const std::vector<Jump> jumps = {{"Vesta", "Ceres"}, {"Ceres", "Pallas"}, {"Vesta", "Juno"}};
    FactionList factions(systems.size());
    const FactionId compact = factions.add({"Kethrani Compact", "#3fa0ff", 3, false});
    const FactionId veiled = factions.add({"Qzvex Veiled Hand", "#13579b", 3, true});
    const FactionId hostile =
        factions.add({"<img src=x onerror=\"window.corvPwned=4\"> Reach", "#ff5a3c", 2, false});
    factions.assign(0, compact);
    factions.assign(1, compact);
    factions.assign(2, hostile);
    factions.assign(3, veiled);
    factions.assign(4, veiled);
    FinishedSector sector{params, systems, jumps};
    sector.factions = &factions;
    exportSector(sector, argv[1], 0, {});
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
