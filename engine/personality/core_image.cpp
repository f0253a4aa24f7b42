/*
 * Saves a being's core as a fixed-size little-endian image followed by its attitude tree's dump,
 * and restores it in two steps. WriteCoreImage and ReadCoreImage map each field to a fixed offset,
 * and the attitudes field records only whether a dump follows. Step 1 rebuilds the fields and the
 * tree and keeps the last initiator as a bare id. Step 2 turns that id into a pointer to one of
 * the cores passed in. Saving checks the whole length before any byte is written.
 */
#include "personality/core_image.h"

#include <algorithm>
#include <cstdint>

#include "dbformat/little_endian.h"
#include "foundation/errors.h"
#include "kvn.h"
#include "personality/reference_lookup.h"

namespace kvn {
namespace {

// Offsets in the saved image; the bytes in between are unused and saved as 0.
constexpr int kTypeOffset = 0;
// Type is 16 bits at 0 and 1, so the signed bytes start at 2; the gaps at 17, 26–27, 37 and 42–43
// stay zero.
constexpr int kWickednessOffset = 2;
constexpr int kAnarchyOffset = 3;
constexpr int kInitialAttitudeOffset = 4;
constexpr int kAttitudeChangeUnitOffset = 5;
constexpr int kSuddenChangeProbOffset = 6;
constexpr int kWickednessFactorOffset = 7;
constexpr int kSeemedMeannessOffset = 8;
constexpr int kMeannessOffset = 9;
constexpr int kSeemedWealthOffset = 10;
constexpr int kWealthOffset = 11;
constexpr int kBeautyOffset = 12;
constexpr int kForeignnessOffset = 13;
constexpr int kSeemedIntelligenceOffset = 14;
constexpr int kIntelligenceOffset = 15;
constexpr int kCourageOffset = 16;
constexpr int kUser1Offset = 18;
constexpr int kUser2Offset = 20;
constexpr int kUser3Offset = 22;
constexpr int kIdOffset = 24;
// Four bytes here and at 32 hold, respectively, a 0/1 flag and a 16-bit id widened to 32 bits.
constexpr int kAttitudesOffset = 28;
constexpr int kLastInitiatorOffset = 32;
constexpr int kEnvironmentOffset = 36;
constexpr int kLastReceivedActionIdOffset = 38;
constexpr int kLastActionIdOffset = 40;
constexpr int kDeadOffset = 44;

// The image keeps no address: its attitudes field only says whether a tree
// dump follows.
constexpr std::uint32_t kTreeFollows = 1;
// A core restored by step 1 but not yet by step 2 still holds its initiator
// as an id; saving it then keeps that id rather than losing the link.
unsigned short LastInitiatorId(const _Core& core) {
  return core.lastInitiator != nullptr ? core.lastInitiator->id : core.savedLastInitiatorId;
}

} // namespace

void WriteCoreImage(const _Core& core, unsigned char* image) {
  // Zeroing the whole image first is what keeps the unused bytes between fields at 0, whatever the
  // buffer held.
  std::fill_n(image, kCoreImageSize, 0);
  le::WriteU16(image + kTypeOffset, core.type);
  le::WriteS8(image + kWickednessOffset, core.wickedness);
  le::WriteS8(image + kAnarchyOffset, core.anarchy);
  le::WriteS8(image + kInitialAttitudeOffset, core.initialAttitude);
  le::WriteS8(image + kAttitudeChangeUnitOffset, core.attitudeChangeUnit);
  le::WriteS8(image + kSuddenChangeProbOffset, core.suddenChangeProb);
  le::WriteS8(image + kWickednessFactorOffset, core.wickednessFactor);
  le::WriteS8(image + kSeemedMeannessOffset, core.seemedMeanness);
  le::WriteS8(image + kMeannessOffset, core.meanness);
  le::WriteS8(image + kSeemedWealthOffset, core.seemedWealth);
  le::WriteS8(image + kWealthOffset, core.wealth);
  le::WriteS8(image + kBeautyOffset, core.beauty);
  le::WriteS8(image + kForeignnessOffset, core.foreignness);
  le::WriteS8(image + kSeemedIntelligenceOffset, core.seemedIntelligence);
  le::WriteS8(image + kIntelligenceOffset, core.intelligence);
  le::WriteS8(image + kCourageOffset, core.courage);
  le::WriteS16(image + kUser1Offset, core.user1);
  le::WriteS16(image + kUser2Offset, core.user2);
  le::WriteS16(image + kUser3Offset, core.user3);
  le::WriteU16(image + kIdOffset, core.id);
  // Any tree, even one of a single node, writes 1; a later restore reads the dump only when this
  // is nonzero.
  le::WriteU32(image + kAttitudesOffset, core.attitudes != nullptr ? kTreeFollows : 0);
  le::WriteU32(image + kLastInitiatorOffset, LastInitiatorId(core));
  le::WriteU8(image + kEnvironmentOffset, core.environment);
  le::WriteU16(image + kLastReceivedActionIdOffset, core.lastReceivedActionId);
  le::WriteU16(image + kLastActionIdOffset, core.lastActionId);
  le::WriteS32(image + kDeadOffset, core.dead);
}

// Leaves attitudes and lastInitiator as they were; the caller decides about the tree from
// CoreImageHasTree.
void ReadCoreImage(const unsigned char* image, _Core& core) {
  core.type = le::ReadU16(image + kTypeOffset);
  core.wickedness = le::ReadS8(image + kWickednessOffset);
  core.anarchy = le::ReadS8(image + kAnarchyOffset);
  core.initialAttitude = le::ReadS8(image + kInitialAttitudeOffset);
  core.attitudeChangeUnit = le::ReadS8(image + kAttitudeChangeUnitOffset);
  core.suddenChangeProb = le::ReadS8(image + kSuddenChangeProbOffset);
  core.wickednessFactor = le::ReadS8(image + kWickednessFactorOffset);
  core.seemedMeanness = le::ReadS8(image + kSeemedMeannessOffset);
  core.meanness = le::ReadS8(image + kMeannessOffset);
  core.seemedWealth = le::ReadS8(image + kSeemedWealthOffset);
  core.wealth = le::ReadS8(image + kWealthOffset);
  core.beauty = le::ReadS8(image + kBeautyOffset);
  core.foreignness = le::ReadS8(image + kForeignnessOffset);
  core.seemedIntelligence = le::ReadS8(image + kSeemedIntelligenceOffset);
  core.intelligence = le::ReadS8(image + kIntelligenceOffset);
  core.courage = le::ReadS8(image + kCourageOffset);
  core.user1 = le::ReadS16(image + kUser1Offset);
  core.user2 = le::ReadS16(image + kUser2Offset);
  core.user3 = le::ReadS16(image + kUser3Offset);
  core.id = le::ReadU16(image + kIdOffset);
  core.environment = le::ReadU8(image + kEnvironmentOffset);
  core.lastReceivedActionId = le::ReadU16(image + kLastReceivedActionIdOffset);
  core.lastActionId = le::ReadU16(image + kLastActionIdOffset);
  core.dead = le::ReadS32(image + kDeadOffset);
  // Only the low 16 bits of the saved initiator are an identifier.
  core.savedLastInitiatorId = le::ReadU16(image + kLastInitiatorOffset);
}

bool CoreImageHasTree(const unsigned char* image) {
  return le::ReadU32(image + kAttitudesOffset) != 0;
}

} // namespace kvn

