#include "agents/thoughts.h"

#include <cstdio>
#include <cstring>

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

void SetLastThought(const char* format, const char* argument) {
  char* thought = Buffers().lastThought;
  if (format == nullptr) {
    thought[0] = '\0';
    return;
  }
  std::snprintf(thought, kLastThoughtSize, format, argument != nullptr ? argument : "");
}

} // namespace kvn

char* GetLastThought() { return kvn::Buffers().lastThought; }

char* GetVerbalOutput() { return kvn::Buffers().verbalOutput; }
