/*
 * Round-trips Action through its fixed-size save image. FillSaveBuffer writes one kActionImageSize
 * image for the action, then one for each reported action it holds, first slot before second, and
 * returns the byte count; a reported action's own reported action is not written.
 * RestoreFromBuffer reads the images back and turns the saved being and item identifiers into
 * pointers by searching the given cores and their per-being item arrays. It also takes actionFn
 * from the identifier's current definition. The bounded overload and RestoreActionFromImage stop
 * at the stated length and return the number of bytes they consumed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "actions/action_image.h"
#include "kvn.h"
#include "support/definition_set.h"

namespace kvn::test {
namespace {

int DefaultAction(void*) { return 1; }
// Linked only after saving, so a restored action carrying it shows the function comes from the
// definitions at restore time and not from the image.
int RelinkedAction(void*) { return 2; }

// Two beings, one item of the second, and a vital action between them that
// carries a second reported action (which has one of its own).
class ActionImage : public DefinitionsTest {
protected:
  void SetUp() override {
    DefinitionSet set;
    set.actions = {MakeAction(300, "Strike"), MakeAction(11, "Say")};
    ASSERT_EQ(set.Load(DefaultAction), 1);
    initiator.id = 2;
    initiator.meanness = 10;
    objective.id = 4;
    objective.meanness = 30;
    item.id = 9;
    item.ownerId = 4;

    // These are set before the targets so the image holds a non-default value for each of these
    // fields.
    action.forced = 1;
    action.SetTargetAssignmentCriteria(3);
    action.SetRefTAC(4);
    action.SetFailureGoto(6);
    action.InitTargets(&initiator, &objective, &item);
    // nested hangs from said, which goes in the second slot; said's scores all differ, so its
    // image can be told apart from the main one.
    Action nested(atVerbal, 0, 0, 0, 0, 0, 0, 12, 0, 0, nullptr);
    Action said(atVerbal, 1, 2, 3, 4, 5, 6, 11, 7, 8, nullptr);
    said.SetReported1(&nested);
    action.SetReported2(&said);
  }

  // The buffer is filled with 0xEE and sized for three images, then cut to the count
  // FillSaveBuffer returns, so any byte the save left unwritten would still read 0xEE.
  std::vector<unsigned char> Saved() {
    std::vector<unsigned char> buffer(3 * kActionImageSize, 0xEE);
    buffer.resize(action.FillSaveBuffer(buffer.data()));
    return buffer;
  }

  // Both cores are searched; the item arrays are indexed like the cores, so only the objective
  // (index 1) offers an item.
  std::size_t Restore(Action& target, const unsigned char* image, std::size_t length) {
    return target.RestoreFromBuffer(image, length, cores.data(), 2, itemArrays.data(),
                                    itemCounts.data());
  }

  _Core initiator{};
  _Core objective{};
  ItemScores item{};
  ItemScores* objectiveItems[1] = {&item};
  std::array<_Core*, 2> cores{&initiator, &objective};
  std::array<ItemScores**, 2> itemArrays{nullptr, objectiveItems};
  std::array<unsigned short, 2> itemCounts{0, 1};
  Action action{atVital, 5, 40, -20, 7, 8, -20, 300, -60, 70, nullptr};
};

TEST_F(ActionImage, FieldsLieAtTheirOffsetsAndReportedImagesAnnounceNothing) {
  std::vector<unsigned char> saved = Saved();
  // Two 52-byte images: the action and its second reported action. The nested action is absent.
  ASSERT_EQ(saved.size(), 104u);
  // clang-format off
  const std::vector<unsigned char> expected = {
      0, 0, 0, 0,   1, 0, 0, 0,   1, 0, 0, 0,   0x2C, 0x01, 0, 0,   // flags, forced, id 300
      4, 0, 0, 0,   2, 0, 0, 0,   4, 0, 0, 0,   9, 0, 0, 0,         // owner, beings, item
      5, 28, 40, 28, 0xEC, 0xF2, 0xEC, 0xEC,                        // basic and actual scores
      7, 8,   0xC4, 70,   3, 4, 6,   4,   1, 0, 0, 0};              // solid, limits, TAC, type, ready
  // clang-format on
  EXPECT_EQ(std::vector<unsigned char>(saved.begin(), saved.begin() + 52), expected);
  // The reported action's own reported action is not saved, so its image announces none.
  EXPECT_EQ(saved[52], 0);
  EXPECT_EQ(saved[56], 0);
  // The reported image uses the main image's layout, so its identifier, difficulty and type sit at
  // the main offsets plus 52.
  EXPECT_EQ(saved[52 + 12], 11);
  EXPECT_EQ(saved[52 + 32], 1);
  EXPECT_EQ(saved[52 + 47], atVerbal);
}

TEST_F(ActionImage, RoundTripGivesAnEqualActionWithTheDefinitionsCurrentFunction) {
  std::vector<unsigned char> saved = Saved();
  LinkFnToAction(300, RelinkedAction);

  Action restored;
  // The overload without a length is used here, on an image known to be complete.
  restored.RestoreFromBuffer(saved.data(), cores.data(), 2, itemArrays.data(), itemCounts.data());
  EXPECT_EQ(restored.GetInitiator(), &initiator);
  EXPECT_EQ(restored.GetObjective(), &objective);
  EXPECT_EQ(restored.GetObjItem(), &item);
  EXPECT_EQ(restored.IsReady(), 1);
  EXPECT_EQ(restored.actionFn, RelinkedAction);
  ASSERT_NE(restored.GetReported2Ptr(), nullptr);
  // Only the second slot was saved and the nested action was never written, so both of these stay
  // empty.
  EXPECT_EQ(restored.GetReported1Ptr(), nullptr);
  // Reported action 11 was not relinked, so it still has the function Load gave it.
  EXPECT_EQ(restored.GetReported2Ptr()->actionFn, DefaultAction);
  EXPECT_EQ(restored.GetReported2Ptr()->GetReported1Ptr(), nullptr);

  std::vector<unsigned char> again(3 * kActionImageSize);
  again.resize(restored.FillSaveBuffer(again.data()));
  // Saving the restored action reproduces the original bytes exactly.
  EXPECT_EQ(again, saved);
}

TEST_F(ActionImage, ReferencesMissingFromThePopulationBecomeNone) {
  std::vector<unsigned char> saved = Saved();
  Action restored(&action); // targets and reported actions of its own, all to be replaced
  ASSERT_NE(restored.GetReported2Ptr(), nullptr);
  // With a population of 1 only the initiator is searched, so objective 4 goes unresolved; with
  // the item count at 0, item 9 does too.
  itemCounts[1] = 0;
  // Both images are still consumed even though some references fail.
  EXPECT_EQ(RestoreActionFromImage(restored, saved.data(), saved.size(), cores.data(), 1,
                                   itemArrays.data(), itemCounts.data()),
            104u);
  EXPECT_EQ(restored.GetInitiator(), &initiator);
  EXPECT_EQ(restored.GetObjective(), nullptr);
  EXPECT_EQ(restored.GetObjItem(), nullptr);
  // Without an objective the restored action is not ready.
  EXPECT_EQ(restored.IsReady(), 0);
}

TEST_F(ActionImage, UnknownIdentifierRestoresWithoutFunction) {
  // Identifier 77 has no definition, so the function given here does not survive the restore.
  Action unknown(atVerbal, 0, 0, 0, 0, 0, 0, 77, 0, 0, DefaultAction);
  unsigned char image[kActionImageSize];
  ASSERT_EQ(unknown.FillSaveBuffer(image), kActionImageSize);
  Action restored;
  EXPECT_EQ(Restore(restored, image, sizeof image), kActionImageSize);
  EXPECT_EQ(restored.GetID(), 77);
  EXPECT_EQ(restored.actionFn, nullptr);
}

// A null buffer writes nothing and returns 0.
TEST_F(ActionImage, NothingWrittenWithoutBuffer) { EXPECT_EQ(action.FillSaveBuffer(nullptr), 0); }

// Each buffer is exactly as long as stated, so a read past it is caught.
TEST_F(ActionImage, RestoreStaysWithinTheGivenLength) {
  Action said(atVerbal, 1, 2, 3, 4, 5, 6, 11, 7, 8, nullptr);
  action.SetReported1(&said);
  std::vector<unsigned char> saved = Saved();
  // 156 bytes is three images: the action, then the first reported action, then the second.
  ASSERT_EQ(saved.size(), 156u);
  struct Case {
    std::size_t length;
    std::size_t consumed;
    bool first;
    bool second;
  };
  // Below 52 bytes nothing is read and the action keeps identifier 5. One whole image restores the
  // action alone. A reported image is taken only when all 52 of its bytes are present.
  for (const Case& c :
       {Case{0, 0, false, false}, Case{51, 0, false, false}, Case{52, 52, false, false},
        Case{103, 52, false, false}, Case{104, 104, true, false}, Case{155, 104, true, false},
        Case{156, 156, true, true}}) {
    SCOPED_TRACE(c.length);
    // At least one byte is allocated, so the zero-length case still passes a non-null pointer; the
    // null pointer is checked separately below.
    auto exact = std::make_unique<unsigned char[]>(std::max<std::size_t>(c.length, 1));
    std::copy_n(saved.begin(), c.length, exact.get());
    Action restored(atMechanic, 0, 0, 0, 0, 0, 0, 5, 0, 0, nullptr);
    EXPECT_EQ(Restore(restored, exact.get(), c.length), c.consumed);
    EXPECT_EQ(restored.GetID(), c.consumed ? 300 : 5);
    EXPECT_EQ(restored.GetReported1Ptr() != nullptr, c.first);
    EXPECT_EQ(restored.GetReported2Ptr() != nullptr, c.second);
  }
  Action untouched;
  // A null image reads nothing, whatever length is stated.
  EXPECT_EQ(Restore(untouched, nullptr, 1000), 0u);
}

} // namespace
} // namespace kvn::test
