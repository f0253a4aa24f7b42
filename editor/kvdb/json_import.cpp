/*
 * Converts the JSON document kvdb export writes back into record bytes for each table, collecting
 * every problem as a message rather than stopping at the first. ImportTable walks one table's
 * array. For each record, a RecordImporter is passed to Record::ForEachField, which calls it once
 * per field to check the JSON value and store it in a Record. Record::Encode then writes the
 * bytes, and the importer's overlays copy raw bytes over them. ImportDefinitions does this for
 * each record type and reports unknown tables. Only when everything has succeeded does it check
 * the decoded set for duplicate identifiers.
 */
#include "json_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <type_traits>
#include <utility>

#include "dbformat/records.h"
#include "editor/tables/definition_check.h"
#include "editor/tables/text_codec.h"
#include "json_document.h"
#include "json_layout.h"

namespace kvn::kvdb {

using tables::FromHex;
using tables::Utf8ToBytes;

namespace {

using nlohmann::ordered_json;
namespace layout = json_layout;

// The bytes are copied at offset into the encoded record after Encode, so they replace what Encode
// wrote there.
struct Overlay {
  std::size_t offset;
  std::vector<unsigned char> bytes;
};

// Other types get an empty name, which only affects the wording of the messages.
template <class T>
constexpr const char* kTypeName = "";
template <>
constexpr const char* kTypeName<std::uint8_t> = "BYTE";
template <>
constexpr const char* kTypeName<std::int16_t> = "SHORT";
template <>
constexpr const char* kTypeName<std::uint16_t> = "USHORT";

// The value as an integer within [low, high], or a description of what is wrong.
std::optional<std::int64_t> IntegerIn(const ordered_json& value, std::int64_t low,
                                      std::int64_t high, std::string& problem) {
  // For example, with 0 to 255: 300 gives "300 is out of range (0 to 255)", 1.5 gives "expected an
  // integer from 0 to 255, found 1.5", and "x" gives "..., found string".
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  if (IsOversizedNumber(value)) {
    problem = OversizedNumberText(value) + " is out of range (" + range + ")";
    return std::nullopt;
  }
  if (!value.is_number_integer()) {
    problem = "expected an integer from " + range + ", found " +
              (value.is_number() ? value.dump() : KindOf(value));
    return std::nullopt;
  }
  // Unsigned values may exceed the signed range, so they are compared unsigned.
  bool fits = false;
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    // When low is 0 or less, the lower bound is skipped, because every unsigned value meets it.
    // With low 1, the value 0 fails.
    fits = number <= static_cast<std::uint64_t>(high) &&
           (low <= 0 || number >= static_cast<std::uint64_t>(low));
  } else {
    const auto number = value.get<std::int64_t>();
    fits = number >= low && number <= high;
  }
  if (!fits) {
    problem = value.dump() + " is out of range (" + range + ")";
    return std::nullopt;
  }
  // Reading as int64 is exact here, since the value lies within [low, high], which are themselves
  // int64.
  return value.get<std::int64_t>();
}

class RecordImporter {
public:
  // The raw member is marked consumed even when it is malformed, so it is not also reported as
  // unknown. raw_ then stays null and every field imports from its readable value alone.
  RecordImporter(const ordered_json& record, std::string where, const char* prefix,
                 std::vector<std::string>& errors)
      : record_(record), where_(std::move(where)), prefix_(prefix), errors_(errors) {
    const auto raw = record_.find(layout::kRaw);
    if (raw == record_.end()) return;
    consumed_.insert(layout::kRaw);
    if (raw->is_object()) {
      raw_ = &*raw;
    } else {
      Error(std::string(layout::kRaw) + ": expected an object");
    }
  }

  template <class T>
  void operator()(db::FieldLayout f, T& value) {
    const ordered_json* json = Require(f);
    if (!json) return;
    std::string problem;
    const auto number =
        IntegerIn(*json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), problem);
    if (number) {
      value = static_cast<T>(*number);
    } else {
      FieldError(f, problem + " for " + kTypeName<T>);
    }
  }

  void operator()(db::FieldLayout f, std::string& text) {
    // raw is looked up before Require, so a raw entry counts as consumed even when its field is
    // missing.
    const ordered_json* raw = RawFor(f);
    const ordered_json* json = Require(f);
    if (!json) return;
    if (!json->is_string()) {
      FieldError(f, "expected text, found " + KindOf(*json));
      return;
    }
    std::string offending;
    const std::optional<std::string> bytes = Utf8ToBytes(json->get<std::string>(), offending);
    if (!bytes) {
      FieldError(f, "text holds " + offending + "; table texts hold U+0000 to U+00FF only");
      return;
    }
    if (bytes->find('\0') != std::string::npos) {
      FieldError(f, "text holds a zero character, which would end it early");
      return;
    }
    if (raw) {
      ImportRawText(f, *raw, *bytes, text);
      return;
    }
    // One byte of the width is kept for the terminator. A width of 16 allows at most 15
    // characters.
    if (bytes->size() > f.width - 1) {
      FieldError(f, "text of " + std::to_string(bytes->size()) +
                        " characters is too long for its width (at most " +
                        std::to_string(f.width - 1) + ")");
      return;
    }
    text = *bytes;
  }

