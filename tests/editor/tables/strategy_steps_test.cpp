/*
 * Exercises the strategy step list. Actions and sub-strategies become labelled steps such as 2 and
 * 2A. The list is loaded from and stored into a strategy record's action slots, and each step's
 * target source and jump is encoded as a single reference byte. Those references must stay on the
 * same step when steps are inserted, moved or removed. A StepLookup over action and strategy table
 * snapshots supplies step names. The editing calls return BrokenReference values for references
 * they could not keep, and DescribeTarget and TargetSource turn a step's target settings into
 * text.
 */
#include "editor/tables/strategy_steps.h"

#include <gtest/gtest.h>

#include <tuple>

#include "table_folder.h"

#include "dbformat/records.h"

namespace kvn::tables {
namespace {

using db::ActionRecord;
using db::GoalRecord;
using db::StrategyRecord;

// Sets only the fields the step list reads. The type defaults to 4; Tell is given type 1, and the
// loaded list reports that step as verbal.
ActionRecord Action(std::uint16_t id, const char* verb, std::uint8_t type = 4) {
  ActionRecord action;
  action.ACTIONID = id;
  action.VERB = verb;
  action.ACTIONTYPE = type;
  return action;
}

// Starts from NewStrategy's bytes so every field not set here keeps its new-record value. With
// _TYPE 1, the slots are looked up in the strategy table instead of the action table, as the Gang
// strategy below shows.
StrategyRecord Strategy(std::uint16_t id, const char* name, std::uint8_t type = 0) {
  StrategyRecord strategy = StrategyRecord::Decode(NewStrategy(id).data());
  strategy.STRNAME = name;
  strategy._TYPE = type;
  return strategy;
}

// Collects one column of the entries in list order, so a whole list can be compared in one
// expectation.
std::vector<std::string> Labels(const StepList& list) {
  std::vector<std::string> labels;
  for (const StepEntry& entry : list.Entries()) labels.push_back(entry.order);
  return labels;
}

std::vector<std::string> Names(const StepList& list) {
  std::vector<std::string> names;
  for (const StepEntry& entry : list.Entries()) names.push_back(entry.name);
  return names;
}

// Action ids 1 to 4 and strategy 7 exist, and any other id is reported as not found. Action 4's
// name is longer than the table field, so only its first 20 characters are kept.
class StrategySteps : public ::testing::Test {
protected:
  TableSnapshot actions_ = test::SnapshotOf<ActionRecord>(
      TableKind::kActions, {Action(1, "Greet"), Action(2, "Tell", 1), Action(3, "Give"),
                            Action(4, "A very long action name")});
  TableSnapshot strategies_ =
      test::SnapshotOf<StrategyRecord>(TableKind::kStrategies, {Strategy(7, "Distract")});
  // Declared after both snapshots so that member initialisation order builds it after them.
  StepLookup lookup_{actions_, strategies_};
};

// The cases fit 0x80 + 2·n for content label nA and one more for nB, in either letter case, so 5A
// gives 0x8A and 1B gives 0x83. A plain number gives its value modulo 256, so 300 gives 44.
// Leading spaces are skipped, and blank or unreadable text gives 0.
TEST(EncodeStepReference, TurnsLabelsAndNumbersIntoTheEnginesReferenceByte) {
  const std::pair<const char*, int> cases[] = {
      {"3", 3},     {"255", 255}, {"5A", 0x8A},  {"5B", 0x8B}, {"5a", 0x8A},
      {"", 0},      {"   ", 0},   {" 12", 12},   {"x", 0},     {"300", 44},
      {"138", 138}, {"1B", 0x83}, {"64A", 0x80}, // a content label names main steps 1 to 63 only
  };
  for (const auto& [text, byte] : cases) EXPECT_EQ(EncodeStepReference(text), byte) << text;
}

// A new record has its id set, MAXINTEL 100, _TYPE and GOALITSELF 0, and an empty name. The first
// MISCFLAGS byte and every slot's action id are 0, while all other slot bytes and flags are 255.
TEST(NewStrategy, LeavesEveryUnusedByteAtItsHighestValue) {
  const RecordBytes record = NewStrategy(6);
  const StrategyRecord strategy = StrategyRecord::Decode(record.data());
  EXPECT_EQ(strategy.STRATEGYID, 6);
  EXPECT_EQ(strategy.MAXINTEL, 100);
  EXPECT_EQ(strategy._TYPE, 0);
  EXPECT_EQ(strategy.GOALITSELF, 0);
  EXPECT_EQ(strategy.STRNAME, "");
  EXPECT_EQ(strategy.MISCFLAGS, (std::array<std::uint8_t, 4>{0, 255, 255, 255}));
  for (const auto& slot : strategy.ACTIONS) {
    EXPECT_EQ(slot.ACTIONIDS, 0);
    EXPECT_EQ(slot.TARGETASSIGNMENT, 255);
    EXPECT_EQ(slot.TAKETACFROM, 255);
    EXPECT_EQ(slot.CONDITIONALGOTO, 255);
  }
  // The last byte is 0, where MakeRecord writes 1 to mark a deleted slot.
  EXPECT_EQ(record.back(), 0);
}

// Append takes an action id, whether the step is content, and a third flag left false here. A main
// step gets the next number, and content is lettered A then B under the last main step.
TEST_F(StrategySteps, AppendingNumbersMainAndContentStepsAndStoresTheirIdentifiers) {
  StepList list;
  EXPECT_FALSE(list.Append(0, false, false, lookup_)); // the dummy is no main step
  ASSERT_TRUE(list.Append(1, false, false, lookup_));
  ASSERT_TRUE(list.Append(2, false, false, lookup_));
  // Index 1 is Tell, which is both verbal and the last main step, so content may follow it.
  EXPECT_TRUE(list.AcceptsContent(1));
  EXPECT_FALSE(list.AcceptsContent(0)); // not verbal, nor the last main step
  ASSERT_TRUE(list.Append(3, true, false, lookup_));
  EXPECT_TRUE(list.AcceptsContent(1));
  ASSERT_TRUE(list.Append(0, true, false, lookup_));
  EXPECT_FALSE(list.AcceptsContent(1)); // A and B are there
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"1", "2", "2A", "2B"}));
  // Content names are shown quoted and indented by one space.
  EXPECT_EQ(Names(list),
            (std::vector<std::string>{"Greet", "Tell", " \"Give\"", " \"**dummy**\""}));
  ASSERT_TRUE(list.Append(4, false, false, lookup_));
  EXPECT_EQ(list.At(4).order, "3");
  EXPECT_EQ(list.At(4).name, "A very long action n"); // as the table holds it

  // Main steps store their id as is, and content steps store it with 0x8000 added: Give (3)
  // becomes 0x8003 and the dummy becomes 0x8000. The slot after the last step gets id 0, which
  // ends the list.
  RecordBytes record = NewStrategy(9);
  list.Store(record.data());
  const StrategyRecord stored = StrategyRecord::Decode(record.data());
  const std::uint16_t ids[] = {1, 2, 0x8003, 0x8000, 4, 0};
  for (std::size_t slot = 0; slot < 6; ++slot) {
    EXPECT_EQ(stored.ACTIONS[slot].ACTIONIDS, ids[slot]) << slot;
  }
  // Steps that never had SetTargetAssignment called store 0 for their target assignment, reference
  // and jump. The unused slot keeps NewStrategy's 255.
  EXPECT_EQ(stored.ACTIONS[0].TARGETASSIGNMENT, 0);
  EXPECT_EQ(stored.ACTIONS[0].TAKETACFROM, 0); // blank reference and jump
  EXPECT_EQ(stored.ACTIONS[5].TAKETACFROM, 255);

  // Load rebuilds the labels from the 0x8000 bit and stops at the first slot with id 0.
  const StepList loaded = StepList::Load(record.data(), lookup_);
  EXPECT_EQ(Labels(loaded), (std::vector<std::string>{"1", "2", "2A", "2B", "3"}));
  EXPECT_EQ(loaded.At(1).reference, "0"); // a stored reference shows as its number
  // Whether a step is verbal is taken from the action's type when loading.
  EXPECT_TRUE(loaded.At(1).verbal);
}

