// The key=value words with which sheet commands set a character's fields and
// an item's, checked in full before anything is applied.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "console/words.h"
#include "core/character_sheet.h"
#include "core/item_form.h"

namespace kvtest::console {

struct SheetChanges {
  std::optional<std::string> name;
  std::optional<std::pair<Lawfulness, Morality>> alignment;
  std::optional<int> mind; // index into the sheet's mind sets, -1 for none
  std::optional<long> evil, chaos;
  std::optional<double> cash;
  std::optional<long> seemedWealth;
  std::optional<long> combat, seemedCombat, beauty, intelligence, seemedIntelligence, courage;
  std::array<std::optional<long>, 3> user;
  std::optional<bool> userControlled;
};

// Words from `first` on, each key=value.
bool ParseSheetChanges(const Words& words, std::size_t first, const CharacterSheet& sheet,
                       SheetChanges& changes, std::string& error);

// In a fixed order, whatever the order of the words: an alignment or mind set
// first, so that explicit evil and chaos values win; the cash before the
// seemed wealth it would otherwise set.
void ApplySheetChanges(const SheetChanges& changes, CharacterSheet& sheet);

// Words from `first` on, each key=value, over the given fields.
bool ParseItemFields(const Words& words, std::size_t first, ItemFields& fields, std::string& error);

bool ParseAlignment(const std::string& word, Lawfulness& lawfulness, Morality& morality);
std::string AlignmentWord(Lawfulness lawfulness, Morality morality);

// The keys, for help texts.
constexpr const char* kSheetKeys =
    "name= combat= seemed-combat= beauty= intelligence= seemed-intelligence= courage= "
    "cash= seemed-wealth= user1= user2= user3= alignment= mind= evil= chaos= pc=";
constexpr const char* kItemKeys = "description= price= meanness= beauty= personality= type=";

} // namespace kvtest::console
