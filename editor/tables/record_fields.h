// A record as the editor holds it: the bytes of the file, edited field by
// field in place, so that whatever no field shows (text after a terminator,
// fields no window offers, reserved bytes) stays as it was.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dbformat/records.h"
#include "editor/tables/table_kind.h"

namespace kvn::tables {

using RecordBytes = std::vector<unsigned char>;

enum class FieldType { kByte, kShort, kUShort, kText, kBytes, kSteps };

struct Field {
  db::FieldLayout layout;
  FieldType type;
};

namespace detail {
struct FieldTypeOf {
  FieldType operator()(const std::uint8_t&) const { return FieldType::kByte; }
  FieldType operator()(const std::int16_t&) const { return FieldType::kShort; }
  FieldType operator()(const std::uint16_t&) const { return FieldType::kUShort; }
  FieldType operator()(const std::string&) const { return FieldType::kText; }
  template <std::size_t N>
  FieldType operator()(const std::array<std::uint8_t, N>&) const {
    return FieldType::kBytes;
  }
  template <std::size_t N>
  FieldType operator()(const std::array<db::StrategyActionEntry, N>&) const {
    return FieldType::kSteps;
  }
};
} // namespace detail

// The field of `Record` named `name` (without the table prefix). Field names
// are written in the program, so an unknown one is a programming error. The
// fields of a record type are listed once; lists read them at every row.
template <class Record>
Field FieldOf(std::string_view name) {
  static const std::map<std::string_view, Field> fields = [] {
    std::map<std::string_view, Field> all;
    const Record record;
    Record::ForEachField(record, [&](db::FieldLayout layout, const auto& member) {
      all.emplace(layout.name, Field{layout, detail::FieldTypeOf{}(member)});
    });
    return all;
  }();
  const auto found = fields.find(name);
  if (found == fields.end()) throw std::invalid_argument("no field " + std::string(name));
  return found->second;
}

// The table a record type belongs to.
template <class Record>
constexpr TableKind KindOf();
template <>
constexpr TableKind KindOf<db::ParamRecord>() {
  return TableKind::kParams;
}
template <>
constexpr TableKind KindOf<db::GoalRecord>() {
  return TableKind::kGoals;
}
template <>
constexpr TableKind KindOf<db::ActionRecord>() {
  return TableKind::kActions;
}
template <>
constexpr TableKind KindOf<db::StrategyRecord>() {
  return TableKind::kStrategies;
}
template <>
constexpr TableKind KindOf<db::MindRecord>() {
  return TableKind::kMinds;
}

// Numbers of BYTE, SHORT and USHORT fields. Writing holds the value at the
// range of the field's type.
long ReadNumber(const unsigned char* record, const Field& field);
void WriteNumber(unsigned char* record, const Field& field, long value);
long LowestValue(FieldType type);
long HighestValue(FieldType type);

// Text of a CSTRING field; writing cuts it to the field and zero-fills the
// rest of the field, never past it.
std::string ReadText(const unsigned char* record, const Field& field);
void WriteText(unsigned char* record, const Field& field, const std::string& text);

std::uint16_t RecordId(TableKind kind, const unsigned char* record);
// Cut to the identifier's width.
void SetRecordId(TableKind kind, unsigned char* record, std::uint16_t id);
bool IsDeleted(TableKind kind, const unsigned char* record);

// Every byte 0.
RecordBytes BlankRecord(TableKind kind);

} // namespace kvn::tables