TEST_F(StrategySteps, EachMainStepsContentIsItsAAndB) {
  StrategyRecord strategy = Strategy(9, "Talk");
  // These ids load as 1, 1A, 2, 2A, 2B, 3, 3A. Each id without 0x8000 starts the next number, and
  // the content slots after it take A and B. Load accepts content after Greet, which is not
  // verbal.
  const std::uint16_t ids[] = {2, 0x8003, 2, 0x8001, 0x8003, 1, 0x8001};
  for (std::size_t slot = 0; slot < std::size(ids); ++slot) {
    strategy.ACTIONS[slot] = {ids[slot], 0, 0, 0};
  }
  RecordBytes record(StrategyRecord::kLength);
  StrategyRecord::Encode(strategy, record.data());
  EXPECT_EQ(Labels(StepList::Load(record.data(), lookup_)),
            (std::vector<std::string>{"1", "1A", "2", "2A", "2B", "3", "3A"}));
}

TEST_F(StrategySteps, MissingRecordsAreNamedAndWrittenBackUnchanged) {
  StrategyRecord regular = Strategy(9, "Talk");
  // Ids 44 and 45 are not in the actions table. Their steps are still loaded under a placeholder
  // name, and their slot bytes are written back as they were.
  regular.ACTIONS[0] = {44, 3, 0x8A, 255};
  regular.ACTIONS[1] = {0x8000 | 45, 0, 0, 0};
  regular.ACTIONS[2] = {1, 0, 0, 0};
  regular.ACTIONS[3] = {0, 7, 7, 7}; // after the end: not a step
  regular.ACTIONS[4] = {2, 0, 0, 0};
  RecordBytes record(StrategyRecord::kLength);
  StrategyRecord::Encode(regular, record.data());
  const StepList list = StepList::Load(record.data(), lookup_);
  EXPECT_EQ(Names(list),
            (std::vector<std::string>{"!Action not found!", " \"!Action not found!\"", "Greet"}));
  // TARGETASSIGNMENT is 3 here, so the reference byte 0x8A is shown as the number 138. With
  // criterion 0, StoredReferencesReadAsLabels reads the same byte as 5A.
  EXPECT_EQ(list.At(0).reference, "138");
  EXPECT_EQ(list.At(0).failureGoto, "255");
  // The list is stored over a copy of the bytes it was loaded from, so any byte Store leaves alone
  // keeps its loaded value.
  RecordBytes again = record;
  list.Store(again.data());
  const StrategyRecord stored = StrategyRecord::Decode(again.data());
  EXPECT_EQ(stored.ACTIONS[0].ACTIONIDS, 44);
  EXPECT_EQ(stored.ACTIONS[0].TAKETACFROM, 0x8A);
  EXPECT_EQ(stored.ACTIONS[0].CONDITIONALGOTO, 255);
  EXPECT_EQ(stored.ACTIONS[1].ACTIONIDS, 0x8000 | 45);
  // The slot after the last step is rewritten as a new, unused one: id 0 with 255 in the other
  // bytes.
  EXPECT_EQ(stored.ACTIONS[3].ACTIONIDS, 0);
  EXPECT_EQ(stored.ACTIONS[3].TARGETASSIGNMENT, 255);
  EXPECT_EQ(stored.ACTIONS[4].ACTIONIDS, 0); // what lay after the end is gone

  // With _TYPE 1 the ids name strategies, so 7 is found as Distract and 8 gets the strategy
  // placeholder.
  StrategyRecord squad = Strategy(10, "Gang", 1);
  squad.ACTIONS[0] = {7, 0, 0, 0};
  squad.ACTIONS[1] = {8, 0, 0, 0};
  StrategyRecord::Encode(squad, record.data());
  EXPECT_EQ(Names(StepList::Load(record.data(), lookup_)),
            (std::vector<std::string>{"Distract", "!Strategy not found! "}));
}

