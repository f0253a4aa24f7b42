/*
 * Holds the state of the character sheet: the fields a front end edits, the chosen alignment or
 * custom mind set, and pointers to the possession list and attitude tree being changed. For a new
 * character those pointers lead to the sheet's own lists, which Commit hands to the world; for a
 * loaded character they lead to the character's own lists, so item and attitude edits take effect
 * at once while the scores wait for Commit. PrepareNew, Next, LoadCharacter and DeleteCurrent
 * switch between the two cases, and Commit builds a temporary Character from the fields, adds or
 * updates the world's one and prints the sheet.
 */
#include "core/character_sheet.h"

#include <cstring>

#include "common/kvfmp_ini.h"
#include "core/common_texts.h"
#include "core/front_end.h"
#include "core/text_format.h"
#include "core/world.h"

namespace kvtest {
namespace {

constexpr const char* kDeleteCharacterCaption = "Delete this character";
constexpr const char* kNoneLeft = "No characters left. Exiting";
constexpr const char* kNoneLeftCaption = "Love this button, heh?";
constexpr const char* kDeleteItemCaption = "Delete highlighted item";
char kItemNotFound[] = "Inventory item not found!";

constexpr const char* kDefaultUserLabels[] = {"User Defined &1", "User Defined &2",
                                              "User Defined &3"};

constexpr const char* kMindRangesFormat = "Evil = %d to %d, chaos = %d to %d";

constexpr const char* kSheetRule = "******************************************";
constexpr const char* kSheetTitle = "**           Character Sheet";
constexpr const char* kSheetName = "** Name: %s";
constexpr const char* kPrintName = "** %s";
constexpr const char* kPrintAlignment = "** Wickedness=%d, Anarchy=%d";
constexpr const char* kPrintCombat = "** Combat overall:  true=%d, seemed=%d";
constexpr const char* kPrintIntelligence = "** Intelligence:    true=%d, seemed=%d";
constexpr const char* kPrintBeauty = "** Beauty: %d";
constexpr const char* kPrintCourage = "** Courage: %d";
constexpr const char* kPrintCash = "** Cash:         %.2f, seemed wealth points=%d";
constexpr const char* kPrintUser = "** User defined: %s=%d, %s=%d, %s=%d";

// The most mind-set pointers FillMindSets asks the engine for.
constexpr int kMindSetCapacity = 100;
constexpr int kNameDraws = 10000;
constexpr int kNameValueHigh = 37;
// A custom mind set is stored in the core's type as its id plus this.
constexpr unsigned short kMindSetCodeOffset = 10;

// A new sheet's starting values.
constexpr long kStartingScore = 9;
constexpr double kStartingCash = 250;

// Keeps only the low 8 bits as a signed value: 200 becomes -56, 130 becomes -126.
signed char Score(long value) { return static_cast<signed char>(value); }

// The block of lines that describes a character; `listInventory` prints its
// possessions.
void PrintSheetBlock(Character& character, const std::array<std::string, 3>& userLabels,
                     void (Character::*listInventory)());
// Goes through Score, so user scores are held to -128..127 although the result is a short.
short UserScore(long value) { return Score(value); }

bool NameTaken(const std::string& name) {
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    if (name == node->character.name) return true;
  return false;
}

// Wraps from the last character to the first; a lone character follows itself, a character not in
// the list gets the first one, and an empty world gives null.
Character* FollowingCharacter(Character* character) {
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    if (&node->character == character)
      return node->next ? &node->next->character : &TheWorld().characters->character;
  return TheWorld().characters ? &TheWorld().characters->character : nullptr;
}

// Releases each item in turn and leaves the list null.
void ReleaseList(InventoryItem*& list) {
  while (InventoryItem* item = list) {
    list = item->next;
    ReleaseItem(item);
  }
}

} // namespace

std::array<std::string, 3> UserDefinedLabels() {
  return kvn::kvfmp::ReadUserParameterNames(
      {kDefaultUserLabels[0], kDefaultUserLabels[1], kDefaultUserLabels[2]});
}

CharacterSheet::CharacterSheet() : userLabels_(UserDefinedLabels()) {}

// Only the sheet's own pending lists are released; a loaded character's lists stay with it.
CharacterSheet::~CharacterSheet() { ReleaseOwnPending(); }

void CharacterSheet::ReleaseOwnPending() {
  ReleaseList(ownInventory_);
  DelAttitudeTree(&ownAttitudes_);
}

void CharacterSheet::FillMindSets() {
  minds_.assign(kMindSetCapacity, nullptr);
  const int count = FillBufferWithMindPtrs(minds_.data(), kMindSetCapacity);
  // A negative count from the engine leaves no mind sets.
  minds_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

void CharacterSheet::PrepareNew() {
  itemForm_.ResetNumbers();
  ReleaseOwnPending();
  pendingInventory_ = &ownInventory_;
  pendingAttitudes_ = &ownAttitudes_;
  // The first character is where Next starts; editing_ stays false, so committing now adds a new
  // character.
  current_ = TheWorld().characters ? &TheWorld().characters->character : nullptr;
  editing_ = false;
  attitudeTarget_ = nullptr;

  fields = SheetFields{};
  SetAlignment(Lawfulness::kLawful, Morality::kNeutral);
  fields.name = DrawDefaultName();
  fields.combat = fields.seemedCombat = kStartingScore;
  fields.beauty = kStartingScore;
  fields.intelligence = fields.seemedIntelligence = kStartingScore;
  fields.courage = kStartingScore;
  fields.user = {0, 0, 0};
  SetCash(kStartingCash);
  fields.userControlled = false;
}

bool CharacterSheet::Next() {
  editing_ = true;
  if (!current_) return false;
  Character* start = current_;
  Character* candidate = current_;
  // Skips dead characters and stops after one full round back at the start: when every other
  // character is dead, a living start character is reloaded, and a dead one gives false.
  do {
    candidate = FollowingCharacter(candidate);
  } while (candidate && candidate->IsDead() && candidate != start);
  current_ = candidate;
  // current_ is left on the candidate even when false is returned.
  if (!candidate || candidate->IsDead()) return false;
  LoadCharacter(*candidate);
  return true;
}

void CharacterSheet::LoadCharacter(Character& character) {
  // An unsaved new character's possessions and attitudes are dropped here.
  ReleaseOwnPending();
  current_ = &character;
  editing_ = true;
  const _Core core = character.GetCore();
  fields.beauty = core.beauty;
  fields.intelligence = core.intelligence;
  fields.seemedIntelligence = core.seemedIntelligence;
  fields.courage = core.courage;
  fields.evil = core.wickedness;
  fields.chaos = core.anarchy;
  fields.seemedWealth = core.seemedWealth;
  fields.wealth = core.wealth;
  fields.seemedCombat = core.seemedMeanness;
  fields.combat = core.meanness;
  fields.user = {core.user1, core.user2, core.user3};

  // The lists show the alignment the code stands for, with its description;
  // evil and chaos stay as loaded. A custom mind set stays chosen, so that
  // committing keeps it.
  customMind_ = -1;
  mindRanges.clear();
  alignmentName.clear();
  // Type codes above the offset name a custom mind set; when no entry of minds_ has that id,
  // nothing is chosen and the description stays empty, so FillMindSets must have run first.
  if (core.type > kMindSetCodeOffset) {
    for (std::size_t i = 0; i < minds_.size(); ++i)
      if (minds_[i]->id == core.type - kMindSetCodeOffset) customMind_ = static_cast<int>(i);
    if (customMind_ >= 0) ShowCustomMind(*minds_[static_cast<std::size_t>(customMind_)]);
  } else {
    PresetOfTypeCode(core.type, lawfulness, morality);
    alignmentName = AlignmentDescription(lawfulness, morality);
  }

  fields.userControlled = character.userControlled != 0;
  fields.name = character.name;
  pendingInventory_ = &character.inventory;
  pendingAttitudes_ = &character.core.attitudes;
  // The cash change: both wealth fields follow the cash.
  SetCash(character.cash);
  attitudeTarget_ = nullptr;
}

CharacterSheet::DeleteOutcome CharacterSheet::DeleteCurrent() {
  if (!current_) return DeleteOutcome::kNoCharacter;
  Character* deleted = current_;
  // Found before the deletion, while the character is still in the list.
  Character* following = FollowingCharacter(deleted);
  bool removed = false;
  if (AskYesNo(kAreYouSure, kDeleteCharacterCaption)) {
    // A lone character is its own follower: once it is deleted there is none to load.
    if (following == deleted) following = nullptr;
    // The sheet was editing the character's own possessions and attitudes.
    pendingInventory_ = &ownInventory_;
    pendingAttitudes_ = &ownAttitudes_;
    attitudeTarget_ = nullptr;
    removed = DeleteCharacter(deleted->id);
  }
  // Either answer moves the sheet on: after No the following character is loaded as well.
  current_ = following;
  if (!TheWorld().characters) {
    current_ = nullptr;
    ShowMessage(kNoneLeft, kNoneLeftCaption);
    return DeleteOutcome::kNoneLeft;
  }
  if (current_) LoadCharacter(*current_);
  return removed ? DeleteOutcome::kDeleted : DeleteOutcome::kKept;
}

void CharacterSheet::SetAlignment(Lawfulness chaos, Morality evil) {
  lawfulness = chaos;
  morality = evil;
  fields.chaos = PresetChaos(chaos);
  fields.evil = PresetEvil(evil);
  alignmentName = AlignmentDescription(chaos, evil);
  // The custom mind set is no longer chosen: its ranges no longer apply.
  customMind_ = -1;
  mindRanges.clear();
}

void CharacterSheet::ChooseCustomMind(int index) {
  // Out of range clears the choice but leaves evil and chaos as they are.
  if (index < 0 || index >= static_cast<int>(minds_.size())) {
    customMind_ = -1;
    mindRanges.clear();
    alignmentName.clear();
    return;
  }
  customMind_ = index;
  const _MindDefNode& mind = *minds_[static_cast<std::size_t>(index)];
  ShowCustomMind(mind);
  // The midpoints, halved with rounding toward minus infinity.
  fields.evil = (mind.lowWickedness + mind.highWickedness) >> 1;
  fields.chaos = (mind.lowAnarchy + mind.highAnarchy) >> 1;
}

void CharacterSheet::ShowCustomMind(const _MindDefNode& mind) {
  mindRanges = Format(kMindRangesFormat, mind.lowWickedness, mind.highWickedness, mind.lowAnarchy,
                      mind.highAnarchy);
  alignmentName = mind.description;
}

void CharacterSheet::SetCash(double cash) {
  fields.cash = cash;
  fields.wealth = WealthPointsFromCash(cash);
  // The seemed wealth is overwritten too, so an edited seemed value does not survive a cash
  // change.
  fields.seemedWealth = fields.wealth;
}

long CharacterSheet::ChooseAttitudeTarget(Character* target) {
  attitudeTarget_ = target;
  if (!target) return 0;
  // Read from the pending tree, so a new character's unsaved attitudes show as well.
  const signed char attitude = GetAttitude(target->GetID(), *pendingAttitudes_, KVN_VIEW_VALUE1);
  return attitude == KVN_NO_VALUE ? 0 : attitude;
}

long CharacterSheet::SetAttitude(long value) {
  if (!attitudeTarget_) return 0;
  // Cut to 8 bits first: 300 is stored and returned as 44. For a loaded character the tree is its
  // own, so the change holds without Commit.
  const signed char stored = Score(value);
  UpdateAttitude(attitudeTarget_->GetID(), stored, pendingAttitudes_, KVN_ATTITUDE_BOTH);
  return stored;
}

std::vector<Character*> CharacterSheet::AttitudeTargets() const {
  std::vector<Character*> targets;
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    if (!(editing_ && &node->character == current_)) targets.push_back(&node->character);
  return targets;
}

InventoryItem* CharacterSheet::AddItem(const ItemFields& fields) {
  auto* item = new InventoryItem;
  ItemForm::Fill(*item, fields);
  // New items go to the front, so the item just added sits at position 0.
  item->next = *pendingInventory_;
  *pendingInventory_ = item;
  return item;
}

InventoryItem* CharacterSheet::ItemAt(int position) const {
  InventoryItem* item = *pendingInventory_;
  // A negative position gives null, as does one past the end, where the walk runs out of items.
  for (; item && position > 0; --position) item = item->next;
  return position < 0 ? nullptr : item;
}

CharacterSheet::ItemOutcome CharacterSheet::EditItem(int position, const ItemFields& fields) {
  InventoryItem* item = ItemAt(position);
  if (!item) return ItemOutcome::kNotFound;
  // Money items are refused here: Commit sets their amount from the cash field.
  if (IsMoneyItem(*item)) return ItemOutcome::kMoney;
  ItemForm::Fill(*item, fields);
  return ItemOutcome::kDone;
}

CharacterSheet::ItemOutcome CharacterSheet::DeleteItem(int position) {
  // An empty list fails quietly; a position with no item is reported with a stop message.
  if (!*pendingInventory_) return ItemOutcome::kNotFound;
  InventoryItem* item = ItemAt(position);
  if (!item) {
    Stop(kItemNotFound);
    return ItemOutcome::kNotFound;
  }
  if (IsMoneyItem(*item)) return ItemOutcome::kMoney;
  if (!AskYesNo(kAreYouSure, kDeleteItemCaption)) return ItemOutcome::kKept;
  // Walking the links unlinks the head and any later item the same way before the item is
  // released.
  for (InventoryItem** link = pendingInventory_; *link; link = &(*link)->next) {
    if (*link == item) {
      *link = item->next;
      break;
    }
  }
  ReleaseItem(item);
  return ItemOutcome::kDone;
}

std::vector<InventoryItem*> CharacterSheet::Possessions() const {
  std::vector<InventoryItem*> items;
  for (InventoryItem* item = *pendingInventory_; item; item = item->next) items.push_back(item);
  return items;
}

unsigned short CharacterSheet::MindSetCode() const {
  // Without a custom mind set the type code is 0; a mind set with id 3 gives 13.
  if (customMind_ < 0) return 0;
  return static_cast<unsigned short>(minds_[static_cast<std::size_t>(customMind_)]->id +
                                     kMindSetCodeOffset);
}

_Core CharacterSheet::BuildCore() const {
  _Core core{};
  core.type = MindSetCode();
  core.wickedness = Score(fields.evil);
  core.anarchy = Score(fields.chaos);
  core.beauty = Score(fields.beauty);
  core.seemedMeanness = Score(fields.seemedCombat);
  core.meanness = Score(fields.combat);
  core.seemedWealth = Score(fields.seemedWealth);
  core.wealth = Score(fields.wealth);
  core.seemedIntelligence = Score(fields.seemedIntelligence);
  core.intelligence = Score(fields.intelligence);
  core.courage = Score(fields.courage);
  core.foreignness = 0;
  core.user1 = UserScore(fields.user[0]);
  core.user2 = UserScore(fields.user[1]);
  core.user3 = UserScore(fields.user[2]);
  // The pointer itself: the core shares the pending tree rather than getting its own.
  core.attitudes = *pendingAttitudes_;
  return core;
}

Character* CharacterSheet::Commit() {
  // A temporary built from the fields; it shares the pending possession list and attitude tree.
  Character sheet;
  sheet.userControlled = fields.userControlled ? 1 : 0;
  SetCharacterName(sheet, fields.name.c_str());
  sheet.cash = fields.cash;
  sheet.inventory = *pendingInventory_;
  // The cash is put into the list's money item before the list is handed on.
  SetMoneyItem(&sheet.inventory, sheet.cash, false);
  sheet.SetKVScores(BuildCore());

  Character* committed = nullptr;
  if (editing_ && current_) {
    // Takes the edited character's core id, so the update is aimed at that character.
    sheet.GetCoreAddress()->id = current_->GetCoreAddress()->id;
    UpdateCharacterFrom(sheet);
    committed = current_;
  } else {
    committed = AddCharacterCopy(sheet);
    // The world's character owns them now; its attitude tree is a copy.
    ownInventory_ = nullptr;
    ownAttitudes_ = nullptr;
  }

  PrintLine(kSheetRule);
  PrintLine(kSheetTitle);
  PrintLine(Format(kSheetName, sheet.name));
  // Committing tidies the possessions: money items merge, items are renumbered.
  PrintSheetBlock(sheet, userLabels_, &Character::EnumInventory);

  // Detaches the temporary from the attitude tree it shares before it is destroyed at the end of
  // the method.
  sheet.SetAttitudesRoot(nullptr, 1);
  return committed;
}

std::string DrawDefaultName() {
  std::string name;
  // When every draw hits a taken name, the last drawn name is kept, taken or not.
  for (int draw = 0; draw < kNameDraws; ++draw) {
    name = DefaultName(Random(0, kNameValueHigh));
    if (!NameTaken(name)) break;
  }
  return name;
}

void PrintCharacterSheet(Character& character, const std::array<std::string, 3>& userLabels) {
  // ListInventory leaves the items untouched, unlike the EnumInventory Commit passes.
  PrintSheetBlock(character, userLabels, &Character::ListInventory);
}

namespace {

void PrintSheetBlock(Character& character, const std::array<std::string, 3>& userLabels,
                     void (Character::*listInventory)()) {
  // The scores come from a copy of the core; the name and cash come from the character itself.
  const _Core core = character.GetCore();
  PrintLine(Format(kPrintName, character.name));
  PrintLine(Format(kPrintAlignment, core.wickedness, core.anarchy));
  PrintLine(Format(kPrintCombat, core.meanness, core.seemedMeanness));
  PrintLine(Format(kPrintIntelligence, core.intelligence, core.seemedIntelligence));
  PrintLine(Format(kPrintBeauty, core.beauty));
  PrintLine(Format(kPrintCourage, core.courage));
  PrintLine(Format(kPrintCash, character.cash, core.wealth));
  PrintLine(Format(kPrintUser, userLabels[0].c_str(), core.user1, userLabels[1].c_str(), core.user2,
                   userLabels[2].c_str(), core.user3));
  (character.*listInventory)();
  PrintLine(kSheetRule);
  PrintLine("");
}

} // namespace

} // namespace kvtest
