/*
 * Checks the saved form of a core. BSFillSaveBuffer writes a fixed image and, when the core has
 * attitudes, a dump of four bytes per node after it, then returns the count of bytes written.
 * Restoring takes two calls in order. BSRestoreFromBufferStep1 overwrites one core from a buffer
 * and keeps its last initiator only as a saved id. Once every core is back,
 * BSRestoreFromBufferStep2 turns that id into a pointer found among a list of cores and clears the
 * id. The helpers build a core whose fields all differ, save it into a vector and restore from
 * copies of exact length.
 */
#include "personality/core_image.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "kvn.h"

namespace {

// Every field distinct and multi-byte fields with distinct bytes, so a field
// written to the wrong offset or in the wrong byte order shows.
_Core SampleCore() {
  // Value-initialization zeroes every field not set below, including the tree and initiator
  // pointers, so their saved bytes are 0.
  _Core core{};
  // Saved little-endian as 02 01, the first two bytes the write test expects.
  core.type = 0x0102;
  core.wickedness = -5;
  core.anarchy = 7;
  core.initialAttitude = 11;
  core.attitudeChangeUnit = 12;
  core.suddenChangeProb = 13;
  core.wickednessFactor = 14;
  core.seemedMeanness = 15;
  core.meanness = 16;
  core.seemedWealth = 17;
  core.wealth = 18;
  core.beauty = 19;
  core.foreignness = -20;
  core.seemedIntelligence = 21;
  core.intelligence = 22;
  core.courage = 23;
  core.user1 = -2;
  core.user2 = 0x1234;
  core.user3 = 0x0506;
  core.id = 0x0A0B;
  core.environment = 3;
  core.lastReceivedActionId = 0x0C0D;
  core.lastActionId = 0x0E0F;
  // Four distinct bytes show the 32-bit byte order: they land as 04 03 02 01 in the image's last
  // four bytes.
  core.dead = 0x01020304;
  return core;
}

std::vector<unsigned char> Save(const _Core& core) {
  // Room for the image plus 64 nodes of four bytes. The vector is then shrunk to the count
  // BSFillSaveBuffer returns, so equal saves compare equal as vectors.
  std::vector<unsigned char> block(kvn::kCoreImageSize + 4 * 64);
  block.resize(BSFillSaveBuffer(core, block.data()));
  return block;
}

std::vector<unsigned char> Image(const std::vector<unsigned char>& block) {
  // Drops the tree dump and keeps only the fixed image, for comparisons where the dump's node
  // order may differ.
  return {block.begin(), block.begin() + kvn::kCoreImageSize};
}

// Restores step 1 from exactly `length` bytes of a copy, so that any read past
// the length is caught by AddressSanitizer.
void RestoreStep1(const std::vector<unsigned char>& block, std::size_t length, _Core* target) {
  std::vector<unsigned char> bytes(block.begin(), block.begin() + static_cast<long>(length));
  // The length is narrowed to the unsigned short Step1 takes; every length used here fits.
  BSRestoreFromBufferStep1(bytes.data(), static_cast<unsigned short>(length), target);
}

// A core whose every field is set, to see step 1 clear all of them.
_Core StaleCore() {
  _Core core = SampleCore();
  // SampleCore leaves the saved initiator id at 0, so it is set here to see step 1 reset it too.
  core.savedLastInitiatorId = 9;
  return core;
}

void ExpectCleared(const _Core& core) {
  const _Core cleared{};
  // Comparing saves checks every saved field at once. The pointers and the saved id, which the
  // image holds only as an id or a flag, are checked on their own below.
  EXPECT_EQ(Save(core), Save(cleared));
  EXPECT_EQ(core.attitudes, nullptr);
  EXPECT_EQ(core.lastInitiator, nullptr);
  EXPECT_EQ(core.savedLastInitiatorId, 0);
}

TEST(BSFillSaveBuffer, WritesTheImageAtItsOffsetsThenTheTreeDump) {
  _Core initiator{};
  initiator.id = 0x0307;
  _Core core = SampleCore();
  core.lastInitiator = &initiator;
  // Inserted as 9 then 4, yet the dump lists key 4 first. Each node is its key in little-endian,
  // then two bytes, both equal here to the value added (40 is 0x28, -60 is 0xC4).
  AddAttitude(9, 40, &core.attitudes);
  AddAttitude(4, -60, &core.attitudes);

  // Four bytes longer than needed and filled with 0xAA. The tail staying 0xAA shows nothing is
  // written past the 56 returned, which is 48 image bytes plus two nodes of 4.
  std::vector<unsigned char> buffer(48 + 8 + 4, 0xAA);
  ASSERT_EQ(BSFillSaveBuffer(core, buffer.data()), 56);
  const std::vector<unsigned char> expected = {
      0x02, 0x01, 0xFB, 0x07, 0x0B, 0x0C, 0x0D, 0x0E, // type, alignment, derived values
      0x0F, 0x10, 0x11, 0x12, 0x13, 0xEC, 0x15, 0x16, // seemed/true pairs, beauty, foreignness
      0x17, 0x00, 0xFE, 0xFF, 0x34, 0x12, 0x06, 0x05, // courage, unused, user1..3
      0x0B, 0x0A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // id, unused, a tree follows
      0x07, 0x03, 0x00, 0x00, 0x03, 0x00, 0x0D, 0x0C, // last initiator id, environment
      0x0F, 0x0E, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01, // last action, unused, dead
      0x04, 0x00, 0xC4, 0xC4, 0x09, 0x00, 0x28, 0x28, // tree dump: 4, then 9
      0xAA, 0xAA, 0xAA, 0xAA,
  };
  EXPECT_EQ(buffer, expected);
  // The nodes AddAttitude built are freed explicitly before the core leaves scope.
  DelAttitudeTree(&core.attitudes);

  // A null buffer writes nothing and reports 0 bytes.
  EXPECT_EQ(BSFillSaveBuffer(SampleCore(), nullptr), 0);
}

TEST(BSFillSaveBuffer, CoreWithoutTreeOrInitiatorIsTheImageAlone) {
  const std::vector<unsigned char> block = Save(SampleCore());
  ASSERT_EQ(block.size(), 48u);
  // Bytes 28 to 31 hold the tree-follows flag, and 32 to 35 the initiator id and an unused pair.
  // All are zero with neither tree nor initiator.
  for (std::size_t i = 28; i < 36; ++i) EXPECT_EQ(block[i], 0) << "byte " << i;

  // If the stale saved id 9 survived step 1, the save would write it at byte 32 and differ from
  // the block.
  _Core restored = StaleCore();
  RestoreStep1(block, block.size(), &restored);
  EXPECT_EQ(restored.attitudes, nullptr);
  EXPECT_EQ(Save(restored), block);
}

TEST(CoreImage, TwoStepRestoreGivesBackValuesTreesAndLinks) {
  _Core first = SampleCore();
  first.id = 2;
  _Core second = SampleCore();
  second.id = 4;
  second.wealth = -40;
  // The two point at each other, so neither link can be rebuilt until both cores exist again; that
  // is why restoring needs a second step.
  first.lastInitiator = &second;
  second.lastInitiator = &first;
  AddAttitude(4, 30, &first.attitudes);
  AddAttitude(6, -10, &first.attitudes);
  // After this the two values of key 6 differ, -10 and -5 as checked below, so the dump must carry
  // both.
  ModifyAttitude(6, 5, first.attitudes, 0);
  AddAttitude(2, -70, &second.attitudes);
  const std::vector<unsigned char> firstBlock = Save(first);
  const std::vector<unsigned char> secondBlock = Save(second);

  // Step 1 overwrites its target; a tree the target held stays its owner's.
  _Core firstRestored{};
  _Attitude* formerTree = nullptr;
  AddAttitude(99, 1, &formerTree);
  firstRestored.attitudes = formerTree;
  _Core secondRestored{};
  RestoreStep1(firstBlock, firstBlock.size(), &firstRestored);
  RestoreStep1(secondBlock, secondBlock.size(), &secondRestored);
  EXPECT_EQ(firstRestored.lastInitiator, nullptr);
  // The restored tree holds only keys 4 and 6, so the lookup of 99 gives -127 rather than the
  // former tree's 1.
  EXPECT_EQ(GetAttitude(99, firstRestored.attitudes, 1), -127);
  DelAttitudeTree(&formerTree);

  // Cores are found by id, not by index: index 1 holds id 4, index 2 holds id 2, and the null
  // entry is passed over.
  _Core* population[] = {nullptr, &secondRestored, &firstRestored};
  // Step 2 runs only after both step 1 calls, since each core resolves its saved id against the
  // other restored core.
  BSRestoreFromBufferStep2(&firstRestored, population, 3);
  BSRestoreFromBufferStep2(&secondRestored, population, 3);
  EXPECT_EQ(firstRestored.lastInitiator, &secondRestored);
  EXPECT_EQ(secondRestored.lastInitiator, &firstRestored);
  EXPECT_EQ(GetAttitude(6, firstRestored.attitudes, 0), -10);
  EXPECT_EQ(GetAttitude(6, firstRestored.attitudes, 1), -5);
  EXPECT_EQ(GetAttitude(4, firstRestored.attitudes, 1), 30);
  EXPECT_EQ(GetAttitude(2, secondRestored.attitudes, 1), -70);
  // The restored tree holds the same nodes in another shape, so its dump may
  // differ in order; the images must match byte for byte.
  EXPECT_EQ(Image(Save(firstRestored)), Image(firstBlock));
  EXPECT_EQ(Image(Save(secondRestored)), Image(secondBlock));

  // The two originals and the two restored cores own four separate trees.
  for (_Core* core : {&first, &second, &firstRestored, &secondRestored}) {
    DelAttitudeTree(&core->attitudes);
  }
}

TEST(BSRestoreFromBufferStep2, ResolvesTheSavedInitiatorAmongTheCores) {
  _Core three{}, sevenA{}, sevenB{}, zero{};
  three.id = 3;
  sevenA.id = 7;
  sevenB.id = 7;
  // The null entry and the duplicate id 7 check that empty slots are skipped and that the earliest
  // match wins.
  _Core* withSeven[] = {&three, nullptr, &sevenA, &sevenB};
  _Core* withZero[] = {&zero, &three};
  struct Case {
    const char* name;
    unsigned short savedId;
    _Core** cores;
    unsigned short count;
    _Core* expected;
  } cases[] = {
      {"first match", 7, withSeven, 4, &sevenA},
      {"beyond the count", 7, withSeven, 2, nullptr},
      {"no such core", 8, withSeven, 4, nullptr},
      {"no cores", 7, nullptr, 4, nullptr},
      {"id 0 is no initiator", 0, withZero, 2, nullptr},
  };
  // Each case starts with a stale pointer to three, so a failed lookup must set it to null rather
  // than leave it.
  for (const Case& c : cases) {
    _Core core{};
    core.id = 1;
    core.lastInitiator = &three;
    core.savedLastInitiatorId = c.savedId;
    BSRestoreFromBufferStep2(&core, c.cores, c.count);
    EXPECT_EQ(core.lastInitiator, c.expected) << c.name;
    // The saved id is cleared in every case, whether a core was found or not.
    EXPECT_EQ(core.savedLastInitiatorId, 0) << c.name;
  }
  // A null core must be tolerated.
  BSRestoreFromBufferStep2(nullptr, withSeven, 4);
}

TEST(BSRestoreFromBufferStep1, SavingBeforeStep2KeepsTheInitiatorId) {
  _Core initiator{};
  initiator.id = 7;
  _Core core = SampleCore();
  core.lastInitiator = &initiator;
  const std::vector<unsigned char> block = Save(core);
  // Byte 32 holds the id of the core lastInitiator points at, not the pointer.
  EXPECT_EQ(block[32], 7);

  _Core restored{};
  RestoreStep1(block, block.size(), &restored);
  EXPECT_EQ(restored.savedLastInitiatorId, 7);
  // Before step 2 the initiator lives only as this id, and a save writes it back, so saving
  // between the steps loses nothing.
  EXPECT_EQ(Save(restored), block);
}

TEST(BSRestoreFromBufferStep1, ReadsNothingBeyondTheLength) {
  _Core core = SampleCore();
  for (unsigned short key : {5, 3, 8})
    AddAttitude(key, static_cast<signed char>(key), &core.attitudes);
  const std::vector<unsigned char> block = Save(core);
  // 48 image bytes plus three nodes. The cases below show the dump holds key 3 first, then 8, then
  // 5.
  ASSERT_EQ(block.size(), 60u);
  DelAttitudeTree(&core.attitudes);

  struct Case {
    std::size_t length;
    bool restored;
    std::vector<unsigned short> keys; // found in the restored tree
  } cases[] = {
      {60, true, {3, 5, 8}}, {59, true, {3, 8}}, {52, true, {3}}, {51, true, {}},
      {48, true, {}},        {47, false, {}},    {1, false, {}},  {0, false, {}},
  };
  // A node cut short is dropped whole. At 48 bytes the image is restored with no tree, though the
  // flag says one follows. Below 48 nothing is restored and the target is left cleared, not stale.
  for (const Case& c : cases) {
    _Core target = StaleCore();
    RestoreStep1(block, c.length, &target);
    if (c.restored) {
      EXPECT_EQ(target.id, core.id) << "length " << c.length;
      std::vector<unsigned short> keys;
      for (unsigned short key : {3, 5, 8}) {
        if (GetAttitude(key, target.attitudes, 1) == key) keys.push_back(key);
      }
      EXPECT_EQ(keys, c.keys) << "length " << c.length;
    } else {
      // A short buffer must also drop the stale tree, the pointer and the saved id.
      ExpectCleared(target);
    }
    DelAttitudeTree(&target.attitudes);
  }
}

TEST(BSRestoreFromBufferStep1, ReadsATreeOnlyWhenTheImageSaysOneFollows) {
  _Core core = SampleCore();
  AddAttitude(5, 5, &core.attitudes);
  std::vector<unsigned char> block = Save(core);
  DelAttitudeTree(&core.attitudes);
  // Zeroes the 32-bit tree flag while the node's bytes stay in the buffer.
  for (std::size_t i = 28; i < 32; ++i) block[i] = 0;

  _Core target{};
  RestoreStep1(block, block.size(), &target);
  EXPECT_EQ(target.attitudes, nullptr);

  target = StaleCore();
  // A null buffer clears the target, as a buffer shorter than the image does.
  BSRestoreFromBufferStep1(nullptr, 48, &target);
  ExpectCleared(target);
  // A null target must be tolerated.
  BSRestoreFromBufferStep1(block.data(), static_cast<unsigned short>(block.size()), nullptr);
}

} // namespace
