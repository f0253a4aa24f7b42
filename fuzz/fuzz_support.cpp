/*
 * The helpers shared by the fuzz targets. The sample game's tables are loaded once per process,
 * with message boxes answered OK and an action function that does nothing. An attitude tree is
 * copied into a chain ordered by key. A broken property is turned into an abort, which the fuzzer
 * and the replay both report as a crash.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kvn::fuzz {
namespace {

int QuietMessageBox(const char*, const char*, int, int) { return KVN_IDOK; }
int NoAction(void*) { return 0; }

} // namespace

// Every node is gathered with an explicit stack, sorted by id and copied into a chain through
// higher links only. For example, a tree holding 5 with children 2 and 8 becomes 2→5→8, with every
// lower link null.
_Attitude* KeyOrderCopy(const _Attitude* root) {
  std::vector<const _Attitude*> nodes;
  std::vector<const _Attitude*> pending;
  if (root) pending.push_back(root);
  while (!pending.empty()) {
    const _Attitude* node = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    if (node->lower) pending.push_back(node->lower);
    if (node->higher) pending.push_back(node->higher);
  }
  std::sort(nodes.begin(), nodes.end(),
            [](const _Attitude* a, const _Attitude* b) { return a->id < b->id; });
  _Attitude* chain = nullptr;
  _Attitude** link = &chain;
  for (const _Attitude* node : nodes) {
    *link = new _Attitude{node->id, node->value0, node->value1, nullptr, nullptr};
    link = &(*link)->higher;
  }
  return chain;
}

void SilenceMessageBoxes() { SetMessageBoxHandler(QuietMessageBox); }

void UseSampleGame() {
  // The lambda runs only on the first call. Later calls only check the stored result.
  static const bool loaded = [] {
    SilenceMessageBoxes();
    SetDefinitionsDirectory(KVN_FUZZ_DEFINITIONS);
    return InitActionLib(NoAction) == 1;
  }();
  Require(loaded, "the sample game's tables did not load from " KVN_FUZZ_DEFINITIONS);
}

void Broken(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

} // namespace kvn::fuzz
