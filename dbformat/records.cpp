/*
 * Turns the definition-table records into bytes and back, using each record's ForEachField list.
 * FieldDecoder and FieldEncoder pick an overload by the member's C++ type and read or write it at
 * the offset the list gives. A strategy record's step slots are handled by a new visitor based at
 * each slot. DecodeRecord and EncodeRecord run one visitor over one record. Each record's Decode
 * and Encode just instantiate them, so the bytes must always hold the record's kLength bytes.
 */
#include "dbformat/records.h"

#include <algorithm>
#include <cstring>

#include "dbformat/little_endian.h"

namespace kvn::db {

std::string ReadCString(const unsigned char* field, std::size_t width) {
  const unsigned char* end = std::find(field, field + width, 0);
  return std::string(field, end);
}

void WriteCString(const std::string& text, unsigned char* field, std::size_t width) {
  if (width == 0) return;
  // Keeps one byte for the zero: "ABCDEFG" into width 5 writes "ABCD", then a single zero.
  const std::size_t length = std::min(text.size(), width - 1);
  std::memcpy(field, text.data(), length);
  // Filling every byte after the text keeps a shorter value from leaving old bytes behind.
  std::fill(field + length, field + width, 0);
}

namespace {

class FieldDecoder {
public:
  explicit FieldDecoder(const unsigned char* record) : record_(record) {}

  // The overload follows the member's type, so numbers take their size from it, not from f.width.
  void operator()(FieldLayout f, std::uint8_t& v) const { v = le::ReadU8(record_ + f.offset); }
  void operator()(FieldLayout f, std::int16_t& v) const { v = le::ReadS16(record_ + f.offset); }
  void operator()(FieldLayout f, std::uint16_t& v) const { v = le::ReadU16(record_ + f.offset); }
  void operator()(FieldLayout f, std::string& v) const {
    v = ReadCString(record_ + f.offset, f.width);
  }
  template <std::size_t N>
  void operator()(FieldLayout f, std::array<std::uint8_t, N>& v) const {
    // Exactly N bytes are copied; f.width is not consulted.
    std::copy_n(record_ + f.offset, N, v.begin());
  }
  template <std::size_t N>
  void operator()(FieldLayout f, std::array<StrategyActionEntry, N>& entries) const {
    for (std::size_t i = 0; i < N; ++i) {
      // Slot i starts at f.offset + 5i, and the entry's own offsets 0 to 4 count from there. In a
      // strategy record, slot 2 starts at 72 + 10 = 82.
      const FieldDecoder entry(record_ + f.offset + i * StrategyActionEntry::kLength);
      StrategyActionEntry::ForEachField(entries[i], entry);
    }
  }

private:
  const unsigned char* record_;
};

class FieldEncoder {
public:
  explicit FieldEncoder(unsigned char* record) : record_(record) {}

  void operator()(FieldLayout f, const std::uint8_t& v) const { le::WriteU8(record_ + f.offset, v); }
  void operator()(FieldLayout f, const std::int16_t& v) const { le::WriteS16(record_ + f.offset, v); }
  void operator()(FieldLayout f, const std::uint16_t& v) const {
    le::WriteU16(record_ + f.offset, v);
  }
  void operator()(FieldLayout f, const std::string& v) const {
    WriteCString(v, record_ + f.offset, f.width);
  }
  template <std::size_t N>
  void operator()(FieldLayout f, const std::array<std::uint8_t, N>& v) const {
    // Writes exactly N bytes, as the decoder reads them.
    std::copy(v.begin(), v.end(), record_ + f.offset);
  }
  template <std::size_t N>
  void operator()(FieldLayout f, const std::array<StrategyActionEntry, N>& entries) const {
    for (std::size_t i = 0; i < N; ++i) {
      const FieldEncoder entry(record_ + f.offset + i * StrategyActionEntry::kLength);
      StrategyActionEntry::ForEachField(entries[i], entry);
    }
  }

private:
  unsigned char* record_;
};

template <class Record>
Record DecodeRecord(const unsigned char* bytes) {
  // Starts from the default member values, then every listed field overwrites its member.
  Record record;
  Record::ForEachField(record, FieldDecoder(bytes));
  return record;
}

template <class Record>
void EncodeRecord(const Record& record, unsigned char* bytes) {
  // Every byte is covered by a field; clearing first keeps the output defined
  // even if a layout ever leaves a gap.
  std::fill(bytes, bytes + Record::kLength, 0);
  Record::ForEachField(record, FieldEncoder(bytes));
}

} // namespace

ParamRecord ParamRecord::Decode(const unsigned char* bytes) {
  return DecodeRecord<ParamRecord>(bytes);
}
void ParamRecord::Encode(const ParamRecord& record, unsigned char* bytes) {
  EncodeRecord(record, bytes);
}

GoalRecord GoalRecord::Decode(const unsigned char* bytes) {
  return DecodeRecord<GoalRecord>(bytes);
}
void GoalRecord::Encode(const GoalRecord& record, unsigned char* bytes) {
  EncodeRecord(record, bytes);
}

ActionRecord ActionRecord::Decode(const unsigned char* bytes) {
  return DecodeRecord<ActionRecord>(bytes);
}
void ActionRecord::Encode(const ActionRecord& record, unsigned char* bytes) {
  EncodeRecord(record, bytes);
}

StrategyRecord StrategyRecord::Decode(const unsigned char* bytes) {
  return DecodeRecord<StrategyRecord>(bytes);
}
void StrategyRecord::Encode(const StrategyRecord& record, unsigned char* bytes) {
  EncodeRecord(record, bytes);
}

MindRecord MindRecord::Decode(const unsigned char* bytes) {
  return DecodeRecord<MindRecord>(bytes);
}
void MindRecord::Encode(const MindRecord& record, unsigned char* bytes) {
  EncodeRecord(record, bytes);
}

} // namespace kvn::db
