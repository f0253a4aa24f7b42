/*
 * Stores one initiator's events as a small ring. Entries grow one at a time up to the capacity,
 * and after that AddEvent overwrites the oldest in turn, tracked by writePosition. Each entry owns
 * its witness list, so any path that drops or overwrites an entry frees that list first. MoveLog
 * hands whole entry arrays between logs so that one log owns each. Lookups match all three keys
 * and the kind by linear search, and AddEvent never stores a second entry with the same keys and
 * kind.
 */
#include "events/personal_log.h"

#include <algorithm>
#include <new>

#include "events/event_witnesses.h"
#include "foundation/errors.h"

namespace kvn {
namespace {

void WriteEvent(EventEntry& entry, unsigned short first, unsigned short second,
                unsigned short third, unsigned char kind) {
  entry.firstKey = first;
  entry.secondKey = second;
  entry.thirdKey = third;
  entry.kind = kind;
}

// Appends one entry, moving the existing ones (with their witness lists) into
// an array one longer. The old array is released only once the new one
// exists, so a failure leaves the log as it was.
EventEntry* GrowByOne(PersonalLog& log) {
  auto* grown = new (std::nothrow) EventEntry[log.count + 1]();
  if (grown == nullptr) {
    SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return nullptr;
  }
  std::copy_n(log.entries, log.count, grown);
  delete[] log.entries;
  log.entries = grown;
  // count rises only after the copy, so the returned pointer is the fresh slot at the old count,
  // and a failed allocation leaves count as it was.
  return &log.entries[log.count++];
}

} // namespace

void EmptyLog(PersonalLog& log) {
  for (unsigned short i = 0; i < log.count; ++i) ForgetWitnesses(log.entries[i]);
  delete[] log.entries;
  log.entries = nullptr;
  log.count = 0;
}

void MoveLog(PersonalLog& destination, PersonalLog& source) {
  // The destination's own entries and witnesses are freed first, since overwriting its pointer
  // would otherwise lose them.
  EmptyLog(destination);
  destination.capacity = source.capacity;
  destination.initiatorId = source.initiatorId;
  destination.writePosition = source.writePosition;
  destination.count = source.count;
  destination.entries = source.entries;
  // Clearing the source stops its destructor, or a later EmptyLog, from freeing the array the
  // destination now holds.
  source.DisconnectPointer();
}

} // namespace kvn

PersonalLog::PersonalLog()
    : capacity(kvn::kPersonalLogCapacity),
      initiatorId(0),
      writePosition(0),
      count(0),
      entries(nullptr) {}

PersonalLog::~PersonalLog() { kvn::EmptyLog(*this); }

void PersonalLog::SetInitiatorID(unsigned short id) { initiatorId = id; }

unsigned short PersonalLog::GetInitiatorID() { return initiatorId; }

int PersonalLog::GetEventIndex(unsigned short first, unsigned short second, unsigned short third,
                               unsigned char kind) {
  for (unsigned short i = 0; i < count; ++i) {
    const EventEntry& entry = entries[i];
    if (entry.kind == kind && entry.firstKey == first && entry.secondKey == second &&
        entry.thirdKey == third) {
      return i;
    }
  }
  return -1;
}

int PersonalLog::GetPromiseIndex(unsigned short first, unsigned short second,
                                 unsigned short third) {
  return GetEventIndex(first, second, third, KVN_EVENT_PROMISE);
}

int PersonalLog::GetFailedActionIndex(unsigned short first, unsigned short second,
                                      unsigned short third) {
  return GetEventIndex(first, second, third, KVN_EVENT_FAILED_ACTION);
}

int PersonalLog::GetFailedStrategyIndex(unsigned short first, unsigned short second,
                                        unsigned short third) {
  return GetEventIndex(first, second, third, KVN_EVENT_FAILED_STRATEGY);
}

int PersonalLog::WasEventWitness(unsigned short first, unsigned short second, unsigned short third,
                                 unsigned char kind, unsigned short witness) {
  int index = GetEventIndex(first, second, third, kind);
  if (index < 0) return 0;
  return IsEventWitness(&entries[index], witness);
}

EventEntry* PersonalLog::GetEvent(unsigned short index) {
  return index < count ? &entries[index] : nullptr;
}

int PersonalLog::SetEvent(unsigned short first, unsigned short second, unsigned short third,
                          unsigned char kind, unsigned short index) {
  if (index >= count) return 0;
  kvn::WriteEvent(entries[index], first, second, third, kind);
  return 1;
}

EventEntry* PersonalLog::AddEvent(unsigned short first, unsigned short second, unsigned short third,
                                  unsigned char kind) {
  // A duplicate returns nullptr before the error code is reset, so the code stays as the previous
  // call set it.
  if (GetEventIndex(first, second, third, kind) >= 0) return nullptr;
  kvn::SetLastKVErrorCode(KVN_OK);
  EventEntry* entry = nullptr;
  if (count < capacity) {
    entry = kvn::GrowByOne(*this);
    if (entry == nullptr) return nullptr;
    // While growing, writePosition tracks count, so the first overwrite wraps to slot 0. Example
    // with capacity 10: ten adds leave writePosition at 10, and the eleventh resets it to 0,
    // replaces entry 0 and leaves writePosition at 1.
    writePosition = count;
  } else {
    if (count == 0) return nullptr; // a log of capacity 0 keeps nothing
    // Full: overwrite the oldest entry in turn.
    if (writePosition >= count) writePosition = 0;
    entry = &entries[writePosition++];
    // The overwritten slot's witnesses belong to the old event, so they are freed before the new
    // keys go in.
    kvn::ForgetWitnesses(*entry);
  }
  kvn::WriteEvent(*entry, first, second, third, kind);
  return entry;
}

void PersonalLog::RemoveEvent(unsigned short index) {
  if (index >= count) return;
  kvn::ForgetWitnesses(entries[index]);
  // Shrunk in place: later entries move up with their witness lists, and the
  // vacated last slot is cleared so no pointer is held twice.
  std::copy(entries + index + 1, entries + count, entries + index);
  entries[--count] = EventEntry{};
  if (count == 0) {
    delete[] entries;
    entries = nullptr;
  }
}

int PersonalLog::ReallocLog(int newCount) {
  kvn::SetLastKVErrorCode(KVN_OK);
  // Everything is freed first, so a refused or failed call still leaves the log empty.
  kvn::EmptyLog(*this);
  if (newCount <= 0) return 1;
  if (newCount > capacity) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  // The new entries are zeroed, with no keys and no witnesses, and writePosition keeps its old
  // value.
  entries = new (std::nothrow) EventEntry[newCount]();
  if (entries == nullptr) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return 0;
  }
  count = static_cast<unsigned short>(newCount);
  return 1;
}

// Forgets the array without freeing it: the array must already belong to another owner, as after
// MoveLog or in ReallocRegistry.
void PersonalLog::DisconnectPointer() {
  entries = nullptr;
  count = 0;
  writePosition = 0;
}
