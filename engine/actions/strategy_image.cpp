// Strategy: the saved plan, and its restore against the current definitions.
#include "actions/strategy_image.h"

#include <cstdint>
#include <limits>

#include "actions/action_image.h"
#include "dbformat/little_endian.h"
#include "foundation/errors.h"
#include "personality/reference_lookup.h"

namespace kvn {
namespace {

// Header layout.
constexpr std::size_t kObjectiveId = 0;
// Identifier fields take four bytes with only the low two used. Cursor fields are four-byte signed
// references.
constexpr std::size_t kItemId = 4;
constexpr std::size_t kStrategyId = 8;
constexpr std::size_t kGoalId = 10;
constexpr std::size_t kGoalImportance = 12;
constexpr std::size_t kGoalSpare = 13;
constexpr std::size_t kItemOwnerId = 16;
constexpr std::size_t kNextPosition = 20;
constexpr std::size_t kLastPosition = 24;
constexpr std::size_t kTotalDifficulty = 28;
constexpr std::size_t kAvgWickedness = 30;
constexpr std::size_t kAvgAnarchy = 31;
constexpr std::size_t kSpare = 32;
constexpr std::size_t kImportance = 33;

// Bytes 14-15 and 34-35 carry nothing; IsWrittenHeader requires them to be zero.
constexpr std::size_t kUnused = 14;
constexpr std::size_t kTrailingUnused = 34;

// Identifiers are widened to 32 bits, positions sign-extended from 8 bits.
bool IsWidenedId(const unsigned char* field) { return field[2] == 0 && field[3] == 0; }
// The upper three bytes must repeat the sign of the low byte. Example: low byte 0x85 needs 0xFF in
// each, while 0x05 needs 0.
bool IsWidenedPosition(const unsigned char* field) {
  const unsigned char sign = (field[0] & 0x80) ? 0xFF : 0;
  return field[1] == sign && field[2] == sign && field[3] == sign;
}

// Checks only the shape WriteHeader gives the fields, not whether the ids exist in any population.
bool IsWrittenHeader(const unsigned char* header) {
  return IsWidenedId(header + kObjectiveId) && IsWidenedId(header + kItemId) &&
         IsWidenedId(header + kItemOwnerId) && IsWidenedPosition(header + kNextPosition) &&
         IsWidenedPosition(header + kLastPosition) && le::ReadU16(header + kUnused) == 0 &&
         le::ReadU16(header + kTrailingUnused) == 0;
}

// Cursor positions are saved as action references, one byte widened to four.
std::int32_t SavedPosition(int order) { return static_cast<signed char>(order); }
// Only the low byte counts; it is read as a reference for FindAction.
unsigned char PositionReference(const unsigned char* field) {
  return static_cast<unsigned char>(le::ReadU32(field));
}

// Zeroing first leaves the unused bytes and high halves at 0. Null objective or item is saved as
// id 0, and the item also records its owner's id. Example: a cursor on the second step is saved as
// bytes 02 00 00 00.
void WriteHeader(Strategy& plan, unsigned char* header) {
  for (std::size_t i = 0; i < kStrategyImageHeaderSize; ++i) header[i] = 0;
  le::WriteU32(header + kObjectiveId, plan.objective ? plan.objective->id : 0);
  le::WriteU32(header + kItemId, plan.objItem ? plan.objItem->id : 0);
  le::WriteU16(header + kStrategyId, plan.id);
  le::WriteU16(header + kGoalId, plan.goal.id);
  le::WriteU8(header + kGoalImportance, plan.goal.importance);
  le::WriteU8(header + kGoalSpare, plan.goal.spare);
  le::WriteU32(header + kItemOwnerId, plan.objItem ? plan.objItem->ownerId : 0);
  le::WriteS32(header + kNextPosition, SavedPosition(plan.GetNextActionOrder()));
  le::WriteS32(header + kLastPosition, SavedPosition(plan.GetLastActionOrder()));
  le::WriteS16(header + kTotalDifficulty, plan.totalDifficulty);
  le::WriteS8(header + kAvgWickedness, plan.avgWickedness);
  le::WriteS8(header + kAvgAnarchy, plan.avgAnarchy);
  le::WriteU8(header + kSpare, plan.spare);
  le::WriteU8(header + kImportance, plan.importance);
}

// Scalar fields only; the caller resolves references and cursors afterward.
void ReadHeaderValues(Strategy& plan, const unsigned char* header) {
  plan.id = le::ReadU16(header + kStrategyId);
  plan.goal.id = le::ReadU16(header + kGoalId);
  plan.goal.importance = le::ReadU8(header + kGoalImportance);
  plan.goal.spare = le::ReadU8(header + kGoalSpare);
  plan.totalDifficulty = le::ReadS16(header + kTotalDifficulty);
  plan.avgWickedness = le::ReadS8(header + kAvgWickedness);
  plan.avgAnarchy = le::ReadS8(header + kAvgAnarchy);
  plan.spare = le::ReadU8(header + kSpare);
  plan.importance = le::ReadU8(header + kImportance);
}

// The list comes from the definition as it is now; the old list belongs to
// the plan and goes first.
bool RebuildActionList(Strategy& plan) {
  plan.FreeActionList();
  plan.lastAction = nullptr;
  // With a null definition, CreateStrategy looks the definition up by plan.id.
  Strategy* rebuilt = CreateStrategy(nullptr, plan.id);
  if (!rebuilt) return false;
  // Moves the list over and clears the temporary plan's pointer before deleting it, so the nodes
  // stay with plan. On failure, plan is left with no steps.
  plan.OverrideActionList(rebuilt->actionList);
  rebuilt->OverrideActionList(nullptr);
  delete rebuilt;
  return true;
}

} // namespace

// Zero length is an empty plan, matching GetSaveBufferSize. Otherwise the bytes after the header
// must split exactly into action images. Example: header plus 52 bytes for a lone action passes,
// and one extra byte fails.
bool IsWrittenPlanImage(const unsigned char* image, std::size_t length) {
  if (length == 0) return true;
  if (!image || length < kStrategyImageHeaderSize || !IsWrittenHeader(image)) return false;
  std::size_t at = kStrategyImageHeaderSize;
  while (at < length) {
    const std::size_t taken = WrittenActionImageLength(image + at, length - at);
    if (taken == 0) return false;
    at += taken;
  }
  return true;
}

// The header values are applied even when the list cannot be rebuilt; in that case only the header
// length is returned. Saved step images go onto the rebuilt steps in order. The walk stops at the
// list's end or when an image does not fit, so extra images stay unread, and surplus steps keep
// their freshly built state.
std::size_t RestoreStrategyFromImage(Strategy& plan, const unsigned char* image, std::size_t length,
                                     _Core** cores, unsigned short count, ItemScores*** items,
                                     unsigned short* itemCounts) {
  if (!image || length < kStrategyImageHeaderSize) return 0;
  ReadHeaderValues(plan, image);
  plan.objective =
      FindSavedBeing(static_cast<unsigned short>(le::ReadU32(image + kObjectiveId)), cores, count);
  plan.objItem = FindItemAddress(static_cast<unsigned short>(le::ReadU32(image + kItemId)),
                                 static_cast<unsigned short>(le::ReadU32(image + kItemOwnerId)),
                                 count, items, itemCounts);
  std::size_t offset = kStrategyImageHeaderSize;
  if (!RebuildActionList(plan)) return offset;
  for (_ActionNode* node = plan.actionList; node; node = node->next) {
    std::size_t taken = RestoreActionFromImage(node->action, image + offset, length - offset, cores,
                                               count, items, itemCounts);
    if (taken == 0) break;
    offset += taken;
  }
  // Resolved against the rebuilt list, so a place past its end gives null.
  plan.nextAction = plan.FindAction(PositionReference(image + kNextPosition));
  plan.lastAction = plan.FindAction(PositionReference(image + kLastPosition));
  return offset;
}

} // namespace kvn

