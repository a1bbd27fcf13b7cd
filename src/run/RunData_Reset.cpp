// The parts of Reset that rebuild a retried run and set up the local player.
#include "run/RunData.h"

namespace bagfire {

void RunData::RebuildSameRun() {
    // Filled in with the card adders.
}

void RunData::ResetLocalPlayer() {
    RebirthADCount = 0;
    ShopBuyAssetADCount = 0;
}

void RunData::InitElitesSpawn(int, float) { ElitesSpawn.clear(); }

} // namespace bagfire
