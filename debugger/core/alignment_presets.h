// The nine alignments the character sheet offers, with the evil and chaos
// values they set and their descriptions.
#pragma once

namespace kvtest {

enum class Lawfulness { kLawful, kNeutral, kChaotic }; // sets chaos
enum class Morality { kGood, kNeutral, kEvil };        // sets evil

signed char PresetChaos(Lawfulness lawfulness);
signed char PresetEvil(Morality morality);
const char* AlignmentDescription(Lawfulness lawfulness, Morality morality);

// The preset a core's alignment-type code stands for (codes 0..10).
void PresetOfTypeCode(unsigned short code, Lawfulness& lawfulness, Morality& morality);

// The description shown before any alignment is chosen.
constexpr const char* kUndefinedAlignment = "= Undefined";

} // namespace kvtest
