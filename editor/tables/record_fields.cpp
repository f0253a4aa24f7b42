/*
 * Field access on a record held as the file's raw bytes. Each function works at the offset (and,
 * for text, the width) that the field's layout gives, through the little-endian and C-string
 * helpers. Numbers are clamped into their type's range before they are written. The identifier and
 * the deleted flag are found through the table layout rather than through a Field.
 */
#include "editor/tables/record_fields.h"

#include <algorithm>

#include "dbformat/little_endian.h"

namespace kvn::tables {

// Only SHORT is signed; every other type, number or not, starts at 0.
long LowestValue(FieldType type) { return type == FieldType::kShort ? -32768 : 0; }

long HighestValue(FieldType type) {
  switch (type) {
    case FieldType::kByte: return 255;
    case FieldType::kShort: return 32767;
    // USHORT, and any type that is not a number.
    default: return 65535;
  }
}

long ReadNumber(const unsigned char* record, const Field& field) {
  const unsigned char* at = record + field.layout.offset;
  switch (field.type) {
    case FieldType::kByte: return le::ReadU8(at);
    case FieldType::kShort: return le::ReadS16(at);
    case FieldType::kUShort: return le::ReadU16(at);
    default: throw std::invalid_argument(std::string(field.layout.name) + " is not a number");
  }
}

void WriteNumber(unsigned char* record, const Field& field, long value) {
  // The value is clamped before the type is checked: 300 written to a BYTE field stores 255, and
  // -5 written to a USHORT field stores 0.
  value = std::clamp(value, LowestValue(field.type), HighestValue(field.type));
  unsigned char* at = record + field.layout.offset;
  switch (field.type) {
    case FieldType::kByte: le::WriteU8(at, static_cast<std::uint8_t>(value)); return;
    case FieldType::kShort: le::WriteS16(at, static_cast<std::int16_t>(value)); return;
    case FieldType::kUShort: le::WriteU16(at, static_cast<std::uint16_t>(value)); return;
    default: throw std::invalid_argument(std::string(field.layout.name) + " is not a number");
  }
}

std::string ReadText(const unsigned char* record, const Field& field) {
  return db::ReadCString(record + field.layout.offset, field.layout.width);
}

void WriteText(unsigned char* record, const Field& field, const std::string& text) {
  db::WriteCString(text, record + field.layout.offset, field.layout.width);
}

std::uint16_t RecordId(TableKind kind, const unsigned char* record) {
  const TableLayout& layout = LayoutOf(kind);
  const unsigned char* at = record + layout.idOffset;
  return layout.idWidth == 1 ? le::ReadU8(at) : le::ReadU16(at);
}

void SetRecordId(TableKind kind, unsigned char* record, std::uint16_t id) {
  const TableLayout& layout = LayoutOf(kind);
  unsigned char* at = record + layout.idOffset;
  if (layout.idWidth == 1) {
    // The cast keeps the low byte, so identifier 300 in a one-byte identifier is stored as 44.
    le::WriteU8(at, static_cast<std::uint8_t>(id));
  } else {
    le::WriteU16(at, id);
  }
}

bool IsDeleted(TableKind kind, const unsigned char* record) {
  // The flag is the record's last byte, and any nonzero value counts, which matches the 1 that
  // SoftDelete writes there.
  return record[LayoutOf(kind).recordLength - 1] != 0;
}

RecordBytes BlankRecord(TableKind kind) { return RecordBytes(LayoutOf(kind).recordLength, 0); }

} // namespace kvn::tables
