// Two live records of one table with the same identifier: the engine loads
// both, but a lookup by identifier finds only one of them (the last goal,
// action or mind set of the file, the strategy with the lowest difficulty
// sum, the first calling module), so the other is silently out of reach.
#include <map>
#include <string>
#include <type_traits>

#include "editor/tables/check_support.h"
#include "editor/tables/definition_check.h"
#include "editor/tables/record_fields.h"

namespace kvn::tables {
namespace {

constexpr const char* kAlsoRecord = " is also record ";
constexpr const char* kFindsOnlyOne = "'s; a lookup by identifier finds only one of them";

// Records the engine takes: for the parameters every calling module, deleted
// or not; for the other tables those neither deleted nor numbered 0.
template <class Record>
bool IsLive(const unsigned char* bytes, std::uint16_t id) {
  if constexpr (std::is_same_v<Record, db::ParamRecord>) {
    return bytes[0] == db::ParamRecord::kCallingModuleGroup;
  } else {
    return id != 0 && bytes[Record::kLength - 1] == 0;
  }
}

template <class Record>
void CheckTable(const std::optional<LoadedTable<Record>>& table, const char* idField,
                std::vector<DefinitionProblem>& problems) {
  if (!table) return;
  const TableKind kind = KindOf<Record>();
  std::map<std::uint16_t, std::size_t> firstWithId;
  for (std::size_t index = 0; index < table->records.size(); ++index) {
    const unsigned char* bytes = table->RecordBytes(index);
    const std::uint16_t id = RecordId(kind, bytes);
    if (!IsLive<Record>(bytes, id)) continue;
    const auto [first, isFirst] = firstWithId.emplace(id, index);
    if (isFirst) continue;
    problems.push_back({kind, index,
                        Where<Record>(index, idField, id) + ": " + Record::kPrefix + ":" + idField +
                            " " + std::to_string(id) + kAlsoRecord +
                            std::to_string(first->second + 1) + kFindsOnlyOne});
  }
}

} // namespace

std::vector<DefinitionProblem> CheckDuplicateIds(const DefinitionSet& set) {
  std::vector<DefinitionProblem> problems;
  CheckTable(set.params, "PARID", problems);
  CheckTable(set.goals, "ITSELF", problems);
  CheckTable(set.actions, "ACTIONID", problems);
  CheckTable(set.strategies, "STRATEGYID", problems);
  CheckTable(set.minds, "MINDID", problems);
  return problems;
}

} // namespace kvn::tables
