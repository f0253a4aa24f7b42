#include "agents/thoughts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/observer.h"
#include "kvn.h"

namespace kvn {
namespace {

struct ThoughtBuffers {
  char lastThought[kLastThoughtSize] = {};
  char verbalOutput[kVerbalOutputSize] = {};
};

ThoughtBuffers& Buffers() {
  static ThoughtBuffers buffers;
  return buffers;
}

} // namespace

void ClearLastThought() { std::memset(Buffers().lastThought, 0, sizeof Buffers().lastThought); }

void ClearVerbalOutput() { std::memset(Buffers().verbalOutput, 0, sizeof Buffers().verbalOutput); }

namespace {

// What snprintf makes of a format whose only directives are "%s" (the
// argument) and "%%", cut to the buffer's size; false, writing nothing, for a
// format with any other directive. Scanning sets a thought for every being
// looked at, and this is most of its cost.
bool SubstituteText(char* out, std::size_t size, const char* format, const char* argument) {
  std::size_t length = 0;
  const auto append = [&](const char* text, std::size_t count) {
    if (length + 1 < size) std::memcpy(out + length, text, std::min(count, size - 1 - length));
    length += count;
  };
  for (const char* rest = format;;) {
    const char* directive = std::strchr(rest, '%');
    if (directive == nullptr) {
      append(rest, std::strlen(rest));
      break;
    }
    append(rest, static_cast<std::size_t>(directive - rest));
    if (directive[1] == '%')
      append(directive, 1);
    else if (directive[1] == 's')
      append(argument, std::strlen(argument));
    else
      return false;
    rest = directive + 2;
  }
  out[std::min(length, size - 1)] = '\0';
  return true;
}

} // namespace

void SetLastThought(const char* format, const char* argument) {
  char* thought = Buffers().lastThought;
  if (format == nullptr) {
    thought[0] = '\0';
    return;
  }
  if (argument == nullptr) argument = "";
  if (!SubstituteText(thought, kLastThoughtSize, format, argument))
    std::snprintf(thought, kLastThoughtSize, format, argument);
  if (Observing()) {
    KvnDecisionEvent event = DecisionEvent(KVN_DECISION_THOUGHT);
    event.text = thought;
    Report(event);
  }
}

void ReportVerbalOutput() {
  const char* saying = Buffers().verbalOutput;
  if (saying[0] == '\0' || !Observing()) return;
  // The host writes the buffer; only what lies within it is read.
  const std::size_t length = strnlen(saying, kVerbalOutputSize);
  char text[kVerbalOutputSize + 1] = {};
  std::memcpy(text, saying, length);
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_VERBAL_OUTPUT);
  event.text = text;
  Report(event);
}

} // namespace kvn

char* GetLastThought() { return kvn::Buffers().lastThought; }

char* GetVerbalOutput() { return kvn::Buffers().verbalOutput; }
