// First impressions and attitudes to items.
//
// The alignment-type formulas are evaluated in extended precision from double
// constants (and a single-precision one half), then truncated toward zero:
// results that land on an integer boundary come out as they always have, for
// instance 0.3 x 10 truncates to 2.
#include "personality/impressions.h"

#include <cstdlib>

namespace {

constexpr unsigned short kHighestAlignmentType = 10;
constexpr int kAttitudeLimit = 100;

constexpr long double kTenth = 0.1;
constexpr long double kFifth = 0.2;
constexpr long double kThreeTenths = 0.3;
constexpr long double kTwoFifths = 0.4;
constexpr long double kHalf = 0.5f;
constexpr long double kSixFifths = 1.2;

// The mind set a being follows, or none for the eleven alignment types and
// for a type whose mind set is not loaded.
const _MindDefNode* MindSetOf(const _Core& core) {
  if (core.type <= kHighestAlignmentType) return nullptr;
  return GetMindNode(static_cast<unsigned short>(core.type - kHighestAlignmentType));
}

// The scores a first impression compares, the other's first.
struct Comparison {
  int mo, ma, wo, wa, bo, ba, fo, fa, io, ia;
};

Comparison Compare(const _Core& agent, const _Core& other, unsigned char flags) {
  const bool trueWealth = flags & KVN_TRUE_WEALTH;
  return Comparison{
      (flags & KVN_TRUE_MEANNESS) ? other.meanness : other.seemedMeanness,
      agent.seemedMeanness,
      trueWealth ? other.wealth : other.seemedWealth,
      trueWealth ? agent.wealth : agent.seemedWealth,
      other.beauty,
      agent.beauty,
      other.foreignness,
      agent.foreignness,
      other.seemedIntelligence,
      agent.seemedIntelligence,
  };
}

// Each term is divided on its own, so small differences vanish term by term.
int MindSetImpression(const _MindDefNode& mind, const Comparison& c) {
  auto term = [](int difference, int influence) { return difference * influence / 100; };
  return term(c.mo - c.ma, mind.inflMean) + term(std::abs(c.mo - c.ma), mind.inflMeanDiff) +
         term(c.wo - c.wa, mind.inflWeal) + term(std::abs(c.wo - c.wa), mind.inflWealDiff) +
         term(c.bo - c.ba, mind.inflBeau) + term(std::abs(c.bo - c.ba), mind.inflBeauDiff) +
         term(std::abs(c.fo - c.fa), mind.inflAlienDiff) + term(c.io - c.ia, mind.inflInt) +
         term(std::abs(c.io - c.ia), mind.inflIntDiff);
}

long double AlignmentImpression(unsigned short type, const Comparison& c) {
  const long double meanGap = std::abs(c.mo - c.ma);
  const long double wealthGap = std::abs(c.wo - c.wa);
  const long double alienGap = std::abs(c.fo - c.fa);
  const long double beautyGap = std::abs(c.bo - c.ba);
  switch (type) {
    case 0:
    case 1:
    case 4: return -kFifth * c.mo + kThreeTenths * c.bo + kHalf * c.io;
    case 2: return -kFifth * c.mo + kTwoFifths * c.wo + kThreeTenths * c.bo + kTenth * c.io;
    case 3:
    case 10:
      return -kFifth * meanGap - kTwoFifths * wealthGap - kTenth * alienGap - kTenth * beautyGap;
    case 6: return -kFifth * meanGap - kTenth * wealthGap - kTenth * alienGap - kTenth * beautyGap;
    case 7: return -kHalf * c.mo - kFifth * c.wo - kTenth * alienGap + kTenth * c.bo;
    case 8:
      return -kSixFifths * c.mo - kTwoFifths * c.wo + kThreeTenths * c.bo + kTenth * c.io -
             (c.fo - c.fa);
    case 9:
      return -kFifth * meanGap - kTwoFifths * wealthGap - kFifth * alienGap - kTenth * beautyGap;
    default: return 0; // true neutral, and a mind set that is not loaded
  }
}

// An item's score over the being's: a divisor of 0 counts as 1, so an item
// weighs most with a being that has none of the quality itself.
int Ratio(int itemScore, int beingScore) { return itemScore / (beingScore != 0 ? beingScore : 1); }

struct ItemTerms {
  int intelligence;   // iI / rI
  int meanness;       // iM / rM
  int sixfoldMean;    // 6 iM / rM
  int wealth;         // iW / rW
  int beautyQuotient; // iB iBF / 9, in integers
  long double beauty; // iB iBF / 9, in floating point
  int alienness;      // |iF - F| in 8 bits, as a signed byte
};

ItemTerms TermsOf(const _Core& core, const ItemScores& item) {
  constexpr int kBeautyDivisor = 9;
  return ItemTerms{
      Ratio(item.intelligence, core.intelligence),
      Ratio(item.meanness, core.meanness),
      Ratio(6 * item.meanness, core.meanness),
      Ratio(item.wealth, core.wealth),
      item.beauty * item.beautyFactor / kBeautyDivisor,
      static_cast<long double>(item.beauty) * item.beautyFactor / kBeautyDivisor,
      static_cast<signed char>(std::abs(item.foreignness - core.foreignness)),
  };
}

int MindSetItemAttitude(const _MindDefNode& mind, const ItemTerms& t, int unit) {
  int sum = t.meanness * mind.itemInflMean / 100 + t.beautyQuotient * mind.itemInflBeau / 100 +
            t.wealth * mind.itemInflWeal / 100 + t.intelligence * mind.itemInflIntel / 100;
  return static_cast<signed char>(sum * unit);
}

long double AlignmentItemAttitude(unsigned short type, const ItemTerms& t) {
  switch (type) {
    case 0:
    case 1: return kThreeTenths * t.intelligence + kHalf * t.beauty;
    case 2: return kTenth * t.intelligence + kTwoFifths * t.beauty - kFifth * t.alienness;
    case 3:
      return kTenth * t.intelligence + kTwoFifths * t.meanness + kFifth * t.beauty -
             kTenth * t.alienness;
    case 4:
    case 5: return kTwoFifths * t.beauty;
    case 6: return 4 * t.meanness - kFifth * t.alienness;
    case 7:
      return kThreeTenths * t.meanness - kTenth * t.intelligence + kTwoFifths * t.beauty -
             kTenth * t.alienness;
    case 8: return kHalf * t.meanness - kTenth * t.intelligence - kFifth * t.alienness;
    case 9: return kThreeTenths * t.intelligence + t.sixfoldMean - kTwoFifths * t.alienness;
    case 10:
      return kThreeTenths * t.intelligence + 6 * t.meanness - kFifth * t.beauty -
             kTwoFifths * t.alienness;
    default: return 0; // a mind set that is not loaded
  }
}

} // namespace