  template <std::size_t N>
  void operator()(db::FieldLayout f, std::array<std::uint8_t, N>& bytes) {
    const ordered_json* json = Require(f);
    if (!json) return;
    const std::string expected = "expected hex text of at most " + std::to_string(N) + " bytes";
    if (!json->is_string()) {
      FieldError(f, expected + ", found " + KindOf(*json));
      return;
    }
    const std::optional<std::vector<unsigned char>> decoded = FromHex(json->get<std::string>());
    if (!decoded || decoded->size() > N) {
      FieldError(f, expected);
      return;
    }
    // Shorter hex is zero-filled at the end. With N = 4, "AB01" gives the bytes AB 01 00 00.
    bytes.fill(0);
    std::copy(decoded->begin(), decoded->end(), bytes.begin());
  }

  template <std::size_t N>
  void operator()(db::FieldLayout f, std::array<db::StrategyActionEntry, N>& slots) {
    const ordered_json* raw = RawFor(f);
    // Marked consumed by every step-list field, so the fill member is never reported as an unknown
    // field.
    consumed_.insert(layout::kEmptySlotBytes);
    const ordered_json* json = Require(f);
    if (!json) return;
    if (!json->is_array()) {
      FieldError(f, "expected an array of steps, found " + KindOf(*json));
      return;
    }
    if (json->size() > N) {
      FieldError(
          f, std::to_string(json->size()) + " steps; a strategy has room for " + std::to_string(N));
      return;
    }
    // A step that fails its checks leaves its slot at the Record's default, and the error is
    // already recorded.
    for (std::size_t i = 0; i < json->size(); ++i) ImportStep(f, i, (*json)[i], slots[i]);
    ImportEmptySlots(f, json->size(), raw, slots);
  }

  // Reports the members of the record that name no field.
  void CheckForUnknownMembers() {
    for (const auto& [key, value] : record_.items()) {
      if (!consumed_.count(key)) Error("unknown field " + key);
    }
    if (!raw_) return;
    for (const auto& [key, value] : raw_->items()) {
      if (!rawConsumed_.count(key)) Error(std::string(layout::kRaw) + ": unknown field " + key);
    }
  }

  const std::vector<Overlay>& overlays() const { return overlays_; }

private:
  void Error(const std::string& what) { errors_.push_back(where_ + ": " + what); }
  // Field names are shown with the record type's prefix, as prefix:field.
  std::string Name(const std::string& field) const { return std::string(prefix_) + ":" + field; }
  void FieldError(db::FieldLayout f, const std::string& what) { Error(Name(f.name) + ": " + what); }

  const ordered_json* Require(db::FieldLayout f) {
    consumed_.insert(f.name);
    const auto member = record_.find(f.name);
    if (member == record_.end()) {
      Error("missing field " + Name(f.name));
      return nullptr;
    }
    return &*member;
  }

  const ordered_json* RawFor(db::FieldLayout f) {
    if (!raw_) return nullptr;
    const auto member = raw_->find(f.name);
    if (member == raw_->end()) return nullptr;
    rawConsumed_.insert(f.name);
    return &*member;
  }

  std::optional<std::vector<unsigned char>> RawBytes(db::FieldLayout f, const ordered_json& raw,
                                                     std::size_t size) {
    // A value that is not a string, hex that does not decode, and a wrong length all give the same
    // message.
    const std::optional<std::vector<unsigned char>> bytes =
        raw.is_string() ? FromHex(raw.get<std::string>()) : std::nullopt;
    if (!bytes || bytes->size() != size) {
      Error(std::string(layout::kRaw) + "." + f.name + ": expected hex text of exactly " +
            std::to_string(size) + " bytes");
      return std::nullopt;
    }
    return bytes;
  }

  // Raw bytes stand for a text the readable form cannot give exactly; they
  // must still say the same text, so that an edited text is never overwritten.
  void ImportRawText(db::FieldLayout f, const ordered_json& raw, const std::string& bytes,
                     std::string& text) {
    std::optional<std::vector<unsigned char>> field = RawBytes(f, raw, f.width);
    if (!field) return;
    // ReadCString stops at the terminator. A readable text edited without its raw entry therefore
    // differs and is refused.
    if (db::ReadCString(field->data(), f.width) != bytes) {
      FieldError(f, "text differs from its raw bytes; change both or remove the raw entry");
      return;
    }
    text = bytes;
    // The overlay covers the whole field width, which restores the bytes after the terminator as
    // well.
    overlays_.push_back(Overlay{f.offset, std::move(*field)});
  }

