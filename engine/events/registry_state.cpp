// An events registry in the full-state forms: the tag "KVER" and version,
// the number of logs (2), and for each log in order its capacity, initiator,
// write position and number of entries (2 each), then each entry's three keys
// (2 each), kind (1), number of witnesses (2) and their ids (2 each).
#include <memory>
#include <new>

#include "events/personal_log.h"
#include "foundation/state_bytes.h"

namespace kvn {
namespace {

constexpr char kRegistryStateTag[] = "KVER";
constexpr std::size_t kLogFixedSize = 8;
constexpr std::size_t kEntryFixedSize = 9;
constexpr std::size_t kWitnessSize = 2;

void WriteRegistryState(StateWriter& out, const EventsRegistry& registry) {
  out.Tag(kRegistryStateTag);
  out.U16(registry.logCount);
  for (unsigned short l = 0; l < registry.logCount; ++l) {
    const PersonalLog& log = registry.logs[l];
    out.U16(log.capacity);
    out.U16(log.initiatorId);
    out.U16(log.writePosition);
    out.U16(log.count);
    for (unsigned short e = 0; e < log.count; ++e) {
      const EventEntry& entry = log.entries[e];
      out.U16(entry.firstKey);
      out.U16(entry.secondKey);
      out.U16(entry.thirdKey);
      out.U8(entry.kind);
      out.U16(entry.witnessCount);
      for (unsigned short w = 0; w < entry.witnessCount; ++w) out.U16(entry.witnesses[w]);
    }
  }
}

// The logs are built apart and freed with everything in them unless they
// are handed over.
struct LogsHolder {
  void operator()(PersonalLog* logs) const { delete[] logs; }
};

bool ReadEntry(StateReader& in, EventEntry& entry) {
  entry.firstKey = in.U16();
  entry.secondKey = in.U16();
  entry.thirdKey = in.U16();
  entry.kind = in.U8();
  const unsigned short witnesses = in.U16();
  if (!in.Holds(witnesses, kWitnessSize)) return false;
  if (witnesses == 0) return true;
  entry.witnesses = new (std::nothrow) unsigned short[witnesses];
  if (!entry.witnesses) return false;
  entry.witnessCount = witnesses;
  for (unsigned short w = 0; w < witnesses; ++w) entry.witnesses[w] = in.U16();
  return in.Ok();
}

bool ReadLog(StateReader& in, PersonalLog& log) {
  log.capacity = in.U16();
  log.initiatorId = in.U16();
  log.writePosition = in.U16();
  const unsigned short count = in.U16();
  if (!in.Holds(count, kEntryFixedSize)) return false;
  if (count == 0) return true;
  log.entries = new (std::nothrow) EventEntry[count]();
  if (!log.entries) return false;
  log.count = count;
  for (unsigned short e = 0; e < count; ++e)
    if (!ReadEntry(in, log.entries[e])) return false;
  return true;
}

// Every log of the form, built apart from the registry.
bool ReadLogs(StateReader& in, std::unique_ptr<PersonalLog[], LogsHolder>& logs,
              unsigned short& count) {
  if (!ReadStateTag(in, kRegistryStateTag)) return false;
  count = in.U16();
  if (!in.Holds(count, kLogFixedSize)) return false;
  if (count == 0) return true;
  logs.reset(new (std::nothrow) PersonalLog[count]);
  if (!logs) return false;
  for (unsigned short l = 0; l < count; ++l)
    if (!ReadLog(in, logs[l])) return false;
  return true;
}

} // namespace
} // namespace kvn

std::size_t GetEventsRegistryStateSize(EventsRegistry* registry) {
  if (!registry) return 0;
  kvn::StateWriter counter;
  kvn::WriteRegistryState(counter, *registry);
  return counter.Size();
}

std::size_t FillEventsRegistryStateBuffer(EventsRegistry* registry, unsigned char* buffer,
                                          std::size_t capacity) {
  return kvn::FillState(registry, buffer, capacity, GetEventsRegistryStateSize(registry),
                        [&](kvn::StateWriter& out) { kvn::WriteRegistryState(out, *registry); });
}

int RestoreEventsRegistryState(EventsRegistry* registry, const unsigned char* state,
                               std::size_t length) {
  std::unique_ptr<PersonalLog[], kvn::LogsHolder> logs;
  unsigned short count = 0;
  return kvn::RestoreState(
      registry, state, length, [&](kvn::StateReader& in) { return kvn::ReadLogs(in, logs, count); },
      [&] {
        registry->Clear();
        registry->logs = logs.release();
        registry->logCount = count;
      });
}
