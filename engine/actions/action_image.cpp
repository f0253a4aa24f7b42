// Action: the saved image and its restore.
#include "actions/action_image.h"

#include <cstdint>
#include <iterator>
#include <limits>

#include "actions/action.h"
#include "dbformat/little_endian.h"
#include "personality/reference_lookup.h"

namespace {

// Offsets within one image.
constexpr std::size_t kHasReported1At = 0;
constexpr std::size_t kHasReported2At = 4;
constexpr std::size_t kForcedAt = 8;
constexpr std::size_t kIdAt = 12;
constexpr std::size_t kUnusedAt = 14;
// Four 32-bit identifiers follow here: the item's owner, the initiator, the objective and the
// item.
constexpr std::size_t kItemOwnerAt = 16;
constexpr std::size_t kInitiatorAt = 20;
constexpr std::size_t kObjectiveAt = 24;
constexpr std::size_t kItemAt = 28;
// Eight signed bytes hold difficulty, wickedness, anarchy and attitude change as basic and actual
// pairs, basic first. They are followed by the two solid scores at 40, the two attitude limits at
// 42, and the target criteria, reference and failure goto at 44 to 46.
constexpr std::size_t kScoresAt = 32;
constexpr std::size_t kSolidScoresAt = 40;
constexpr std::size_t kAttitudeLimitsAt = 42;
constexpr std::size_t kTacAt = 44;
constexpr std::size_t kTypeAt = 47;
// The ready value takes four bytes, like forced.
constexpr std::size_t kReadyAt = 48;

// Identifiers are saved widened to 32 bits; the unused bytes hold 0.
constexpr std::size_t kZeroBytesAt[] = {
    kUnusedAt,        kUnusedAt + 1,    kItemOwnerAt + 2, kItemOwnerAt + 3, kInitiatorAt + 2,
    kInitiatorAt + 3, kObjectiveAt + 2, kObjectiveAt + 3, kItemAt + 2,      kItemAt + 3};

// WriteImage writes a presence flag as 0 or 1, so any larger 32-bit value marks the bytes as not
// an image.
bool IsFlag(const unsigned char* field) { return kvn::le::ReadU32(field) <= 1; }

// One image on its own, as WriteImage leaves it; `reportedOne` says that it
// belongs to a reported action, which announces no reported actions itself.
bool IsWrittenImage(const unsigned char* image, bool reportedOne) {
  for (std::size_t at : kZeroBytesAt)
    if (image[at] != 0) return false;
  // A reported image is written with announceReported false, so both of its flags must be 0.
  if (reportedOne)
    return kvn::le::ReadU32(image + kHasReported1At) == 0 &&
           kvn::le::ReadU32(image + kHasReported2At) == 0;
  return IsFlag(image + kHasReported1At) && IsFlag(image + kHasReported2At);
}

// Writes the action's own image. Reported actions of a reported action are
// never written, so a reported image announces none.
void WriteImage(const Action& action, unsigned char* image, bool announceReported) {
  using namespace kvn::le;
  // A flag is 1 only in the top-level image, and only when that reported action exists. This
  // matches the images FillSaveBuffer appends after it.
  WriteU32(image + kHasReported1At, announceReported && action.reported1 ? 1 : 0);
  WriteU32(image + kHasReported2At, announceReported && action.reported2 ? 1 : 0);
  WriteS32(image + kForcedAt, action.forced);
  WriteU16(image + kIdAt, action.id);
  WriteU16(image + kUnusedAt, 0);
  // Objects are saved as identifiers, with 0 for an absent one. The item is saved together with
  // its owner's id so that ReadImage can find it again.
  WriteU32(image + kItemOwnerAt, action.objItem ? action.objItem->ownerId : 0);
  WriteU32(image + kInitiatorAt, action.initiator ? action.initiator->id : 0);
  WriteU32(image + kObjectiveAt, action.objective ? action.objective->id : 0);
  WriteU32(image + kItemAt, action.objItem ? action.objItem->id : 0);
  const signed char scores[] = {action.basicDifficulty,     action.actualDifficulty,
                                action.basicWickedness,     action.actualWickedness,
                                action.basicAnarchy,        action.actualAnarchy,
                                action.basicAttitudeChange, action.actualAttitudeChange};
  // Here sizeof gives bytes, which equals the element count because the elements are signed char.
  for (std::size_t i = 0; i < sizeof scores; ++i) WriteS8(image + kScoresAt + i, scores[i]);
  WriteS8(image + kSolidScoresAt, action.minIntelligence);
  WriteS8(image + kSolidScoresAt + 1, action.requiredCourage);
  WriteS8(image + kAttitudeLimitsAt, action.minAttitude);
  WriteS8(image + kAttitudeLimitsAt + 1, action.maxAttitude);
  WriteU8(image + kTacAt, action.targetAssignmentCriteria);
  WriteU8(image + kTacAt + 1, action.refTAC);
  WriteU8(image + kTacAt + 2, action.failureGoto);
  WriteU8(image + kTypeAt, action.type);
  WriteS32(image + kReadyAt, action.ready);
}

// This bundles the caller's being and item tables that saved identifiers are resolved against; it
// only borrows them.
struct Population {
  _Core** cores;
  unsigned short count;
  ItemScores*** items;
  unsigned short* itemCounts;
};

// Restores the action's own values from one image; its reported actions are
// dropped. The targets are cleared first so that a reference the population
// cannot resolve ends up as none rather than as a leftover.
void ReadImage(Action& action, const unsigned char* image, const Population& population) {
  using namespace kvn::le;
  // A restore never keeps the reported actions from before; RestoreActionFromImage attaches new
  // ones afterwards.
  action.SetReported1(nullptr);
  action.SetReported2(nullptr);
  action.forced = ReadS32(image + kForcedAt);
  action.id = ReadU16(image + kIdAt);
  signed char* scores[] = {&action.basicDifficulty,     &action.actualDifficulty,
                           &action.basicWickedness,     &action.actualWickedness,
                           &action.basicAnarchy,        &action.actualAnarchy,
                           &action.basicAttitudeChange, &action.actualAttitudeChange};
  for (std::size_t i = 0; i < std::size(scores); ++i) *scores[i] = ReadS8(image + kScoresAt + i);
  action.minIntelligence = ReadS8(image + kSolidScoresAt);
  action.requiredCourage = ReadS8(image + kSolidScoresAt + 1);
  action.minAttitude = ReadS8(image + kAttitudeLimitsAt);
  action.maxAttitude = ReadS8(image + kAttitudeLimitsAt + 1);
  action.targetAssignmentCriteria = ReadU8(image + kTacAt);
  action.refTAC = ReadU8(image + kTacAt + 1);
  action.failureGoto = ReadU8(image + kTacAt + 2);
  action.type = kvn::StoredActionType(ReadU8(image + kTypeAt));
  // InitTargets below sets ready again from the restored targets and wickedness, so this stored
  // value is replaced.
  action.ready = ReadS32(image + kReadyAt);

  // Only the low 16 bits of each saved identifier are used.
  auto savedId = [image](std::size_t at) {
    return static_cast<unsigned short>(ReadU32(image + at));
  };
  _Core* initiator = kvn::FindSavedBeing(savedId(kInitiatorAt), population.cores, population.count);
  _Core* objective = kvn::FindSavedBeing(savedId(kObjectiveAt), population.cores, population.count);
  ItemScores* item = FindItemAddress(savedId(kItemAt), savedId(kItemOwnerAt), population.count,
                                     population.items, population.itemCounts);
  action.ResetTargets();
  // When both beings and the wickedness are known, InitTargets also recomputes the actual scores.
  // This replaces the saved actual scores with values drawn from the current beings.
  action.InitTargets(initiator, objective, item);
  // The function pointer is not saved. It is looked up again from the definition for the restored
  // id, and it is null when no such definition exists.
  const _ActionDefNode* definition = GetActionNode(action.id);
  action.actionFn = definition ? definition->actionFn : nullptr;
}

} // namespace