  void ImportStep(db::FieldLayout f, std::size_t index, const ordered_json& json,
                  db::StrategyActionEntry& slot) {
    const std::string where = Name(f.name) + "[" + std::to_string(index) + "]";
    if (!json.is_object()) {
      Error(where + ": expected a step object, found " + KindOf(json));
      return;
    }
    bool valid = true;
    auto member = [&](const char* key) -> const ordered_json* {
      const auto found = json.find(key);
      if (found != json.end()) return &*found;
      Error(where + ": missing " + key);
      valid = false;
      return nullptr;
    };
    auto integer = [&](const char* key, std::int64_t low, std::int64_t high) -> std::int64_t {
      const ordered_json* value = member(key);
      if (!value) return 0;
      std::string problem;
      const auto number = IntegerIn(*value, low, high, problem);
      if (!number) {
        Error(where + "." + key + ": " + problem);
        valid = false;
        return 0;
      }
      return *number;
    };

    bool reported = false;
    // The kind is read first, because the identifier's range depends on it: a reported step allows
    // 0, a main step needs at least 1.
    if (const ordered_json* kind = member(layout::kStep)) {
      reported = *kind == layout::kReportedStep;
      if (!reported && *kind != layout::kMainStep) {
        Error(where + "." + layout::kStep + ": expected \"" + layout::kMainStep + "\" or \"" +
              layout::kReportedStep + "\"");
        valid = false;
      }
    }
    // A main step with identifier 0 would end the list; a reported one is the dummy content.
    const std::int64_t id =
        integer(layout::kId, reported ? 0 : 1, db::StrategyActionEntry::kIdMask);
    const std::int64_t target = integer(layout::kTargetAssignment, 0, 255);
    const std::int64_t takeFrom = integer(layout::kTakeTacFrom, 0, 255);
    const std::int64_t jump = integer(layout::kConditionalGoto, 0, 255);
    // valid collects every failure of the step before returning, so one run lists all of its
    // problems.
    for (const auto& [key, value] : json.items()) {
      if (key != layout::kStep && key != layout::kId && key != layout::kTargetAssignment &&
          key != layout::kTakeTacFrom && key != layout::kConditionalGoto) {
        Error(where + ": unknown member " + key);
        valid = false;
      }
    }
    if (!valid) return;
    // The identifier is at most kIdMask, and the reported marker is added to it to form the stored
    // value.
    slot.ACTIONIDS =
        static_cast<std::uint16_t>(id | (reported ? db::StrategyActionEntry::kReportedMarker : 0));
    slot.TARGETASSIGNMENT = static_cast<std::uint8_t>(target);
    slot.TAKETACFROM = static_cast<std::uint8_t>(takeFrom);
    slot.CONDITIONALGOTO = static_cast<std::uint8_t>(jump);
  }

  template <std::size_t N>
  void ImportEmptySlots(db::FieldLayout f, std::size_t used, const ordered_json* raw,
                        std::array<db::StrategyActionEntry, N>& slots) {
    const auto fill = record_.find(layout::kEmptySlotBytes);
    const bool hasFill = fill != record_.end();
    // The raw bytes and the fill triple describe the same slots, so the two together are refused.
    if (raw && hasFill) {
      Error(std::string("give either ") + layout::kEmptySlotBytes + " or " + layout::kRaw + "." +
            f.name + ", not both");
      return;
    }
    // This is the offset of the first slot after the imported steps.
    const std::size_t offset = f.offset + used * db::StrategyActionEntry::kLength;
    if (raw) {
      std::optional<std::vector<unsigned char>> bytes =
          RawBytes(f, *raw, f.offset + f.width - offset);
      if (!bytes) return;
      // The first two bytes must be zero, which the message calls identifier 0 of the first slot
      // after the steps. When every slot holds a step, the bytes are empty and this check is
      // skipped.
      if (!bytes->empty() && ((*bytes)[0] != 0 || (*bytes)[1] != 0)) {
        Error(std::string(layout::kRaw) + "." + f.name +
              ": the slots after the steps must start with identifier 0");
        return;
      }
      overlays_.push_back(Overlay{offset, std::move(*bytes)});
      return;
    }
    // Without either, the remaining slots keep the Record's default values.
    if (!hasFill) return;
    std::array<std::uint8_t, 3> values{};
    // The fill must be an array of exactly three integers, each from 0 to 255.
    bool valid = fill->is_array() && fill->size() == values.size();
    for (std::size_t i = 0; valid && i < values.size(); ++i) {
      std::string problem;
      const auto number = IntegerIn((*fill)[i], 0, 255, problem);
      valid = number.has_value();
      if (valid) values[i] = static_cast<std::uint8_t>(*number);
    }
    if (!valid) {
      Error(std::string(layout::kEmptySlotBytes) + ": expected three integers from 0 to 255");
      return;
    }
    // For example, with used = 2 and N = 8, slots 2 to 7 become {0, a, b, c}.
    for (std::size_t i = used; i < N; ++i) {
      slots[i] = db::StrategyActionEntry{0, values[0], values[1], values[2]};
    }
  }