TEST_F(StrategySteps, TheListHoldsNinetyNineSteps) {
  StepList list;
  for (int i = 0; i < 99; ++i) ASSERT_TRUE(list.Append(1, false, false, lookup_));
  EXPECT_EQ(list.At(98).order, "99");
  // A hundredth Append fails and leaves the list at 99 steps; all 99 come back after Store and
  // Load.
  EXPECT_FALSE(list.Append(1, false, false, lookup_));
  EXPECT_EQ(list.Size(), 99u);
  RecordBytes record = NewStrategy(9);
  list.Store(record.data());
  EXPECT_EQ(StepList::Load(record.data(), lookup_).Size(), 99u);
}

// A step as a designer reads it in the list: label, target source (the step
// it takes its target from) and jump.
struct Row {
  std::string order;
  std::string reference;
  std::string failureGoto;
  bool operator==(const Row&) const = default;
};

// gtest finds this overload through argument-dependent lookup and uses it to print Rows in failure
// messages.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.order << " (" << row.reference << ", " << row.failureGoto << ")";
}

std::vector<Row> Rows(const StepList& list) {
  std::vector<Row> rows;
  for (const StepEntry& e : list.Entries()) rows.push_back({e.order, e.reference, e.failureGoto});
  return rows;
}

using Broken = BrokenReference;
// Flattens each BrokenReference into step index, field, reason and the label it named, so whole
// lists compare with EXPECT_EQ.
std::vector<std::tuple<std::size_t, Broken::Field, Broken::Why, std::string>> Problems(
    const std::vector<Broken>& broken) {
  std::vector<std::tuple<std::size_t, Broken::Field, Broken::Why, std::string>> problems;
  for (const Broken& b : broken) problems.emplace_back(b.step, b.field, b.why, b.named);
  return problems;
}

