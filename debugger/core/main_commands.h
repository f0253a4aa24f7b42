// The main window's commands on the world as a whole.
#pragma once

namespace kvtest {

// Asks, then deletes every character and group.
void ClearCharactersList();

// The character sheet was closed: the event counter restarts and the next
// turn begins with a scan.
void CharactersEdited();

} // namespace kvtest
