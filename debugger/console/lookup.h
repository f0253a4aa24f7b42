// Finding what a command names: characters, action definitions, items and
// mind sets, and a player's choice written as words.
#pragma once

#include <string>
#include <vector>

#include "console/words.h"
#include "core/character.h"
#include "core/player_choice.h"
#include "core/text_format.h"
#include "kvn.h"

namespace kvtest::console {

// By exact name, by name without regard to case, or as #N (1-based position).
Character* FindCharacterNamed(const std::string& word);
// By name without regard to case, or by id.
_ActionDefNode* FindActionNamed(const std::string& word);
// An item of the character: by item number (the number the inventory listing
// shows) or by description without regard to case.
InventoryItem* FindItemNamed(Character& owner, const std::string& word);
// An index into the mind sets, by id or by description without regard to case.
int FindMindSet(const std::vector<_MindDefNode*>& minds, const std::string& word);

// Words from `first` on: ACTION OBJECTIVE [ITEM] [report ACTION OBJECTIVE [ITEM]]...
// (at most two reported rows), or a single "nothing" or "decide".
bool ParseChoice(const Words& words, std::size_t first, PlayerChoice& choice, std::string& error);

} // namespace kvtest::console