class StepReferences : public StrategySteps {
protected:
  // 1 Greet, 2 Tell with its content 2A, 2B, 3 Give; step 3 takes its target
  // from step 2 and jumps back to 1 when it fails, step 1 jumps to 2A's step,
  // 2B takes its target from 2A.
  StepList Plan() {
    StepList list;
    list.Append(1, false, false, lookup_);
    list.Append(2, false, false, lookup_);
    list.Append(3, true, false, lookup_);
    list.Append(1, true, false, lookup_);
    list.Append(3, false, false, lookup_);
    // The arguments are step index, criterion, target reference and jump. With criterion 0 the
    // reference is read as a step label, and "0" means the default target.
    list.SetTargetAssignment(0, 0, "0", "2");
    list.SetTargetAssignment(3, 0, "2A", "0");
    list.SetTargetAssignment(4, 0, "2", "1");
    return list;
  }
};

TEST_F(StepReferences, InsertingAStepKeepsEveryReferenceOnItsStep) {
  StepList list = Plan();
  std::vector<Broken> broken;
  // Action 4 goes in as the new step 2. Every label from 2 on moves up by one, and each reference
  // to those steps follows: step 1's jump 2 becomes 3 and 2B's source 2A becomes 3A. The default
  // reference "0" and the jump to step 1 stay as they were.
  ASSERT_TRUE(list.InsertBefore(1, 4, false, lookup_, broken));
  EXPECT_EQ(Rows(list), (std::vector<Row>{{"1", "0", "3"},
                                          {"2", "", ""},
                                          {"3", "", ""},
                                          {"3A", "", ""},
                                          {"3B", "3A", "0"},
                                          {"4", "3", "1"}}));
  EXPECT_TRUE(broken.empty());
  EXPECT_EQ(list.At(1).name, "A very long action n");

  // Before a content step: before its main step. At the end: appended.
  ASSERT_TRUE(list.InsertBefore(3, 1, false, lookup_, broken));
  EXPECT_EQ(list.At(2).order, "3");
  EXPECT_EQ(list.At(3).order, "4");
  ASSERT_TRUE(list.InsertBefore(list.Size(), 1, false, lookup_, broken));
  EXPECT_EQ(list.Entries().back().order, "6");
  EXPECT_FALSE(list.InsertBefore(0, 0, false, lookup_, broken)) << "the dummy is no main step";

  // The stored bytes carry the renumbered references. After both inserts, step 1's jump is 4 and
  // 4B's source 4A is written as 0x80 + 2·4.
  RecordBytes record = NewStrategy(9);
  list.Store(record.data());
  const StrategyRecord stored = StrategyRecord::Decode(record.data());
  EXPECT_EQ(stored.ACTIONS[0].CONDITIONALGOTO, 4);
  EXPECT_EQ(stored.ACTIONS[5].TAKETACFROM, 0x88); // 4A
  EXPECT_EQ(ReferenceLabel(stored.ACTIONS[5].TAKETACFROM), "4A");
}

