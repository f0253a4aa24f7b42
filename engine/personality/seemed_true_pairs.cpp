/*
 * Treats zero as an unset score and completes each seemed/true pair by copying the set half onto
 * the unset one.
 */
#include "personality/seemed_true_pairs.h"

namespace kvn {
namespace {

void CompletePair(signed char& seemed, signed char& real) {
  if (seemed == 0 && real != 0) seemed = real;
  // When both halves are zero, the pair stays zero.
  if (real == 0) real = seemed;
}

} // namespace

void CompleteSeemedTruePairs(_Core& core) {
  CompletePair(core.seemedIntelligence, core.intelligence);
  CompletePair(core.seemedWealth, core.wealth);
  CompletePair(core.seemedMeanness, core.meanness);
}

} // namespace kvn