// An image plus four bytes per node: a core with a three-node tree needs kCoreImageSize + 12.
std::size_t BSGetSaveBufferSize(const _Core& core) {
  return kvn::kCoreImageSize + GetAttitudeTreeDumpSize(core.attitudes);
}

// The core is taken by value, and only its tree pointer is followed, to dump the nodes after the
// image.
unsigned short BSFillSaveBuffer(_Core core, unsigned char* buffer) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (buffer == nullptr) return 0;
  const std::size_t length = BSGetSaveBufferSize(core);
  // The total is checked here, so the dump written next, being shorter, fits the same bound and
  // the cast below keeps every byte.
  if (!kvn::FitsSavedLength(length)) return 0;
  kvn::WriteCoreImage(core, buffer);
  DumpAttitudeTree2Buffer(core.attitudes, buffer + kvn::kCoreImageSize);
  return static_cast<unsigned short>(length);
}

// The first of two calls: this one needs only the block, so it can run for each being before any
// pointers between beings exist.
void BSRestoreFromBufferStep1(unsigned char* block, unsigned short length, _Core* target) {
  if (target == nullptr) return;
  // The target is overwritten, not released: a tree it held is its owner's to free.
  *target = _Core{};
  // A block shorter than an image holds no core that could be trusted.
  if (block == nullptr || length < kvn::kCoreImageSize) return;
  kvn::ReadCoreImage(block, *target);
  // The bytes after the image go to the tree restore, which reads them in whole four-byte entries
  // and ignores a trailing remainder; the subtraction cannot wrap, as the check above ensures
  // length is at least an image.
  if (kvn::CoreImageHasTree(block)) {
    target->attitudes = RestoreAttitudeTreeFromBuffer(
        block + kvn::kCoreImageSize, static_cast<unsigned short>(length - kvn::kCoreImageSize));
  }
}

// An id matching none of the cores leaves lastInitiator null; with the id cleared next, a later
// save then writes 0 for the initiator.
void BSRestoreFromBufferStep2(_Core* core, _Core** cores, unsigned short count) {
  if (core == nullptr) return;
  core->lastInitiator = kvn::FindSavedBeing(core->savedLastInitiatorId, cores, count);
  // Cleared so that LastInitiatorId takes the pointer's id from now on, not a stale saved one.
  core->savedLastInitiatorId = 0;
}