  const ordered_json& record_;
  const ordered_json* raw_ = nullptr;
  std::string where_;
  const char* prefix_;
  std::vector<std::string>& errors_;
  std::set<std::string> consumed_;
  std::set<std::string> rawConsumed_;
  std::vector<Overlay> overlays_;
};

// A missing member is an error, while null means the table has no file. Bytes are returned even
// when records failed; the caller decides by looking at errors.
template <class Record>
std::optional<std::vector<unsigned char>> ImportTable(const ordered_json& document,
                                                      std::vector<std::string>& errors) {
  const auto table = document.find(Record::kFileName);
  if (table == document.end()) {
    errors.push_back(std::string("missing table ") + Record::kFileName +
                     " (null stands for a folder without it)");
    return std::nullopt;
  }
  if (table->is_null()) return std::nullopt;
  if (!table->is_array()) {
    errors.push_back(std::string(Record::kFileName) + ": expected an array of records or null");
    return std::nullopt;
  }
  // The buffer is sized up front, so a record that is not an object leaves kLength zero bytes at
  // its place.
  std::vector<unsigned char> bytes(table->size() * Record::kLength);
  for (std::size_t i = 0; i < table->size(); ++i) {
    const std::string where = std::string(Record::kFileName) + " record " + std::to_string(i + 1);
    const ordered_json& json = (*table)[i];
    if (!json.is_object()) {
      errors.push_back(where + ": expected an object, found " + KindOf(json));
      continue;
    }
    Record record;
    RecordImporter importer(json, where, Record::kPrefix, errors);
    Record::ForEachField(record, importer);
    importer.CheckForUnknownMembers();
    unsigned char* out = bytes.data() + i * Record::kLength;
    // Overlays are applied after Encode, so raw bytes take precedence over the encoded field.
    Record::Encode(record, out);
    for (const Overlay& overlay : importer.overlays()) {
      std::copy(overlay.bytes.begin(), overlay.bytes.end(), out + overlay.offset);
    }
  }
  return bytes;
}

} // namespace

std::vector<ImportedTable> ImportDefinitions(const ordered_json& document,
                                             std::vector<std::string>& errors) {
  if (!document.is_object()) {
    errors.push_back("expected an object with one member per table");
    return {};
  }
  // The order here must match ForEachTable, because ImportedSet pairs the entries with tables by
  // position.
  std::vector<ImportedTable> tables = {
      {db::ParamRecord::kFileName, ImportTable<db::ParamRecord>(document, errors)},
      {db::GoalRecord::kFileName, ImportTable<db::GoalRecord>(document, errors)},
      {db::ActionRecord::kFileName, ImportTable<db::ActionRecord>(document, errors)},
      {db::StrategyRecord::kFileName, ImportTable<db::StrategyRecord>(document, errors)},
      {db::MindRecord::kFileName, ImportTable<db::MindRecord>(document, errors)},
  };
  for (const auto& member : document.items()) {
    const std::string& key = member.key();
    const bool known = std::any_of(tables.begin(), tables.end(),
                                   [&](const ImportedTable& t) { return key == t.fileName; });
    if (!known) errors.push_back("unknown table " + key);
  }
  // The duplicate check runs only on a clean import, since ImportedSet decodes whatever bytes the
  // records produced.
  if (errors.empty())
    for (const tables::DefinitionProblem& duplicate :
         tables::CheckDuplicateIds(ImportedSet(tables)))
      errors.push_back(duplicate.text);
  return tables;
}

// Expects one entry per table, in ForEachTable's order. Null entries leave their table empty in
// the set.
DefinitionSet ImportedSet(const std::vector<ImportedTable>& tables) {
  DefinitionSet set;
  std::size_t next = 0;
  ForEachTable(set, [&](auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    const std::optional<std::vector<unsigned char>>& bytes = tables[next++].bytes;
    if (bytes) table = DecodeTable<Record>(*bytes);
  });
  return set;
}

} // namespace kvn::kvdb