TEST_F(StepReferences, MovingAStepTakesItsContentAndItsReferencesAlong) {
  StepList list = Plan();
  std::vector<Broken> broken;
  ASSERT_TRUE(list.Move(1, -1, broken)); // 2 with its content before 1
  EXPECT_EQ(
      Rows(list),
      (std::vector<Row>{
          {"1", "", ""}, {"1A", "", ""}, {"1B", "1A", "0"}, {"2", "0", "1"}, {"3", "1", "2"}}));
  // Step 1 now sits after the step it jumps to, and no problem is reported. Only a target source
  // that lies after its own step is reported here.
  EXPECT_TRUE(broken.empty());
  // The reference is kept and now reads 1B, which lies after the step at index 1. It is reported
  // with the label the source had before the move.
  ASSERT_TRUE(list.Move(2, -1, broken)); // the content steps change places
  EXPECT_EQ(Rows(list)[1], (Row{"1A", "1B", "0"}));
  EXPECT_EQ(Rows(list)[2], (Row{"1B", "", ""}));
  EXPECT_EQ(
      Problems(broken),
      (decltype(Problems(broken)){{1, Broken::Field::kTarget, Broken::Why::kSourceAfter, "1A"}}));

  EXPECT_FALSE(list.Move(0, -1, broken)) << "the first step stays first";
  EXPECT_FALSE(list.Move(1, -1, broken)) << "content stays with its main step";
  EXPECT_FALSE(list.Move(2, 1, broken));
  EXPECT_FALSE(list.Move(4, 1, broken)) << "the last step stays last";

  // Step 3 takes its target from step 1: moved above it, it would take it from later.
  ASSERT_TRUE(list.Move(4, -1, broken));
  ASSERT_TRUE(list.Move(3, -1, broken));
  // The step's source, old step 1, is now labelled 2 and lies after it. The problem is reported
  // with the source's former label.
  EXPECT_EQ(list.At(0).order, "1");
  EXPECT_EQ(list.At(0).reference, "2");
  EXPECT_EQ(
      Problems(broken),
      (decltype(Problems(broken)){{0, Broken::Field::kTarget, Broken::Why::kSourceAfter, "1"}}));
}

