// Insults: the speaker mocks the other in the trait where it outdoes the
// other most confidently, or where the other only seems good.
#include <array>
#include <utility>

#include "kvn.h"

namespace {

constexpr const char* kWimp = "wimp";
constexpr const char* kMeanLookingWimp = "mean-looking wimp";
constexpr const char* kTinman = "tinman";
constexpr const char* kWealthyLookingTinman = "wealthy-looking tinman";
constexpr const char* kUglySob = "ugly S.O.B.";
constexpr const char* kIdiot = "idiot";
constexpr const char* kSmartLookingIdiot = "smart-looking idiot";
constexpr const char* kCoward = "coward";

constexpr std::array<const char*, 10> kRandomInsults = {
    "son of a bitch", "asshole", "bastard", "motherfucker",  "S.O.B.",
    "jerk",           "dork",    "fucker",  "piece of shit", "dumbass"};

constexpr unsigned char kSeemingTraitsMode = 2;

struct Trait {
  signed char _Core::*real;
  signed char _Core::*seemed; // the same field for a trait without a seemed value
  const char* outdoneWord;    // null: no word
  const char* seemingWord;    // null: no word
};

constexpr int kTraitCount = 6;

std::array<Trait, kTraitCount> Traits() {
  return {{
      {&_Core::meanness, &_Core::seemedMeanness, kWimp, kMeanLookingWimp},
      {&_Core::wealth, &_Core::seemedWealth, kTinman, kWealthyLookingTinman},
      {&_Core::beauty, &_Core::beauty, kUglySob, nullptr},
      {&_Core::foreignness, &_Core::foreignness, nullptr, nullptr},
      {&_Core::intelligence, &_Core::seemedIntelligence, kIdiot, kSmartLookingIdiot},
      {&_Core::courage, &_Core::courage, kCoward, nullptr},
  }};
}

// The speaker's own traits, strongest first.
std::array<Trait, kTraitCount> OrderedBySpeaker(const _Core& speaker) {
  std::array<Trait, kTraitCount> traits = Traits();
  for (int i = 0; i < kTraitCount - 1; ++i) {
    for (int j = i + 1; j < kTraitCount; ++j) {
      if (speaker.*traits[j].real > speaker.*traits[i].real) std::swap(traits[i], traits[j]);
    }
  }
  return traits;
}

} // namespace

char* AbuseGenerator(_Core& speaker, _Core& other, unsigned char mode) {
  for (const Trait& trait : OrderedBySpeaker(speaker)) {
    signed char _Core::*half = mode != 0 ? trait.real : trait.seemed;
    if (speaker.*half > other.*half && trait.outdoneWord)
      return const_cast<char*>(trait.outdoneWord);
    if (mode == kSeemingTraitsMode && trait.seemingWord && other.*trait.real < other.*trait.seemed)
      return const_cast<char*>(trait.seemingWord);
  }
  return const_cast<char*>(kRandomInsults[Random(1, 10) - 1]);
}
