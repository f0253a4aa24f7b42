/*
 * Gives the nine alignment cells their chaos and evil values and their descriptions, indexed by
 * the enums' positions, and maps a core's type code to a cell.
 */
#include "core/alignment_presets.h"

namespace kvtest {
namespace {

constexpr signed char kLean = 75;

// Rows: lawful, neutral, chaotic; columns: good, neutral, evil.
constexpr const char* kDescriptions[3][3] = {
    {"A typical \"good guy\".", "An average citizen - don't hurt him and you won't hear from him.",
     "A cold law obeying villain."},
    {"Just a good person, with no respect or disrespect for law.",
     "A \"philosopher with no principles\" type", "A villain who can either obey or break laws."},
    {"A good person, having trouble with obeying laws.",
     "A madman with totally unpredictable behavior.",
     "Enemy of all good and organized - a walking trouble."},
};

// Positions 0, 1 and 2 give -75, 0 and 75, so lawful and good lean negative.
signed char Lean(int position) { return static_cast<signed char>((position - 1) * kLean); }

} // namespace

signed char PresetChaos(Lawfulness lawfulness) { return Lean(static_cast<int>(lawfulness)); }

signed char PresetEvil(Morality morality) { return Lean(static_cast<int>(morality)); }

const char* AlignmentDescription(Lawfulness lawfulness, Morality morality) {
  return kDescriptions[static_cast<int>(lawfulness)][static_cast<int>(morality)];
}

void PresetOfTypeCode(unsigned short code, Lawfulness& lawfulness, Morality& morality) {
  // Codes 1..9 run row by row; 0 reads as 1 and 10 as 9.
  const int cell = code == 0 ? 0 : code >= 9 ? 8 : code - 1;
  lawfulness = static_cast<Lawfulness>(cell / 3);
  morality = static_cast<Morality>(cell % 3);
}

} // namespace kvtest
