/*
 * Checks the fixed-width byte layouts of the five database record types. Each record supplies
 * kLength, a Decode from raw bytes, an Encode into raw bytes, and a ForEachField that hands a
 * visitor each field's FieldLayout along with its member. The typed tests walk those layouts for
 * every record type, checking the offsets, widths and a byte-exact round trip. The remaining tests
 * place values at known offsets, with 16-bit values stored low byte first, and check the decoded
 * fields, the encoded output and the ReadCString and WriteCString text helpers.
 */
#include "dbformat/records.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using kvn::db::ActionRecord;
using kvn::db::FieldLayout;
using kvn::db::GoalRecord;
using kvn::db::MindRecord;
using kvn::db::ParamRecord;
using kvn::db::StrategyActionEntry;
using kvn::db::StrategyRecord;

using Bytes = std::vector<unsigned char>;

// The width a field of member type T must have. A field's reported width is checked against it.
template <class T>
struct TypeWidth {
  static constexpr std::size_t value = sizeof(T);
};
template <>
struct TypeWidth<std::string> {
  // Text fields have a width fixed per field, so a width of 0 here turns the check off.
  static constexpr std::size_t value = 0; // any width
};
// An array of N elements is N bytes wide, or N slots of StrategyActionEntry::kLength bytes each
// for strategy slots.
template <class E, std::size_t N>
struct TypeWidth<std::array<E, N>> {
  static constexpr std::size_t value =
      N * (std::is_same_v<E, StrategyActionEntry> ? StrategyActionEntry::kLength : 1);
};

// An empty fixture, needed so that TYPED_TEST_SUITE runs each test once per layout in Layouts.
template <class Record>
class RecordLayoutTest : public ::testing::Test {};

// kFields is how many times ForEachField must call the visitor for this record type.
struct ParamLayout {
  using Record = ParamRecord;
  static constexpr std::size_t kFields = 4;
};
struct GoalLayout {
  using Record = GoalRecord;
  static constexpr std::size_t kFields = 60;
};
struct ActionLayout {
  using Record = ActionRecord;
  static constexpr std::size_t kFields = 15;
};
struct StrategyLayout {
  using Record = StrategyRecord;
  static constexpr std::size_t kFields = 10; // and the four fields of each slot
};
struct MindLayout {
  using Record = MindRecord;
  static constexpr std::size_t kFields = 24;
};
using Layouts = ::testing::Types<ParamLayout, GoalLayout, ActionLayout, StrategyLayout, MindLayout>;
TYPED_TEST_SUITE(RecordLayoutTest, Layouts);

// Fields follow one another without gaps or overlaps, each as wide as its
// type, and together fill the record exactly.
TYPED_TEST(RecordLayoutTest, FieldsTileTheRecord) {
  using Record = typename TypeParam::Record;
  // A default record, used only to drive ForEachField; its values are never read.
  Record record;
  std::size_t next = 0;
  std::size_t count = 0;
  Record::ForEachField(record, [&](FieldLayout f, const auto& member) {
    using Member = std::decay_t<decltype(member)>;
    EXPECT_EQ(f.offset, next) << f.name;
    if (TypeWidth<Member>::value != 0) {
      EXPECT_EQ(f.width, TypeWidth<Member>::value) << f.name;
    }
    // next is the end of the previous field, so a gap or an overlap shows up as an offset mismatch
    // at the following field.
    next = f.offset + f.width;
    ++count;
  });
  // The last field must end exactly at kLength, and no bytes may be left uncovered.
  EXPECT_EQ(next, Record::kLength);
  EXPECT_EQ(count, TypeParam::kFields);
}

