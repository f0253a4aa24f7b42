// The character sheet: where the user creates a character or edits one of
// the world's, and commits it. Front ends show and edit these fields; the
// sheet keeps the rules.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/alignment_presets.h"
#include "core/character.h"
#include "core/item_form.h"
#include "kvn.h"

namespace kvtest {

// The sheet's fields as numbers; every score is cut to a signed 8-bit value
// when committed.
struct SheetFields {
  std::string name;
  long combat = 9; // real, and seemed as others see it
  long seemedCombat = 9;
  long beauty = 9;
  long wealth = 0; // display only: follows the cash
  long seemedWealth = 0;
  long intelligence = 9;
  long seemedIntelligence = 9;
  long courage = 9;
  std::array<long, 3> user{};
  long evil = 0;
  long chaos = 0;
  double cash = 0;
  bool userControlled = false;
};

class CharacterSheet {
public:
  CharacterSheet();
  ~CharacterSheet();
  CharacterSheet(const CharacterSheet&) = delete;
  CharacterSheet& operator=(const CharacterSheet&) = delete;

  // The mind sets the Custom list offers; needs the engine started.
  void FillMindSets();
  // Every opening of the sheet starts a new character.
  void PrepareNew();
  // Loads the next living character for editing; false when there is none.
  bool Next();
  void LoadCharacter(Character& character);

  enum class DeleteOutcome {
    kNoCharacter, // nothing to delete
    kKept,        // the user said No
    kDeleted,     // the next character is loaded
    kNoneLeft,    // the world is empty now: the sheet closes
  };
  DeleteOutcome DeleteCurrent();

  void SetAlignment(Lawfulness lawfulness, Morality morality);
  // An index into MindSets(), or -1 for none.
  void ChooseCustomMind(int index);
  // The cash changed: both wealth fields show its wealth points.
  void SetCash(double cash);

  // The character whose attitude is edited; returns the attitude shown (0
  // when there is none). Null disables the attitude field.
  long ChooseAttitudeTarget(Character* target);
  // Stores the attitude to the target; returns the value as stored in the field.
  long SetAttitude(long value);
  // The characters the attitude list offers.
  std::vector<Character*> AttitudeTargets() const;

  // Possessions, by 0-based position in the list shown.
  InventoryItem* AddItem(const ItemFields& fields); // at the front
  enum class ItemOutcome { kDone, kNotFound, kMoney, kKept };
  ItemOutcome EditItem(int position, const ItemFields& fields);
  ItemOutcome DeleteItem(int position);
  std::vector<InventoryItem*> Possessions() const;
  ItemForm& Items() { return itemForm_; }

  // Builds the character from the fields, adds it to the world or updates the
  // edited one, and prints the sheet. Returns the world's character.
  Character* Commit();

  SheetFields fields;
  Lawfulness lawfulness = Lawfulness::kLawful;
  Morality morality = Morality::kNeutral;
  std::string alignmentName{kUndefinedAlignment}; // description of the alignment
  std::string mindRanges;                         // ranges of the custom mind set

  bool Editing() const { return editing_; }
  Character* Current() const { return current_; }
  int CustomMind() const { return customMind_; }
  const std::vector<_MindDefNode*>& MindSets() const { return minds_; }
  const std::array<std::string, 3>& UserLabels() const { return userLabels_; }

private:
  void ReleaseOwnPending();
  // The ranges and the description of the mind set.
  void ShowCustomMind(const _MindDefNode& mind);
  unsigned short MindSetCode() const;
  _Core BuildCore() const;
  InventoryItem* ItemAt(int position) const;

  std::array<std::string, 3> userLabels_;
  std::vector<_MindDefNode*> minds_;
  int customMind_ = -1;
  Character* current_ = nullptr;
  bool editing_ = false;
  Character* attitudeTarget_ = nullptr;
  // A new character's possessions and attitudes are the sheet's own until
  // committed; an edited character's are its own, changed in place.
  InventoryItem* ownInventory_ = nullptr;
  _Attitude* ownAttitudes_ = nullptr;
  InventoryItem** pendingInventory_ = &ownInventory_;
  _Attitude** pendingAttitudes_ = &ownAttitudes_;
  ItemForm itemForm_;
};

// The captions of the three user-defined scores: the names kvfmp.ini gives
// them, or "User Defined &1" to "User Defined &3".
std::array<std::string, 3> UserDefinedLabels();

// The default name of a new character: drawn again while a character of that
// exact name exists, at most 10000 draws.
std::string DrawDefaultName();

// The block of lines that describes a character in the message list, as it
// is: printing changes nothing.
void PrintCharacterSheet(Character& character, const std::array<std::string, 3>& userLabels);

} // namespace kvtest
