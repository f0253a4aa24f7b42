/*
 * Turns a loaded definition set into an ordered JSON object with one member per table. Each member
 * is an array of record objects, or null for a missing table. Each Record::ForEachField calls
 * FieldExporter once per field, and FieldExporter writes the field's readable value. Where that
 * value would not give back the exact bytes, it also stores the field's bytes as hex in a separate
 * raw object, which TableToJson attaches under kRaw only when it is non-empty.
 */
#include "json_export.h"

#include <algorithm>
#include <array>

#include "editor/tables/text_codec.h"
#include "json_layout.h"

namespace kvn::kvdb {

using tables::BytesToUtf8;
using tables::ToHex;

namespace {

using nlohmann::ordered_json;
namespace layout = json_layout;

// True when the field's bytes are not what writing its text would give:
// bytes after the terminator, or no terminator at all.
bool TextNeedsRaw(const unsigned char* field, std::size_t width) {
  // For example, with width 4, the bytes a,0,0,0 need no raw entry, while a,0,b,0 do (a byte after
  // the terminator), and so do a,b,c,d (no terminator).
  const unsigned char* terminator = std::find(field, field + width, 0);
  if (terminator == field + width) return true;
  return std::any_of(terminator, field + width, [](unsigned char b) { return b != 0; });
}

ordered_json StepToJson(const db::StrategyActionEntry& entry) {
  ordered_json step = ordered_json::object();
  step[layout::kStep] = entry.IsReported() ? layout::kReportedStep : layout::kMainStep;
  step[layout::kId] = entry.Id();
  step[layout::kTargetAssignment] = entry.TARGETASSIGNMENT;
  step[layout::kTakeTacFrom] = entry.TAKETACFROM;
  step[layout::kConditionalGoto] = entry.CONDITIONALGOTO;
  return step;
}

class FieldExporter {
public:
  FieldExporter(const unsigned char* recordBytes, ordered_json& out, ordered_json& raw)
      : bytes_(recordBytes), out_(out), raw_(raw) {}

  template <class Number>
  void operator()(db::FieldLayout f, const Number& value) const {
    out_[f.name] = value;
  }
  void operator()(db::FieldLayout f, const std::string& text) const {
    out_[f.name] = BytesToUtf8(text);
    if (TextNeedsRaw(bytes_ + f.offset, f.width)) raw_[f.name] = ToHex(bytes_ + f.offset, f.width);
  }
  template <std::size_t N>
  void operator()(db::FieldLayout f, const std::array<std::uint8_t, N>& bytes) const {
    out_[f.name] = ToHex(bytes.data(), N);
  }
  template <std::size_t N>
  void operator()(db::FieldLayout f, const std::array<db::StrategyActionEntry, N>& slots) const {
    ordered_json steps = ordered_json::array();
    std::size_t used = 0;
    while (used < N && slots[used].ACTIONIDS != 0) steps.push_back(StepToJson(slots[used++]));
    out_[f.name] = std::move(steps);
    if (used == N) return;

    const db::StrategyActionEntry& first = slots[used];
    // The rest is regular when every remaining slot has identifier 0 and the same three bytes as
    // the first unused slot.
    const bool regular = std::all_of(slots.begin() + used, slots.end(), [&](const auto& slot) {
      return slot.ACTIONIDS == 0 && slot.TARGETASSIGNMENT == first.TARGETASSIGNMENT &&
             slot.TAKETACFROM == first.TAKETACFROM && slot.CONDITIONALGOTO == first.CONDITIONALGOTO;
    });
    if (!regular) {
      // The raw hex runs from the first unused slot to the field's end. For example, with used =
      // 2, it starts at f.offset + 2 * kLength.
      const std::size_t offset = f.offset + used * db::StrategyActionEntry::kLength;
      raw_[f.name] = ToHex(bytes_ + offset, f.offset + f.width - offset);
    } else if (first.TARGETASSIGNMENT != 0 || first.TAKETACFROM != 0 ||
               first.CONDITIONALGOTO != 0) {
      out_[layout::kEmptySlotBytes] = {first.TARGETASSIGNMENT, first.TAKETACFROM,
                                       first.CONDITIONALGOTO};
    }
  }

private:
  const unsigned char* bytes_;
  ordered_json& out_;
  ordered_json& raw_;
};

template <class Record>
ordered_json TableToJson(const std::optional<LoadedTable<Record>>& table) {
  // An empty optional becomes JSON null, which import reads as "no file".
  if (!table) return nullptr;
  ordered_json records = ordered_json::array();
  for (std::size_t i = 0; i < table->records.size(); ++i) {
    ordered_json record = ordered_json::object();
    ordered_json raw = ordered_json::object();
    // RecordBytes(i) gives FieldExporter the stored bytes, so a text can be compared against what
    // was actually on disk.
    Record::ForEachField(table->records[i], FieldExporter(table->RecordBytes(i), record, raw));
    if (!raw.empty()) record[layout::kRaw] = std::move(raw);
    records.push_back(std::move(record));
  }
  return records;
}

} // namespace

ordered_json ExportDefinitions(const DefinitionSet& set) {
  ordered_json document = ordered_json::object();
  ForEachTable(set, [&](const auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    document[Record::kFileName] = TableToJson(table);
  });
  return document;
}

} // namespace kvn::kvdb