TEST_F(StepReferences, RemovingAStepClearsTheReferencesToItAndRenumbersTheRest) {
  StepList list = Plan();
  EXPECT_EQ(Problems(list.ReferencesTo(1)),
            (decltype(Problems(list.ReferencesTo(1))){
                {0, Broken::Field::kJump, Broken::Why::kStepGone, "2"},
                {1, Broken::Field::kTarget, Broken::Why::kStepGone, "2"}}));
  EXPECT_EQ(list.Size(), 5u) << "only asked";
  const std::vector<Broken> broken = list.Remove(1); // with 2A and 2B
  // References to the removed step become "0", as step 1's jump and step 3's source did. Step 3
  // becomes step 2 and keeps its jump to 1.
  EXPECT_EQ(Rows(list), (std::vector<Row>{{"1", "0", "0"}, {"2", "0", "1"}}));
  EXPECT_EQ(broken.size(), 2u);

  // Removing a content step alone leaves its main step. The content after it moves up a letter.
  list = Plan();
  EXPECT_EQ(
      Problems(list.Remove(2)),
      (decltype(Problems(broken)){{2, Broken::Field::kTarget, Broken::Why::kStepGone, "2A"}}));
  EXPECT_EQ(Rows(list)[2], (Row{"2A", "0", "0"})) << "2B is 2A now; its source is gone";

  // A reference to a step the list does not have still names none afterwards.
  list = Plan();
  list.SetTargetAssignment(2, 0, "9", "4B");
  // Removing step 1 lowers every later label by one. So 9 becomes 8 and 4B becomes 3B, although
  // neither step exists.
  list.Remove(0);
  EXPECT_EQ(Rows(list)[1], (Row{"1A", "8", "3B"}));
  // With a criterion the byte is a restriction code, which no change touches.
  list.SetTargetAssignment(0, 30, "2", "0");
  list.Remove(3);
  EXPECT_EQ(list.At(0).reference, "2");
}

TEST_F(StepReferences, AContentReferenceBeyondMainStep63CannotBeKept) {
  StepList list;
  for (int i = 0; i < 62; ++i) list.Append(1, false, false, lookup_);
  list.Append(2, false, false, lookup_);
  list.Append(3, true, false, lookup_);
  // Step 1 jumps to 63A. Inserting a step renames it 64A, which the reference byte cannot hold, so
  // the jump is cleared to "0" and reported.
  list.SetTargetAssignment(0, 0, "", "63A");
  std::vector<Broken> broken;
  ASSERT_TRUE(list.InsertBefore(1, 1, false, lookup_, broken));
  EXPECT_EQ(list.At(0).failureGoto, "0");
  EXPECT_EQ(Problems(broken), (decltype(Problems(broken)){{0, Broken::Field::kJump,
                                                           Broken::Why::kCannotBeWritten, "63A"}}));
}

TEST_F(StrategySteps, StoredReferencesReadAsLabels) {
  StrategyRecord strategy = Strategy(9, "Talk");
  strategy.ACTIONS[0] = {2, 0, 0x8A, 0x83};
  strategy.ACTIONS[1] = {2, 0, 0, 255};
  RecordBytes record(StrategyRecord::kLength);
  StrategyRecord::Encode(strategy, record.data());
  const StepList list = StepList::Load(record.data(), lookup_);
  // 0x8A and 0x83 read as 5A and 1B even though the list has only two steps. Loading does not
  // check labels against the list.
  EXPECT_EQ(list.At(0).reference, "5A");
  EXPECT_EQ(list.At(0).failureGoto, "1B");
  EXPECT_EQ(list.At(1).failureGoto, "255") << "the end of the strategy";
  RecordBytes again = record;
  // Storing an unchanged loaded list gives back the same bytes.
  list.Store(again.data());
  EXPECT_EQ(again, record);

  const TableSnapshot goals = test::SnapshotOf<GoalRecord>(TableKind::kGoals, [] {
    GoalRecord henchman;
    henchman.ITSELF = 30;
    henchman.DESCR = "Henchman";
    return std::vector<GoalRecord>{henchman};
  }());
  const RecordNames names(goals);
  // A nonzero criterion is named by number and by its goal description when the goals table has
  // that record. Otherwise the reference byte is read as a step label, and 0 means the default
  // target.
  EXPECT_EQ(TargetSource(30, 2, names), "criterion 30 Henchman");
  EXPECT_EQ(TargetSource(31, 2, names), "criterion 31");
  EXPECT_EQ(TargetSource(0, 0x8A, names), "target of action No. 5A");
  EXPECT_EQ(TargetSource(0, 0, names), "default strategy target");
}

