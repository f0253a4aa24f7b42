#include "events/events_registry.h"

#include <limits>
#include <new>

#include "events/personal_log.h"
#include "foundation/errors.h"

EventsRegistry::EventsRegistry() : logs(nullptr), logCount(0) {}

EventsRegistry::~EventsRegistry() { Clear(); }

int EventsRegistry::Register(unsigned short initiator, unsigned short first, unsigned short second,
                             unsigned short third, unsigned char kind) {
  PersonalLog* log = GetInitiatorLog(initiator);
  if (log == nullptr) log = AddInitiatorLog(initiator);
  if (log == nullptr) return 0;
  int index = log->GetEventIndex(first, second, third, kind);
  if (index < 0) {
    EventEntry* entry = log->AddEvent(first, second, third, kind);
    if (entry == nullptr) return 0;
    // The entry's position rather than its address: an address does not fit
    // the int result and could truncate to 0.
    index = static_cast<int>(entry - log->entries);
  }
  return index + 1;
}

int EventsRegistry::IsEventRegistered(unsigned short initiator, unsigned short first,
                                      unsigned short second, unsigned short third,
                                      unsigned char kind) {
  return GetEventEntry(initiator, first, second, third, kind) != nullptr ? 1 : 0;
}

EventEntry* EventsRegistry::GetEventEntry(unsigned short initiator, unsigned short first,
                                          unsigned short second, unsigned short third,
                                          unsigned char kind) {
  PersonalLog* log = GetInitiatorLog(initiator);
  if (log == nullptr) return nullptr;
  int index = log->GetEventIndex(first, second, third, kind);
  return index < 0 ? nullptr : &log->entries[index];
}

int EventsRegistry::Unregister(unsigned short initiator, unsigned short first,
                               unsigned short second, unsigned short third, unsigned char kind) {
  PersonalLog* log = GetInitiatorLog(initiator);
  if (log == nullptr) return 0;
  int index = log->GetEventIndex(first, second, third, kind);
  if (index < 0) return 0;
  log->RemoveEvent(static_cast<unsigned short>(index));
  return 1;
}

PersonalLog* EventsRegistry::GetInitiatorLog(unsigned short initiator) {
  for (unsigned short i = 0; i < logCount; ++i) {
    if (logs[i].initiatorId == initiator) return &logs[i];
  }
  return nullptr;
}

PersonalLog* EventsRegistry::AddInitiatorLog(unsigned short initiator) {
  if (GetInitiatorLog(initiator) != nullptr) return nullptr;
  kvn::SetLastKVErrorCode(KVN_OK);
  if (logCount == std::numeric_limits<unsigned short>::max()) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return nullptr;
  }
  // The larger array is made before the old one is released, so a failure
  // leaves every log in place.
  auto* grown = new (std::nothrow) PersonalLog[logCount + 1];
  if (grown == nullptr) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return nullptr;
  }
  for (unsigned short i = 0; i < logCount; ++i) kvn::MoveLog(grown[i], logs[i]);
  delete[] logs;
  logs = grown;
  PersonalLog* added = &logs[logCount++];
  added->SetInitiatorID(initiator);
  return added;
}

int EventsRegistry::RemoveInitiatorLog(unsigned short initiator) {
  PersonalLog* removed = GetInitiatorLog(initiator);
  if (removed == nullptr) return 0;
  // Shrunk in place, which cannot fail: each later log moves up one place,
  // replacing the removed one's entries, and the last slot is left empty.
  for (PersonalLog* log = removed; log + 1 < logs + logCount; ++log) kvn::MoveLog(*log, log[1]);
  kvn::EmptyLog(logs[--logCount]);
  if (logCount == 0) {
    delete[] logs;
    logs = nullptr;
  }
  return 1;
}

int EventsRegistry::ReallocRegistry(int count) {
  kvn::SetLastKVErrorCode(KVN_OK);
  if (count <= 0) {
    delete[] logs;
    logs = nullptr;
    logCount = 0;
    return 1;
  }
  if (count > std::numeric_limits<unsigned short>::max()) {
    kvn::SetLastKVErrorCode(KVN_INVALID_PARAMETERS);
    return 0;
  }
  auto* fresh = new (std::nothrow) PersonalLog[count];
  if (fresh == nullptr) {
    kvn::SetLastKVErrorCode(KVN_OUT_OF_MEMORY);
    return 0;
  }
  // The entry arrays now belong to the caller, who moves them into the new
  // logs; they are not freed here.
  for (unsigned short i = 0; i < logCount; ++i) logs[i].DisconnectPointer();
  delete[] logs;
  logs = fresh;
  logCount = static_cast<unsigned short>(count);
  return 1;
}

int EventsRegistry::Clear() { return ReallocRegistry(0); }