namespace kvn {

signed char FirstImpressionModification(const _Core& agent, const _Core& other,
                                        unsigned char flags) {
  const Comparison c = Compare(agent, other, flags);
  const int unit = agent.attitudeChangeUnit;
  int raw;
  if (const _MindDefNode* mind = MindSetOf(agent)) {
    raw = MindSetImpression(*mind, c) * unit / 100;
  } else {
    raw = static_cast<int>(AlignmentImpression(agent.type, c) * unit / 100);
  }
  short modification = static_cast<short>(raw);
  const int initial = agent.initialAttitude;
  if (initial + modification < -kAttitudeLimit)
    modification = static_cast<short>(-kAttitudeLimit - initial);
  if (initial + modification > kAttitudeLimit)
    modification = static_cast<short>(kAttitudeLimit - initial);
  return static_cast<signed char>(modification);
}

signed char ItemAttitude(const _Core& core, const ItemScores& item) {
  const ItemTerms terms = TermsOf(core, item);
  const int unit = core.attitudeChangeUnit;
  int raw;
  if (const _MindDefNode* mind = MindSetOf(core)) {
    raw = MindSetItemAttitude(*mind, terms, unit);
  } else {
    raw = static_cast<int>(AlignmentItemAttitude(core.type, terms) * unit);
  }
  short attitude = static_cast<short>(raw);
  if (attitude > kAttitudeLimit) return kAttitudeLimit;
  if (attitude < -kAttitudeLimit) return -kAttitudeLimit;
  return static_cast<signed char>(attitude);
}

} // namespace kvn