namespace kvn {

// The result is the bytes one saved action occupies: its own image plus one image per announced
// reported action. It is 0 when the length falls short or any image fails the test. For example,
// flags 1 and 0 need two images, so a shorter length returns 0.
std::size_t WrittenActionImageLength(const unsigned char* image, std::size_t length) {
  if (!image || length < kActionImageSize || !IsWrittenImage(image, false)) return 0;
  std::size_t taken = kActionImageSize;
  for (std::size_t flag : {kHasReported1At, kHasReported2At}) {
    if (le::ReadU32(image + flag) == 0) continue;
    // The subtraction cannot wrap, because taken never exceeds length at this point.
    if (length - taken < kActionImageSize || !IsWrittenImage(image + taken, true)) return 0;
    taken += kActionImageSize;
  }
  return taken;
}

std::size_t RestoreActionFromImage(Action& action, const unsigned char* image, std::size_t length,
                                   _Core** cores, unsigned short count, ItemScores*** items,
                                   unsigned short* itemCounts) {
  // Only the length is checked here, not the zero bytes; any nonzero flag counts as present.
  if (!image || length < kActionImageSize) return 0;
  const Population population{cores, count, items, itemCounts};
  const bool hasReported1 = le::ReadU32(image + kHasReported1At) != 0;
  const bool hasReported2 = le::ReadU32(image + kHasReported2At) != 0;
  ReadImage(action, image, population);
  std::size_t consumed = kActionImageSize;

  Action** slots[] = {hasReported1 ? &action.reported1 : nullptr,
                      hasReported2 ? &action.reported2 : nullptr};
  for (Action** slot : slots) {
    // A reported image that does not fit is skipped, and its slot stays empty because ReadImage
    // cleared it. For example, with both flags set and room for only two images, reported1 alone
    // is restored and two image lengths are returned.
    if (!slot || length - consumed < kActionImageSize) continue;
    // From here the reported action is owned by this action and is released by its destructor or
    // by the next SetReported call.
    Action* reported = new Action();
    ReadImage(*reported, image + consumed, population);
    *slot = reported;
    consumed += kActionImageSize;
  }
  return consumed;
}

} // namespace kvn

