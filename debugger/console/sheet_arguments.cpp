/*
 * Turns the key=value words of the console's sheet and item commands into changes.
 * ParseSheetChanges fills a SheetChanges whose optional members hold only the keys given.
 * ApplySheetChanges later writes those to a CharacterSheet, so a bad word can stop a command
 * before the sheet is touched. ParseItemFields edits a copy of the item's fields and copies it
 * back only when every word parsed. The word tables give each alignment and item-type word the
 * index that its enum or type code has.
 */
#include "console/sheet_arguments.h"

#include <set>

#include "console/lookup.h"

namespace kvtest::console {
namespace {

// Each word's position is the enum value it stands for: ParseAlignment casts the index and
// AlignmentWord indexes by the enum, so the order must follow Lawfulness and Morality.
constexpr const char* kLawfulnessWords[] = {"lawful", "neutral", "chaotic"};
constexpr const char* kMoralityWords[] = {"good", "neutral", "evil"};
// The position is the item type code that ParseItemType stores.
constexpr const char* kItemTypeWords[] = {"misc", "weapon", "armor", "garment", "reagent"};

// Leaves target untouched on failure and names the key in the error, e.g. courage=x fails as
// "courage needs a whole number, not" followed by the quoted value.
bool Integer(const std::string& key, const std::string& value, std::optional<long>& target,
             std::string& error) {
  long number = 0;
  if (!ToInteger(value, number)) {
    error = key + " needs a whole number, not " + Quoted(value);
    return false;
  }
  target = number;
  return true;
}

bool SplitPair(const std::string& word, std::string& key, std::string& value,
               std::set<std::string>& seen, std::string& error) {
  if (!SplitKeyValue(word, key, value)) {
    error = "expected key=value, not " + Quoted(word);
    return false;
  }
  // Keys are compared exactly, so a repeated key fails even when its first value was valid; the
  // set lives for one call, so each command starts fresh.
  if (!seen.insert(key).second) {
    error = key + " is given twice";
    return false;
  }
  return true;
}

bool ParseItemType(const std::string& word, unsigned char& type) {
  // Matching ignores case, so "Weapon" gives 1.
  for (unsigned char t = 0; t < std::size(kItemTypeWords); ++t)
    if (SameWord(word, kItemTypeWords[t])) {
      type = t;
      return true;
    }
  if (SameWord(word, "miscellaneous")) {
    type = kMiscItem;
    return true;
  }
  return false;
}

} // namespace

// Accepts "neutral" alone, or a row word and a column word joined by the first dash, ignoring
// case: "Chaotic-Evil" sets kChaotic and kEvil. On false one output may already be written, e.g.
// "lawful-bad" sets lawfulness only.
bool ParseAlignment(const std::string& word, Lawfulness& lawfulness, Morality& morality) {
  if (SameWord(word, "neutral")) {
    lawfulness = Lawfulness::kNeutral;
    morality = Morality::kNeutral;
    return true;
  }
  // A word with no dash, such as "good", fails here; "lawful-good-x" splits into "lawful" and
  // "good-x", and the column fails.
  const auto dash = word.find('-');
  if (dash == std::string::npos) return false;
  const std::string row = word.substr(0, dash);
  const std::string column = word.substr(dash + 1);
  bool rowFound = false;
  bool columnFound = false;
  for (int i = 0; i < 3; ++i) {
    if (SameWord(row, kLawfulnessWords[i])) {
      lawfulness = static_cast<Lawfulness>(i);
      rowFound = true;
    }
    if (SameWord(column, kMoralityWords[i])) {
      morality = static_cast<Morality>(i);
      columnFound = true;
    }
  }
  return rowFound && columnFound;
}

// For the middle cell this gives "neutral-neutral", which ParseAlignment also reads back.
std::string AlignmentWord(Lawfulness lawfulness, Morality morality) {
  return std::string(kLawfulnessWords[static_cast<int>(lawfulness)]) + "-" +
         kMoralityWords[static_cast<int>(morality)];
}

// changes is filled key by key, so after a false return it may hold the keys before the failing
// word, and error says why. Keys match case-sensitively, while words compared with SameWord ignore
// case.
bool ParseSheetChanges(const Words& words, std::size_t first, const CharacterSheet& sheet,
                       SheetChanges& changes, std::string& error) {
  std::set<std::string> seen;
  for (std::size_t i = first; i < words.size(); ++i) {
    std::string key;
    std::string value;
    if (!SplitPair(words[i], key, value, seen, error)) return false;
    bool ok = true;
    if (key == "name") {
      changes.name = value;
    } else if (key == "alignment") {
      Lawfulness lawfulness;
      Morality morality;
      if (!ParseAlignment(value, lawfulness, morality)) {
        error =
            "alignment is lawful, neutral or chaotic, a dash, then good, neutral or evil "
            "(or just neutral), not " +
            Quoted(value);
        return false;
      }
      changes.alignment = std::make_pair(lawfulness, morality);
    } else if (key == "mind") {
      // -1 marks no custom mind; a negative index from FindMindSet marks a name it did not find.
      if (SameWord(value, "none")) {
        changes.mind = -1;
      } else {
        const int index = FindMindSet(sheet.MindSets(), value);
        if (index < 0) {
          error = "no mind set " + Quoted(value) + " (see the minds command)";
          return false;
        }
        changes.mind = index;
      }
    } else if (key == "cash") {
      double cash = 0;
      if (!ToNumber(value, cash)) {
        error = "cash needs a number, not " + Quoted(value);
        return false;
      }
      changes.cash = cash;
    } else if (key == "pc") {
      bool on = false;
      if (!ToSwitch(value, on)) {
        error = "pc is yes or no, not " + Quoted(value);
        return false;
      }
      changes.userControlled = on;
    } else if (key == "evil") {
      ok = Integer(key, value, changes.evil, error);
    } else if (key == "chaos") {
      ok = Integer(key, value, changes.chaos, error);
    } else if (key == "seemed-wealth") {
      ok = Integer(key, value, changes.seemedWealth, error);
    } else if (key == "combat") {
      ok = Integer(key, value, changes.combat, error);
    } else if (key == "seemed-combat") {
      ok = Integer(key, value, changes.seemedCombat, error);
    } else if (key == "beauty") {
      ok = Integer(key, value, changes.beauty, error);
    } else if (key == "intelligence") {
      ok = Integer(key, value, changes.intelligence, error);
    } else if (key == "seemed-intelligence") {
      ok = Integer(key, value, changes.seemedIntelligence, error);
    } else if (key == "courage") {
      ok = Integer(key, value, changes.courage, error);
    } else if (key == "user1" || key == "user2" || key == "user3") {
      // key[4] is the digit, so user1 writes user[0] and user3 writes user[2].
      ok = Integer(key, value, changes.user[static_cast<std::size_t>(key[4] - '1')], error);
    } else {
      error = "unknown field " + Quoted(key) + "; fields are " + kSheetKeys;
      return false;
    }
    // Only the Integer branches reach here with ok false; the others return at once.
    if (!ok) return false;
  }
  return true;
}

// Only members that hold a value are written. Name, evil, chaos, the scores and the user values go
// straight into the fields; alignment, mind and cash go through sheet methods.
void ApplySheetChanges(const SheetChanges& changes, CharacterSheet& sheet) {
  SheetFields& f = sheet.fields;
  if (changes.name) f.name = *changes.name;
  if (changes.alignment) sheet.SetAlignment(changes.alignment->first, changes.alignment->second);
  if (changes.mind) sheet.ChooseCustomMind(*changes.mind);
  if (changes.evil) f.evil = *changes.evil;
  if (changes.chaos) f.chaos = *changes.chaos;
  if (changes.cash) sheet.SetCash(*changes.cash);
  if (changes.seemedWealth) f.seemedWealth = *changes.seemedWealth;
  if (changes.combat) f.combat = *changes.combat;
  if (changes.seemedCombat) f.seemedCombat = *changes.seemedCombat;
  if (changes.beauty) f.beauty = *changes.beauty;
  if (changes.intelligence) f.intelligence = *changes.intelligence;
  if (changes.seemedIntelligence) f.seemedIntelligence = *changes.seemedIntelligence;
  if (changes.courage) f.courage = *changes.courage;
  for (std::size_t i = 0; i < changes.user.size(); ++i)
    if (changes.user[i]) f.user[i] = *changes.user[i];
  if (changes.userControlled) f.userControlled = *changes.userControlled;
}

// Working on a copy means a failing word leaves fields as given, and keys not named keep the
// values fields already had.
bool ParseItemFields(const Words& words, std::size_t first, ItemFields& fields,
                     std::string& error) {
  std::set<std::string> seen;
  ItemFields parsed = fields;
  for (std::size_t i = first; i < words.size(); ++i) {
    std::string key;
    std::string value;
    if (!SplitPair(words[i], key, value, seen, error)) return false;
    std::optional<long> number;
    bool ok = true;
    if (key == "description") {
      parsed.description = value;
    } else if (key == "type") {
      if (!ParseItemType(value, parsed.type)) {
        error = "type is one of misc|weapon|armor|garment|reagent, not " + Quoted(value);
        return false;
      }
    } else if (key == "price" || key == "meanness" || key == "beauty" || key == "personality") {
      ok = Integer(key, value, number, error);
      if (ok) {
        long& target = key == "price"      ? parsed.price
                       : key == "meanness" ? parsed.meanness
                       : key == "beauty"   ? parsed.beauty
                                           : parsed.personality;
        target = *number;
      }
    } else {
      error = "unknown item field " + Quoted(key) + "; fields are " + kItemKeys;
      return false;
    }
    if (!ok) return false;
  }
  fields = parsed;
  return true;
}

} // namespace kvtest::console