std::size_t Strategy::GetSaveBufferSize() {
  // An empty plan is saved as nothing at all.
  if (!objective && !objItem && !actionList) return 0;
  // Example: two steps, one with a reported action, give the header plus 3 × 52 = 156 bytes.
  std::size_t size = kvn::kStrategyImageHeaderSize;
  for (_ActionNode* node = actionList; node; node = node->next)
    size += node->action.GetSaveBufferSize();
  return size;
}

// Returns 0 for a null buffer, an empty plan, or a size FitsSavedLength rejects, with the error
// code left at KVN_OK. The buffer must hold GetSaveBufferSize bytes.
unsigned short Strategy::FillSaveBuffer(unsigned char* buffer) {
  kvn::SetLastKVErrorCode(KVN_OK);
  const std::size_t size = GetSaveBufferSize();
  if (!buffer || size == 0 || !kvn::FitsSavedLength(size)) return 0;
  kvn::WriteHeader(*this, buffer);
  std::size_t length = kvn::kStrategyImageHeaderSize;
  for (_ActionNode* node = actionList; node; node = node->next)
    length += node->action.FillSaveBuffer(buffer + length);
  return static_cast<unsigned short>(length);
}

// Hosts hand over the image without its length; bounded restores go through
// RestoreStrategyFromImage.
void Strategy::RestoreFromBuffer(unsigned char* image, _Core** cores, unsigned short count,
                                 ItemScores*** items, unsigned short* itemCounts) {
  // The largest length passes every bounds check, so the image must hold all the bytes its header
  // and steps announce.
  kvn::RestoreStrategyFromImage(*this, image, std::numeric_limits<std::size_t>::max(), cores, count,
                                items, itemCounts);
}

// Returns the bytes consumed, as RestoreStrategyFromImage counts them.
std::size_t Strategy::RestoreFromBuffer(const unsigned char* image, std::size_t length,
                                        _Core** cores, unsigned short count, ItemScores*** items,
                                        unsigned short* itemCounts) {
  return kvn::RestoreStrategyFromImage(*this, image, length, cores, count, items, itemCounts);
}
