/*
 * Resolves the words of a command into engine objects: characters, player action definitions,
 * inventory items and mind-set indexes. Each is looked up by name first and by number after, and a
 * failed lookup returns null or -1. ParseChoice builds a PlayerChoice from a main row and up to
 * two reported rows, each reported row opened by the report word. It stops at the first bad word
 * and puts the message in error.
 */
#include "console/lookup.h"

#include <cstring>

#include "core/world.h"

namespace kvtest::console {
namespace {

constexpr const char* kReportWord = "report";
constexpr const char* kNothingWord = "nothing";
constexpr const char* kDecideWord = "decide";
constexpr std::size_t kReportedRows = 2;
constexpr unsigned short kInitiatorEntryId = 0;

// Reads ACTION OBJECTIVE [ITEM] starting at `at` and moves `at` past the words it used, leaving it
// on the next report word or at the end. Any other following word is taken as an item of the
// objective, so the words attack #2 sword use three words.
bool ParseRow(const Words& words, std::size_t& at, ActionChoice& row, bool initiatorAllowed,
              std::string& error) {
  // Two words must remain: at + 1 >= size catches both an empty rest and a lone action word.
  if (at + 1 >= words.size()) {
    error = "an action and an objective are needed";
    return false;
  }
  row.action = FindActionNamed(words[at]);
  if (!row.action) {
    error = "no action definition " + Quoted(words[at]);
    return false;
  }
  // The built-in entry stands only for the content of a second reported action.
  if (row.action->id == kInitiatorEntryId && !initiatorAllowed) {
    error = Quoted(row.action->name) + " can only be the second reported action";
    return false;
  }
  row.objective = FindCharacterNamed(words[at + 1]);
  if (!row.objective) {
    error = "no character " + Quoted(words[at + 1]);
    return false;
  }
  at += 2;
  if (at < words.size() && !SameWord(words[at], kReportWord)) {
    row.item = FindItemNamed(*row.objective, words[at]);
    if (!row.item) {
      error = std::string(row.objective->name) + " has no item " + Quoted(words[at]);
      return false;
    }
    ++at;
  }
  return true;
}

} // namespace

Character* FindCharacterNamed(const std::string& word) {
  // A word of # followed by more characters is taken only as a position. For example, #3 gives
  // CharacterAt(2), while #0 or #x returns null without trying names.
  if (word.size() > 1 && word[0] == '#') {
    long position = 0;
    if (!ToInteger(word.substr(1), position) || position < 1) return nullptr;
    return CharacterAt(static_cast<int>(position - 1));
  }
  // An exact name anywhere in the list wins over an earlier SameWord match, which is why the list
  // is walked twice.
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    if (word == node->character.name) return &node->character;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    if (SameWord(word, node->character.name)) return &node->character;
  return nullptr;
}

_ActionDefNode* FindActionNamed(const std::string& word) {
  // Names are tried before ids, so a definition named with a number wins over the definition that
  // has that id.
  const std::vector<_ActionDefNode*> definitions = PlayerActionDefinitions();
  for (_ActionDefNode* definition : definitions)
    if (SameWord(word, definition->name)) return definition;
  long id = 0;
  if (ToInteger(word, id))
    for (_ActionDefNode* definition : definitions)
      if (definition->id == id) return definition;
  return nullptr;
}

InventoryItem* FindItemNamed(Character& owner, const std::string& word) {
  long number = 0;
  // A word that parses as an integer is always an item number, never a description. Numbers
  // outside 1..0xFFFF return null, so the cast to unsigned short cannot wrap.
  if (ToInteger(word, number)) {
    if (number < 1 || number > 0xFFFF) return nullptr;
    return owner.GetItem(static_cast<unsigned short>(number));
  }
  for (InventoryItem* item = owner.inventory; item; item = item->next)
    if (SameWord(word, item->description)) return item;
  return nullptr;
}

// Returns the position in minds, not the id. Descriptions are tried before ids, and -1 means no
// match.
int FindMindSet(const std::vector<_MindDefNode*>& minds, const std::string& word) {
  for (std::size_t i = 0; i < minds.size(); ++i)
    if (SameWord(word, minds[i]->description)) return static_cast<int>(i);
  long id = 0;
  if (ToInteger(word, id))
    for (std::size_t i = 0; i < minds.size(); ++i)
      if (minds[i]->id == id) return static_cast<int>(i);
  return -1;
}

bool ParseChoice(const Words& words, std::size_t first, PlayerChoice& choice, std::string& error) {
  choice = PlayerChoice{};
  // nothing and decide count only as the single word from first on. decide keeps the default
  // choice set just above.
  if (first + 1 == words.size() && SameWord(words[first], kNothingWord)) {
    choice.kind = PlayerChoice::Kind::kNothing;
    return true;
  }
  if (first + 1 == words.size() && SameWord(words[first], kDecideWord)) return true;
  std::size_t at = first;
  if (!ParseRow(words, at, choice.main, false, error)) return false;
  // The pointers let one loop fill reported1 and then reported2. Only the second reported row (r
  // == 1) may use the built-in initiator entry.
  ActionChoice* rows[kReportedRows] = {&choice.reported1, &choice.reported2};
  for (std::size_t r = 0; r < kReportedRows; ++r) {
    if (at >= words.size()) break;
    if (!SameWord(words[at], kReportWord)) {
      error = "unexpected " + Quoted(words[at]);
      return false;
    }
    ++at;
    if (!ParseRow(words, at, *rows[r], r == 1, error)) return false;
  }
  // Words left after two reported rows are refused, so a third report is an error rather than
  // being ignored.
  if (at < words.size()) {
    error = "at most two reported actions";
    return false;
  }
  return true;
}

} // namespace kvtest::console
