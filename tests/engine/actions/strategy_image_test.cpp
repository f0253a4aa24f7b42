/*
 * Checks that a Strategy saves itself as a fixed-size header followed by one fixed-size image per
 * action, and that RestoreFromBuffer rebuilds the plan from such an image. The fixture loads a
 * three-step strategy and moves its action list into `plan`. It then sets targets and scores and
 * moves the cursor past the first step. Each test saves `plan` and restores it into `restored`.
 * Restoring uses whatever definitions are loaded at that moment, so some tests reload other
 * definitions between saving and restoring. The length-checked restore is run against every
 * truncation of the image.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "actions/strategy_image.h"
#include "dbformat/little_endian.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

// Size of the saved header; the tests expect a restore to consume nothing and leave the plan
// untouched below this length.
constexpr std::size_t kHeader = 36;
// Size of each saved action image; a restore consumes only whole multiples of this after the
// header.
constexpr std::size_t kAction = 52;

// Callback handed to Load; it returns 1 without using its argument.
int Act(void*) { return 1; }

// Three steps, the first with a first reported action, aimed at a being and
// its item, with the cursor between the first and the second step.
class StrategyImage : public DefinitionsTest {
protected:
  void SetUp() override {
    initiator.id = 0x0111;
    objective.id = 0x0222;
    item.id = 0x0333;
    item.ownerId = objective.id;
    // The Reported entry attaches action 9 to step 1 instead of forming a step of its own, which
    // is why later tests count three steps.
    ASSERT_EQ(Definitions({Step(1), Reported(9), Step(2), Step(3)}).Load(Act), 1);
    Strategy* created = CreateStrategy(nullptr, kId);
    ASSERT_NE(created, nullptr);
    plan.Init(created->GetGoal(), kId);
    plan.OverrideActionList(created->GetActionList());
    plan.SetNextActionAddress(created->GetActionList());
    // The list now belongs to plan, so it is detached from created before created is deleted;
    // otherwise the delete could release nodes plan still walks.
    created->OverrideActionList(nullptr);
    delete created;
    plan.SetObjective(&objective);
    plan.SetObjItem(&item);
    for (_ActionNode* node = plan.GetActionList(); node; node = node->next)
      node->action.InitTargets(&initiator, &objective, nullptr);
    // CalcScores adds 5 to the goal importance of 60, giving the 65 that the header and the
    // restored plan show.
    plan.CalcScores(5);
    // Moves the cursor from step 1 to step 2 without a failure jump, giving the next order 2 and
    // last order 1 that the restore tests expect.
    plan.SkipNextAction(0);
  }

  void TearDown() override {
    // Both lists are released here because a test may leave nodes in either one.
    plan.FreeActionList();
    restored.FreeActionList();
    DefinitionsTest::TearDown();
  }

  // With an empty step list no strategy kId is defined at all, which models the strategy having
  // been removed.
  static DefinitionSet Definitions(const std::vector<db::StrategyActionEntry>& steps) {
    DefinitionSet set;
    set.actions = {MakeAction(1, "Greet", 4), MakeAction(2, "Ask", 6), MakeAction(3, "Pay", 8),
                   MakeAction(9, "Say")};
    if (!steps.empty()) set.strategies = {MakeStrategy(kId, "Talk", 4, 60, steps)};
    return set;
  }

  // Loads other definitions, as a host does between saving and loading.
  void Reload(const std::vector<db::StrategyActionEntry>& steps) {
    // Drops the definitions loaded so far before loading the new set.
    FreeLibLists();
    ASSERT_EQ(Definitions(steps).Load(Act), 1);
  }

  std::vector<unsigned char> Saved() {
    // Prefilled with 0xEE and sized for eight action images, then trimmed to the length
    // FillSaveBuffer returns, so bytes past the image are never compared.
    std::vector<unsigned char> buffer(kHeader + 8 * kAction, 0xEE);
    buffer.resize(plan.FillSaveBuffer(buffer.data()));
    return buffer;
  }

  // Restores from a copy of exactly `length` bytes, so that AddressSanitizer
  // sees any read beyond it.
  std::size_t Restore(const std::vector<unsigned char>& image, std::size_t length) {
    std::vector<unsigned char> exact(image.begin(), image.begin() + static_cast<long>(length));
    // cores, itemArrays and itemCounts pair up by index: core 0 owns no items and core 1 owns
    // `item`, which is how a saved objective and item resolve back to pointers.
    return restored.RestoreFromBuffer(exact.data(), length, cores.data(), 2, itemArrays.data(),
                                      itemCounts.data());
  }

  int StepCount(Strategy& s) {
    int count = 0;
    for (_ActionNode* node = s.GetActionList(); node; node = node->next) ++count;
    return count;
  }

  static constexpr unsigned short kId = 40;
  _Core initiator{};
  _Core objective{};
  ItemScores item{};
  ItemScores* objectiveItems[1] = {&item};
  std::array<_Core*, 2> cores{&initiator, &objective};
  std::array<ItemScores**, 2> itemArrays{nullptr, objectiveItems};
  std::array<unsigned short, 2> itemCounts{0, 1};
  Strategy plan;
  Strategy restored;
};

TEST_F(StrategyImage, HeaderFieldsLieAtTheirOffsetsFollowedByTheActionImages) {
  std::vector<unsigned char> saved = Saved();
  // Three steps plus the reported action of step 1 make four action images.
  ASSERT_EQ(saved.size(), kHeader + 4 * kAction);
  // clang-format off
  const std::vector<unsigned char> expected = {
      0x22, 0x02, 0, 0,   0x33, 0x03, 0, 0,   kId, 0,   4, 0,   60, 0,   0, 0,
      0x22, 0x02, 0, 0,   2, 0, 0, 0,   1, 0, 0, 0,   18, 0,   0, 0,   0,   65,   0, 0};
  // clang-format on
  EXPECT_EQ(std::vector<unsigned char>(saved.begin(), saved.begin() + kHeader), expected);
  EXPECT_EQ(le::ReadU32(saved.data() + kHeader), 1u); // the first step's reported image follows
  // The third image comes after step 1 and its reported image; its 16-bit field at offset 12 reads
  // 2.
  EXPECT_EQ(le::ReadU16(saved.data() + kHeader + 2 * kAction + 12), 2);
}

TEST_F(StrategyImage, RestoreGivesBackThePlanWithItsCursor) {
  std::vector<unsigned char> saved = Saved();
  // The length form returns the number of bytes consumed, here the whole image.
  EXPECT_EQ(Restore(saved, saved.size()), saved.size());

  EXPECT_EQ(restored.GetID(), kId);
  EXPECT_EQ(restored.GetGoal().id, 4);
  EXPECT_EQ(restored.GetImportance(), 65);
  EXPECT_EQ(restored.totalDifficulty, plan.totalDifficulty);
  EXPECT_EQ(restored.GetObjective(), &objective);
  EXPECT_EQ(restored.GetObjItem(), &item);
  // Orders are 1-based: next is on step 2 and last is on step 1, as SetUp left them.
  EXPECT_EQ(restored.GetNextActionOrder(), 2);
  EXPECT_EQ(restored.GetLastActionOrder(), 1);
  ASSERT_EQ(StepCount(restored), 3);
  _ActionNode* first = restored.GetActionList();
  EXPECT_EQ(first->action.GetInitiator(), &initiator);
  EXPECT_EQ(first->action.GetObjective(), &objective);
  ASSERT_NE(first->action.GetReported1Ptr(), nullptr);
  EXPECT_EQ(first->action.GetReported1Ptr()->GetID(), 9);
  EXPECT_EQ(first->next->next->action.GetID(), 3);

  // The exported form reads the same image without a length.
  Strategy again;
  again.RestoreFromBuffer(saved.data(), cores.data(), 2, itemArrays.data(), itemCounts.data());
  EXPECT_EQ(again.GetNextActionOrder(), 2);
  EXPECT_EQ(again.GetLastActionOrder(), 1);
  EXPECT_EQ(again.GetObjItem(), &item);
  // `again` is not a fixture member, so its list must be freed here.
  again.FreeActionList();
}

TEST_F(StrategyImage, RestoringReplacesAndReleasesTheListAlreadyHeld) {
  std::vector<unsigned char> saved = Saved();
  Action extra;
  // Five copies of `extra` form a list the restore must drop; finding three steps afterwards shows
  // the list was replaced and not appended to.
  for (int i = 0; i < 5; ++i) restored.AppendAction(&extra);
  Restore(saved, saved.size());
  EXPECT_EQ(StepCount(restored), 3);
}

TEST_F(StrategyImage, NothingIsSavedForAnEndedPlan) {
  std::vector<unsigned char> buffer(kHeader, 0xEE);
  plan.End();
  // After End, nothing is written and 0 is returned, even for a null buffer.
  EXPECT_EQ(plan.FillSaveBuffer(buffer.data()), 0);
  EXPECT_EQ(buffer, std::vector<unsigned char>(kHeader, 0xEE));
  EXPECT_EQ(plan.FillSaveBuffer(nullptr), 0);

  // An objective alone is enough for an image again, and it is header-only because End emptied the
  // action list.
  plan.SetObjective(&objective);
  EXPECT_EQ(plan.FillSaveBuffer(buffer.data()), kHeader);
}

TEST_F(StrategyImage, ShortImagesRestoreWhatFitsAndNeverReadBeyond) {
  std::vector<unsigned char> saved = Saved();
  for (std::size_t length = 0; length <= saved.size(); ++length) {
    restored.FreeActionList();
    // Each round starts from a plan with ID 77 and goal 99, so an untouched plan can be
    // recognised.
    restored.Init(Goal{99, 1, 0}, 77);
    std::size_t taken = Restore(saved, length);
    SCOPED_TRACE(length);
    if (length < kHeader) {
      EXPECT_EQ(taken, 0u);
      EXPECT_EQ(restored.GetID(), 77);
      EXPECT_EQ(restored.GetActionList(), nullptr);
      continue;
    }
    EXPECT_LE(taken, length);
    // Whatever is consumed is the header plus whole action images.
    EXPECT_EQ((taken - kHeader) % kAction, 0u);
    // Steps without a whole image stay as the definition builds them.
    EXPECT_EQ(StepCount(restored), 3);
    EXPECT_EQ(restored.GetNextActionOrder(), 2);
    // Step 1 still has a reported action when no action image was taken, because it stays as the
    // definition builds it with action 9, or when both its image and its reported image fit; with
    // only step 1's image whole, the reported action is gone.
    EXPECT_EQ(restored.GetLastAction()->action.GetReported1Ptr() != nullptr,
              length >= kHeader + kAction * 2 || length < kHeader + kAction);
  }
}

TEST_F(StrategyImage, RestoreFollowsTheDefinitionsAsTheyAreNow) {
  std::vector<unsigned char> saved = Saved();

  Reload({}); // the strategy is gone
  // Without the strategy only the header is consumed: the ID and objective come back, but no list
  // and no cursor.
  EXPECT_EQ(Restore(saved, saved.size()), kHeader);
  EXPECT_EQ(restored.GetID(), kId);
  EXPECT_EQ(restored.GetObjective(), &objective);
  EXPECT_EQ(restored.GetActionList(), nullptr);
  EXPECT_EQ(restored.nextAction, nullptr);
  EXPECT_EQ(restored.lastAction, nullptr);

  Reload({Step(2)}); // shorter: the saved next position no longer exists
  Restore(saved, saved.size());
  EXPECT_EQ(StepCount(restored), 1);
  // Last order 1 still resolves in the one-step list, while next order 2 has no node to point at.
  EXPECT_EQ(restored.GetLastActionOrder(), 1);
  EXPECT_EQ(restored.GetNextAction(), nullptr);

  Reload({Step(1), Step(2), Step(3), Step(2), Step(3)}); // longer: the rest stays as built
  // All saved action images are consumed onto the first steps of the longer list.
  EXPECT_EQ(Restore(saved, saved.size()), saved.size());
  EXPECT_EQ(StepCount(restored), 5);
  EXPECT_EQ(restored.GetNextActionOrder(), 2);
  // The first step's saved image brought its reported action along.
  EXPECT_NE(restored.GetActionList()->action.GetReported1Ptr(), nullptr);
}

} // namespace
} // namespace kvn::test