// Every byte different, texts terminated: decoding then encoding must give
// the same bytes back, which fails for any misplaced or overlapping field.
TYPED_TEST(RecordLayoutTest, DecodeEncodeKeepsEveryByte) {
  using Record = typename TypeParam::Record;
  Bytes bytes(Record::kLength);
  // Because 7 is odd, i*7+1 taken modulo 256 differs within any 256 consecutive bytes. For
  // example, bytes 0, 1 and 2 hold 1, 8 and 15.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  Record probe;
  Record::ForEachField(probe, [&](FieldLayout f, const auto& member) {
    // Text fields get letters in their first half and zeros after. Decode stops at the first zero
    // and Encode pads with zeros, so any other bytes after the terminator would not survive. For
    // example, a width of 21 gets 10 letters followed by 11 zeros.
    if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::string>) {
      for (std::size_t i = 0; i < f.width; ++i) {
        bytes[f.offset + i] = i < f.width / 2 ? static_cast<unsigned char>('a' + i % 26) : 0;
      }
    }
  });

  // The 0xEE fill exposes any byte that Encode leaves unwritten.
  Bytes out(Record::kLength, 0xEE);
  Record::Encode(Record::Decode(bytes.data()), out.data());
  EXPECT_EQ(out, bytes);
}

// Stores the value low byte first, so 0xBEEF becomes EF then BE.
void Put16(Bytes& b, std::size_t offset, unsigned value) {
  b[offset] = static_cast<unsigned char>(value & 0xFF);
  b[offset + 1] = static_cast<unsigned char>(value >> 8);
}
// Writes no terminator; each test zero-fills its buffer first, so the text ends at the next zero.
void PutText(Bytes& b, std::size_t offset, const std::string& text) {
  std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
}

TEST(RecordDecode, ParamFieldsAtTheirOffsets) {
  Bytes b(ParamRecord::kLength, 0);
  b[0] = 1;
  Put16(b, 1, 0xBEEF);
  PutText(b, 3, "kvtest");
  b[104] = 1;
  const ParamRecord r = ParamRecord::Decode(b.data());
  EXPECT_EQ(r.PARAMGROUP, 1);
  EXPECT_EQ(r.PARID, 0xBEEF);
  EXPECT_EQ(r.DESCR, "kvtest");
  EXPECT_EQ(r.ISDELETED, 1);
}

TEST(RecordDecode, GoalFieldsAtTheirOffsets) {
  Bytes b(GoalRecord::kLength, 0);
  b[0] = 14;
  b[1] = 9;
  Put16(b, 5, 0x0107); // IDFLAG2 at an odd offset
  Put16(b, 7, 129);
  Put16(b, 9, 0xFFCE); // -50
  Put16(b, 89, 100);
  PutText(b, 91, "death threat");
  b[117] = 0xAB;
  b[142] = 0xCD;
  Put16(b, 143, 3);
  b[146] = 2;
  // 0x8000 is expected to decode as -32768, so this 16-bit field is signed.
  Put16(b, 157, 0x8000);
  b[159] = 1;
  const GoalRecord r = GoalRecord::Decode(b.data());
  EXPECT_EQ(r.ITSELF, 14);
  EXPECT_EQ(r.IMPORTANCE, 9);
  EXPECT_EQ(r.IDFLAG2, 0x0107);
  EXPECT_EQ(r.LWICKEDNESS, GoalRecord::kNoBound);
  EXPECT_EQ(r.HWICKEDNESS, -50);
  EXPECT_EQ(r.HCOURAGE, 100);
  EXPECT_EQ(r.DESCR, "death threat");
  // RESERVED runs from offset 117 through 142, its first and last bytes.
  EXPECT_EQ(r.RESERVED.front(), 0xAB);
  EXPECT_EQ(r.RESERVED.back(), 0xCD);
  EXPECT_EQ(r.INCGOALID, 3);
  EXPECT_EQ(r.ISDEAD, 2);
  EXPECT_EQ(r.HUSER3, -32768);
  EXPECT_EQ(r.ISDELETED, 1);
}

