#pragma once
// Lobby messages posted by the save code.

namespace bagfire::SaveLobby {

void Post(int messageId);
void PostInt(int messageId, int value);
void PostBool(int messageId, bool value);

} // namespace bagfire::SaveLobby