TEST_F(StrategySteps, ChangingKeepsTheLabelTargetAndContentMarker) {
  StepList list;
  list.Append(2, false, false, lookup_);
  list.Append(3, true, false, lookup_);
  list.SetTargetAssignment(1, 5, "1", "255");
  ASSERT_TRUE(list.Change(1, 0, false, lookup_)); // a content step may become the dummy
  EXPECT_EQ(list.At(1).id, 0x8000);
  EXPECT_EQ(list.At(1).name, " \"**dummy**\"");
  EXPECT_EQ(list.At(1).order, "1A");
  EXPECT_EQ(list.At(1).criterion, 5);
  // Id 0 is refused for a main step, just as Append refuses it.
  EXPECT_FALSE(list.Change(0, 0, false, lookup_));
  ASSERT_TRUE(list.Change(0, 1, false, lookup_));
  EXPECT_EQ(list.At(0).name, "Greet");
  // The verbal flag follows the new action: Greet is not verbal.
  EXPECT_FALSE(list.At(0).verbal);
}

TEST_F(StrategySteps, TheTargetDescriptionNamesTheSourceOrTheCriterionsLimits) {
  GoalRecord criterion = GoalRecord::Decode(std::vector<unsigned char>(160, 0).data());
  // Every int16 field starts at 129. Of the limits set afterwards, the description lists only
  // wickedness and the second user parameter. That parameter's name is shown without its trailing
  // spaces, and COMPTYPE 1 adds the note about the evaluator.
  GoalRecord::ForEachField(criterion, [](db::FieldLayout, auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::int16_t>) field = 129;
  });
  criterion.ITSELF = 5;
  criterion.COMPTYPE = 1;
  criterion.LWICKEDNESS = -50;
  criterion.HWICKEDNESS = 50;
  criterion.LUSER1 = criterion.HUSER1 = criterion.LUSER3 = criterion.HUSER3 = -32766;
  criterion.LUSER2 = 10;
  criterion.HUSER2 = 2000;
  const TableSnapshot goals = test::SnapshotOf<GoalRecord>(TableKind::kGoals, {criterion});
  const kvfmp::UserParameterNames names{"Parameter 1", "Fame   ", "Parameter 3"};

  StepEntry step;
  step.criterion = 5;
  EXPECT_EQ(DescribeTarget(step, goals, names),
            "Target criteria:  (relative to evaluator) Wickedness from -50 to 50 Fame from 10 "
            "to 2000");
  step.criterion = 6;
  // A criterion with no record in the goals table gives no description.
  EXPECT_EQ(DescribeTarget(step, goals, names), std::nullopt);
  step.criterion = 0;
  step.reference = "2A";
  EXPECT_EQ(DescribeTarget(step, goals, names),
            "Target for this action is target of action No. 2A");
  step.reference = "0";
  EXPECT_EQ(DescribeTarget(step, goals, names),
            "Target for this action is default strategy target");
}

TEST(TargetAssignment, OpensOnTheModeTheStepUsesAndHoldsLabelsToTheList) {
  // A nonzero criterion or an empty reference opens on the criterion mode. A step reference,
  // including "0", opens on taking the target from a step.
  EXPECT_EQ(InitialTargetMode(3, "0"), TargetMode::kCriterion);
  EXPECT_EQ(InitialTargetMode(0, ""), TargetMode::kCriterion);
  EXPECT_EQ(InitialTargetMode(0, "0"), TargetMode::kFromStep);
  EXPECT_EQ(InitialTargetMode(0, "2"), TargetMode::kFromStep);
  // A number past the step count is cut back to the count. A number within it, or a content label,
  // gives nullopt.
  EXPECT_EQ(HeldToStepCount("7", 4), "4");
  EXPECT_EQ(HeldToStepCount("4", 4), std::nullopt);
  EXPECT_EQ(HeldToStepCount("3A", 4), std::nullopt);
}

} // namespace
} // namespace kvn::tables