TEST(RecordDecode, ActionFieldsAtTheirOffsets) {
  Bytes b(ActionRecord::kLength, 0);
  Put16(b, 0, 7);
  PutText(b, 2, "kill");
  b[23] = 3;
  Put16(b, 24, 0xFFF6); // -10
  b[26] = 1;
  PutText(b, 27, "Attack");
  b[88] = 30;
  b[90] = 0xFB;
  Put16(b, 97, 0xFF9C); // -100
  b[99] = 0x11;
  b[119] = 1;
  const ActionRecord r = ActionRecord::Decode(b.data());
  EXPECT_EQ(r.ACTIONID, 7);
  EXPECT_EQ(r.VERB, "kill");
  EXPECT_EQ(r.ACTIONTYPE, 3);
  EXPECT_EQ(r.ATTITUDECHANGE, -10);
  EXPECT_EQ(r.FUNCTIONMODULE, 1);
  EXPECT_EQ(r.FUNCTIONLABEL, "Attack");
  EXPECT_EQ(r.MININTEL, 30);
  EXPECT_EQ(r.DIFFICULTY, 0xFB);
  EXPECT_EQ(r.MAXATTITUDE, -100);
  EXPECT_EQ(r.RESERVED.front(), 0x11);
  EXPECT_EQ(r.ISDELETED, 1);
}

TEST(RecordDecode, StrategyFieldsAndSlotsAtTheirOffsets) {
  Bytes b(StrategyRecord::kLength, 0);
  Put16(b, 0, 11);
  PutText(b, 2, "gang");
  PutText(b, 18, "a gathering founds it");
  b[69] = 1;
  b[70] = 5;
  b[71] = 100;
  Put16(b, 72, 3);
  b[74] = 200;
  b[75] = 0x8A;
  b[76] = 255;
  Put16(b, 77, 0x8004); // slot 1: reported action 4
  Put16(b, 72 + 98 * 5, 9);
  b[72 + 98 * 5 + 4] = 2;
  // The 99 five-byte slots from offset 72 end at 72 + 99*5 = 567. That is where the byte that
  // decodes as kSquad sits, followed by MISCFLAGS from 568.
  b[567] = 1;
  b[568] = 0;
  b[571] = 255;
  b[572] = 1;
  const StrategyRecord r = StrategyRecord::Decode(b.data());
  EXPECT_EQ(r.STRATEGYID, 11);
  EXPECT_EQ(r.STRNAME, "gang");
  EXPECT_EQ(r.DESCR, "a gathering founds it");
  EXPECT_EQ(r.GOALITSELF, 1);
  EXPECT_EQ(r.GOALIMPORTANCE, 5);
  EXPECT_EQ(r.MAXINTEL, 100);
  EXPECT_EQ(r.ACTIONS[0].ACTIONIDS, 3);
  EXPECT_EQ(r.ACTIONS[0].TARGETASSIGNMENT, 200);
  EXPECT_EQ(r.ACTIONS[0].TAKETACFROM, 0x8A);
  EXPECT_EQ(r.ACTIONS[0].CONDITIONALGOTO, 255);
  EXPECT_FALSE(r.ACTIONS[0].IsReported());
  // 0x8004 has its high bit set, so the slot counts as reported, and Id() yields the remaining 4.
  EXPECT_TRUE(r.ACTIONS[1].IsReported());
  EXPECT_EQ(r.ACTIONS[1].Id(), 4);
  EXPECT_EQ(r.ACTIONS[98].ACTIONIDS, 9);
  EXPECT_EQ(r.ACTIONS[98].CONDITIONALGOTO, 2);
  EXPECT_EQ(r._TYPE, StrategyRecord::kSquad);
  EXPECT_EQ(r.MISCFLAGS[3], 255);
  EXPECT_EQ(r.ISDELETED, 1);
}

