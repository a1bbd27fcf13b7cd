/*
 * Accepts lobby messages from the save code and discards them.
 */
#include "data/save/SaveLobby.h"

namespace bagfire::SaveLobby {

void Post(int) {}
void PostInt(int, int) {}
void PostBool(int, bool) {}

} // namespace bagfire::SaveLobby