std::size_t Action::GetSaveBufferSize() {
  // This matches what FillSaveBuffer writes: one image, plus one for each reported action present.
  return kvn::kActionImageSize * (1 + (reported1 ? 1 : 0) + (reported2 ? 1 : 0));
}

// At most three images: an action always fits its 16-bit length.
unsigned short Action::FillSaveBuffer(unsigned char* buffer) {
  // The caller must supply at least GetSaveBufferSize() bytes; only a null buffer is checked.
  if (!buffer) return 0;
  WriteImage(*this, buffer, true);
  std::size_t length = kvn::kActionImageSize;
  for (const Action* reported : {reported1, reported2}) {
    if (!reported) continue;
    WriteImage(*reported, buffer + length, false);
    length += kvn::kActionImageSize;
  }
  return static_cast<unsigned short>(length);
}

void Action::RestoreFromBuffer(unsigned char* image, _Core** cores, unsigned short count,
                               ItemScores*** items, unsigned short* itemCounts) {
  // The largest size_t as the length turns off the length checks, so the buffer must hold every
  // image that its flags announce.
  kvn::RestoreActionFromImage(*this, image, std::numeric_limits<std::size_t>::max(), cores, count,
                              items, itemCounts);
}

// This returns the bytes consumed, or 0 for a null or too short image.
std::size_t Action::RestoreFromBuffer(const unsigned char* image, std::size_t length, _Core** cores,
                                      unsigned short count, ItemScores*** items,
                                      unsigned short* itemCounts) {
  return kvn::RestoreActionFromImage(*this, image, length, cores, count, items, itemCounts);
}