TEST(RecordDecode, MindFieldsAtTheirOffsets) {
  Bytes b(MindRecord::kLength, 0);
  Put16(b, 0, 12);
  PutText(b, 2, "zealot");
  Put16(b, 28, 0xFFB0); // -80
  Put16(b, 34, 20);
  b[38] = 4;
  b[39] = 15;
  Put16(b, 56, 3);
  Put16(b, 64, 0xFFFF);
  b[95] = 0x77;
  b[96] = 1;
  const MindRecord r = MindRecord::Decode(b.data());
  EXPECT_EQ(r.MINDID, 12);
  EXPECT_EQ(r.DESCR, "zealot");
  EXPECT_EQ(r.LWICK, -80);
  EXPECT_EQ(r.HANAR, 20);
  EXPECT_EQ(r.ATTITUDECHANGEUNIT, 4);
  EXPECT_EQ(r.SUDDENCHANGEPROB, 15);
  EXPECT_EQ(r.INFLALIENDIFF, 3);
  EXPECT_EQ(r.ITEMINFLINTEL, -1);
  EXPECT_EQ(r.RESERVED.back(), 0x77);
  EXPECT_EQ(r.ISDELETED, 1);
}

TEST(RecordEncode, WritesEveryByteOfTheRecord) {
  ActionRecord r;
  r.ACTIONID = 0x0102;
  r.VERB = "deal";
  r.MINATTITUDE = -2;
  // One byte past the record stays 0xEE, which shows that Encode writes exactly kLength bytes.
  Bytes out(ActionRecord::kLength + 1, 0xEE);
  ActionRecord::Encode(r, out.data());
  EXPECT_EQ(out[0], 0x02);
  EXPECT_EQ(out[1], 0x01);
  EXPECT_EQ(std::string(out.begin() + 2, out.begin() + 6), "deal");
  // MINATTITUDE at offset 95 holds -2 as the two's-complement bytes FE FF, low byte first.
  EXPECT_EQ(out[95], 0xFE);
  EXPECT_EQ(out[96], 0xFF);
  // VERB occupies offsets 2 to 22; "deal" fills 2 to 5, and the rest must be zero.
  for (std::size_t i = 6; i < 23; ++i) EXPECT_EQ(out[i], 0) << i; // terminator and padding
  EXPECT_EQ(out[119], 0);
  EXPECT_EQ(out[120], 0xEE); // nothing past the record
}

TEST(CString, ReadStopsAtTheFirstZeroOrTheWidth) {
  // Bytes after the first zero are ignored.
  const unsigned char garbage[] = {'a', 'b', 0, 'z', 'z'};
  EXPECT_EQ(kvn::db::ReadCString(garbage, 5), "ab");
  const unsigned char full[] = {'a', 'b', 'c', 'd', 'e'};
  // With no zero within the width of 4, reading stops at the width.
  EXPECT_EQ(kvn::db::ReadCString(full, 4), "abcd");
  const unsigned char empty[] = {0, 'x'};
  EXPECT_EQ(kvn::db::ReadCString(empty, 2), "");
}

TEST(CString, WriteCutsToWidthLessOneAndPadsWithZeros) {
  struct Case {
    std::string text;
    Bytes expected;
  };
  const Case cases[] = {
      {"abcdef", {'a', 'b', 'c', 0, 0xEE}},
      {"abcd", {'a', 'b', 'c', 0, 0xEE}},
      {"ab", {'a', 'b', 0, 0, 0xEE}},
      {"", {0, 0, 0, 0, 0xEE}},
  };
  for (const Case& c : cases) {
    Bytes field(5, 0xEE);
    // A width of 4 keeps its last byte for the terminator, so at most 3 characters are written,
    // and byte 5 is never touched.
    kvn::db::WriteCString(c.text, field.data(), 4);
    EXPECT_EQ(field, c.expected) << c.text;
  }
}

TEST(CString, LongTextSurvivesARecordRoundTripCut) {
  StrategyRecord r;
  r.STRNAME = std::string(20, 'n'); // 16 bytes wide: 15 characters and the terminator
  Bytes out(StrategyRecord::kLength);
  StrategyRecord::Encode(r, out.data());
  // Offset 17 is the last byte of STRNAME, which spans offsets 2 to 17, and it holds the
  // terminator.
  EXPECT_EQ(out[17], 0);
  EXPECT_EQ(StrategyRecord::Decode(out.data()).STRNAME, std::string(15, 'n'));
}

} // namespace
